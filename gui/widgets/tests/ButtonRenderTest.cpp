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

namespace button_render_test {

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

String literal(const char* s) {
    return String(std::string(s));
}

// The buttons of the widget set in the states the pusher computes from real input, side by
// side in one scene drawn with the skin of tests/data/skin through the GPU canvas.
class ButtonRenderTest : public lumo::gui::testing::CanvasGLTest {
protected:
    void setUpGL() override {
        lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
        lumo::gui::testing::usePrivateFontConfig();
        lumo::gui::releaseFontManager();
        lumo::gui::installFontBackEnd();
        ASSERT_TRUE(lumo::gui::fontManager()->includeFontFile(
            String(lumo::gui::testing::dejaVuFile("DejaVuSans.ttf"))));
        viewport.reset(new lumo::gui::testing::FakeViewport);
        viewport->currentStyle = lumo::util::SharedPtr<lumo::gui::Style>(new lumo::gui::XmlStyle(
            String(std::string(ORVANE_WIDGETS_GOLDEN_DIR) + "/skin/skin.xml")));
        viewport->resize(lumo::gui::GenericViewport::Size(kWidth, kHeight));
        scene = new Widget(false, false);
        scene->setStylePart(literal("Background"));
        viewport->rootWidget()->addChild(scene);
    }
    void releaseGLObjects() override {
        canvas.reset();
        // Children last in, first out; the scene goes with the viewport's root.
        while (!owned.empty()) {
            owned.pop_back();
        }
        delete scene;
        viewport.reset();
        lumo::gui::releaseFontManager();
        lumo::gui::setFontManagerFactory(lumo::util::Function0<lumo::gui::FontManager*>());
        lumo::gui::releaseApplication();
    }

    template <class W>
    W* place(W* w, double x, double y) {
        owned.emplace_back(w);
        scene->addChild(w);
        w->updateStyle();
        w->setGeometry(x, y, 84, w->height());
        return w;
    }

    static MouseButtonEvent at(double x, double y) {
        MouseButtonEvent e({0, 0}, 0, 1, 1);
        e.position = Vec(x, y);
        e.pressPosition = Vec(x, y);
        return e;
    }

    void render(const std::string& golden) {
        const Vec2i size(kWidth, kHeight);
        auto target =
            _gl->createTextureTarget(size, lumo::imaging::PfRGBA8, lumo::imaging::DrawParameters());
        ASSERT_TRUE(target);
        canvas.begin(target);
        canvas.setClipRect(Recti(Vec2i(0, 0), size));
        canvas.clear(lumo::gui::CanvasColor(1, 1, 1, 1));
        viewport->paint(lumo::gui::PaintEvent(&canvas));
        CanvasGPU::RGBAImage pixels(size.x, size.y);
        ASSERT_TRUE(canvas.readPixels(Recti(Vec2i(0, 0), size), pixels));
        canvas.end();
        lumo::gui::testing::expectMatchesGolden(lumo::gui::testing::toImageFile(pixels, true),
                                                ORVANE_WIDGETS_GOLDEN_DIR, golden,
                                                lumo::gui::testing::failureFolder());
    }

    static constexpr int kWidth = 460;
    static constexpr int kHeight = 96;
    std::unique_ptr<lumo::gui::testing::FakeViewport> viewport;
    Widget* scene = nullptr;
    std::vector<std::unique_ptr<Widget>> owned;
    CanvasGPU canvas;
};

// Row one: push buttons normal, hovered, pressed under the mouse, focused, disabled. Row two:
// check boxes unchecked, checked by a click, checked and hovered, disabled, checked and
// disabled. Row three: a radio group whose second button was clicked after the first.
TEST_F(ButtonRenderTest, PushButtonsCheckBoxesAndRadioButtonsInEveryState) {
    const char* const names[] = {"Normal", "Hover", "Pressed", "Focused", "Disabled"};
    const char* const boxNames[] = {"Off", "Clicked", "On, hover", "Off, dis.", "On, dis."};
    Pusher* buttons[5];
    Checkbox* boxes[5];
    for (int i = 0; i < 5; ++i) {
        buttons[i] =
            place(new Button(literal(names[i]), literal("PushButton"), true), 6 + i * 90, 6);
        boxes[i] = place(
            new Checkbox(literal(boxNames[i]), literal("CheckBox"), literal("Checkbox"), true),
            6 + i * 90, 38);
    }
    buttons[1]->onMouseEnter(at(5, 5));
    buttons[2]->onMouseEnter(at(5, 5));
    buttons[2]->onMouseDown(at(5, 5));
    viewport->focus = buttons[3];
    buttons[3]->onFocusIn();
    buttons[4]->setEnabled(false);
    EXPECT_EQ(buttons[2]->styleState(), literal("normal.pressed.hover"));

    // A click (press and release inside) checks a box.
    for (int i : {1, 2, 4}) {
        boxes[i]->onMouseDown(at(5, 5));
        boxes[i]->onMouseUp(at(5, 5));
    }
    boxes[2]->onMouseEnter(at(5, 5));
    boxes[3]->setEnabled(false);
    boxes[4]->setEnabled(false);
    EXPECT_EQ(boxes[4]->styleState(), literal("activated.disabled"));

    // The radio buttons share a parent of their own, so the group is just these three.
    Widget* group = place(new Widget(false, false), 0, 64);
    group->setGeometry(0, 64, kWidth, 30);
    RadioButton* radios[3];
    const char* const choices[] = {"First", "Second", "Third"};
    for (int i = 0; i < 3; ++i) {
        radios[i] = new RadioButton(literal(choices[i]), literal("CheckBox"));
        owned.emplace_back(radios[i]);
        group->addChild(radios[i]);
        radios[i]->updateStyle();
        radios[i]->setGeometry(6 + i * 90, 4, 84, radios[i]->height());
    }
    for (int i : {0, 1}) {
        radios[i]->onMouseDown(at(5, 5));
        radios[i]->onMouseUp(at(5, 5));
    }
    EXPECT_FALSE(radios[0]->isChecked());
    EXPECT_TRUE(radios[1]->isChecked());

    render("widgets-buttons");
}

}  // namespace button_render_test
