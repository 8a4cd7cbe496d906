#pragma once

#include "common/libs/stdlib/math/GenColor.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Font.h"
#include "gui/Widget.h"

namespace lumo::gui {

// The font the back end's own windows draw their texts with (tool tips, dialogs), at `size`
// pixels; empty while the process has no font back end or lacks the face.
Font::Ref panelFont(int size);

// Fills a rectangle of the canvas with one colour.
void fillPanelRect(Canvas& canvas, const math::GenRect<double>& rect,
                   const math::GenColorRGBA<float>& color);

// A plain face of one colour under the widgets of a window of ours.
class PanelFace : public Widget {
public:
    using Color = math::GenColorRGBA<float>;

    explicit PanelFace(const Color& color);
    void setColor(const Color& color);
    const Color& color() const { return _color; }
    void paint(Canvas& canvas) override;

private:
    Color _color;
};

// A text of the back end's windows in the panel font, word-wrapped, top left, drawn without
// the style sheet (the windows of the back end work with any sheet or none); it lets clicks
// through.
class PanelText : public Widget {
public:
    using Color = math::GenColorRGBA<float>;

    PanelText(const String& text, int size);

    const String& text() const { return _text; }
    void setText(const String& text);
    void setColor(const Color& color);
    // The size the text takes wrapped within `bounds`: the bound of its lines; zero without a
    // font or a text.
    Vec measure(const Vec& bounds) const;
    void paint(Canvas& canvas) override;

private:
    TextStyle textStyle() const;

    String _text;
    int _size;
    Color _color{0.1f, 0.1f, 0.12f, 1.0f};
};

// A one-line text entry of the back end's dialogs: typed characters are appended, Backspace
// takes the last one away. Its text is UTF-8; control characters are not taken.
class PanelTextField : public Widget {
public:
    explicit PanelTextField(const String& text);

    const String& text() const { return _text; }
    void setText(const String& text);
    // Emitted after every change by typing.
    util::Signal0 changed;

    void paint(Canvas& canvas) override;
    bool onChar(unsigned codePoint) override;
    bool onKeyDown(const KeyEvent& event) override;
    void onFocusIn() override { repaint(); }
    void onFocusOut() override { repaint(); }

    // `text` with the code point appended as UTF-8; unchanged for a control character, a
    // surrogate or a value beyond Unicode.
    static String appended(const String& text, unsigned codePoint);
    // `text` without its last UTF-8 character (a trailing broken sequence goes as one).
    static String withoutLast(const String& text);

private:
    String _text;
};

}  // namespace lumo::gui
