#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "gui/Font.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollArea.h"
#include "plugin/common/gui/Clickable.h"
#include "plugin/common/gui/SimpleHTMLStyle.h"

namespace lumo::plugin_common {

// A label whose left press and release inside it emit the clickable's `clicked`.
class ClickableLabel : public gui::Label, public Clickable {
public:
    bool onMouseDown(const gui::MouseButtonEvent& event) override { return handleMouseDown(event); }
    bool onMouseUp(const gui::MouseButtonEvent& event) override { return handleMouseUp(event); }
    math::GenRect<double> clickableArea() const override {
        return math::GenRect<double>(0, 0, width(), height());
    }
    bool acceptsClicks(const Vec&) override { return true; }
};

// The label of a link: its own font and colour while the pointer is over it, and the
// pointing hand.
class LinkLabel : public ClickableLabel {
public:
    LinkLabel(const gui::Font::Ref& font, const TextColor& color, const gui::Font::Ref& hoverFont,
              const TextColor& hoverColor);

    void onMouseEnter(const gui::MouseEvent& event) override;
    void onMouseLeave() override;

private:
    gui::Font::Ref _font;
    TextColor _color;
    gui::Font::Ref _hoverFont;
    TextColor _hoverColor;
};

// Shows a short well-formed HTML document in a scroll area: every text becomes a label of its
// own stacked from the top, styled by the built-in tag classes and the document's one style
// sheet; links open their target in the browser. It flows no text and knows only headings,
// paragraphs, emphasis and links.
class SimpleHTMLView : public gui::ScrollArea {
public:
    using String = text::FastString<char>;

    SimpleHTMLView();

    // True when the text is shown, or already was the current text; false when it cannot be
    // read, which keeps what was shown before.
    bool setHtml(const String& html);
    const String& html() const { return _html; }
    // The frame of the shown labels, null before a document was shown.
    gui::FrameLayout* content() const;

    // The text as it is parsed: line breaks, runs of tabs and spaces folded, "<br>" and
    // "<hr>" closed, and named character references turned into numeric ones.
    static String normalised(const String& html);

private:
    String _html;
};

}  // namespace lumo::plugin_common
