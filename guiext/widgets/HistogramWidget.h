#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/libs/stdlib/math/GenColor.h"
#include "gui/Widget.h"
#include "imaging/ImageData.h"

namespace lumo::guiext {

// The share `fraction` as the histogram prints it: two decimals while the second one counts,
// else one, else none ("0.25%", "12.0%", "3%"); a fraction that is no number prints "0%".
std::string histogramPercentage(double fraction);

// Draws a histogram held as a one-row image of four floats per bin (red, green, blue,
// luminance): one colour channel, the luminance with its clipping zones, or the three colour
// channels overlaid in their additive mixes. A click cycles through the enabled modes.
class HistogramWidget : public lumo::gui::Widget {
public:
    using Histogram = lumo::imaging::ImageData<float, 4>;
    using Color = lumo::math::GenColorRGBA<float>;

    enum Mode : int32_t { Red = 0, Green = 1, Blue = 2, Luminance = 3, RgbOverlay = 4 };
    enum Scaling : int32_t { Linear = 0, SquareRoot = 1, Stretched = 2 };

    explicit HistogramWidget(const String& styleName);

    int32_t mode() const { return _mode; }
    void setMode(int32_t mode);
    void cycleMode();
    void setUseSingleChannels(bool use);
    void setUseRGBOverlay(bool use);
    void setUseLuminance(bool use, bool showClippingZones, bool showClippingPercentages,
                         float shadowPureBlack, float shadowWithDetails, float highlightWithDetails,
                         float highlightSpecular);
    void setShading(bool enable, float minRange, float maxRange);
    void setZoneColors(const Color& c0, const Color& c1, const Color& c2, const Color& c3);
    void setScaling(int32_t scaling);
    // A null histogram counts as one of no bins.
    void setHistogram(const Histogram::Ptr& histogram);
    // Counts are divided by the largest count of all channels and bins (at least 1).
    void setHistogram(const std::vector<std::vector<uint64_t>>& countsPerBin);

    const Histogram::Ptr& histogram() const { return _histogram; }
    float scaleFactor() const { return _scaleFactor; }
    const String& zoneLabel(int zone) const { return _zoneLabels[zone]; }
    // The zone of the position p in [0, 1] of the input range, -1 for none.
    int zoneOf(double p) const;

    void paint(lumo::gui::Canvas& canvas) override;
    bool onMouseDown(const lumo::gui::MouseButtonEvent&) override;

private:
    bool modeAllowed(int32_t mode) const;
    double scaled(double a) const;
    int32_t binCount() const { return _histogram ? _histogram->width() : 0; }
    void paintBin(lumo::gui::Canvas& canvas, int32_t i, double W, double H);
    void paintLabels(lumo::gui::Canvas& canvas, double W);

    Histogram::Ptr _histogram;
    String _styleName;
    int32_t _mode = RgbOverlay;
    bool _useSingleChannels = true;
    bool _useRGBOverlay = false;
    bool _useLuminance = true;
    bool _showClippingZones = false;
    bool _showClippingPercentages = false;
    bool _shadingEnabled = false;
    float _minRange = 0.15f;
    float _maxRange = 0.95f;
    int32_t _scaling = Linear;
    float _scaleFactor = 1.0f;
    float _shadowPureBlack = 6.0f / 255.0f;
    float _shadowWithDetails = 12.0f / 255.0f;
    float _highlightWithDetails = 242.0f / 255.0f;
    float _highlightSpecular = 249.0f / 255.0f;
    Color _zoneColors[4] = {Color(1, 0, 0, 0.6f), Color(0, 1, 0, 0.6f), Color(0, 1, 0, 0.6f),
                            Color(1, 0, 0, 0.6f)};
    String _zoneLabels[4];
};

}  // namespace lumo::guiext
