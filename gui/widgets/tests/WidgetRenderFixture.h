/*
 * Paints real widgets into an off-screen texture and checks the pixels against a stored picture.
 * setUpGL() builds the application, the fonts, the skin and a viewport with one scene widget; a
 * test then adds widgets with place(), brings them into their states by calling their mouse
 * handlers with events from at(), and ends with render(). The viewport and the texture take their
 * size from the same two fields, so a change of size goes through resizeScene() before render().
 * releaseGLObjects() takes it all down, the canvas first and the application last.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gpu/TextureTarget.h"
#include "gui/Application.h"
#include "gui/FontManager.h"
#include "gui/XmlStyle.h"
#include "gui/gpu/CanvasGPU.h"
#include "gui/gpu/tests/CanvasGLTest.h"
#include "gui/mac/FontMac.h"
#include "gui/mac/testing/FontTestSupport.h"
#include "gui/testing/FakeViewport.h"
#include "gui/testing/GoldenImage.h"
#include "gui/testing/TestApplication.h"
#include "gui/widgets/Button.h"

namespace widgets_render_testing {

using lumo::gui::Button;
using lumo::gui::CanvasGPU;
using lumo::gui::Checkbox;
using lumo::gui::MouseButtonEvent;
using lumo::gui::Pusher;
using lumo::gui::RadioButton;
using lumo::gui::Widget;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = Widget::String;
using Vec = Widget::Vec;

inline String literal(const char* s) {
    return String(std::string(s));
}

// A scene of widgets in the states real input leaves them in, drawn with the skin of
// tests/data/skin through the GPU canvas and compared with a golden image. Widgets placed in the
// scene belong to the fixture.
class WidgetRenderTest : public lumo::gui::testing::CanvasGLTest {
protected:
    void setUpGL() override {
        lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
        lumo::gui::testing::usePrivateFontConfig();
        lumo::gui::releaseFontManager();
        lumo::gui::installFontBackEnd();
        // On failure the function returns here, with viewport and scene still null.
        ASSERT_TRUE(lumo::gui::fontManager()->includeFontFile(
            String(lumo::gui::testing::dejaVuFile("DejaVuSans.ttf"))));
        viewport.reset(new lumo::gui::testing::FakeViewport);
        viewport->currentStyle = lumo::util::SharedPtr<lumo::gui::Style>(new lumo::gui::XmlStyle(
            String(std::string(ORVANE_WIDGETS_GOLDEN_DIR) + "/skin/skin.xml")));
        viewport->resize(lumo::gui::GenericViewport::Size(sceneWidth, sceneHeight));
        scene = new Widget(false, false);
        scene->setStylePart(literal("Background"));
        viewport->rootWidget()->addChild(scene);
    }
    void releaseGLObjects() override {
        canvas.reset();
        // Children last in, first out; the scene goes with the viewport's root.
        while (!owned.empty()) {
            // A vector does not promise the order in which clear() destroys its elements, so they
            // come off the back one by one, while the scene they hang from is still alive.
            owned.pop_back();
        }
        delete scene;
        viewport.reset();
        lumo::gui::releaseFontManager();
        lumo::gui::setFontManagerFactory(lumo::util::Function0<lumo::gui::FontManager*>());
        lumo::gui::releaseApplication();
    }

    // The widget must come from new and be placed once, as the fixture becomes its owner. Its
    // height is read after updateStyle(), so that the style can have its say first; place(w, 6, 4)
    // gives a width of 84 and that height.
    template <class W>
    W* place(W* w, double x, double y, double width = 84) {
        owned.emplace_back(w);
        scene->addChild(w);
        w->updateStyle();
        w->setGeometry(x, y, width, w->height());
        return w;
    }

public:
    // A press of the left button at a position of the widget.
    static MouseButtonEvent at(double x, double y) {
        // Both positions get the same point, so the pointer has not moved since the press.
        MouseButtonEvent e({0, 0}, 0, 1, 1);
        e.position = Vec(x, y);
        e.pressPosition = Vec(x, y);
        return e;
    }

protected:
    void render(const std::string& golden) {
        const Vec2i size(sceneWidth, sceneHeight);
        auto target =
            _gl->createTextureTarget(size, lumo::imaging::PfRGBA8, lumo::imaging::DrawParameters());
        // A failed assertion returns from render() only; the test that called it goes on.
        ASSERT_TRUE(target);
        canvas.begin(target);
        canvas.setClipRect(Recti(Vec2i(0, 0), size));
        // Opaque white goes down first, so places the widgets leave unpainted have a known colour.
        canvas.clear(lumo::gui::CanvasColor(1, 1, 1, 1));
        viewport->paint(lumo::gui::PaintEvent(&canvas));
        CanvasGPU::RGBAImage pixels(size.x, size.y);
        ASSERT_TRUE(canvas.readPixels(Recti(Vec2i(0, 0), size), pixels));
        canvas.end();
        lumo::gui::testing::expectMatchesGolden(lumo::gui::testing::toImageFile(pixels, true),
                                                ORVANE_WIDGETS_GOLDEN_DIR, golden,
                                                lumo::gui::testing::failureFolder());
    }

    // The scene's size, 460 x 96 unless a test resizes it.
    void resizeScene(int width, int height) {
        sceneWidth = width;
        sceneHeight = height;
        viewport->resize(lumo::gui::GenericViewport::Size(sceneWidth, sceneHeight));
    }

    int sceneWidth = 460;
    int sceneHeight = 96;
    std::unique_ptr<lumo::gui::testing::FakeViewport> viewport;
    // Deleted by hand in releaseGLObjects(), after the placed widgets and before the viewport.
    Widget* scene = nullptr;
    std::vector<std::unique_ptr<Widget>> owned;
    CanvasGPU canvas;
};

}  // namespace widgets_render_testing
