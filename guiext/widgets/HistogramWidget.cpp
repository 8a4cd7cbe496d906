/*
 * Draws a four-channel histogram as filled trapezoids, one set per bin, with channels 0 to 2 as
 * red, green and blue and channel 3 as luminance. setHistogram does the work that needs the whole
 * histogram: it sums channel 3 into up to four clipping zones for the labels and derives the
 * factor for the default scaling, and painting reads those results. Zone thresholds therefore have
 * to be set before the histogram whose labels should reflect them. A mouse press moves to the next
 * mode that the three _use flags allow.
 */
#include "guiext/widgets/HistogramWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "gui/Style.h"

namespace lumo::guiext {

namespace {

using lumo::gui::Canvas;
using lumo::gui::CanvasColor;
using lumo::gui::CanvasPoint;
using String = lumo::text::FastString<char>;

std::string format(const char* f, double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, x);
    return buf;
}

// A `c` outside 0 to 2, such as luminance channel 3, gives opaque black.
CanvasColor channelColor(int c, float s) {
    return CanvasColor(c == 0 ? s : 0.0f, c == 1 ? s : 0.0f, c == 2 ? s : 0.0f, 1.0f);
}

// Lights two channels at once: red with green at s = 1 gives yellow.
CanvasColor mixColor(int a, int b, float s) {
    const auto on = [&](int c) { return (c == a || c == b) ? s : 0.0f; };
    return CanvasColor(on(0), on(1), on(2), 1.0f);
}

}  // namespace

// Drops trailing zeros by looking at the character at a fixed position. With one digit before the
// point, 0.0512 gives "5.12%", 0.051 gives "5.1%" and 0.05 gives "5%". NaN and infinity print as
// "0%".
std::string histogramPercentage(double fraction) {
    const double x = std::isfinite(fraction) ? 100.0 * fraction : 0.0;
    const std::string two = format("%.2f", x);
    const std::string one = format("%.1f", x);
    std::string text;
    if (two.size() > 3 && two[3] != '0') {
        text = two;
    } else if (one.size() > 2 && one[2] == '0') {
        text = format("%.0f", x);
    } else {
        text = one;
    }
    return text + "%";
}

HistogramWidget::HistogramWidget(const String& styleName)
    : Widget(false, true), _styleName(styleName) {
    resize(100, 100);
    // A hundred empty bins give paint something to read before the first real histogram; the
    // labels become "0%" and the scale factor 1.
    Histogram::Ptr zeros = Histogram::create(100, 1);
    std::fill(zeros->data(), zeros->data() + zeros->stride(), 0.0f);
    setHistogram(zeros);
}

void HistogramWidget::setMode(int32_t mode) {
    // Takes the mode as given; it is cycleMode that consults modeAllowed.
    _mode = mode;
    repaint();
}

bool HistogramWidget::modeAllowed(int32_t mode) const {
    switch (mode) {
        case Red:
        case Green:
        case Blue:
            return _useSingleChannels;
        case Luminance:
            return _useLuminance;
        default:
            return _useRGBOverlay;
    }
}

void HistogramWidget::cycleMode() {
    if (!(_useSingleChannels || _useRGBOverlay || _useLuminance)) {
        LUMO_FAIL("_useSingleChannels || _useRGBOverlay || _useLuminance");
        return;
    }
    int32_t mode = _mode;
    // Steps through modes 0 to 4 and wraps. The check above is what lets the loop end; when only
    // the present mode is allowed, it goes full circle and lands there again.
    do {
        mode = (mode + 1) % 5;
    } while (!modeAllowed(mode));
    setMode(mode);
}

void HistogramWidget::setUseSingleChannels(bool use) {
    _useSingleChannels = use;
    // Modes up to Blue are the single channels. If no other group is enabled, cycleMode reports a
    // failure and the mode stays as it is.
    if (!use && _mode <= Blue) {
        cycleMode();
    }
}

void HistogramWidget::setUseRGBOverlay(bool use) {
    _useRGBOverlay = use;
    if (!use && _mode == RgbOverlay) {
        cycleMode();
    }
}

void HistogramWidget::setUseLuminance(bool use, bool showClippingZones,
                                      bool showClippingPercentages, float shadowPureBlack,
                                      float shadowWithDetails, float highlightWithDetails,
                                      float highlightSpecular) {
    if (showClippingZones) {
        // Thresholds are positions in the range from 0 to 1, rising from shadow to highlight, and
        // a negative one switches its zone off. Each check skips a pair with a disabled member.
        LUMO_ASSERT((shadowPureBlack < 0) || (shadowWithDetails < 0) ||
                    (shadowPureBlack < shadowWithDetails));
        LUMO_ASSERT((shadowWithDetails < 0) || (highlightWithDetails < 0) ||
                    (shadowWithDetails < highlightWithDetails));
        LUMO_ASSERT((highlightWithDetails < 0) || (highlightSpecular < 0) ||
                    (highlightWithDetails < highlightSpecular));
        _shadowPureBlack = shadowPureBlack;
        _shadowWithDetails = shadowWithDetails;
        _highlightWithDetails = highlightWithDetails;
        _highlightSpecular = highlightSpecular;
    }
    // The thresholds above are replaced only when zones are shown, so turning the zones off leaves
    // the earlier ones in force for the label sums.
    _useLuminance = use;
    _showClippingZones = showClippingZones;
    _showClippingPercentages = showClippingPercentages;
    if (!use && _mode == Luminance) {
        cycleMode();
    }
}

void HistogramWidget::setShading(bool enable, float minRange, float maxRange) {
    LUMO_ASSERT(!enable || (minRange < maxRange));
    LUMO_ASSERT(!enable || (minRange >= 0.0f));
    LUMO_ASSERT(!enable || (maxRange <= 1.0f));
    _shadingEnabled = enable;
    _minRange = minRange;
    _maxRange = maxRange;
}

void HistogramWidget::setZoneColors(const Color& c0, const Color& c1, const Color& c2,
                                    const Color& c3) {
    _zoneColors[0] = c0;
    _zoneColors[1] = c1;
    _zoneColors[2] = c2;
    _zoneColors[3] = c3;
}

void HistogramWidget::setScaling(int32_t scaling) {
    if (scaling != _scaling) {
        _scaling = scaling;
        repaint();
    }
}

// Returns the zone index for position `p`, or -1 for none. The outer zones are tested before the
// inner ones because their positions satisfy both tests: with thresholds 0.02, 0.1, 0.9 and 0.98,
// 0.01 gives 0, 0.05 gives 1, 0.93 gives 2 and 0.99 gives 3.
int HistogramWidget::zoneOf(double p) const {
    if (_shadowPureBlack >= 0 && p <= _shadowPureBlack) {
        return 0;
    }
    if (_shadowWithDetails >= 0 && p <= _shadowWithDetails) {
        return 1;
    }
    if (_highlightSpecular >= 0 && p >= _highlightSpecular) {
        return 3;
    }
    if (_highlightWithDetails >= 0 && p >= _highlightWithDetails) {
        return 2;
    }
    return -1;
}

void HistogramWidget::setHistogram(const Histogram::Ptr& histogram) {
    _histogram = histogram;
    const int32_t E = binCount();
    LUMO_ASSERT(E > 1);
    if (E > 0) {
        double total = 0;
        double zones[4] = {0, 0, 0, 0};
        for (int32_t i = 0; i < E; ++i) {
            // A single bin stands at the start of the range.
            const double p = E > 1 ? static_cast<double>(i) / (E - 1) : 0.0;
            const double L = _histogram->pixel(i, 0)[3];
            total += L;
            const int zone = zoneOf(p);
            if (zone >= 0) {
                zones[zone] += L;
            }
        }
        for (int k = 0; k < 4; ++k) {
            // An empty histogram has no shares: every zone prints 0 % rather than "nan%".
            _zoneLabels[k] = String(histogramPercentage(total > 0 ? zones[k] / total : 0.0));
        }
        std::vector<float> values(_histogram->data(), _histogram->data() + 4 * E);
        std::sort(values.begin(), values.end());
        // There are 4 * E values, so this index picks the one 98 % of the way up the sorted list:
        // 392 of 400 for 100 bins.
        const size_t qi = std::min(values.size() - 1, static_cast<size_t>(3.92 * E));
        const double q = values[qi];
        const double m = values.back();
        // Brings the value `q` to 92 % of the maximum, so that a few tall spikes do not flatten
        // the rest: q = 0.25 and m = 1 give 3.68. A zero `q` would divide by zero, hence the
        // fallback to 1.
        _scaleFactor = q * m > 0 ? static_cast<float>(m / q * 0.92) : 1.0f;
    }
    repaint();
}

void HistogramWidget::setHistogram(const std::vector<std::vector<uint64_t>>& countsPerBin) {
    // Starts at 1 so that all-zero counts do not divide by zero below.
    uint64_t largest = 1;
    for (const std::vector<uint64_t>& bin : countsPerBin) {
        for (uint64_t c : bin) {
            largest = std::max(largest, c);
        }
    }
    if (countsPerBin.empty()) {
        setHistogram(Histogram::Ptr());
        return;
    }
    Histogram::Ptr h = Histogram::create(static_cast<int32_t>(countsPerBin.size()), 1);
    for (size_t i = 0; i < countsPerBin.size(); ++i) {
        float* px = h->pixel(static_cast<int32_t>(i), 0);
        for (size_t c = 0; c < 4; ++c) {
            // One maximum serves all channels, which keeps their relative heights: with a largest
            // count of 200, 50 becomes 0.25. Channels a bin lacks become 0.
            px[c] = c < countsPerBin[i].size()
                        ? static_cast<float>(static_cast<double>(countsPerBin[i][c]) / largest)
                        : 0.0f;
        }
    }
    setHistogram(h);
}

double HistogramWidget::scaled(double a) const {
    switch (_scaling) {
        case Linear:
            return a;
        case SquareRoot:
            return std::sqrt(std::max(0.0, a));
        default:
            // Can exceed 1 for values above the percentile, which puts their tops above the
            // widget's upper edge.
            return a * _scaleFactor;
    }
}

bool HistogramWidget::onMouseDown(const lumo::gui::MouseButtonEvent&) {
    cycleMode();
    return true;
}

void HistogramWidget::paintBin(Canvas& canvas, int32_t i, double W, double H) {
    const int32_t E = binCount();
    const float* v = _histogram->pixel(i, 0);
    // The top edge slopes from this bin's value to the next one's, so neighbours join; the last
    // bin has no neighbour and stays flat.
    const float* n = i + 1 < E ? _histogram->pixel(i + 1, 0) : v;
    const double x0 = (W - 1) * i / E;
    const double x1 = (W - 1) * (i + 1) / E;
    const float s =
        _shadingEnabled ? static_cast<float>(_minRange + (_maxRange - _minRange) * i / E) : 1.0f;
    const auto band = [&](double hl, double hr, const CanvasColor& color) {
        canvas.fillPolygon({CanvasPoint(x0, H), CanvasPoint(x1, H), CanvasPoint(x1, H - hr * H),
                            CanvasPoint(x0, H - hl * H)},
                           color);
    };
    const auto shadedLine = [&](const CanvasColor& c) {
        // Lightens the line against its fill: red at s = 0.5 becomes (0.6, 0.3, 0.3).
        return _shadingEnabled
                   ? CanvasColor((c.r + s) * 0.6f, (c.g + s) * 0.6f, (c.b + s) * 0.6f, 1.0f)
                   : c;
    };
    double leftTop = 0;
    double rightTop = 0;
    CanvasColor lineColor;
    if (_mode <= Blue || _mode == Luminance) {
        const int c = _mode <= Blue ? _mode : 3;
        // A bin whose own value is zero draws neither fill nor line, even when the next bin rises.
        if (v[c] == 0) {
            return;
        }
        CanvasColor fill = channelColor(c, s);
        if (_mode == Luminance) {
            fill = _shadingEnabled ? CanvasColor(s, s, s, 1) : CanvasColor(0, 0, 0, 1);
            // The same position formula as in setHistogram, so the coloured bins are the ones
            // summed into the labels when the thresholds are unchanged.
            const double p = E > 1 ? static_cast<double>(i) / (E - 1) : 0.0;
            const int zone = _showClippingZones ? zoneOf(p) : -1;
            if (zone >= 0) {
                const Color& z = _zoneColors[zone];
                fill = CanvasColor(z.r, z.g, z.b, z.a);
            }
        }
        leftTop = scaled(v[c]);
        rightTop = scaled(n[c]);
        band(leftTop, rightTop, fill);
        lineColor =
            _mode == Luminance && !_shadingEnabled ? CanvasColor(0, 0, 0, 1) : shadedLine(fill);
    } else {
        if (v[0] == 0 && v[1] == 0 && v[2] == 0) {
            return;
        }
        int rank[3] = {0, 1, 2};
        // Stable by channel order: ties rank red above green above blue.
        std::stable_sort(rank, rank + 3, [&](int a, int b) { return scaled(v[a]) > scaled(v[b]); });
        const CanvasColor top = channelColor(rank[0], s);
        const CanvasColor mix = mixColor(rank[0], rank[1], s);
        const CanvasColor grey(s, s, s, 1);
        // Painted from tallest to lowest, each band covering the foot of the one before. Scaled
        // values of red 0.8, green 0.5 and blue 0.2 leave grey up to 0.2, yellow up to 0.5 and red
        // up to 0.8.
        band(scaled(v[rank[0]]), scaled(n[rank[0]]), top);
        band(scaled(v[rank[1]]), scaled(n[rank[1]]), mix);
        band(scaled(v[rank[2]]), scaled(n[rank[2]]), grey);
        leftTop = scaled(v[rank[0]]);
        // The next bin may have a different tallest channel; taking its maximum makes this line
        // end where that bin's line starts.
        rightTop = std::max({scaled(n[0]), scaled(n[1]), scaled(n[2])});
        const double hi = scaled(v[rank[0]]);
        const double mid = scaled(v[rank[1]]);
        const double lo = scaled(v[rank[2]]);
        // The line takes the colour of the band visible at the top: with the two highest channels
        // equal that is the mix, and with all three equal it is grey.
        lineColor = shadedLine(hi > mid ? top : (mid > lo ? mix : grey));
    }
    if (i + 1 < E) {
        lumo::gui::Pen pen;
        pen.color = lineColor;
        canvas.drawLine(pen, CanvasPoint(x1, H - rightTop * H), CanvasPoint(x0, H - leftTop * H));
    }
}

void HistogramWidget::paintLabels(Canvas& canvas, double W) {
    const lumo::util::SharedPtr<lumo::gui::Style>& s = style();
    if (!s) {
        return;
    }
    lumo::gui::TextStyle ts;
    ts.font = s->font(String("PresetFont11PBold", lumo::text::MrmStatic));
    if (!ts.font) {
        return;
    }
    struct Place {
        float threshold;
        int flags;
        Canvas::Rect shadow;
        Canvas::Rect text;
    };
    // The order has to match zoneOf's indexes, since `k` also selects the label and the colour.
    // The outer zones share the lower row and the inner ones the upper.
    const Place places[4] = {
        {_shadowPureBlack, lumo::gui::AlignLeft, Canvas::Rect({1, 30}, {W + 1, 42}),
         Canvas::Rect({0, 30}, {W, 42})},
        {_shadowWithDetails, lumo::gui::AlignLeft, Canvas::Rect({21, 18}, {W - 18, 30}),
         Canvas::Rect({20, 18}, {W - 20, 30})},
        {_highlightWithDetails, lumo::gui::AlignRight, Canvas::Rect({21, 18}, {W - 18, 30}),
         Canvas::Rect({20, 18}, {W - 20, 30})},
        {_highlightSpecular, lumo::gui::AlignRight, Canvas::Rect({1, 30}, {W + 1, 42}),
         Canvas::Rect({0, 30}, {W, 42})},
    };
    for (int k = 0; k < 4; ++k) {
        if (places[k].threshold < 0) {
            continue;
        }
        ts.flags = places[k].flags | lumo::gui::AlignVCenter;
        // The dark copy, set slightly to the right, goes first so that the coloured text lies over
        // it.
        ts.color = CanvasColor(0, 0, 0, 0.9f);
        canvas.drawText(_zoneLabels[k], ts, places[k].shadow);
        const Color& z = _zoneColors[k];
        ts.color = CanvasColor(z.r, z.g, z.b, z.a);
        canvas.drawText(_zoneLabels[k], ts, places[k].text);
    }
}

void HistogramWidget::paint(Canvas& canvas) {
    Widget::paint(canvas);
    const int32_t E = binCount();
    LUMO_ASSERT(E > 1);
    const double W = width();
    const double H = height();
    for (int32_t i = 0; i < E; ++i) {
        paintBin(canvas, i, W, H);
    }
    // Drawn after the bins so that the labels stay on top of them.
    if (_mode == Luminance && _showClippingPercentages) {
        paintLabels(canvas, W);
    }
}

}  // namespace lumo::guiext
