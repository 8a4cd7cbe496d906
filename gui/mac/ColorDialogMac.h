#pragma once

#include "common/libs/stdlib/math/GenColor.h"
#include "common/libs/stdlib/text/FastString.h"

namespace lumo::gui {

// The toolkit's colour dialog: run it, then read the chosen colour.
class ColorDialog {
public:
    using Color = math::GenColorRGBA<float>;

    virtual ~ColorDialog() = default;
    virtual int run() = 0;
    virtual Color color() const { return _color; }
    virtual void setColor(const Color& color) { _color = color; }

protected:
    Color _color{0.0f, 0.0f, 0.0f, 0.0f};
};

// The colour dialog of the desktop back end, drawn by our toolkit and run modally: a swatch,
// the colour as hexadecimal "#RRGGBBAA" text to edit, a hue and saturation wheel and sliders of
// red, green, blue and alpha, all in step. Every way of ending it (the button, Return, Escape,
// closing the window) answers 1 and keeps the colour shown at that moment; text that is no
// colour leaves the colour as it was, and a colour beyond the range is clamped into it.
class ColorDialogMac : public ColorDialog {
public:
    using String = text::FastString<char>;

    int run() override;

    // "#RRGGBBAA" of a colour, each channel clamped and rounded.
    static String hexText(const Color& color);
    // Six or eight hexadecimal digits, with or without "#" (alpha 1 for six); false and the
    // colour unchanged for anything else.
    static bool parseHex(const String& text, Color& color);
};

}  // namespace lumo::gui
