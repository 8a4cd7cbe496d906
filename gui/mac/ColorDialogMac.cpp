/*
 * Lets the user edit one colour through a hex field, a wheel and four channel sliders beside a
 * swatch. Each control reports its change to one shared function, which clamps the colour, stores
 * it in _color and brings the views into line. The panel runs modally, and both OK and Escape
 * accept the colour as it stands.
 */
#include "gui/mac/ColorDialogMac.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/mac/ColorWheel.h"
#include "gui/mac/DialogPanel.h"
#include "gui/mac/ExchangeFormats.h"
#include "gui/mac/PanelWidgets.h"

namespace lumo::gui {

namespace {

constexpr int kWidth = 380;
constexpr int kMargin = 16;
constexpr int kSwatch = 48;
constexpr int kWheel = 150;

}  // namespace

// Digits run red, green, blue, alpha, two for each. A channel is clamped and rounded to the
// nearest byte: 0.5 gives 127.5, rounded to 128 and written as 80.
ColorDialogMac::String ColorDialogMac::hexText(const Color& color) {
    auto byte = [](float v) {
        // Written as a negation so that NaN, which fails every comparison, also becomes 0 and
        // never reaches lround.
        if (!(v > 0.0f)) {
            return 0;
        }
        return int(std::lround(std::min(v, 1.0f) * 255.0f));
    };
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(color.r), byte(color.g),
                  byte(color.b), byte(color.a));
    return String(std::string(text));
}

// Takes six or eight hex digits, with or without one leading "#". On failure the colour passed in
// is untouched. "#FF8000" gives 1, 128/255 and 0, and alpha keeps its preset 1.
bool ColorDialogMac::parseHex(const String& text, Color& color) {
    std::string s = text.c_str();
    if (!s.empty() && s[0] == '#') {
        s.erase(0, 1);
    }
    // Besides fixing the format, the even length keeps s[i + 1] inside the string in the loop
    // below.
    if (s.size() != 6 && s.size() != 8) {
        return false;
    }
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < s.size(); i += 2) {
        const int high = hexDigitValue(s[i]);
        const int low = hexDigitValue(s[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        channels[i / 2] = float(high * 16 + low) / 255.0f;
    }
    color = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

int ColorDialogMac::run() {
    _color = ColorWheel::clamped(_color);
    DialogPanel panel(i18n::translate(String(std::string("Colors"))), kWidth, 1);
    PanelFace* swatch = panel.add(new PanelFace(_color), kMargin, kMargin, kSwatch, kSwatch);
    // The field starts at 2 * 16 + 48 = 80, right of the swatch, and is 380 - 48 - 48 = 284 wide,
    // ending at 364, one margin short of the edge.
    PanelTextField* field = panel.addField(hexText(_color), 2 * kMargin + kSwatch, kMargin + 12,
                                           kWidth - 3 * kMargin - kSwatch);
    const double top = 2 * kMargin + kSwatch;
    ColorWheel* wheel = panel.add(new ColorWheel, kMargin, top, kWheel, kWheel);
    const double sliderX = 2 * kMargin + kWheel + 16;
    const double sliderWidth = kWidth - sliderX - kMargin;
    std::vector<ChannelSlider*> sliders;
    const char* names[] = {"R", "G", "B", "A"};
    for (int channel = 0; channel < 4; ++channel) {
        // With top at 80 the sliders start at 88, 122, 156 and 190; the last ends at 214, above
        // the wheel's lower edge at 230.
        const double y = top + 8 + channel * 34;
        panel.addText(String(std::string(names[channel])), 12, sliderX - 16, y + 4, 14);
        sliders.push_back(panel.add(new ChannelSlider(channel), sliderX, y, sliderWidth, 24));
    }
    // Every view of the colour follows a change made in any of them; the typed text is left
    // as the user types it.
    auto show = [this, swatch, field, wheel, sliders](const Color& color, bool fromField) {
        _color = ColorWheel::clamped(color);
        swatch->setColor(_color);
        wheel->setColor(_color);
        for (ChannelSlider* slider : sliders) {
            slider->setColor(_color);
        }
        if (!fromField) {
            field->setText(hexText(_color));
        }
    };
    // Run before the handlers are connected, to give the wheel and sliders their starting colour.
    show(_color, false);
    field->changed.connect([field, show] {
        Color typed;
        // Half-typed text does not parse and is ignored, so the last valid colour stays until the
        // digits are complete.
        if (parseHex(field->text(), typed)) {
            show(typed, true);
        }
    });
    // The handlers hold copies of show, which itself holds the view pointers by value.
    wheel->picked.connect([show](const Color& c) { show(c, false); });
    for (ChannelSlider* slider : sliders) {
        slider->changed.connect([show](const Color& c) { show(c, false); });
    }
    const double y = top + kWheel + 12;
    panel.addButton(i18n::translate(String(std::string("OK"))), kWidth - kMargin - 80, y, 80,
                    [&panel] { panel.end(1); });
    // The height follows from the button row: 80 + 150 + 12 = 242, plus 24 for the button and a
    // margin of 16 makes 282.
    panel.setHeight(y + 24 + kMargin);
    panel.onEscape = [&panel] { panel.end(1); };
    panel.focus(field);
    panel.run();
    // There is no cancel: the colour shown is the answer.
    return 1;
}

}  // namespace lumo::gui
