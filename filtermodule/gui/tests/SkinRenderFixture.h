#pragma once

#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/widgets/tests/WidgetRenderFixture.h"

namespace filtermodule_render_testing {

using widgets_render_testing::literal;
using String = lumo::gui::Widget::String;
using Vec = lumo::gui::Widget::Vec;

// The widget render scenes painted with the plug-in skin on its window background. Every part
// and state a scene asks for must be in the skin: one the skin lacks is logged by the style
// (and would paint the toolkit's red fallback), which fails the scene.
class SkinRenderTest : public widgets_render_testing::WidgetRenderTest {
protected:
    void setUpGL() override {
        // tests/data/skin is the plug-in skin's folder.
        WidgetRenderTest::setUpGL();
        scene->setStylePart(literal("WindowBackground"));
        scene->resize(sceneWidth, sceneHeight);
        scene->updateStyle();
    }
    void renderScene(const std::string& golden) {
        scene->resize(sceneWidth, sceneHeight);
        render(golden);
        for (const char* missing : {"Missing Stylepart", "not found for part",
                                    "Cannot draw style part", "Icon resource"}) {
            EXPECT_EQ(log.count(missing), 0) << missing;
        }
        for (const LogCapture::Line& line : log.lines) {
            if (line.text.find("Stylepart") != std::string::npos ||
                line.text.find("not found for part") != std::string::npos) {
                ADD_FAILURE() << line.text;
            }
        }
    }

    LogCapture log;
};

}  // namespace filtermodule_render_testing
