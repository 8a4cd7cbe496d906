/*
 * Paints a parameter panel and three stand-alone controls in a window with the plug-in skin, then
 * checks them through screenshots, widget geometry and a simulated mouse drag. PanelScene builds
 * the parameters first and the widgets on top of them, under one background widget that it hangs
 * into the window's root. The fixture creates the scene once the window exists and destroys it
 * before the window goes. Both tests wait for the first picture, give the run loop time to work
 * off events, and only then take the screenshots they judge.
 */
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "filtermodule/gui/ParameterListWidget.h"
#include "filtermodule/gui/ParameterSlider.h"
#include "filtermodule/gui/PropertySlider.h"
#include "gui/testing/GoldenImage.h"
#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "platform/imagefile/ImageFile.h"

namespace parameter_panel_window_test {

namespace gui = lumo::gui;
namespace fm = lumo::filtermodule;
using String = gui::Widget::String;
using Vec = gui::Widget::Vec;
using widget_window_fixture::near;

String literal(const char* s) {
    return String(std::string(s));
}

// Describes a single number: one component, so just slot 0 of the minimum and maximum is filled
// and the rest keep their defaults.
fm::ParameterDescription ranged(float minimum, float maximum, const char* label) {
    fm::ParameterDescription d;
    d.components = 1;
    d.minimum[0] = minimum;
    d.maximum[0] = maximum;
    d.label = literal(label);
    return d;
}

// A module's parameter panel (a slider of a description, a hue slider, a combo box, radio
// buttons and a check box) and, beside it, the widgets of control infos (a slider, a combo box
// and a check box), on the skin's window background.
struct PanelScene {
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 360;
    static constexpr int kPanelX = 20;
    static constexpr int kPanelY = 20;
    static constexpr int kPanelWidth = 260;

    // Parameters are made before the widgets that show them, and the background is attached to
    // root first so that the widgets join a tree already in the window.
    explicit PanelScene(gui::Widget* root) : background(false, true) {
        background.setStylePart(literal("WindowBackground"));
        background.resize(kWidth, kHeight);
        root->addChild(&background);

        model = lumo::util::SharedPtr<fm::ParameterModel>(new fm::ParameterModel);
        // PanelScene keeps this bare pointer for the drag test and does not delete it; it is meant
        // to be used while model, to which it is added, is alive.
        strength = new fm::FloatParameter(literal("strength"), ranged(0, 1, "Strength"), 0.1f);
        model->addParameter(strength);
        model->addParameter(new fm::FloatParameter(literal("hue"), ranged(0, 3.6f, "Hue"), 1.2f));
        fm::ParameterDescription looks;
        looks.label = literal("Look");
        // Filling entries gives this parameter the combo box; the initial value 0 matches
        // "Natural".
        looks.entries = {fm::ParameterDescription::Entry(literal("Natural"), String(), String(), 0),
                         fm::ParameterDescription::Entry(literal("Vivid"), String(), String(), 1)};
        model->addParameter(new fm::IntParameter(literal("look"), looks, 0));
        fm::ParameterDescription modes;
        modes.label = literal("Mode");
        // Filling labelEntries instead of entries gives the radio buttons; the initial value 1
        // matches "Hard".
        modes.labelEntries = {{literal("Soft"), 0}, {literal("Hard"), 1}, {literal("Auto"), 2}};
        model->addParameter(new fm::IntParameter(literal("mode"), modes, 1));
        fm::ParameterDescription flag;
        flag.label = literal("Preserve colours");
        model->addParameter(new fm::BoolParameter(literal("preserve"), flag, true));
        panel.reset(new fm::ParameterListWidget(model, std::vector<String>(), 0, 0, 4, 6, 0));
        background.addChild(panel.get());
        panel->setTransform(gui::GuiTransform::fromTranslation(Vec(kPanelX, kPanelY)));
        panel->resize(kPanelWidth, 260);

        auto* sliderInfo = new fm::SliderControlInfo;
        sliderInfo->caption = literal("Opacity");
        sliderInfo->iconPart = literal("SliderIcon");
        opacity.reset(new fm::FloatParameter(literal("opacity"), sliderInfo, 0.6f));
        auto* comboInfo = new fm::ComboBoxControlInfo;
        comboInfo->items = {{literal("Daylight"), literal("RedDot"), String()},
                            {literal("Shade"), literal("GreenDot"), String()}};
        light.reset(new fm::IntParameter(literal("light"), comboInfo, 1));
        auto* checkInfo = new fm::CheckboxControlInfo;
        checkInfo->label = literal("Protect highlights");
        protect.reset(new fm::IntParameter(literal("protect"), checkInfo, 0));
        double y = kPanelY;
        const std::vector<fm::ParameterBase*> controlled = {opacity.get(), light.get(),
                                                            protect.get()};
        // The pointer itself picks the factory, so a fourth parameter added to the list would fall
        // through to createCheckbox unless it gets its own case.
        for (fm::ParameterBase* p : controlled) {
            gui::Widget* w = p == opacity.get() ? fm::createSlider(p)
                             : p == light.get() ? fm::createComboBox(p)
                                                : fm::createCheckbox(p);
            // Ownership goes to singles at once; background gets the bare pointer as a child.
            singles.emplace_back(w);
            background.addChild(w);
            // Styled before its height is read, because the next line places the widget by that
            // height.
            w->updateStyle();
            // The column starts at x 320, 40 pixels right of the panel's edge at 280, and ends at
            // 580. Heights below 20 are raised to 20: a widget of height 0 at y 20 would become 20
            // high and the next would start at 20 + 20 + 16 = 56.
            w->setGeometry(320, y, 260, std::max(w->height(), 20.0));
            y += w->height() + 16;
        }
    }
    // Widgets go before the parameters they show. The background is a member, not a heap object,
    // so root has to let go of it here or would be left pointing at a destroyed widget.
    ~PanelScene() {
        singles.clear();
        panel.reset();
        background.parent()->removeChild(&background);
    }

    // The strength row: the first of the panel.
    fm::PropertySlider* strengthSlider() const {
        // Relies on strength being the first parameter added to the model. The cast is unchecked,
        // so reordering the parameters would hand out the wrong row; at() throws if the panel has
        // no rows.
        return static_cast<fm::PropertySlider*>(panel->rows().at(0).get());
    }

    gui::Widget background;
    lumo::util::SharedPtr<fm::ParameterModel> model;
    fm::FloatParameter* strength = nullptr;
    std::unique_ptr<fm::ParameterListWidget> panel;
    std::unique_ptr<fm::FloatParameter> opacity;
    std::unique_ptr<fm::IntParameter> light;
    std::unique_ptr<fm::IntParameter> protect;
    std::vector<std::unique_ptr<gui::Widget>> singles;
};

class ParameterPanelWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    ParameterPanelWindowTest()
        : WidgetWindowTest(ORVANE_PLUGIN_SKIN, "parameter panel",
                           {PanelScene::kWidth, PanelScene::kHeight}) {}

    // When the base set-up skips or fails, the scene stays null and window is not touched;
    // TearDown's reset of a null scene does nothing.
    void SetUp() override {
        WidgetWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        scene.reset(new PanelScene(window->viewport().rootWidget()));
    }
    // The scene's destructor detaches the background from the window's root, so it must run while
    // the window still exists.
    void TearDown() override {
        scene.reset();
        WidgetWindowTest::TearDown();
    }
    // The window background's colour at the panel's right margin.
    void showAndWait() {
        // The pixel (300, 350) lies in the gap between the panel, which ends at x 280, and the
        // single controls at 320, and below both the panel's bottom edge at y 280. No control
        // covers it, so it shows bare background once the skin is painted.
        WidgetWindowTest::showAndWait([](const gui::testing::Screenshot& s) {
            return near(s, 300, PanelScene::kHeight - 10, 41, 41, 43);
        });
    }
    // Five turns of the run loop let queued input and repaints be handled before the next step
    // looks at the widgets.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            lumo::eos::RunLoop::current().runOnce(0.02);
        }
    }
    // The screenshot as a PNG beside the test's temporary files, for a person to look at.
    static void save(const gui::testing::Screenshot& s, const std::string& name) {
        orvane::imagefile::ImageFile file;
        file.type = orvane::imagefile::FileType::Png;
        file.width = s.width;
        file.height = s.height;
        // The screenshot's rgb holds three samples per pixel, and the channel count has to agree
        // with that.
        file.colorChannels = 3;
        file.samples.assign(s.rgb.begin(), s.rgb.end());
        const std::string folder = gui::testing::failureFolder();
        // Does nothing if the folder exists; without it the first image would have nowhere to go.
        std::filesystem::create_directories(folder);
        orvane::imagefile::writeImageFile(file, folder + "/" + name + ".png");
    }

    std::unique_ptr<PanelScene> scene;
};

TEST_F(ParameterPanelWindowTest, ThePanelIsShownWithEveryPartOfTheSkin) {
    showAndWait();
    // A fatal failure inside showAndWait only leaves that helper, so the test has to stop itself.
    if (HasFatalFailure()) {
        return;
    }
    settle();
    const gui::testing::Screenshot s = shot();
    save(s, "parameter-panel");
    EXPECT_EQ(widget_window_fixture::fallbackPixels(s), 0)
        << "a part the skin lacks is painted red";
    // Every row of the panel lies inside the window.
    for (const auto& row : scene->panel->rows()) {
        // Maps the row's top left corner to window coordinates; adding the row's size then gives
        // the bottom and right edges to compare with the window.
        const Vec at = row->mapToViewport(Vec(0, 0));
        EXPECT_GT(row->height(), 0);
        EXPECT_LE(at.y + row->height(), PanelScene::kHeight);
        EXPECT_LE(at.x + row->width(), PanelScene::kWidth);
    }
}

// Presses on the thumb, drags it 120 pixels to the right and releases, then follows the result
// from the slider's position to the parameter's value, its text and the painted thumb.
TEST_F(ParameterPanelWindowTest, ASliderDragWritesTheValueItsPixelMapsTo) {
    showAndWait();
    if (HasFatalFailure()) {
        return;
    }
    fm::PropertySlider* row = scene->strengthSlider();
    gui::Slider& slider = row->slider();
    const Vec origin = slider.mapToViewport(Vec(0, 0));
    const int y = int(origin.y + slider.height() / 2);
    // The mouse works in whole pixels, so the thumb's centre is rounded down.
    const int from = int(std::floor(origin.x + slider.positionOfValue(slider.value())));
    moveTo(from, y);
    settle();
    button1(true);
    settle();
    const int to = from + 120;
    // Stops at 2, then 10, 20 and so on up to 120 pixels from the start, settling after each so
    // the slider sees a run of moves and not one jump.
    for (int x = from + 2; x <= to; x += x == from + 2 ? 8 : 10) {
        moveTo(std::min(x, to), y);
        settle();
    }
    moveTo(to, y);
    settle();
    button1(false);
    // The slider has its own scale: a value above 10 could not occur in strength's range of 0 to
    // 1. That is why fromSliderScale converts it before the comparison below.
    ASSERT_TRUE(pumpUntil([&] { return !slider.isDragging() && slider.value() > 10; }))
        << "the drag did not move the slider";
    // The thumb's centre sits on the release pixel, and the parameter holds what that
    // position of the slider means.
    const double position = slider.value();
    // The tolerance leaves room for the fraction of a pixel, just under 1, that was cut off when
    // the press position was rounded.
    EXPECT_NEAR(origin.x + slider.positionOfValue(position), to, 1.5);
    EXPECT_FLOAT_EQ(scene->strength->value()->get(),
                    row->fromSliderScale(static_cast<float>(position)));
    // The parameter's own text and the row's formatting must agree on the new value.
    EXPECT_EQ(std::string(scene->strength->valueText().c_str()),
              std::string(row->formatValueText(scene->strength->value()->get()).c_str()));
    save(shot(), "parameter-panel-dragged");
    // Polled with fresh screenshots, since the repaint may come later than the change of value.
    ASSERT_TRUE(pumpUntil([&] {
        const gui::testing::Screenshot s = shot();
        // The thumb, focused by the drag, in the skin's accent at the release pixel; the
        // bare track where it started.
        return near(s, to, y, 242, 153, 51) && near(s, from, y, 82, 82, 87);
    })) << "the thumb is not drawn at the release pixel";
}

}  // namespace parameter_panel_window_test
