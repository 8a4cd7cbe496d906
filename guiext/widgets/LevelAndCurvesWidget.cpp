/*
 * Edits levels and curves data by mouse: a graph with draggable points, and below it a row with
 * black, grey and white handles. Positions pass through three spaces: widget pixels, data
 * coordinates with y pointing up, and node coordinates normalized between the low and high nodes.
 * A press selects a point or handle, drags write to the current channel's shared data, and the
 * release ends the drag or removes an inner node dropped outside. Points are numbered 0 for the
 * low node, 1 to n for the inner nodes and n + 1 for the high node. Helpers that edit data rely on
 * the event handlers having checked current() first.
 */
#include "guiext/widgets/LevelAndCurvesWidget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/Canvas.h"
#include "gui/Style.h"
#include "imaging/Image.h"

namespace lumo::guiext {

namespace {

using lumo::gui::Canvas;
using lumo::gui::CanvasColor;
using lumo::gui::CanvasPoint;
using String = lumo::text::FastString<char>;
using Point = LevelAndCurvesWidget::Point;

// Smallest x distance between the low and high nodes, and also the share of that distance kept
// free at each end of the grey handle's travel.
constexpr float kMinLevelGap = 0.15f;
// Smallest y distance between the low and high nodes when one of them is dragged.
constexpr float kMinOutputGap = 0.05f;
// Smallest x distance, in normalized coordinates, between inner nodes and from a node to either
// end.
constexpr float kNodeGap = 0.02f;
constexpr int kMaxNodes = static_cast<int>(lumo::filtering::LevelsAndCurvesData::MAXIMAL_NODECOUNT);

CanvasColor canvasColor(const LevelAndCurvesWidget::Color& c) {
    return CanvasColor(c.r, c.g, c.b, c.a);
}

// drawCurve takes an all-zero colour as not set and falls back to the general graph colour.
bool isZero(const LevelAndCurvesWidget::Color& c) {
    return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0;
}

String text(const std::string& s) {
    return String(s);
}

}  // namespace

LevelAndCurvesWidget::LevelAndCurvesWidget(const String& styleName)
    : Widget(false, true), _styleName(styleName) {
    // The graph size is read back from the widget, so this resize must come before the one that
    // adds the margins and the 22 pixel handle bar. Equal minimum and maximum sizes then keep the
    // widget fixed.
    resize(180, 180);
    _graphWidth = width();
    _graphHeight = height();
    const Vec fixed(_graphWidth + 2 * _marginX, _graphHeight + 2 * _marginY + 22);
    setMinimumSize(fixed);
    setMaximumSize(fixed);
    resize(fixed);
}

LevelAndCurvesWidget::~LevelAndCurvesWidget() {
    // The channel data is shared and may outlive the widget, while the handlers capture this.
    for (lumo::util::Connection& c : _connections) {
        c.disconnect();
    }
}

// Appends the data, so channel indexes follow the order of the calls; the given number only feeds
// the assertion, which rejects an index already in use. The data is dereferenced at once and must
// not be null.
void LevelAndCurvesWidget::addChannel(uint64_t channel, const DataPtr& data) {
    LUMO_ASSERT(channel + 1 > _data.size());
    _data.push_back(data);
    _connections.push_back(data->changed().connect([this] { repaint(); }));
}

LevelAndCurvesWidget::DataPtr LevelAndCurvesWidget::data(uint64_t channel) const {
    if (!(channel + 1 <= _data.size())) {
        LUMO_FAIL("ch + 1 <= _data.size()");
        return DataPtr();
    }
    return _data[channel];
}

// The index is not checked here: for one without data current() yields null, and the widget then
// shows an empty grid and ignores edits.
void LevelAndCurvesWidget::setChannel(uint64_t channel) {
    _channel = channel;
    repaint();
}

LevelAndCurvesWidget::Data* LevelAndCurvesWidget::current() const {
    return _channel < _data.size() ? _data[_channel].get() : nullptr;
}

int LevelAndCurvesWidget::nodeCount() const {
    const Data* d = current();
    return d ? static_cast<int>(d->nodeCount()) : 0;
}

// Flips y, since pixels count downwards. With a 180 pixel graph, (0.25, 0.25) lands 45 pixels from
// the left margin and 135 below the top one.
lumo::gui::Widget::Vec LevelAndCurvesWidget::toPixel(const Point& p) const {
    const double H = _graphHeight;
    // Rounded down, not truncated: truncating the negative offset towards zero would draw
    // every height up to a pixel and a half too low.
    return Vec(_marginX + static_cast<int>(_graphWidth * p.x + 0.5),
               _marginY + static_cast<int>(H) + std::floor(0.5 - H * p.y));
}

// Pixels outside the graph give values below 0 or above 1, so callers limit or test the result
// themselves.
Point LevelAndCurvesWidget::toData(const Vec& px) const {
    return Point(static_cast<float>((static_cast<int>(px.x) - _marginX) / _graphWidth),
                 static_cast<float>(1.0 - (static_cast<int>(px.y) - _marginY) / _graphHeight));
}

lumo::gui::Widget::Vec LevelAndCurvesWidget::pointPixel(int k) const {
    const Data* d = current();
    if (!d) {
        return Vec(0, 0);
    }
    const int n = nodeCount();
    if (k == 0) {
        return toPixel(d->lowNode());
    }
    if (k == n + 1) {
        return toPixel(d->highNode());
    }
    // Inner nodes are stored relative to the low and high nodes. The clamp affects only where the
    // point is shown and hit, not the stored node.
    Point shown = d->fromNormalized(d->node(static_cast<uint64_t>(k - 1)));
    shown = Point(std::clamp(shown.x, 0.0f, 1.0f), std::clamp(shown.y, 0.0f, 1.0f));
    return toPixel(shown);
}

bool LevelAndCurvesWidget::inGraph(const Vec& px) const {
    return _marginX <= px.x && px.x < _marginX + _graphWidth && _marginY <= px.y &&
           px.y < _marginY + _graphHeight;
}

bool LevelAndCurvesWidget::inWidget(const Vec& px) const {
    return 0 <= px.x && px.x < width() && 0 <= px.y && px.y < height();
}

// Tests the height only: a handle at either end reaches past the graph sideways, and hitHandle
// checks x.
bool LevelAndCurvesWidget::inHandleRow(const Vec& px) const {
    const int top = _marginY + static_cast<int>(_graphHeight);
    return top + 4 <= px.y && px.y < top + 21;
}

bool LevelAndCurvesWidget::inBar(const Vec& px) const {
    const double top = _marginY + _graphHeight;
    return top <= px.y && px.y < top + 22 && _marginX <= px.x && px.x < _marginX + _graphWidth;
}

// Left end of the grey handle's travel. With black at 10 and white at 190 it runs from 37 to 163.
// The factor 0.15 has to match kMinLevelGap, or the handle would drift away from the pointer that
// setGammaFromX follows.
int LevelAndCurvesWidget::greyStart() const {
    const double b = handleCentre(BlackHandle);
    const double w = handleCentre(WhiteHandle);
    return static_cast<int>(b + 0.15 * (w - b) + 0.5);
}

int LevelAndCurvesWidget::greyEnd() const {
    const double b = handleCentre(BlackHandle);
    const double w = handleCentre(WhiteHandle);
    return static_cast<int>(w - 0.15 * (w - b) + 0.5);
}

int LevelAndCurvesWidget::handleCentre(int handle) const {
    const Data* d = current();
    if (!d) {
        return _marginX;
    }
    switch (handle) {
        case BlackHandle:
            return _marginX + static_cast<int>(_graphWidth * d->lowNode().x + 0.5);
        case WhiteHandle:
            return _marginX + static_cast<int>(_graphWidth * d->highNode().x + 0.5);
        default: {
            // greyStart and greyEnd ask only for the black and white centres, so this does not
            // recurse endlessly. Gamma -1 maps to the start, 1 to the end; between 37 and 163,
            // gamma 0 gives 100.
            const int start = greyStart();
            const int end = greyEnd();
            return static_cast<int>((end - start) * (d->gamma() + 1) * 0.5 + start);
        }
    }
}

int LevelAndCurvesWidget::hitPoint(const Vec& px) const {
    if (!current()) {
        return -1;
    }
    int hit = -1;
    // The search goes on after a match, so among overlapping points the highest index wins.
    for (int k = 0; k <= nodeCount() + 1; ++k) {
        const Vec p = pointPixel(k);
        if (p.x - 5 <= px.x && px.x < p.x + 6 && p.y - 5 <= px.y && px.y < p.y + 6) {
            hit = k;
        }
    }
    return hit;
}

int LevelAndCurvesWidget::hitHandle(const Vec& px) const {
    if (!current() || !inHandleRow(px)) {
        return NoHandle;
    }
    // Here the first match wins: where handles overlap, black goes before grey and grey before
    // white.
    for (int h : {BlackHandle, GreyHandle, WhiteHandle}) {
        const int c = handleCentre(h);
        if (c - 8 <= px.x && px.x < c + 9) {
            return h;
        }
    }
    return NoHandle;
}

// Tells whether x is too near an end or another node; `except` is the node being moved, or -1 for
// a new one. Beside a node at 0.50, 0.51 is refused and 0.53 accepted. The negated range test also
// refuses NaN.
bool LevelAndCurvesWidget::nodeXRefused(float x, int except) const {
    if (!(x >= kNodeGap && x <= 1.0f - kNodeGap)) {
        return true;
    }
    const Data* d = current();
    for (int i = 0; i < nodeCount(); ++i) {
        if (i != except && std::abs(d->node(static_cast<uint64_t>(i)).x - x) < kNodeGap) {
            return true;
        }
    }
    return false;
}

// The data offers no replacement or removal of one node: both rebuild the adjustment and
// assign it, which notifies once.
void LevelAndCurvesWidget::replaceNode(int index, const Point& node) {
    Data* d = current();
    std::vector<Point> nodes;
    for (int i = 0; i < nodeCount(); ++i) {
        nodes.push_back(i == index ? node : d->node(static_cast<uint64_t>(i)));
    }
    // An unchanged node returns before the assignment, so no needless change is signalled.
    // Otherwise the node order is kept, and the dragged index stays valid through the drag.
    if (d->node(static_cast<uint64_t>(index)) == node) {
        return;
    }
    d->assign(Data(d->lowNode(), d->highNode(), nodes.data(), nodes.size(), d->gamma()));
}

// Needs a valid index. Order is not preserved: removing the first of A, B, C leaves C, B, so a
// point index held from before may mean another node afterwards.
void LevelAndCurvesWidget::removeNode(int index) {
    Data* d = current();
    std::vector<Point> nodes;
    for (int i = 0; i < nodeCount(); ++i) {
        nodes.push_back(d->node(static_cast<uint64_t>(i)));
    }
    // The last node moves into the removed one's slot.
    nodes[static_cast<size_t>(index)] = nodes.back();
    nodes.pop_back();
    d->assign(Data(d->lowNode(), d->highNode(), nodes.data(), nodes.size(), d->gamma()));
}

// Turns an x in data coordinates into gamma. With low at 0 and high at 1 the travel is 0.15 to
// 0.85, so 0.5 gives 0, 0.675 gives 0.5 and anything from 0.85 up gives 1.
void LevelAndCurvesWidget::setGammaFromX(double x) {
    Data* d = current();
    const double lo = d->lowNode().x + kMinLevelGap * (d->highNode().x - d->lowNode().x);
    const double hi = d->highNode().x - kMinLevelGap * (d->highNode().x - d->lowNode().x);
    // Without a positive range the clamp would be undefined and the division could be by zero.
    if (!(hi > lo)) {
        return;
    }
    x = std::clamp(x, lo, hi);
    d->setGamma(static_cast<float>(((x - lo) / (hi - lo) - 0.5) * 2));
}

void LevelAndCurvesWidget::singleClick(const Vec& px) {
    Data* d = current();
    // Points are tested before the graph area because the hit box of a point on the edge extends
    // beyond it.
    const int point = hitPoint(px);
    if (point >= 0) {
        _draggedPoint = point;
        setToolTip(String());
        repaint();
        return;
    }
    if (!inGraph(px)) {
        const int handle = hitHandle(px);
        if (handle != NoHandle) {
            _draggedHandle = handle;
            repaint();
        } else if (inBar(px)) {
            // A press on the bar beside the handles sets gamma once and starts no drag.
            setGammaFromX(toData(px).x);
        }
        return;
    }
    if (nodeCount() >= kMaxNodes) {
        return;
    }
    const Point node = d->toNormalized(toData(px));
    if (nodeXRefused(node.x, -1)) {
        return;
    }
    if (d->addNode(node)) {
        // Point k stands for node k - 1, so the new count is the index of the last node, and the
        // press carries on as a drag of it.
        _draggedPoint = nodeCount();
        setToolTip(String());
        repaint();
    }
}

void LevelAndCurvesWidget::doubleClick(const Vec& px) {
    Data* d = current();
    const int n = nodeCount();
    const int point = hitPoint(px);
    if (point >= 1 && point <= n) {
        removeNode(point - 1);
    } else if (point == 0) {
        // Resetting one end pushes the other away if it is too close: a high node at (0.1, 0.02)
        // moves to (0.15, 0.05).
        d->setLowNode(Point(0, 0));
        const Point high = d->highNode();
        d->setHighNode(Point(std::max(high.x, kMinLevelGap), std::max(high.y, kMinOutputGap)));
    } else if (point == n + 1) {
        d->setHighNode(Point(1, 1));
        const Point low = d->lowNode();
        d->setLowNode(Point(std::min(low.x, 1 - kMinLevelGap), std::min(low.y, 1 - kMinOutputGap)));
    } else {
        switch (hitHandle(px)) {
            case BlackHandle:
                // The handles reset the input level only; the output level in y is kept.
                d->setLowNode(Point(0, d->lowNode().y));
                break;
            case GreyHandle:
                d->setGamma(0);
                break;
            case WhiteHandle:
                d->setHighNode(Point(1, d->highNode().y));
                break;
            default:
                break;
        }
    }
    repaint();
}

bool LevelAndCurvesWidget::onMouseDown(const lumo::gui::MouseButtonEvent& event) {
    if (event.button != lumo::gui::MbLeft || !current()) {
        return true;
    }
    // Odd counts act as single clicks, so the third press of a quick series starts a new selection
    // instead of another reset or removal.
    if (event.clickCount % 2 == 1) {
        singleClick(event.position);
    } else {
        doubleClick(event.position);
    }
    return true;
}

void LevelAndCurvesWidget::dragHandle(const Vec& px) {
    Data* d = current();
    const double x = toData(px).x;
    const Point low = d->lowNode();
    const Point high = d->highNode();
    switch (_draggedHandle) {
        case BlackHandle:
            // The gap is applied last and so wins over the lower bound. With the high node at 0.6,
            // the black handle stops at 0.45.
            d->setLowNode(
                Point(static_cast<float>(std::min(std::max(x, 0.0), high.x - 0.15)), low.y));
            break;
        case GreyHandle:
            setGammaFromX(x);
            break;
        default:
            d->setHighNode(
                Point(static_cast<float>(std::max(low.x + 0.15, std::min(1.0, x))), high.y));
            break;
    }
    repaint();
}

void LevelAndCurvesWidget::dragPoint(const Vec& px) {
    Data* d = current();
    const int n = nodeCount();
    const int k = _draggedPoint;
    // Leaving the widget only marks the point, and coming back clears the mark. End points are
    // marked too, but onMouseUp and paint ignore them.
    _pendingRemoval = inWidget(px) ? -1 : k;
    const Point p = toData(px);
    float x = p.x;
    float y = std::clamp(p.y, 0.0f, 1.0f);
    const Point low = d->lowNode();
    const Point high = d->highNode();
    if (k == 0) {
        x = std::min(std::max(x, 0.0f), high.x - kMinLevelGap);
        // Output levels may be inverted, so the point is held on the side given by the current
        // order: near a high y of 1 it stops at 0.95, but with low at 0.8 and high at 0.2 it stops
        // at 0.25.
        if (std::abs(y - high.y) < kMinOutputGap) {
            y = high.y > low.y ? high.y - kMinOutputGap : high.y + kMinOutputGap;
        }
        d->setLowNode(Point(x, y));
    } else if (k == n + 1) {
        x = std::max(std::min(x, 1.0f), low.x + kMinLevelGap);
        if (std::abs(y - low.y) < kMinOutputGap) {
            y = high.y > low.y ? low.y + kMinOutputGap : low.y - kMinOutputGap;
        }
        d->setHighNode(Point(x, y));
    } else if (k >= 1 && k <= n) {
        const Point node = d->toNormalized(Point(x, y));
        // A step too close to another node is dropped whole, y included. A later step may land
        // beyond that neighbour, since nodes need not be sorted by x.
        if (!nodeXRefused(node.x, k - 1)) {
            replaceNode(k - 1, node);
        }
    }
    repaint();
}

bool LevelAndCurvesWidget::onDrag(const lumo::gui::MouseEvent& event) {
    if (!current()) {
        return true;
    }
    if (_draggedHandle != NoHandle) {
        dragHandle(event.position);
    } else if (_draggedPoint >= 0) {
        dragPoint(event.position);
    }
    return true;
}

bool LevelAndCurvesWidget::onMouseUp(const lumo::gui::MouseButtonEvent& event) {
    if (event.button != lumo::gui::MbLeft) {
        return true;
    }
    const int n = nodeCount();
    // The index is checked against the present node count, as the shared data may have changed
    // during the drag.
    if (current() && !inWidget(event.position) && _pendingRemoval >= 1 && _pendingRemoval <= n) {
        removeNode(_pendingRemoval - 1);
    }
    _pendingRemoval = -1;
    _draggedPoint = -1;
    _draggedHandle = NoHandle;
    repaint();
    return true;
}

// Ends the drag but leaves _pendingRemoval set, so a release outside can still remove the marked
// node.
void LevelAndCurvesWidget::onMouseLeave() {
    _draggedPoint = -1;
    _draggedHandle = NoHandle;
    repaint();
}

bool LevelAndCurvesWidget::onDragStart(const lumo::gui::MouseEvent&) {
    dragStarted.emit();
    return false;
}

bool LevelAndCurvesWidget::onDragEnd(const lumo::gui::MouseEvent&) {
    dragFinished.emit();
    return false;
}

bool LevelAndCurvesWidget::onMouseMove(const lumo::gui::MouseEvent& event) {
    String tip;
    if (!inGraph(event.position) && inHandleRow(event.position)) {
        switch (hitHandle(event.position)) {
            case BlackHandle:
                tip = lumo::i18n::translate(String("Adjust the shadows"));
                break;
            case GreyHandle:
                tip = lumo::i18n::translate(String("Adjust the midtones"));
                break;
            case WhiteHandle:
                tip = lumo::i18n::translate(String("Adjust the highlights"));
                break;
            default:
                break;
        }
    }
    // Moves that keep the same text do not set the tooltip again; away from the handles the empty
    // text clears it.
    if (!(tip == toolTip())) {
        setToolTip(tip);
    }
    return true;
}

void LevelAndCurvesWidget::styleChanged() {
    const lumo::util::SharedPtr<lumo::gui::Style>& s = style();
    if (!s) {
        return;
    }
    const std::string prefix(_styleName.data(), _styleName.length());
    _gridColor = s->color(text(prefix + "GridColor"));
    _graphColor = s->color(text(prefix + "GraphColor"));
    _innerBackgroundColor = s->color(text(prefix + "InnerBackgroundColor"));
    _outerBackgroundColor = s->color(text(prefix + "OuterBackgroundColor"));
    // One colour per channel present now, named by prefix and index. A channel added later has
    // none until the next style change and is drawn in the graph colour.
    _channelColors.clear();
    for (size_t i = 0; i < _data.size(); ++i) {
        _channelColors.push_back(s->color(text(prefix + "GraphColor" + std::to_string(i))));
    }
}

void LevelAndCurvesWidget::drawCurve(Canvas& canvas, uint64_t channel) {
    const Data& d = *_data[channel];
    const int w = static_cast<int>(_graphWidth + _marginX) - _marginX;
    if (w <= 0) {
        return;
    }
    std::vector<Point> xy;
    // One sample per pixel column plus the closing one at x = 1: a width of 180 gives 181 points.
    // evaluate then fills in y in place.
    for (int j = 0; j <= w; ++j) {
        xy.emplace_back(static_cast<float>(j) / static_cast<float>(w), 0.0f);
    }
    d.evaluate(xy);
    lumo::gui::CanvasPoints points;
    for (const Point& p : xy) {
        // Keeps NaN and infinity out of the polyline; finite values are not clamped and may leave
        // the graph.
        const float y = std::isfinite(p.y) ? p.y : 0.0f;
        points.push_back(toPixel(Point(p.x, y)));
    }
    lumo::gui::Pen pen;
    const Color c = channel < _channelColors.size() && !isZero(_channelColors[channel])
                        ? _channelColors[channel]
                        : _graphColor;
    pen.color = canvasColor(c);
    canvas.drawPolyline(points, pen);
}

// `at` is the icon's centre, or the middle of its top edge when not centred. If the style has no
// such icon, a centred one becomes a small dot and the others are not drawn.
void LevelAndCurvesWidget::drawImage(Canvas& canvas, const char* name, const Vec& at, bool centred,
                                     const CanvasColor& tint) {
    const lumo::util::SharedPtr<lumo::gui::Style>& s = style();
    const String icon(name, lumo::text::MrmStatic);
    const lumo::math::GenVec<int, 2> size =
        s ? s->iconSize(icon) : lumo::math::GenVec<int, 2>(0, 0);
    if (size.x <= 0 || size.y <= 0) {
        if (centred) {
            canvas.fillCircle(at, tint, 2.5);
        }
        return;
    }
    const Vec topLeft =
        centred ? Vec(at.x - size.x / 2, at.y - size.y / 2) : Vec(at.x - size.x / 2, at.y);
    canvas.pushColor(tint);
    s->drawIcon(canvas, Canvas::Rect(topLeft, Vec(topLeft.x + size.x, topLeft.y + size.y)), icon);
    canvas.popColor();
}

// Paints from back to front: backgrounds, grid, scale marks, other curves, the current curve,
// points, handles.
void LevelAndCurvesWidget::paint(Canvas& canvas) {
    const double mx = _marginX;
    const double my = _marginY;
    const double W = static_cast<int>(_graphWidth + mx) - mx;
    const double H = static_cast<int>(_graphHeight + my) - my;
    const double right = mx + W;
    const double bottom = my + H;
    const CanvasColor outer = canvasColor(_outerBackgroundColor);
    const CanvasColor inner = canvasColor(_innerBackgroundColor);
    canvas.fillRectGradient(Canvas::Rect(size()), {outer, outer, outer, outer});
    canvas.fillRectGradient(Canvas::Rect(Vec(mx, my), Vec(right, bottom)),
                            {inner, inner, inner, inner});
    lumo::gui::Pen grid;
    grid.color = canvasColor(_gridColor);
    for (int m = 1; m < 16; ++m) {
        const int level = m % 8 == 0 ? 1 : (m % 4 == 0 ? 2 : (m % 2 == 0 ? 4 : 8));
        if (_gridX & level) {
            const double x = mx + W * m / 16;
            canvas.drawLine(grid, CanvasPoint(x, my), CanvasPoint(x, bottom));
        }
        if (_gridY & level) {
            const double y = my + H * m / 16;
            canvas.drawLine(grid, CanvasPoint(mx, y), CanvasPoint(right, y));
        }
    }
    canvas.drawRect(Canvas::Rect(Vec(mx, my), Vec(right, bottom)), grid);
    if (!current()) {
        return;
    }
    const int start = greyStart();
    const int end = greyEnd();
    // Logarithmic marks along the grey handle's travel, mirrored around its middle. From 37 to
    // 163, k = 1 falls on 100, k = 2 on 118 to the right, and k = 10 on both ends.
    for (int k = 1; k <= 10; ++k) {
        for (int sign : {-1, 1}) {
            const double x =
                static_cast<int>((1 + sign * std::log10(k)) / 2 * (end - start)) + start;
            canvas.drawLine(grid, CanvasPoint(x, bottom + 2), CanvasPoint(x, bottom + 7));
        }
    }
    if (_showOtherChannels == 1) {
        // The test runs before the decrement, so the unsigned counter visits index 0 and stops
        // without wrapping into the loop body.
        for (size_t c = _data.size(); c-- > 0;) {
            if (c != _channel) {
                drawCurve(canvas, c);
            }
        }
    }
    drawCurve(canvas, _channel);
    const int n = nodeCount();
    // The end points come first so that inner nodes are drawn over them.
    std::vector<int> order{0, n + 1};
    for (int k = 1; k <= n; ++k) {
        order.push_back(k);
    }
    const CanvasColor graph = canvasColor(_graphColor);
    for (int k : order) {
        // A node that would be removed on release is shown half transparent.
        const bool pending = k == _pendingRemoval && k >= 1 && k <= n;
        const CanvasColor tint = pending ? CanvasColor(1, 1, 1, 0.5f) : CanvasColor(1, 1, 1, 1);
        // Icons carry their own colours and need only the tint; the dot drawn in their place takes
        // the graph colour.
        drawImage(canvas, k == _draggedPoint ? "LAC-PointHighlight" : "LAC-Point", pointPixel(k),
                  true,
                  style() && style()->iconSize(String("LAC-Point")).x > 0
                      ? tint
                      : CanvasColor(graph.r, graph.g, graph.b, graph.a * tint.a));
    }
    const CanvasColor plain(1, 1, 1, 1);
    drawImage(canvas, "LAC-BlackHandle", Vec(handleCentre(BlackHandle), bottom + 5), false, plain);
    drawImage(canvas, "LAC-WhiteHandle", Vec(handleCentre(WhiteHandle), bottom + 5), false, plain);
    // Drawn last, so the grey handle stays visible when the levels are close together.
    drawImage(canvas, "LAC-GreyHandle", Vec(handleCentre(GreyHandle), bottom + 5), false, plain);
}

}  // namespace lumo::guiext
