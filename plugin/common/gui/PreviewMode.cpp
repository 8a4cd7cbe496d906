/*
 * Decides how a pane shares its space between two images: one image alone, one picture divided by
 * a split line, or two images side by side. A mode's kind never changes; switching or rotating
 * makes a new mode through derive, which carries over the remembered orientations and the weak
 * references to the split line and the rotate button, then updates both widgets. The layout
 * methods turn the content rectangle, given relative to the pane's centre, into two area
 * rectangles in pane coordinates. The split is stored as a share of the picture and converted to
 * and from the line's coordinate.
 */
#include "plugin/common/gui/PreviewMode.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/libs/stdlib/util/Exception.h"
#include "plugin/common/gui/PaneAnimations.h"

namespace lumo::plugin_common {

namespace {

using Vec = PreviewMode::Vec;
using Rect = PreviewMode::Rect;

// Free space on each side of the middle between side-by-side images.
constexpr double sideBySideGap = 10.0;
// How far a shadow reaches beyond its picture.
constexpr double kShadowReach = 7.0;

void hideSplitLine(const util::WeakSharedPtr<SplitLineWidget>& splitLine) {
    if (const auto line = splitLine.lock()) {
        line->hide();
    }
}

// The size is set last, so that it holds whatever updateStyle does to the button.
void restyle(HorizontalToVerticalButton& button, const char* part, const Vec& size) {
    button.setStylePart(gui::Widget::String(part));
    button.updateStyle();
    button.resize(size);
}

// Right after `line` among their parent's children, so that it is painted over the line.
void stackAfter(gui::Widget& button, gui::Widget& line) {
    // Two widgets without a parent would also compare equal, so the button's parent is tested for
    // null first.
    if (button.parent() && button.parent() == line.parent()) {
        button.stackAbove(&line);
    }
}

Rect unionOf(const std::vector<Rect>& rects) {
    // Needs at least one rectangle, because front() of an empty vector is undefined;
    // paintOneShadow checks this before the call.
    Rect all = rects.front();
    for (const Rect& r : rects) {
        all = Rect(Vec(std::min(all.mins.x, r.mins.x), std::min(all.mins.y, r.mins.y)),
                   Vec(std::max(all.maxs.x, r.maxs.x), std::max(all.maxs.y, r.maxs.y)));
    }
    return all;
}

// One shadow around `rect`.
void paintShadow(gui::Canvas& canvas, const gui::Widget::String& state, gui::Style& style,
                 const Rect& rect) {
    const Vec reach(kShadowReach, kShadowReach);
    style.drawPart(canvas, Rect(rect.mins - reach, rect.maxs + reach),
                   gui::Widget::String("ImageShadow"), state, gui::Widget::String());
}

// The rectangles in pane coordinates of the visible, non-empty area widgets.
std::vector<Rect> shownAreas(const gui::Widget* first, const gui::Widget* second) {
    std::vector<Rect> shown;
    for (const gui::Widget* area : {first, second}) {
        if (!area || !area->currentState().visible) {
            continue;
        }
        // The widget's width and height are in its own units, so they are multiplied by its scale:
        // a width of 400 at scale 2 covers 800 in the pane.
        const Vec scale = area->transform().scale();
        const Vec corner = area->position();
        const Rect rect(
            corner, Vec(corner.x + area->width() * scale.x, corner.y + area->height() * scale.y));
        // An area can be visible and still have no extent, such as the second divide area when the
        // split is at 1. It must not get a shadow or widen the union.
        if (rect.maxs.x > rect.mins.x && rect.maxs.y > rect.mins.y) {
            shown.push_back(rect);
        }
    }
    return shown;
}

// The button placed at `target` as the translation of its transform.
void moveButton(HorizontalToVerticalButton& button, const Vec& target, bool animate) {
    // Starting from the button's present transform keeps its other parts, such as the scale, and
    // replaces only the translation.
    gui::GuiTransform placed = button.transform();
    placed.setTranslation(target.x, target.y);
    const Vec current = button.position();
    button.setTransform(placed,
                        animate ? new HVButtonAnimation(current, target - current) : nullptr,
                        gui::WamMerge);
}

// One shadow around the picture the areas make together.
void paintOneShadow(gui::Canvas& canvas, const gui::Widget::String& state, gui::Style& style,
                    const std::vector<Rect>& areas) {
    if (!areas.empty()) {
        paintShadow(canvas, state, style, unionOf(areas));
    }
}

// Shows only the second image, over the whole pane. The split line and the rotate button stay
// hidden, so placing and styling the button do nothing here.
class SinglePreviewMode : public PreviewMode {
public:
    int kind() const override { return Single; }
    int category() const override { return SingleCategory; }
    bool showsTwoImages() const override { return false; }
    bool showsRotateButton() const override { return false; }
    const char* historyKnobPart() const override { return "HistorySliderKnobSingle"; }
    // There is no other orientation to turn to, so the result is a plain copy, references
    // included, and no widget is updated.
    Ptr rotated() const override { return Ptr(new SinglePreviewMode(*this)); }
    void updateSplitLine() override { hideSplitLine(_splitLine); }
    void styleRotateButton(HorizontalToVerticalButton&) const override {}
    void placeRotateButton(const Vec&, bool) override {}
    void paintShadows(gui::Canvas& canvas, const gui::Widget::String& state, gui::Style& style,
                      const gui::Widget* first, const gui::Widget* second) const override {
        paintOneShadow(canvas, state, style, shownAreas(first, second));
    }
    void layout(PreviewLayout& layout, double width, double height) const override {
        const Vec centre(std::floor(width / 2), std::floor(height / 2));
        // The first area is reset to its default, so that nothing remains in it from the layout of
        // another mode.
        layout.areas[0] = PreviewArea();
        layout.areas[1].rect =
            (layout.content + centre) & Rect(0, 0, std::floor(width), std::floor(height));
        layout.areas[1].offset = Vec(0, 0);
    }
};

// The divide views; `axis` is the axis across the split line: 1 (y) for the horizontal line.
class DividePreviewMode : public PreviewMode {
public:
    explicit DividePreviewMode(int axis) : _axis(axis) {}
    int kind() const override { return _axis == 1 ? HorizontalDivide : VerticalDivide; }
    int category() const override { return DivideCategory; }
    const char* historyKnobPart() const override { return "HistorySliderKnobSplit"; }
    Ptr rotated() const override {
        // The kind changes here, so make sets the new mode's split back to 0.5.
        return derive(*this, _axis == 1 ? VerticalDivide : HorizontalDivide);
    }
    void updateSplitLine() override {
        if (const auto line = _splitLine.lock()) {
            line->show();
            line->bringToFront();
            line->setVertical(_axis == 0);
        }
    }
    void styleRotateButton(HorizontalToVerticalButton& button) const override {
        restyle(button, _axis == 1 ? "SplitRotBtn-ToTop" : "SplitRotBtn-ToRight", Vec(17, 14));
    }
    void placeRotateButton(const Vec& paneSize, bool animate) override {
        // The target depends on the line's centre, so the line has to be placed before this call
        // for the button to follow it.
        const auto line = _splitLine.lock();
        const auto button = _rotateButton.lock();
        if (!line || !button) {
            return;
        }
        const double c = line->centreCoordinate();
        // At the right edge with its top at a horizontal line; at the top right of a vertical.
        const Vec target =
            _axis == 1 ? Vec(std::floor(paneSize.x - button->width() + 0.5), std::floor(c + 0.5))
                       : Vec(std::floor(c + 0.5), 0.0);
        moveButton(*button, target, animate);
        // derive and bind update the button first and the line second, and that second step brings
        // the line to the front. Stacking the button again here puts it back over the line.
        stackAfter(*button, *line);
    }
    void paintShadows(gui::Canvas& canvas, const gui::Widget::String& state, gui::Style& style,
                      const gui::Widget* first, const gui::Widget* second) const override {
        // The two areas form one picture, so they share a shadow around their union. A shadow for
        // each would also be drawn across the split.
        paintOneShadow(canvas, state, style, shownAreas(first, second));
    }
    void layout(PreviewLayout& layout, double width, double height) const override {
        const Vec centre(std::floor(width / 2), std::floor(height / 2));
        const Rect visible =
            (layout.content + centre) & Rect(0, 0, std::floor(width), std::floor(height));
        // The boundary lies one past the split coordinate, so the first area includes that
        // coordinate. For a picture from 0 to 800 and a split of 0.5, splitCoordinate gives
        // floor(0.5 * 799) = 399 and s is 400: the areas are 0 to 400 and 400 to 800. A split of 0
        // still leaves the first area one unit, and a split of 1 leaves the second area empty.
        const double s = std::floor(splitCoordinate(visible) + 0.5) + 1;
        Rect first(0, 0, width, height), second(0, 0, width, height);
        first.maxs[_axis] = s;
        second.mins[_axis] = s;
        layout.areas[0].rect = visible & first;
        layout.areas[1].rect = visible & second;
        // Both areas show one continuous picture.
        layout.areas[1].offset = layout.areas[0].rect.mins - layout.areas[1].rect.mins;
    }
    double splitCoordinate(const Rect& picture) const override {
        // The factor is extent - 1 because the last usable coordinate is one before the picture's
        // end: with 0 to 800, a split of 1 gives 799.
        const double extent = picture.maxs[_axis] - picture.mins[_axis];
        return std::min(std::floor(_split * (extent - 1)) + picture.mins[_axis],
                        picture.maxs[_axis] - 1);
    }
    double clampSplitCoordinate(const Rect& picture, double x) const override {
        // Keeps the line between the picture's start and one before its end. With 0 to 800, -5
        // becomes 0 and 900 becomes 799.
        if (x < picture.mins[_axis]) {
            return picture.mins[_axis];
        }
        return std::min(x, picture.maxs[_axis] - 1);
    }
    void takeSplitFromCoordinate(const Rect& picture, double centre) override {
        // The share of the picture before the line: a centre of 200 in a picture from 0 to 800
        // gives 0.25. Coordinates outside the picture end up as 0 or 1.
        const double split =
            (centre - picture.mins[_axis]) / (picture.maxs[_axis] - picture.mins[_axis]);
        // Also catches the NaN of a picture without extent.
        _split = split >= 0 ? std::min(1.0, split) : 0.0;
    }

private:
    int _axis;
};

// The side-by-side views; `axis` is the axis along which the images follow each other: 0 (x)
// for left and right.
class SideBySidePreviewMode : public PreviewMode {
public:
    explicit SideBySidePreviewMode(int axis) : _axis(axis) {}
    int kind() const override { return _axis == 0 ? HorizontalSideBySide : VerticalSideBySide; }
    int category() const override { return SideBySideCategory; }
    const char* historyKnobPart() const override { return "HistorySliderKnobSideBySide"; }
    Ptr rotated() const override {
        return derive(*this, _axis == 0 ? VerticalSideBySide : HorizontalSideBySide);
    }
    void updateSplitLine() override { hideSplitLine(_splitLine); }
    void styleRotateButton(HorizontalToVerticalButton& button) const override {
        restyle(button, "SBSRotateButtonMedium", Vec(19, 16));
    }
    void placeRotateButton(const Vec& paneSize, bool) override {
        const auto line = _splitLine.lock();
        const auto button = _rotateButton.lock();
        // The line is hidden in this mode and its position is not used, yet without a line the
        // button is not moved either.
        if (!line || !button) {
            return;
        }
        // The middle of the pane, always without animation.
        moveButton(*button,
                   Vec(std::floor((paneSize.x - button->width()) * 0.5 + 0.5),
                       std::floor((paneSize.y - button->height()) * 0.5 + 0.5)),
                   false);
    }
    void paintShadows(gui::Canvas& canvas, const gui::Widget::String& state, gui::Style& style,
                      const gui::Widget* first, const gui::Widget* second) const override {
        // Here the areas are separate pictures with a gap between them, so each gets its own
        // shadow.
        for (const Rect& area : shownAreas(first, second)) {
            paintShadow(canvas, state, style, area);
        }
    }
    Vec imageAreaSize(double width, double height) const override {
        Vec size(width, height);
        // Each image gets half the pane along the axis: 800 x 600 becomes 400 x 600 for axis 0.
        // The gap is not taken off here, only in layout.
        size[_axis] *= 0.5;
        return size;
    }
    void layout(PreviewLayout& layout, double width, double height) const override {
        const Vec centre(std::floor(width / 2), std::floor(height / 2));
        const Rect pane(0, 0, std::floor(width), std::floor(height));
        const double c = centre[_axis];
        Vec firstCentre = centre, secondCentre = centre;
        // Each image is centred at a quarter and at three quarters of the pane: with a width of
        // 800, c is 400 and the centres are 200 and 600.
        firstCentre[_axis] = std::floor(c / 2);
        secondCentre[_axis] = std::floor(1.5 * c);
        Rect firstHalf = pane, secondHalf = pane;
        // With c = 400 the halves run from 0 to 390 and from 410 to 800, which leaves 20 free in
        // the middle.
        firstHalf.maxs[_axis] = c - sideBySideGap;
        secondHalf.mins[_axis] = c + sideBySideGap;
        // Ending at 2 * c keeps both halves the same size when the pane's extent is odd: at 801, c
        // is still 400, and the second half ends at 800, giving 390 for each.
        secondHalf.maxs[_axis] = 2 * c;
        layout.areas[0].rect = (layout.content + firstCentre) & pane & firstHalf;
        layout.areas[1].rect = (layout.content + secondCentre) & pane & secondHalf;
        layout.areas[0].offset = Vec(0, 0);
        layout.areas[1].offset = Vec(0, 0);
    }

private:
    int _axis;
};

// The axis differs between the families for the same orientation word. A horizontal divide has a
// horizontal line and so splits along y, axis 1, while horizontal side by side puts the images
// next to each other along x, axis 0. An unknown kind throws.
PreviewMode* makeMode(int kind) {
    switch (kind) {
        case PreviewMode::Single:
            return new SinglePreviewMode();
        case PreviewMode::HorizontalDivide:
            return new DividePreviewMode(1);
        case PreviewMode::VerticalDivide:
            return new DividePreviewMode(0);
        case PreviewMode::HorizontalSideBySide:
            return new SideBySidePreviewMode(0);
        case PreviewMode::VerticalSideBySide:
            return new SideBySidePreviewMode(1);
        default:
            throw lumo::Exception("Bad Input");
    }
}

}  // namespace

PreviewMode::Ptr PreviewMode::derive(const PreviewMode& previous, int kind) {
    // An unknown kind throws here, before any widget has been touched.
    Ptr mode = make(previous, kind);
    // Both references have to be set before the two updates, which lock them and do nothing if
    // they are empty.
    mode->_rotateButton = previous._rotateButton;
    mode->_splitLine = previous._splitLine;
    mode->updateRotateButton();
    mode->updateSplitLine();
    return mode;
}

PreviewMode::Ptr PreviewMode::bind(
    const util::SharedPtr<SplitLineWidget>& splitLine,
    const util::SharedPtr<HorizontalToVerticalButton>& button) const {
    // Making the mode again with its own kind keeps its split and its remembered orientations;
    // this mode itself stays unchanged.
    Ptr mode = make(*this, kind());
    mode->_rotateButton = button;
    mode->_splitLine = splitLine;
    mode->updateRotateButton();
    mode->updateSplitLine();
    return mode;
}

// Styles the button even if it is then hidden. It does not position it; that is left to
// placeRotateButton, which knows the pane's size.
void PreviewMode::updateRotateButton() {
    const auto button = _rotateButton.lock();
    if (!button) {
        return;
    }
    styleRotateButton(*button);
    if (!showsRotateButton()) {
        button->hide();
        return;
    }
    button->show();
    if (const auto line = _splitLine.lock()) {
        stackAfter(*button, *line);
    }
}

// Moves the line to the stored split. Given the same rectangle that layout cuts, the line's
// coordinate is one before the start of the second area, such as 399 for 400.
void PreviewMode::placeSplitLine(const Rect& picture, bool animate) {
    if (const auto line = _splitLine.lock()) {
        line->setPosition(animate, splitCoordinate(picture));
        line->fitToParent();
    }
}

// Stores the line's present place as a share of the picture, which is what layout and
// placeSplitLine work from. Without a line the old split stays.
void PreviewMode::takeSplitFromLine(const Rect& picture) {
    if (const auto line = _splitLine.lock()) {
        takeSplitFromCoordinate(picture, line->centreCoordinate());
    }
}

// Brings the line back inside the picture without animation. It does not store the result, so
// takeSplitFromLine has to follow if the split should match.
void PreviewMode::clampSplitLine(const Rect& picture) {
    if (const auto line = _splitLine.lock()) {
        line->setPosition(false, clampSplitCoordinate(picture, line->centreCoordinate()));
    }
}

PreviewMode::Ptr PreviewMode::make(const PreviewMode& previous, int kind) {
    Ptr mode(makeMode(kind));
    // Each family remembers its last orientation, and passing through another family leaves it
    // alone. Going from a vertical divide to the single view and back through fromCategory gives a
    // vertical divide again.
    mode->_divideHorizontal = kind == HorizontalDivide ? true
                              : kind == VerticalDivide ? false
                                                       : previous._divideHorizontal;
    mode->_sideBySideHorizontal = kind == HorizontalSideBySide ? true
                                  : kind == VerticalSideBySide ? false
                                                               : previous._sideBySideHorizontal;
    // The split survives only when the kind stays the same. In the round trip through the single
    // view it therefore comes back as 0.5.
    mode->_split = previous.kind() == kind ? previous._split : 0.5;
    return mode;
}

PreviewMode::Ptr PreviewMode::fromCategory(const PreviewMode& previous, int category) {
    switch (category) {
        case DivideCategory:
            return derive(previous, previous._divideHorizontal ? HorizontalDivide : VerticalDivide);
        case SideBySideCategory:
            return derive(previous, previous._sideBySideHorizontal ? HorizontalSideBySide
                                                                   : VerticalSideBySide);
        // The single category and any unknown one both give the single view, whereas fromKindCode
        // passes an unknown kind on to makeMode, which throws.
        default:
            return derive(previous, Single);
    }
}

PreviewMode::Ptr PreviewMode::fromKindCode(const PreviewMode& previous, int kind) {
    return derive(previous, kind);
}

PreviewMode::Ptr PreviewMode::defaultPreviewMode() {
    // This mode has no split line or button yet; bind makes one that does.
    return Ptr(new SinglePreviewMode());
}

}  // namespace lumo::plugin_common
