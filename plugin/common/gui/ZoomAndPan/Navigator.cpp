/*
 * Shows a thumbnail panel with a marker over the visible part of the image and turns presses and
 * drags into new rectangles. The panel handles its own frame, title, fading and corner; its canvas
 * holds the image and the normalised rectangle and owns the marker that draws the bright part.
 * Changes from the mouse and from the caller both pass through the canvas's setVisibleRect, which
 * moves the marker and reports to the panel's rectChanged signal. The canvas must have its size
 * before a rectangle is placed, since the marker is measured in thumbnail pixels.
 */
#include "plugin/common/gui/ZoomAndPan/Navigator.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/Canvas.h"
#include "gui/LinearFadeAnimation.h"
#include "gui/LogicalImage.h"
#include "gui/Style.h"
#include "gui/widgets/Label.h"
#include "plugin/common/gui/ZoomAndPan/NavigatorMapping.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;
using Vec = gui::Widget::Vec;
using Rect = gui::Widget::Rect;

constexpr double kFade = 0.3;
const gui::CornerColors kWhite = {gui::CanvasColor(1, 1, 1, 1), gui::CanvasColor(1, 1, 1, 1),
                                  gui::CanvasColor(1, 1, 1, 1), gui::CanvasColor(1, 1, 1, 1)};

bool normed(const Vec& p) {
    return p.x >= 0.0 && p.x <= 1.0 && p.y >= 0.0 && p.y <= 1.0;
}

bool finite(const Rect& r) {
    return std::isfinite(r.mins.x) && std::isfinite(r.mins.y) && std::isfinite(r.maxs.x) &&
           std::isfinite(r.maxs.y);
}

Vec centre(const Rect& r) {
    return Vec((r.mins.x + r.maxs.x) * 0.5, (r.mins.y + r.maxs.y) * 0.5);
}

double squaredDistance(const Vec& a, const Vec& b) {
    const Vec d = a - b;
    return d.x * d.x + d.y * d.y;
}

// The rectangle over the thumbnail: the visible part of the image at full brightness inside a
// light outline.
class NavRect : public gui::Widget {
public:
    NavRect() : gui::Widget(false, false) {}

    void setImage(const util::SharedPtr<gui::LogicalImage>& image) {
        // Dropping the old connection first keeps the previous image from repainting this marker,
        // also when the new image is null.
        _connection = ScopedConnection();
        _img = image;
        if (_img) {
            _connection = scoped(_img->changed.connect([this] { repaint(); }));
        }
    }

    void paint(gui::Canvas& canvas) override {
        if (!_img || !parent()) {
            return;
        }
        // The thumbnail drawn as the canvas draws it, seen through this rectangle only. The
        // clip is in target pixels, where the canvas transform's fractional translation lies.
        const gui::GuiTransform& t = canvas.transform();
        const Vec a = t.map(Vec(0.0, 0.0));
        const Vec b = t.map(Vec(std::ceil(width()), std::ceil(height())));
        canvas.pushClip(math::Recti(
            int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))),
            int(std::ceil(std::fabs(b.x - a.x))), int(std::ceil(std::fabs(b.y - a.y)))));
        const Vec at = position();
        // Shifting by the marker's own position lines the image up with the dimmed one below: a
        // marker at (30, 20) on a 150 x 100 thumbnail draws it at (-30, -20), still 150 x 100.
        _img->drawRect(canvas, Rect(-at.x, -at.y, parent()->width(), parent()->height()), kWhite, 0,
                       gui::LogicalImage::Context());
        canvas.popClip();
        gui::Pen pen;
        pen.color = gui::CanvasColor(0.8f, 0.8f, 0.8f, 1.0f);
        pen.width = 1.0;
        // The half-pixel inset puts the 1-wide line on pixel centres: at width 75 it runs from 0.5
        // to 74.5 and stays inside the widget.
        canvas.drawRect(
            Rect(Vec(0.5, 0.5), Vec(std::ceil(width()) - 0.5, std::ceil(height()) - 0.5)), pen);
    }

private:
    util::SharedPtr<gui::LogicalImage> _img;
    ScopedConnection _connection;
};

}  // namespace

Navigator::Navigator(const String& stylePart, const String& metricsPart)
    : gui::FrameLayout(false, true),
      _metricsPart(metricsPart),
      _title(new gui::Label(String("Bold"), gui::Label::TextColor(0.7f, 0.7f, 0.7f, 1.0f), 15,
                            false, false)),
      _canvas(new NavCanvas) {
    setStylePart(stylePart);
    setAutoResize(true);
    _canvas->setAutoResize(true);
    _canvas->setRectChangedCallback([this](const Rect& r) { rectChanged.emit(r); });
    setClientWidget(_canvas.get(), 0, 0, 0, 0, 3);
    addChild(_title.get());
    _title->setCaption(i18n::translate(String("Navigator")));
    hide();
}

Navigator::~Navigator() {
    removeAllChildren();
}

void Navigator::setImage(const util::SharedPtr<gui::LogicalImage>& image) {
    _canvas->setImage(image);
    // The panel sizes itself around the new thumbnail before it goes to its corner; the
    // smallest size taken from the style was measured around the previous one.
    if (style()) {
        setMinimumSize(preferredSize());
    }
    updateAutoSize();
    placeInCorner(false);
}

void Navigator::setVisibleRect(const Rect& rect, bool animate) {
    _canvas->setVisibleRect(rect, animate);
}

bool Navigator::isShown() const {
    // Looks at the state a running fade leads to, so a panel that is fading out already counts as
    // hidden.
    return targetState().visible;
}

void Navigator::fadeIn() {
    bringToFront();
    if (!isShown()) {
        // A fade-out may still be running here; hiding at once first lets the fade-in start from
        // hidden.
        hide();
        show(new gui::SmoothFadeAnimation(kFade));
    }
}

void Navigator::fadeOut() {
    if (isShown()) {
        hide(new gui::SmoothFadeAnimation(kFade));
    }
}

void Navigator::placeInCorner(bool animate) {
    if (!parent()) {
        return;
    }
    // Only the left and top bits are tested. With the initial 6, bit 4 gives the top and the
    // missing bit 1 the right: a 170-wide panel in an 800-wide parent goes to (630, 0).
    const double x = (_cornerFlags & kLeft) ? 0.0 : parent()->width() - width();
    const double y = (_cornerFlags & kTop) ? 0.0 : parent()->height() - height();
    setTransform(gui::GuiTransform::fromTranslation(Vec(x, y)),
                 animate ? new gui::SmoothFadeAnimation(kFade) : nullptr);
}

bool Navigator::acceptsClicks(const Vec& p) {
    // Presses on the drawn shadow fall through to what lies below.
    return p.x >= _shadowSize.left && p.x < width() - _shadowSize.right && p.y >= _shadowSize.top &&
           p.y < height() - _shadowSize.bottom;
}

void Navigator::onResize() {
    _title->setTransform(gui::GuiTransform::fromTranslation(
        Vec((width() - _title->width()) * 0.5, _shadowSize.top + 6.0)));
    gui::FrameLayout::onResize();
}

Vec Navigator::inParent(const Vec& p) const {
    return transform().map(p);
}

bool Navigator::onDragStart(const gui::MouseEvent&) {
    _dragStart = position();
    return true;
}

bool Navigator::onDrag(const gui::MouseEvent& event) {
    if (!parent()) {
        return true;
    }
    // Both points go through the same transform, so its translation cancels and only the pointer's
    // travel is added to the position at drag start.
    const Vec to = _dragStart + (inParent(event.position) - inParent(event.pressPosition));
    // The limits let the shadow, but not the drawn panel, leave the parent: with a 10-pixel
    // shadow, a 200-wide panel in an 800-wide parent may go from -10 to 610.
    const Vec low(-_shadowSize.left, -_shadowSize.top);
    const Vec high = parent()->size() - size() + Vec(_shadowSize.right, _shadowSize.bottom);
    // A panel larger than its parent stays at the low end.
    const Vec clamped(std::max(low.x, std::min(to.x, high.x)),
                      std::max(low.y, std::min(to.y, high.y)));
    setTransform(gui::GuiTransform::fromTranslation(clamped));
    return true;
}

bool Navigator::onDragEnd(const gui::MouseEvent&) {
    if (!parent()) {
        return true;
    }
    const Rect own = viewportRect();
    const Rect outer = parent()->viewportRect();
    _cornerFlags = unsigned(navigator_mapping::cornerFlags(centre(own), centre(outer)));
    placeInCorner(true);
    return true;
}

void Navigator::styleChanged() {
    gui::FrameLayout::styleChanged();
    if (_metricsPart.length() == 0 || !style()) {
        return;
    }
    gui::Style& s = *style();
    const gui::Margins content = s.margins(_metricsPart, String("MarginContent"), gui::Margins());
    setMargins(int(content.left), int(content.right), int(content.top), int(content.bottom));
    const gui::Margins shadow = s.margins(_metricsPart, String("ShadowSize"), gui::Margins());
    // A style without shadow sizes leaves the previous ones in place.
    if (shadow.left != 0 || shadow.top != 0 || shadow.right != 0 || shadow.bottom != 0) {
        _shadowSize = shadow;
    }
    const String titlePart = s.stringMetric(_metricsPart, String("TitlePart"));
    if (titlePart.length() > 0) {
        _title->setStylePart(titlePart);
    }
    const String titleFont = s.stringMetric(_metricsPart, String("TitleFont"));
    if (titleFont.length() > 0) {
        _title->setFontName(titleFont);
    }
    setMinimumSize(preferredSize());
    // Called directly because the title's place depends on the shadow and the font, which can
    // change while the panel's size does not.
    onResize();
}

Navigator::NavCanvas::NavCanvas() : gui::Widget(false, true), _marker(new NavRect) {
    addChild(_marker.get());
}

Navigator::NavCanvas::~NavCanvas() {
    removeAllChildren();
}

void Navigator::NavCanvas::setImage(const util::SharedPtr<gui::LogicalImage>& image) {
    if (image.get() == _img.get()) {
        return;
    }
    _imageConnections.clear();
    _img = image;
    if (_img) {
        _imageConnections.push_back(scoped(_img->changed.connect([this] { repaint(); })));
        _imageConnections.push_back(scoped(_img->sizeChanged.connect([this] {
            updateAutoSize();
            repaint();
        })));
    }
    // The next rectangle always applies.
    _rect = Rect(Vec(0.0, 0.0), Vec(-1.0, -1.0));
    static_cast<NavRect&>(*_marker).setImage(_img);
    // The canvas takes the new thumbnail size first, because the next call converts the rectangle
    // to pixels with it.
    updateAutoSize();
    setVisibleRect(Rect(Vec(0.0, 0.0), Vec(1.0, 1.0)), false);
}

gui::Widget::Vec Navigator::NavCanvas::preferredSize() {
    return navigator_mapping::thumbnailSize(_img ? _img->optimalSize() : math::Vec2i(0, 0));
}

void Navigator::NavCanvas::setVisibleRect(const Rect& rect, bool animate) {
    if (!finite(rect)) {
        // Nothing can be placed from it; the marker stays where it is.
        LUMO_FAIL("rect is finite");
        return;
    }
    // Only a rectangle that is not finite is turned away; these range checks have no return, so
    // the rectangle is still applied after the report.
    if (!normed(rect.mins)) {
        LUMO_FAIL("normed(rect.mins)");
    }
    if (!normed(rect.maxs)) {
        LUMO_FAIL("normed(rect.maxs)");
    }
    if (rect.width() < 0.0 || rect.height() < 0.0) {
        LUMO_FAIL("rect.width() >= 0.0 && rect.height() >= 0.0");
    }
    // When both corners move by no more than about 0.003 of the image (the root of 1e-5), the
    // change is dropped without a report. The inverted rectangle left by setImage has its far
    // corner at (-1, -1), at least 2 in squared distance from a normalised one, so it never
    // matches.
    if (squaredDistance(rect.mins, _rect.mins) <= 1e-5 &&
        squaredDistance(rect.maxs, _rect.maxs) <= 1e-5) {
        return;
    }
    _rect = rect;
    if (_img) {
        const Vec s = size();
        const Vec extent = rect.size();
        // Rounded down to whole pixels: on a 150 x 100 thumbnail, (0.25, 0.25) to (0.75, 0.75)
        // gives a 75 x 50 marker at (37, 25).
        const Vec markerSize(std::floor(s.x * extent.x), std::floor(s.y * extent.y));
        const Vec at(std::floor(s.x * rect.mins.x), std::floor(s.y * rect.mins.y));
        _marker->resize(markerSize, animate ? new gui::LinearFadeAnimation(kFade) : nullptr);
        _marker->setTransform(gui::GuiTransform::fromTranslation(at),
                              animate ? new gui::LinearFadeAnimation(kFade) : nullptr);
    }
    if (_rectChanged) {
        _rectChanged(_rect);
    }
    repaint();
}

void Navigator::NavCanvas::paint(gui::Canvas& canvas) {
    if (!_img) {
        return;
    }
    // The tint is popped before returning, so that the marker can draw its part at full
    // brightness.
    canvas.pushColor(gui::CanvasColor(0.6f, 0.6f, 0.6f, 1.0f));
    _img->drawRect(canvas, Rect(0.0, 0.0, width(), height()), kWhite, 0,
                   gui::LogicalImage::Context());
    canvas.popColor();
}

bool Navigator::NavCanvas::checkImage() const {
    if (!(_img && _img->optimalSize().x && _img->optimalSize().y)) {
        LUMO_FAIL("_img && _img->width() && _img->height()");
        return false;
    }
    return true;
}

gui::Widget::Vec Navigator::NavCanvas::normalised(const Vec& p) const {
    const Vec s = size();
    return Vec(s.x > 0.0 ? p.x / s.x : 0.0, s.y > 0.0 ? p.y / s.y : 0.0);
}

bool Navigator::NavCanvas::insideInPixels(const Rect& rect, const Vec& p) const {
    const Vec s = size();
    return p.x >= rect.mins.x * s.x && p.x < rect.maxs.x * s.x && p.y >= rect.mins.y * s.y &&
           p.y < rect.maxs.y * s.y;
}

bool Navigator::NavCanvas::onMouseDown(const gui::MouseButtonEvent& event) {
    // Other buttons are swallowed, and the flag makes the drag that follows do nothing.
    if (event.button != 1) {
        _ignoreMouse = true;
        return true;
    }
    _ignoreMouse = false;
    checkImage();
    // A press inside the marker gives back the same rectangle and changes nothing; one outside
    // brings the marker under the pointer, so that a drag can go on from there.
    const Rect moved = navigator_mapping::centredOnPress(_rect, event.position, size());
    if (!(moved == _rect)) {
        setVisibleRect(moved, false);
    }
    return true;
}

bool Navigator::NavCanvas::onDragStart(const gui::MouseEvent& event) {
    if (_ignoreMouse) {
        return true;
    }
    checkImage();
    _dragStartRect = _rect;
    // Where the marker was grabbed, measured from its corner: at (45, 30) on 150 x 100 with the
    // corner at (0.2, 0.2) this is (0.1, 0.1). Moving to (75, 50) then puts the corner at (0.4,
    // 0.4).
    _grabOffset = normalised(event.position) - _rect.mins;
    return true;
}

bool Navigator::NavCanvas::onDrag(const gui::MouseEvent& event) {
    if (_ignoreMouse) {
        return true;
    }
    checkImage();
    if (!insideInPixels(_dragStartRect, event.pressPosition)) {
        return true;
    }
    // Worked out from the rectangle at drag start, not the last one, so steps too small for
    // setVisibleRect add up instead of being lost.
    setVisibleRect(
        navigator_mapping::movedWithin(_dragStartRect, normalised(event.position) - _grabOffset),
        false);
    return true;
}

}  // namespace lumo::plugin_common
