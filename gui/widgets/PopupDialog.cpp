/*
 * Builds, lays out, paints and closes a bubble-shaped dialog. styleChanged copies metrics of the
 * current style into members, which the size calculation, the hit tests, onResize and the skinned
 * painter read; without a metrics name those members keep their initial values and paint uses
 * fixed drawing code instead. pointTo and setArrow share one arrow state, which decides both the
 * minimum size and the shape painted. viewportChanged subscribes to mouse presses and window
 * resizes, and these reach the same close() that the close button calls. A parent must be set
 * before showAt or pointTo.
 */
#include "gui/widgets/PopupDialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/GenericViewport.h"
#include "gui/Style.h"
#include "gui/Window.h"

namespace lumo::gui {

namespace {

Widget::String name(const char* s) {
    return Widget::String(s, text::MrmStatic);
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
double nearest(double x) {
    return std::floor(x + 0.5);
}

GuiTransform at(double x, double y) {
    return GuiTransform::fromTranslation(Widget::Vec(x, y));
}

// The right and bottom edges are excluded, so a point on the border of two adjoining rectangles
// belongs to just one of them.
bool insideHalfOpen(const Widget::Rect& r, const Widget::Vec& p) {
    return p.x >= r.mins.x && p.x < r.maxs.x && p.y >= r.mins.y && p.y < r.maxs.y;
}

}  // namespace

PopupDialog::PopupDialog(const String& title, bool closeOnOutsideEvents, const String& metricsName,
                         bool focusOnClick)
    : FrameLayout(focusOnClick, true),
      _metricsName(metricsName),
      _closeButton(String(), name("SmallCancelButton"), false),
      _closeOnOutsideEvents(closeOnOutsideEvents) {
    FrameLayout::setMargins(
        static_cast<int>(_contentMargins[0]), static_cast<int>(_contentMargins[1]),
        static_cast<int>(_contentMargins[2]), static_cast<int>(_contentMargins[3]));
    setTitle(title);
    _bottomPanel = new BottomPanel;
    addWidget(_bottomPanel, Bottom, 0, 0, 0, 0, 0);
    _bottomPanel->setAutoResize(true);
    _bottomPanel->hide();
    _bottomPanel->setLines({Pen{CanvasColor(0.2f, 0.2f, 0.2f, 1.0f), 1.0, 0, 0}});
    hide();
    _closeButton.setAutoResize(false);
    _closeButton.resize(16, 16);
    // The button is a member of the dialog, not a heap object, so the destructor has to take it
    // out of the child list before the member itself is destroyed.
    addChild(&_closeButton);
    _closeButton.OnClick.connect([this](int) { close(nullptr); });
}

PopupDialog::~PopupDialog() {
    // The connected lambdas capture this, so they are cut before anything they could reach is torn
    // down.
    dropConnections();
    // An empty title may have detached the label, so it is freed through the pointer whether or
    // not it is a child at this moment.
    delete _titleLabel;
    _titleLabel = nullptr;
    delete _bottomPanel;
    _bottomPanel = nullptr;
    if (_closeButton.parent() == this) {
        removeChild(&_closeButton);
    }
}

// An empty title takes an attached label out of the dialog but keeps the object, so a later title
// reuses it with its style part. Size calculation and layout therefore test the label's parent,
// not just the pointer.
void PopupDialog::setTitle(const String& title) {
    if (title.empty() && _titleLabel && _titleLabel->parent() == this) {
        removeChild(_titleLabel);
        updateAutoSize();
        return;
    }
    if (!_titleLabel) {
        _titleLabel =
            new Label(name("Bold"), Label::TextColor(0.7f, 0.7f, 0.7f, 1.0f), 0, false, false);
        _titleLabel->setStylePart(_titlePart);
        _titleLabel->setTextFlags(15);
    }
    if (_titleLabel->parent() != this) {
        addChild(_titleLabel);
    }
    _titleLabel->setCaption(title);
    updateAutoSize();
}

// The position is rounded to whole units, and placing and raising come before show so that the
// dialog appears where it belongs. aboutToShow is the hook for subclasses that must prepare
// content first; OnShown follows the show call.
void PopupDialog::showAt(WidgetAnimation* animation, double x, double y) {
    LUMO_ASSERT(parent());
    setTransform(at(nearest(x), nearest(y)), nullptr, WamMerge, 0);
    bringToFront();
    aboutToShow();
    show(animation, WamMerge, 0);
    OnShown.emit();
}

// Does not check whether the dialog is visible, so a call on a hidden one emits the signals again;
// the outside-event handlers test visibility beforehand. OnClosed is emitted once hide() has
// returned and closed() has run, with no wait here for an animation to finish.
void PopupDialog::close(WidgetAnimation* animation) {
    OnClosing.emit();
    hide(animation, WamMerge, 0);
    closed();
    OnClosed.emit();
}

Widget::Vec PopupDialog::minimumSizeForArrow() const {
    return Vec(_arrowSide == 0 || _arrowSide == 1 ? _minWidthWithArrow : _minWidth,
               _arrowSide == 2 || _arrowSide == 3 ? _minHeightWithArrow : _minHeight);
}

// Chooses the arrow side from where the point lies relative to the dialog's rectangle shrunk by 10
// on each edge. With a dialog from (100,100) to (400,300) the inner rectangle is (110,110) to
// (390,290): the point (250,50) gives side 2 with offset 150, (50,200) gives side 0 with offset
// 100, and (250,200) gives no arrow.
void PopupDialog::pointTo(double x, double y) {
    if (!parent()) {
        LUMO_FAIL("parent()");
        return;
    }
    Rect r = rectInParent();
    r.mins = r.mins + Vec(10, 10);
    r.maxs = r.maxs - Vec(10, 10);
    const Vec p(x, y);
    Vec minimum(_minWidth, _minHeight);
    if (insideHalfOpen(r, p)) {
        _arrowSide = 4;
    } else if (y <= r.mins.y || y >= r.maxs.y) {
        _arrowSide = y <= r.mins.y ? 2 : 3;
        _arrowOffset = x - position().x;
        minimum = Vec(_minWidth, _minHeightWithArrow);
    } else {
        _arrowSide = x <= r.mins.x ? 0 : 1;
        _arrowOffset = y - position().y;
        minimum = Vec(_minWidthWithArrow, _minHeight);
    }
    setMinimumSize(minimum);
    repaint();
}

// The side is not range-checked. Values outside 0 to 3 get the plain minimum size and both
// painters draw no arrow for them.
void PopupDialog::setArrow(int side, double offset) {
    _arrowSide = side;
    _arrowOffset = offset;
    setMinimumSize(minimumSizeForArrow());
    repaint();
}

// Goes through onResize to move, show or hide the button at once, which means that OnResized is
// emitted too although the size is unchanged.
void PopupDialog::setCloseButtonMode(int mode) {
    _closeButtonMode = mode;
    onResize();
}

bool PopupDialog::removeKeepOpenWidget(Widget* w) {
    return w && _keepOpenWidgets.erase(w) > 0;
}

// Gives the outer size needed around content of w by h. With margins of 25, content of 200 by 100
// needs 250 by 150; an attached title 20 high and a visible bottom panel 30 high raise that to 250
// by 200.
Widget::Vec PopupDialog::sizeForContent(double w, double h) const {
    Vec s(w + _contentMargins[0] + _contentMargins[1], h + _contentMargins[2] + _contentMargins[3]);
    if (_titleLabel && _titleLabel->parent() == this) {
        s.y += _titleLabel->height();
    }
    if (_bottomPanel->visible()) {
        s.y += _bottomPanel->height();
    }
    return s;
}

// _shadow is ordered left, top, right, bottom, unlike the margin arrays, which run left, right,
// top, bottom. With the initial shadow of 30 a dialog of 300 by 200 has its frame from (30,30) to
// (270,170).
Widget::Rect PopupDialog::frameRect() const {
    return Rect(Vec(_shadow[0], _shadow[1]), Vec(width() - _shadow[2], height() - _shadow[3]));
}

// Presses on the shadow border are not accepted. The rectangle comes from the virtual frameRect(),
// so a subclass that overrides it changes the clickable area as well.
bool PopupDialog::acceptsClicks(const Vec& p) {
    return insideHalfOpen(frameRect(), p);
}

bool PopupDialog::insideContent(const MouseEvent& event) const {
    const Rect content(Vec(_contentMargins[0], _contentMargins[2]),
                       Vec(width() - _contentMargins[1], height() - _contentMargins[3]));
    return insideHalfOpen(content, event.position);
}

void PopupDialog::paint(Canvas& canvas) {
    if (_metricsName.empty()) {
        paintFallbackFrame(canvas);
    } else {
        paintSkinnedFrame(canvas);
    }
}

// Covers the dialog with four style parts that meet at one split point (X, Y). The part order is
// chosen so that an arrow side is also the index of the part carrying that arrow: left is
// BottomLeft, right is TopRight, top is TopLeft and bottom is BottomRight. That part's name gets
// "Arrow" appended.
void PopupDialog::paintSkinnedFrame(Canvas& canvas) {
    if (!style()) {
        return;
    }
    const double W = width();
    const double H = height();
    const char* const suffixes[4] = {"BottomLeft", "TopRight", "TopLeft", "BottomRight"};
    String parts[4];
    for (int i = 0; i < 4; ++i) {
        parts[i] = _metricsName;
        parts[i] += name(suffixes[i]);
    }
    const double* m = _margins;
    // Written as a negated comparison so that a NaN width is reported as well.
    if (!(W >= m[0] + m[1])) {
        LUMO_FAIL("w >= _margins[0] + _margins[1]");
    }
    if (!(H >= m[2] + m[3])) {
        LUMO_FAIL("h >= _margins[2] + _margins[3]");
    }
    double p = _arrowOffset;
    double xLow = m[0], xHigh = m[1], yLow = m[2], yHigh = m[3];
    if (_arrowSide >= 0 && _arrowSide <= 3) {
        p += _arrowOffsets[_arrowSide];
        parts[_arrowSide] += name("Arrow");
        // Reserves half the minimum size for the part with the arrow. For a left arrow with a
        // minimum height of 100, a height of 300 and p at 280, Y becomes min(300 - 50, 280) = 250,
        // which leaves BottomLeft 50 high.
        switch (_arrowSide) {
            case 0:
                yHigh = _minHeight / 2;
                break;
            case 1:
                yLow = _minHeight / 2;
                break;
            case 2:
                xLow = _minWidth / 2;
                break;
            default:
                xHigh = _minWidth / 2;
                break;
        }
    }
    // Both axes are split from the same p, each held within its own limits. Rounding X and Y once
    // and sharing them among the rectangles keeps the four parts free of gaps and overlaps.
    const double X = nearest(xLow > p ? xLow : std::min(W - xHigh, p));
    const double Y = nearest(yLow > p ? yLow : std::min(H - yHigh, p));
    const Rect rects[4] = {Rect(Vec(0, Y), Vec(X, H)), Rect(Vec(X, 0), Vec(W, Y)),
                           Rect(Vec(0, 0), Vec(X, Y)), Rect(Vec(X, Y), Vec(W, H))};
    for (int i = 0; i < 4; ++i) {
        style()->drawPart(canvas, rects[i], parts[i], name("normal"), String());
    }
}

void PopupDialog::paintFallbackFrame(Canvas& canvas) {
    const double W = width();
    const double H = height();
    const CanvasColor shadow(0, 0, 0, 0.6f);
    const CanvasColor line(0.6f, 0.6f, 0.6f, 0.8f);
    canvas.fillRoundedRect(Rect(Vec(20, 20), Vec(W - 20, H - 20)), shadow, 8);
    const Rect r(Vec(21, 21), Vec(W - 21, H - 21));
    canvas.drawRoundedRect(r, Pen{line, 2.0, 0, 0}, 8);
    if (_arrowSide < 0 || _arrowSide > 3) {
        return;
    }
    const bool vertical = _arrowSide == 0 || _arrowSide == 1;
    // A dialog 200 high has an extent of 158, so an offset of 300 puts the tip at 140 and one of
    // -50 puts it at 18. The outer max also gives 18 when the extent is below 36.
    const double extent = vertical ? r.height() : r.width();
    // The tip stays on the frame's edge however far the anchor lies outside.
    const double a = std::max(18.0, std::min(extent - 18, _arrowOffset));
    CanvasPoints tri;
    switch (_arrowSide) {
        case 0:
            tri = {CanvasPoint(0, a), CanvasPoint(20, a - 10), CanvasPoint(20, a + 10)};
            break;
        case 1:
            tri = {CanvasPoint(W, a), CanvasPoint(W - 20, a - 10), CanvasPoint(W - 20, a + 10)};
            break;
        case 2:
            tri = {CanvasPoint(a, 0), CanvasPoint(a - 10, 20), CanvasPoint(a + 10, 20)};
            break;
        default:
            tri = {CanvasPoint(a, H), CanvasPoint(a - 10, H - 20), CanvasPoint(a + 10, H - 20)};
            break;
    }
    canvas.fillPolygon(tri, shadow);
    canvas.fillPolygon(tri, line);
}

// Places the title and the close button, then lets the base class lay out the rest, and emits
// OnResized last so that listeners see the finished layout. styleChanged and setCloseButtonMode
// call it directly as well.
void PopupDialog::onResize() {
    const double W = width();
    if (_titleLabel && _titleLabel->parent() == this) {
        // Centred, with its lower edge 7 above the content: a top margin of 40 and a label 16 high
        // give y = 17.
        _titleLabel->setTransform(
            at((W - _titleLabel->width()) / 2, _contentMargins[2] - _titleLabel->height() - 7));
    }
    // If moving or showing the button leads back into onResize, the nested call skips this block
    // instead of recursing, but still does the rest.
    if (!_placingCloseButton) {
        _placingCloseButton = true;
        if (_closeButtonMode == 0 || _closeButtonMode == 1) {
            const double x = _closeButtonMode == 1
                                 ? W - _contentMargins[1] - _closeButton.width() - 1
                                 : _contentMargins[0] + 1;
            _closeButton.setTransform(at(x, _contentMargins[0] + 1), nullptr, WamMerge, 0);
            _closeButton.bringToFront();
            _closeButton.show(nullptr, WamMerge, 0);
        } else {
            _closeButton.hide(nullptr, WamMerge, 0);
        }
        _placingCloseButton = false;
    }
    FrameLayout::onResize();
    OnResized.emit();
}

void PopupDialog::dropConnections() {
    for (util::Connection& c : _connections) {
        c.disconnect();
    }
    _connections.clear();
}

void PopupDialog::viewportChanged(GenericViewport* viewport) {
    // Old subscriptions go first, so a dialog moved to another viewport no longer reacts to the
    // previous one, and one taken out of its viewport listens to none.
    dropConnections();
    if (!viewport) {
        return;
    }
    _connections.push_back(
        viewport->OnMouseDown.connect([this](const MouseEvent& e) { onViewportMousePressed(e); }));
    if (Window* window = viewport->window()) {
        _connections.push_back(
            window->resized.connect([this](math::GenVec<int, 2> s) { onWindowResized(s); }));
    }
}

// Listeners get the ordinary OnClosing and OnClosed first and only then this signal with the
// receiver.
void PopupDialog::closeByOutsideEvent(Widget* receiver) {
    close(nullptr);
    OnClosedByOutsideEvent.emit(receiver);
}

void PopupDialog::onViewportMousePressed(const MouseEvent& event) {
    if (!closesOnOutsideEvent()) {
        return;
    }
    Widget* receiver = event.targetWidget ? event.targetWidget : event.hitWidget;
    if (receiver == this || isAncestorOf(receiver)) {
        return;
    }
    // The set holds bare pointers that are dereferenced here, so a widget must be taken out with
    // removeKeepOpenWidget before it is deleted. A press on a descendant of a registered widget
    // also leaves the dialog open.
    for (Widget* keep : _keepOpenWidgets) {
        if (receiver == keep || (keep && receiver && keep->isAncestorOf(receiver))) {
            return;
        }
    }
    closeByOutsideEvent(receiver);
}

void PopupDialog::onWindowResized(math::GenVec<int, 2>) {
    if (closesOnOutsideEvent()) {
        closeByOutsideEvent(nullptr);
    }
}

void PopupDialog::onMenuBarOpening() {
    if (closesOnOutsideEvent()) {
        closeByOutsideEvent(nullptr);
    }
}

void PopupDialog::styleChanged() {
    // Without a metrics name the members keep their initial values, such as content margins of 25.
    if (_metricsName.empty() || !style()) {
        return;
    }
    Style& s = *style();
    const auto metric = [&](const std::string& n) {
        return s.metric(_metricsName, String(n), 0.0);
    };
    // The order matches the arrow side numbers, which lets the painter index _arrowOffsets by
    // _arrowSide. The names are built from side and suffix, for example "LeftMargin",
    // "LeftMarginContent" and "LeftArrowOffset".
    const char* const sides[4] = {"Left", "Right", "Top", "Bottom"};
    for (int i = 0; i < 4; ++i) {
        _margins[i] = metric(std::string(sides[i]) + "Margin");
    }
    for (int i = 0; i < 4; ++i) {
        _contentMargins[i] = metric(std::string(sides[i]) + "MarginContent");
    }
    for (int i = 0; i < 4; ++i) {
        _arrowOffsets[i] = metric(std::string(sides[i]) + "ArrowOffset");
    }
    const Margins shadow = s.margins(_metricsName, name("ShadowSize"), Margins());
    // Shadow margins that are all zero leave the previous _shadow in place; a single non-zero side
    // replaces all four.
    if (shadow.left != 0 || shadow.top != 0 || shadow.right != 0 || shadow.bottom != 0) {
        _shadow[0] = shadow.left;
        _shadow[1] = shadow.top;
        _shadow[2] = shadow.right;
        _shadow[3] = shadow.bottom;
    }
    _minWidth = metric("MinWidth");
    _minWidthWithArrow = metric("MinWidthWithArrow");
    _minHeight = metric("MinHeight");
    _minHeightWithArrow = metric("MinHeightWithArrow");
    for (int i = 0; i < 4; ++i) {
        _arrowBlankSpace[i] = metric(std::string(sides[i]) + "ArrowBlankSpace");
    }
    _titlePart = s.stringMetric(_metricsName, name("TitlePart"));
    if (_titleLabel) {
        _titleLabel->setStylePart(_titlePart);
    }
    const String closePart = s.stringMetric(_metricsName, name("CloseButtonPart"));
    _closeButton.setStylePart(closePart.empty() ? name("SmallCloseButton") : closePart);
    // These steps come last because they use the values just read. The layout gets margins cut to
    // whole numbers, 12.7 becoming 12, while _contentMargins keeps the fraction for the other
    // calculations.
    setMinimumSize(minimumSizeForArrow());
    FrameLayout::setMargins(
        static_cast<int>(_contentMargins[0]), static_cast<int>(_contentMargins[1]),
        static_cast<int>(_contentMargins[2]), static_cast<int>(_contentMargins[3]));
    onResize();
}

}  // namespace lumo::gui
