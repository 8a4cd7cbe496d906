/*
 * Lays out the parameter widgets in scenes of fixed size and renders each scene under a name of
 * its own. Parameters made by hand go to keep(), and a widget is built on them by a factory
 * function or a constructor and positioned with place(). States that need interaction, such as an
 * open menu, are brought about by events before renderScene(). The fixture holds the parameters
 * because the widgets refer to them until the scene is released.
 */
#include <memory>

#include "filtermodule/gui/ParameterListWidget.h"
#include "filtermodule/gui/ParameterSlider.h"
#include "filtermodule/gui/PluginComboBox.h"
#include "filtermodule/gui/PropertyControls.h"
#include "filtermodule/gui/PropertySlider.h"
#include "filtermodule/gui/tests/SkinRenderFixture.h"

namespace filtermodule_render_testing {

using lumo::filtermodule::BoolParameter;
using lumo::filtermodule::FloatParameter;
using lumo::filtermodule::IntParameter;
using lumo::filtermodule::ParameterBase;
using lumo::filtermodule::ParameterDescription;
using lumo::filtermodule::PluginComboBox;
using lumo::filtermodule::PluginComboBoxMenuItem;

inline ParameterDescription ranged(float minimum, float maximum, const char* label) {
    ParameterDescription d;
    d.components = 1;
    d.minimum[0] = minimum;
    d.maximum[0] = maximum;
    d.label = literal(label);
    return d;
}

class ParameterWidgetsRenderTest : public SkinRenderTest {
protected:
    // Takes ownership and returns the pointer with its own type, so a new parameter can be kept
    // and used in one expression.
    template <class P>
    P* keep(P* p) {
        parameters.emplace_back(p);
        return p;
    }
    // The parameters must outlast the widgets bound to them, so they are destroyed after the base
    // class has released its objects.
    void releaseGLObjects() override {
        SkinRenderTest::releaseGLObjects();
        parameters.clear();
    }
    std::vector<std::unique_ptr<ParameterBase>> parameters;
};

// Left column: a slider by control info with its icon and caption, a hue slider with its
// rainbow track and degree unit, a slider with its value fill. Right column: a slider of named
// values showing its entry, a disabled slider, and one with a value typed beyond its maximum.
TEST_F(ParameterWidgetsRenderTest, LabelledSlidersOfEveryKind) {
    // Two columns of 240 start at 10 and 270 and end at 250 and 510, inside the width of 520.
    resizeScene(520, 170);
    auto* info = new lumo::filtermodule::SliderControlInfo;
    info->caption = literal("Opacity");
    info->iconPart = literal("SliderIcon");
    info->valueMaximum = 1;
    auto* opacity = keep(new FloatParameter(literal("opacity"), info, 0.25f));
    place(lumo::filtermodule::createSlider(opacity), 10, 10, 240);
    // 1.8 is the middle of 0 to 3.6. The parameter's name, not its label, selects the rainbow
    // track.
    auto* hue = keep(new FloatParameter(literal("hue"), ranged(0, 3.6f, "Hue"), 1.8f));
    place(lumo::filtermodule::createSlider(hue), 10, 60, 240);
    auto* fillInfo = new lumo::filtermodule::SliderControlInfo;
    fillInfo->caption = literal("Amount");
    fillInfo->fillPart = literal("CaSliderFill");
    fillInfo->valueMaximum = 1;
    auto* amount = keep(new FloatParameter(literal("amount"), fillInfo, 0.7f));
    place(lumo::filtermodule::createSlider(amount), 10, 110, 240);

    ParameterDescription kinds;
    kinds.label = literal("Grain");
    kinds.labelEntries = {{literal("Fine"), 0}, {literal("Medium"), 1}, {literal("Coarse"), 2}};
    kinds.controlType = 1;
    // The initial value 2 picks the third entry, so the slider shows Coarse in place of a number.
    auto* grain = keep(new IntParameter(literal("grain"), kinds, 2));
    place(lumo::filtermodule::createSlider(grain), 270, 10, 240);
    auto* off = keep(new FloatParameter(literal("strength"), ranged(0, 1, "Strength"), 0.5f));
    place(lumo::filtermodule::createSlider(off), 270, 60, 240)->setEnabled(false);
    auto* typed = keep(new FloatParameter(literal("detail"), ranged(0, 1, "Detail"), 0.1f));
    auto* beyond = static_cast<lumo::filtermodule::LabeledSlider*>(
        place(lumo::filtermodule::createSlider(typed), 270, 110, 240));
    // The label shows the 250 it is given while the slider stops at its maximum, as with a number
    // typed out of range.
    beyond->setValue(true, 250);
    renderScene("filtermodule-labelled-sliders");
}

// A closed box showing an item with its icon, and an open one whose menu lists a section, an
// icon item, a disabled item and a separator, its current item checked and one highlighted.
TEST_F(ParameterWidgetsRenderTest, ComboBoxClosedAndOpenWithItsMenu) {
    resizeScene(420, 200);
    auto* closed =
        place(new PluginComboBox(literal("BsComboBoxDark"), literal("ComboBox")), 10, 10, 150);
    closed->setOverlayPart(literal("ComboboxText"));
    closed->addItem(literal("Warm"), literal("RedDot"), String(), PluginComboBoxMenuItem::KRadio,
                    0);
    closed->addItem(literal("Cool"), literal("GreenDot"), String(), PluginComboBoxMenuItem::KRadio,
                    0);
    closed->setCurrentIndex(0);
    closed->resize(150, 22);

    auto* open =
        place(new PluginComboBox(literal("BsComboBoxDark"), literal("ComboBox")), 200, 10, 150);
    open->setOverlayPart(literal("ComboboxText"));
    open->addItem(literal("Daylight"), String(), literal("Light"), PluginComboBoxMenuItem::KRadio,
                  10);
    open->addItem(literal("Tungsten"), literal("RedDot"), String(), PluginComboBoxMenuItem::KRadio,
                  0);
    open->addItem(literal("Shade"), String(), String(), PluginComboBoxMenuItem::KRadio, 0);
    open->addSeparator();
    open->addItem(literal("Custom"), String(), String(), PluginComboBoxMenuItem::KRadio, 0);
    open->disableItem(3);
    open->setCurrentIndex(2);
    open->resize(150, 22);
    // A press and release at (10, 10) falls inside the 150 by 22 box and opens the menu; the
    // assertion stops the test otherwise, since the hover below needs a visible menu.
    open->onMouseDown(at(10, 10));
    open->onMouseUp(at(10, 10));
    ASSERT_TRUE(open->menu()->visible());
    // Hovering highlights the item without choosing it, so the current item keeps its check mark.
    open->menu()->item(2)->onMouseEnter(lumo::gui::MouseEvent({0, 0}, 0));
    renderScene("filtermodule-combo-boxes");
    // The menu has to be open during the render, so it is closed only afterwards.
    open->menu()->close();
}

// Check boxes unchecked, checked and disabled, and a row of radio buttons with its second
// entry chosen.
TEST_F(ParameterWidgetsRenderTest, CheckBoxesAndRadioButtons) {
    resizeScene(420, 80);
    // One description serves three parameters in turn, with a new label set before each is built.
    ParameterDescription d;
    d.label = literal("Invert");
    auto* plain = keep(new BoolParameter(literal("invert"), d, false));
    place(lumo::filtermodule::createCheckbox(plain), 10, 10, 120);
    d.label = literal("Protect");
    auto* checked = keep(new BoolParameter(literal("protect"), d, true));
    place(lumo::filtermodule::createCheckbox(checked), 140, 10, 120);
    d.label = literal("Locked");
    auto* locked = keep(new BoolParameter(literal("locked"), d, true));
    place(lumo::filtermodule::createCheckbox(locked), 270, 10, 120)->setEnabled(false);
    ParameterDescription modes;
    // Named values in labelEntries give one button each; the start value 1 selects B.
    modes.labelEntries = {{literal("A"), 0}, {literal("B"), 1}, {literal("C"), 2}};
    auto* mode = keep(new IntParameter(literal("mode"), modes, 1));
    auto* group = new lumo::filtermodule::PropertyRadioButtonGroup(mode);
    // place() is given no height, so the row's 24 comes from this call.
    place(group, 10, 44, 180)->resize(180, 24);
    renderScene("filtermodule-check-boxes-radio-buttons");
}

// The generic panel of a model: a slider, a combo box, radio buttons and a check box stacked
// in the order of their parameters.
TEST_F(ParameterWidgetsRenderTest, AParameterPanel) {
    resizeScene(280, 220);
    lumo::util::SharedPtr<lumo::filtermodule::ParameterModel> model(
        new lumo::filtermodule::ParameterModel);
    model->addParameter(
        new FloatParameter(literal("brightness"), ranged(-1, 1, "Brightness"), 0.2f));
    ParameterDescription looks;
    looks.label = literal("Look");
    // Choices given as entries lead the panel to a combo box, while the labelEntries below lead to
    // radio buttons.
    looks.entries = {ParameterDescription::Entry(literal("Natural"), String(), String(), 0),
                     ParameterDescription::Entry(literal("Vivid"), String(), String(), 1)};
    model->addParameter(new IntParameter(literal("look"), looks, 1));
    ParameterDescription modes;
    modes.labelEntries = {{literal("Soft"), 0}, {literal("Hard"), 1}};
    model->addParameter(new IntParameter(literal("mode"), modes, 0));
    ParameterDescription flag;
    flag.label = literal("Preserve colours");
    model->addParameter(new BoolParameter(literal("preserve"), flag, true));
    auto* panel = place(
        new lumo::filtermodule::ParameterListWidget(model, std::vector<String>(), 0, 0, 4, 4, 0),
        10, 10, 256);
    // Placed at 10, 10, the panel ends at 266 by 210, inside the 280 by 220 scene.
    panel->resize(256, 200);
    renderScene("filtermodule-parameter-panel");
}

}  // namespace filtermodule_render_testing
