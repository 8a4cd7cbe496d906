#pragma once

#include <cstdint>
#include <utility>

#include "gui/Canvas.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/ScrollArea.h"

namespace lumo::plugin_common {

// Which edges of a panel carry a shadow strip; other bits are ignored.
enum ShadowSides : uint32_t { ShadowLeft = 1, ShadowRight = 2, ShadowTop = 4, ShadowBottom = 8 };

// The four style parts of the shadow strips and the sides that show them.
struct ShadowParts {
    using String = text::FastString<char>;

    uint32_t sides = 0;
    String top;
    String bottom;
    String left;
    String right;

    // Draws the 8-pixel strips along the edges of `widget`'s visible rectangle, over whatever
    // its children painted; nothing without a style.
    void paintOver(gui::Widget& widget, gui::Canvas& canvas) const;
};

// `Base` with shadow strips over its content along chosen edges.
template <class Base>
class WithShadows : public Base {
public:
    using String = text::FastString<char>;

    template <class... A>
    explicit WithShadows(const ShadowParts& shadows, A&&... baseArguments)
        : Base(std::forward<A>(baseArguments)...), _shadows(shadows) {}

    // Takes effect at the next paint.
    void setShadows(uint32_t sides, const String& top, const String& bottom, const String& left,
                    const String& right) {
        _shadows = ShadowParts{sides, top, bottom, left, right};
    }

    void paintOverlay(gui::Canvas& canvas) override { _shadows.paintOver(*this, canvas); }

private:
    ShadowParts _shadows;
};

// A frame layout with shadow strips over its content.
class ShadowsFrameLayout : public WithShadows<gui::FrameLayout> {
public:
    ShadowsFrameLayout(uint32_t sides, const String& top, const String& bottom, const String& left,
                       const String& right);
};

// A scroll area whose shadow strips lie over the scrolled content, as over a list's rows.
class ShadowsScrollArea : public WithShadows<gui::ScrollArea> {
public:
    ShadowsScrollArea(bool focusOnClick, bool animatedScrolling, const String& scrollBarPart,
                      const String& vButtonDownPart, const String& vButtonUpPart,
                      const String& vBackPart, const String& vThumbPart,
                      const String& vBackgroundPart, const String& hButtonRightPart,
                      const String& hButtonLeftPart, const String& hBackPart,
                      const String& hThumbPart, const String& hBackgroundPart, uint32_t sides,
                      const String& top, const String& bottom, const String& left,
                      const String& right);
};

// A frame layout that paints rows of two alternating colours behind its children, as in a
// list; the first row starts at the row offset.
class AlternatingFrameLayout : public gui::FrameLayout {
public:
    explicit AlternatingFrameLayout(uint64_t rowHeight);

    void setRowColors(const gui::CanvasColor& even, const gui::CanvasColor& odd);
    void setRowOffset(double offset);
    double rowOffset() const { return _rowOffset; }

    void paint(gui::Canvas& canvas) override;

private:
    uint64_t _rowHeight;
    double _rowOffset = 0.0;
    gui::CanvasColor _even{0.19f, 0.19f, 0.19f, 1.0f};
    gui::CanvasColor _odd{0.16f, 0.16f, 0.16f, 1.0f};
};

// A frame layout with a two-line rule across its vertical middle, behind its children, for a
// caption that sits on a rule. With a style part of its own the style draws the rule.
class CenteredDoubleLinedFrameLayout : public gui::FrameLayout {
public:
    CenteredDoubleLinedFrameLayout(const gui::CanvasColor& upper, const gui::CanvasColor& lower,
                                   bool focusOnClick, bool acceptsClicks);

    // Takes effect at the next paint.
    void setLineColors(const gui::CanvasColor& upper, const gui::CanvasColor& lower);

    void paint(gui::Canvas& canvas) override;

private:
    gui::CanvasColor _upper;
    gui::CanvasColor _lower;
};

}  // namespace lumo::plugin_common
