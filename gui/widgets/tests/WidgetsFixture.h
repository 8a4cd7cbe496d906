/*
 * Lets widget code run against a style whose answers a test sets and whose drawing calls it can
 * read back. A widget asks through the Style interface; TableStyle looks in its maps, falls back
 * to a default where there is no entry, and appends parts and icons to a list instead of painting
 * them. WidgetsTest joins that style to a fake viewport and keeps a plain pointer to it, through
 * which a test fills the tables and checks the list. An entry has to be in its table before the
 * widget call that reads it.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gui/Application.h"
#include "gui/Canvas.h"
#include "gui/Style.h"
#include "gui/testing/FakeViewport.h"
#include "gui/testing/FixedWidthFont.h"
#include "gui/testing/TestApplication.h"

namespace widgets_testing {

using lumo::gui::Canvas;
using lumo::gui::Style;
using lumo::gui::Widget;
using String = lumo::text::FastString<char>;
using Vec = Widget::Vec;
using Rect = Widget::Rect;

inline String str(const char* s) {
    return String(std::string(s));
}

inline std::string text(const String& s) {
    return std::string(s.data(), s.length());
}

// A style of plain tables: metrics and strings by "widget/name", fonts, icon sizes and
// colours by name; it records every part and icon it is asked to draw.
class TableStyle : public Style {
public:
    struct Drawn {
        std::string part;
        std::string state;
        std::string text;
        Rect rect;
    };

    TableStyle() {
        // The one font known from the start; other names give an empty pointer until a test adds
        // them.
        fonts["Default"] =
            lumo::util::SharedPtr<lumo::gui::Font>(new lumo::gui::testing::FixedWidthFont);
    }

    void drawPart(Canvas&, const Rect& rect, const String& part, const String& state,
                  const String& t) override {
        drawn.push_back(Drawn{text(part), text(state), text(t), rect});
    }
    Vec partSize(const String&, const Vec& size, const String&) override {
        // A negative x means that no answer is set, and the size passed in comes back. The y is
        // not looked at: {-1, 20} still returns the size, {0, 20} is returned as it stands.
        return partSizeAnswer.x < 0 ? size : partSizeAnswer;
    }
    double metric(const String& widget, const String& name, double d) override {
        // With metrics["Slider/step"] = 10 the pair "Slider", "step" gives 10 whatever the
        // default; without the entry it gives d. A stored 0 also wins over d. find() is used
        // because operator[] would insert a missing key.
        const auto it = metrics.find(text(widget) + "/" + text(name));
        return it == metrics.end() ? d : it->second;
    }
    lumo::gui::Margins margins(const String&, const String&, const lumo::gui::Margins& d) override {
        return d;
    }
    String stringMetric(const String& widget, const String& name) override {
        const auto it = strings.find(text(widget) + "/" + text(name));
        return it == strings.end() ? String() : str(it->second.c_str());
    }
    lumo::util::SharedPtr<lumo::gui::Font> font(const String& id) override {
        const auto it = fonts.find(text(id));
        return it == fonts.end() ? lumo::util::SharedPtr<lumo::gui::Font>() : it->second;
    }
    lumo::util::SharedPtr<lumo::imaging::Image> iconImage(const String&) override { return {}; }
    lumo::math::GenVec<int, 2> iconSize(const String& icon) override {
        const auto it = icons.find(text(icon));
        return it == icons.end() ? lumo::math::GenVec<int, 2>(0, 0) : it->second;
    }
    void drawIcon(Canvas& canvas, const Rect& rect, const String& icon) override {
        // The prefix tells icons from parts in the shared list. The tint is the canvas colour at
        // this moment, so the nth icon entry of drawn belongs to iconTints[n].
        drawn.push_back(Drawn{"icon:" + text(icon), "", "", rect});
        iconTints.push_back(canvas.color());
    }
    Color color(const String& name) override {
        const auto it = colors.find(text(name));
        return it == colors.end() ? Color() : it->second;
    }
    void setScaleFactor(double) override {}
    Names widgetNames() override { return {}; }
    Names fontNames() override { return {}; }
    Names partNames() override { return {}; }
    Names imageNames() override { return {}; }
    Names iconNames() override { return {}; }
    Names colorNames() override { return {}; }

    std::map<std::string, double> metrics;
    std::map<std::string, std::string> strings;
    std::map<std::string, lumo::util::SharedPtr<lumo::gui::Font>> fonts;
    std::map<std::string, lumo::math::GenVec<int, 2>> icons;
    std::map<std::string, Color> colors;
    // In call order. Nothing here empties it, so a test interested in later calls clears it first,
    // together with iconTints.
    std::vector<Drawn> drawn;
    std::vector<lumo::gui::CanvasColor> iconTints;
    Vec partSizeAnswer{-1, -1};
};

// An application, a viewport with a table style and a root widget of 400 x 300 that tests
// attach their widgets to.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
        // The shared pointer in the viewport owns the style; this plain pointer must not be
        // deleted.
        style = new TableStyle;
        viewport.currentStyle = lumo::util::SharedPtr<Style>(style);
        viewport.resize(lumo::gui::GenericViewport::Size(400, 300));
        root = new Widget(false, false);
        viewport.rootWidget()->addChild(root);
        root->updateStyle();
    }
    void TearDown() override {
        // The root goes while the application is still there; the viewport, a member, lives on
        // until the fixture object is destroyed.
        delete root;
        lumo::gui::releaseApplication();
    }

    lumo::gui::testing::FakeViewport viewport;
    TableStyle* style = nullptr;
    Widget* root = nullptr;
};

}  // namespace widgets_testing
