#pragma once

#include "common/libs/stdlib/math/GenColor.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Widget.h"

namespace lumo::gui {

class SimpleLogicalImage;

// The colour dialog's wheel: hue round the disc, saturation from the centre out, at the
// brightness of the colour shown. A press or drag picks the hue and saturation under the
// pointer; a drag beyond the rim keeps to the rim. A ring marks the colour shown.
class ColorWheel : public Widget {
public:
    using Color = math::GenColorRGBA<float>;

    ColorWheel();

    // The colour whose hue and saturation the ring marks; its brightness and alpha are kept
    // for the colours picked.
    void setColor(const Color& color);
    const Color& color() const { return _color; }
    // Emitted with the colour picked by the user.
    util::Signal1<Color> picked;

    // Hue (0 to 1), saturation and value of a colour, and back; channels are clamped first.
    static void toHsv(const Color& color, float& h, float& s, float& v);
    static Color fromHsv(float h, float s, float v, float alpha);
    // Every channel within 0 and 1, and not-a-number as 0.
    static Color clamped(const Color& color);

    void paint(Canvas& canvas) override;
    bool onMouseDown(const MouseButtonEvent& event) override;
    bool onDrag(const MouseEvent& event) override;

private:
    void pick(const Vec& position);

    Color _color{0.0f, 0.0f, 0.0f, 1.0f};
    util::SharedPtr<SimpleLogicalImage> _disc;
};

// A slider of one channel of the colour dialog, 0 to 255: a track showing the channel's
// range with the other channels as they are, a thumb at the value. A press or drag sets it,
// clamped to the track.
class ChannelSlider : public Widget {
public:
    using Color = math::GenColorRGBA<float>;

    // `channel` 0 red, 1 green, 2 blue, 3 alpha.
    explicit ChannelSlider(int channel);

    void setColor(const Color& color);
    int value() const;
    // Emitted with the colour after the user moved the thumb.
    util::Signal1<Color> changed;

    void paint(Canvas& canvas) override;
    bool onMouseDown(const MouseButtonEvent& event) override;
    bool onDrag(const MouseEvent& event) override;

private:
    void set(double x);

    int _channel;
    Color _color{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace lumo::gui
