/*
 * Colour controls of a dialog: a hue and saturation disc and a slider for one channel. Each keeps
 * its own clamped copy of the colour, and a press or drag takes the same path in both: the
 * position becomes a new colour, which is stored, repainted and emitted. setColor stores and
 * repaints without emitting, so linked controls can pass a colour on without a loop. The disc is a
 * cached image, dropped when the colour changes and rebuilt by the next paint.
 */
#include "gui/mac/ColorWheel.h"

#include <algorithm>
#include <cmath>

#include "gui/Canvas.h"
#include "gui/Event.h"
#include "gui/LogicalImage.h"
#include "gui/mac/PanelWidgets.h"
#include "imaging/Image.h"
#include "imaging/ImageData.h"

namespace lumo::gui {

namespace {

using Rgba = math::GenColorRGBA<float>;

constexpr double kPi = 3.14159265358979323846;
constexpr double kThumbWidth = 6;

float channelOf(const Rgba& c, int channel) {
    return channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a;
}

// All four arms are lvalues of one type, so the conditional itself can be assigned to. Any index
// other than 0, 1 or 2 means alpha.
void setChannel(Rgba& c, int channel, float v) {
    (channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a) = v;
}

}  // namespace

ColorWheel::Color ColorWheel::clamped(const Color& c) {
    // Not-a-number fails the comparison and so becomes 0.
    auto one = [](float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; };
    return Color(one(c.r), one(c.g), one(c.b), one(c.a));
}

// The strongest channel sets a base of 0, 2 or 4 sixths, and the difference of the other two
// shifts the hue by up to one sixth either way. Red 1, green 0, blue 0.5 gives -0.5 / 6 = -0.083,
// wrapped to 0.917. A grey answers hue 0 and saturation 0; the tests for zero keep both divisions
// defined.
void ColorWheel::toHsv(const Color& color, float& h, float& s, float& v) {
    const Color c = clamped(color);
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    const float range = high - low;
    v = high;
    s = high > 0.0f ? range / high : 0.0f;
    h = 0.0f;
    if (range > 0.0f) {
        if (high == c.r) {
            h = (c.g - c.b) / range;
        } else if (high == c.g) {
            h = 2.0f + (c.b - c.r) / range;
        } else {
            h = 4.0f + (c.r - c.g) / range;
        }
        h /= 6.0f;
        h = h < 0.0f ? h + 1.0f : h;
    }
}

ColorWheel::Color ColorWheel::fromHsv(float h, float s, float v, float alpha) {
    // Wraps the hue into one turn; pick and paint rely on this, as atan2 gives them -0.5 to 0.5.
    h = h - std::floor(h);
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    const float sector = h * 6.0f;
    // A tiny negative hue can round to exactly 1 in the wrap, which makes sector 6; the remainder
    // brings it back to row 0.
    const int i = int(sector) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // One row for each sixth of the turn. Hue 0.5 at full saturation and value gives sector 3 with
    // p 0 and q 1, so the answer is (0, 1, 1), cyan.
    const float rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    return Color(rgb[i][0], rgb[i][1], rgb[i][2], std::clamp(alpha, 0.0f, 1.0f));
}

ColorWheel::ColorWheel() : Widget(false, true) {}

void ColorWheel::setColor(const Color& color) {
    _color = clamped(color);
    _disc = util::SharedPtr<SimpleLogicalImage>();
    repaint();
}

void ColorWheel::paint(Canvas& canvas) {
    const int size = int(std::min(width(), height()));
    if (size <= 0) {
        return;
    }
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
    toHsv(_color, h, s, v);
    if (!_disc) {
        // The disc at the colour's brightness, anti-aliased at the rim.
        const auto data = imaging::ImageData<uint8_t, 4>::create(size, size);
        const double radius = size / 2.0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Measured at pixel centres. Rows grow downwards, so dy is negated below to run
                // the hue anticlockwise from the right.
                const double dx = x + 0.5 - radius;
                const double dy = y + 0.5 - radius;
                const double r = std::sqrt(dx * dx + dy * dy) / radius;
                const double hue = std::atan2(-dy, dx) / (2 * kPi);
                const Color c = fromHsv(float(hue), float(std::min(r, 1.0)), v, 1.0f);
                uint8_t* p = data->pixel(x, y);
                p[0] = uint8_t(std::lround(c.r * 255));
                p[1] = uint8_t(std::lround(c.g * 255));
                p[2] = uint8_t(std::lround(c.b * 255));
                // (1 - r) * radius is how many pixels the centre lies inside the rim: 0.4 gives
                // alpha 102, anything outside gives 0.
                p[3] = uint8_t(std::lround(std::clamp((1.0 - r) * radius, 0.0, 1.0) * 255));
            }
        }
        _disc = SimpleLogicalImage::create(imaging::Image::create(data), math::Vec2i(size, size));
    }
    const CanvasColor white(1.0f, 1.0f, 1.0f, 1.0f);
    _disc->drawRect(canvas, Rect(0, 0, size, size), CornerColors{white, white, white, white}, 0,
                    LogicalImage::Context());
    const double radius = size / 2.0;
    const double angle = h * 2 * kPi;
    const Vec at(radius + std::cos(angle) * s * radius, radius - std::sin(angle) * s * radius);
    Pen ring;
    ring.color = v > 0.5f ? Rgba(0.0f, 0.0f, 0.0f, 1.0f) : Rgba(1.0f, 1.0f, 1.0f, 1.0f);
    canvas.drawRect(Rect(at.x - 3, at.y - 3, 7, 7), ring);
}

void ColorWheel::pick(const Vec& position) {
    const double radius = std::min(width(), height()) / 2.0;
    if (radius <= 0) {
        return;
    }
    const double dx = position.x - radius;
    const double dy = position.y - radius;
    const double s = std::min(1.0, std::sqrt(dx * dx + dy * dy) / radius);
    const double hue = std::atan2(-dy, dx) / (2 * kPi);
    float h0 = 0.0f;
    float s0 = 0.0f;
    float v = 0.0f;
    toHsv(_color, h0, s0, v);
    // Black has no hue to show: a pick on it takes the full brightness.
    const Color next = fromHsv(float(hue), float(s), v > 0.0f ? v : 1.0f, _color.a);
    _color = next;
    _disc = util::SharedPtr<SimpleLogicalImage>();
    repaint();
    picked.emit(next);
}

bool ColorWheel::onMouseDown(const MouseButtonEvent& event) {
    pick(event.position);
    return true;
}

bool ColorWheel::onDrag(const MouseEvent& event) {
    pick(event.position);
    return true;
}

ChannelSlider::ChannelSlider(int channel) : Widget(false, true), _channel(channel) {}

void ChannelSlider::setColor(const Color& color) {
    _color = ColorWheel::clamped(color);
    repaint();
}

int ChannelSlider::value() const {
    return int(std::lround(channelOf(_color, _channel) * 255.0f));
}

void ChannelSlider::set(double x) {
    const double track = width() - kThumbWidth;
    // Half a thumb is taken off so that the thumb's centre follows the pointer. At width 261 the
    // track is 255 long, and x = 131 gives 128 / 255. Without a track the value is 0.
    const double t = track > 0 ? std::clamp((x - kThumbWidth / 2) / track, 0.0, 1.0) : 0.0;
    const float v = float(std::lround(t * 255.0)) / 255.0f;
    setChannel(_color, _channel, v);
    repaint();
    changed.emit(_color);
}

void ChannelSlider::paint(Canvas& canvas) {
    Rgba low = _color;
    Rgba high = _color;
    setChannel(low, _channel, 0.0f);
    setChannel(high, _channel, 1.0f);
    if (_channel == 3) {
        // Alpha from black to white.
        low = Rgba(0.0f, 0.0f, 0.0f, 1.0f);
        high = Rgba(1.0f, 1.0f, 1.0f, 1.0f);
    }
    // Opaque ends keep the track visible when the colour's own alpha is 0.
    low.a = 1.0f;
    high.a = 1.0f;
    const double top = height() / 4;
    canvas.fillRectGradient(Rect(kThumbWidth / 2, top, width() - kThumbWidth, height() / 2),
                            CornerColors{low, high, low, high});
    // The thumb's left edge, which runs from 0 to the track's length.
    const double x = channelOf(_color, _channel) * (width() - kThumbWidth);
    fillPanelRect(canvas, Rect(x, 0, kThumbWidth, height()), Rgba(0.15f, 0.15f, 0.18f, 1.0f));
    fillPanelRect(canvas, Rect(x + 1, 1, kThumbWidth - 2, height() - 2),
                  Rgba(0.97f, 0.97f, 0.97f, 1.0f));
}

bool ChannelSlider::onMouseDown(const MouseButtonEvent& event) {
    set(event.position.x);
    return true;
}

bool ChannelSlider::onDrag(const MouseEvent& event) {
    set(event.position.x);
    return true;
}

}  // namespace lumo::gui
