/*
 * Widgets can be laid out and painted without a style sheet, because lookups ignore the names they
 * are given. Queries that carry a default hand it back, and the rest return empty values, so
 * callers must cope with a null font or icon image.
 */
#pragma once

#include "gui/Style.h"

namespace lumo::gui::testing {

// A style that knows nothing: every part is the fallback, every query the default asked for.
class StubStyle : public Style {
public:
    Vec partSize(const String&, const Vec& size, const String&) override { return size; }
    double metric(const String&, const String&, double d) override { return d; }
    Margins margins(const String&, const String&, const Margins& d) override { return d; }
    String stringMetric(const String&, const String&) override { return String(); }
    util::SharedPtr<Font> font(const String&) override { return {}; }
    util::SharedPtr<imaging::Image> iconImage(const String&) override { return {}; }
    math::GenVec<int, 2> iconSize(const String&) override { return {0, 0}; }
    void drawIcon(Canvas&, const Rect&, const String&) override {}
    Color color(const String&) override { return Color(); }
    // The factor is only stored for a test to read. Sizes and metrics are not multiplied by it: at
    // factor 2, a default of 10 is still answered as 10.
    void setScaleFactor(double factor) override { scaleFactor = factor; }
    Names widgetNames() override { return {}; }
    Names fontNames() override { return {}; }
    Names partNames() override { return {}; }
    Names imageNames() override { return {}; }
    Names iconNames() override { return {}; }
    Names colorNames() override { return {}; }

    double scaleFactor = 1.0;
};

}  // namespace lumo::gui::testing
