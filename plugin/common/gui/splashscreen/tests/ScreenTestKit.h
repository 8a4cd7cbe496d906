#pragma once

#include <map>
#include <string>
#include <vector>

#include "gui/testing/StubStyle.h"
#include "plugin/common/gui/MessageDialog.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

// What the tests of the modal screens share: a style sheet of named metrics and strings and
// a fixture whose windows record how they were made and ended.
namespace screen_test_kit {

using namespace gui_test_kit;

// Metrics and strings by "entry/name".
class SheetStyle : public gui::testing::StubStyle {
public:
    double metric(const String& w, const String& n, double d) override {
        const auto it = metrics.find(str(w) + "/" + str(n));
        return it == metrics.end() ? d : it->second;
    }
    String stringMetric(const String& w, const String& n) override {
        const auto it = strings.find(str(w) + "/" + str(n));
        return it == strings.end() ? String() : String(it->second.c_str());
    }
    std::map<std::string, double> metrics;
    std::map<std::string, std::string> strings;
};

class ScreensTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        gui::GenericViewport::setStyleLoader([this](const String&, const String&) {
            return lumo::util::SharedPtr<gui::Style>(sheetRef);
        });
    }
    void TearDown() override {
        gui::GenericViewport::setStyleLoader(gui::StyleLoader());
        PanelTest::TearDown();
    }
    pc::WindowFactory factory() {
        return [this](int style) -> gui::Window* {
            windows.push_back(new RecordingWindow(style, &styles));
            return windows.back();
        };
    }
    SheetStyle* sheet = new SheetStyle;
    lumo::util::SharedPtr<SheetStyle> sheetRef{sheet};
    std::vector<RecordingWindow*> windows;
    std::vector<int> styles;
};

}  // namespace screen_test_kit
