#pragma once

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "gui/Canvas.h"
#include "gui/Style.h"
#include "gui/Widget.h"
#include "plugin/common/gui/HorizontalToVerticalButton.h"
#include "plugin/common/gui/SplitLineWidget.h"

namespace lumo::plugin_common {

// One image area of the edit pane: its rectangle in pane coordinates and the position of the
// image's corner inside it before panning.
struct PreviewArea {
    math::GenRect<double> rect;
    math::GenVec<double, 2> offset{0.0, 0.0};
};

// What a preview mode fills for the edit pane: area 0 holds the original image (nothing in the
// single view), area 1 the filtered one. `content` is the displayed image size centred on the
// origin; the pane sets it before it asks the mode.
struct PreviewLayout {
    PreviewArea areas[2];
    math::GenRect<double> content;
};

// How the edit pane compares the original with the filtered image: the filtered image alone,
// one picture divided by a split line, or the two side by side. Modes are values: a change
// makes a new mode from the previous one, which keeps the orientation last chosen for the
// divide and the side-by-side views; only the split position changes in place. A mode holds
// the pane's split line and orientation button weakly and leaves them alone once they are gone.
class PreviewMode {
public:
    using Ptr = util::SharedPtr<PreviewMode>;
    using Vec = math::GenVec<double, 2>;
    using Rect = math::GenRect<double>;

    enum Kind {
        Single = 0,
        HorizontalDivide = 1,
        VerticalDivide = 2,
        HorizontalSideBySide = 3,
        VerticalSideBySide = 4
    };
    enum Category { SingleCategory = 0, DivideCategory = 1, SideBySideCategory = 2 };

    virtual ~PreviewMode() = default;

    // Category 1 gives the divide view, 2 the side-by-side view, each in the orientation last
    // chosen in `previous`; any other value the single view.
    static Ptr fromCategory(const PreviewMode& previous, int category);
    // Kind codes 0 to 4; any other throws "Bad Input".
    static Ptr fromKindCode(const PreviewMode& previous, int kind);
    static Ptr defaultPreviewMode();

    // A mode of the same kind, flags and split bound to the pane's widgets, which it updates.
    Ptr bind(const util::SharedPtr<SplitLineWidget>& splitLine,
             const util::SharedPtr<HorizontalToVerticalButton>& button) const;

    virtual int kind() const = 0;
    virtual int category() const = 0;
    virtual bool showsTwoImages() const { return true; }
    virtual bool showsRotateButton() const { return true; }
    virtual const char* historyKnobPart() const = 0;
    // The mode the orientation button turns this one into.
    virtual Ptr rotated() const = 0;

    // The space one image has in a pane of that size.
    virtual Vec imageAreaSize(double width, double height) const { return Vec(width, height); }
    // Fills both areas of `layout` for a pane of that size from its content rectangle.
    virtual void layout(PreviewLayout& layout, double width, double height) const = 0;
    // The row (horizontal divide) or column (vertical divide) of the split line in a picture;
    // 0 for the other modes.
    virtual double splitCoordinate(const Rect& picture) const { return 0.0; }
    // `x` limited to the picture's rows or columns along the split axis.
    virtual double clampSplitCoordinate(const Rect& picture, double x) const { return x; }
    // Takes the split position from the line's centre coordinate `centre` in that picture;
    // nothing for the modes without a split line.
    virtual void takeSplitFromCoordinate(const Rect& picture, double centre) {}

    // The widget side. The button is styled and shown (after the split line in the child
    // order) or hidden; the split line shown in the divide views, else hidden.
    void updateRotateButton();
    virtual void updateSplitLine() = 0;
    virtual void styleRotateButton(HorizontalToVerticalButton& button) const = 0;
    // The split line on its row or column of the picture, stretched over its parent.
    void placeSplitLine(const Rect& picture, bool animate);
    // After a drag: the split position taken from the line, and the line back in the picture.
    void takeSplitFromLine(const Rect& picture);
    void clampSplitLine(const Rect& picture);
    // The button at the line (divide) or in the middle of the pane (side by side).
    virtual void placeRotateButton(const Vec& paneSize, bool animate) = 0;
    // The style's "ImageShadow" around the picture (around each image side by side) made of
    // the visible, non-empty area widgets, grown by 7.
    virtual void paintShadows(gui::Canvas& canvas, const gui::Widget::String& state,
                              gui::Style& style, const gui::Widget* first,
                              const gui::Widget* second) const = 0;

    bool divideHorizontal() const { return _divideHorizontal; }
    bool sideBySideHorizontal() const { return _sideBySideHorizontal; }
    double split() const { return _split; }

protected:
    PreviewMode() = default;
    // A new mode of kind `kind` made from `previous`: the orientation flags follow the kind
    // where it fixes them, the split position is kept only for the same kind.
    static Ptr derive(const PreviewMode& previous, int kind);
    // The same without the widgets and without updating them.
    static Ptr make(const PreviewMode& previous, int kind);

    bool _divideHorizontal = false;
    bool _sideBySideHorizontal = true;
    double _split = 0.5;
    util::WeakSharedPtr<HorizontalToVerticalButton> _rotateButton;
    util::WeakSharedPtr<SplitLineWidget> _splitLine;
};

}  // namespace lumo::plugin_common
