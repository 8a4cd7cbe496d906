/*
 * Checks how parameters get their controls and how value and control keep in step. The factory
 * picks a widget from the parameter's type and description, and the control then writes user input
 * into the parameter and follows changes made to it elsewhere. Where a control brackets its writes
 * in a gesture, a GestureLog records the start and its commit or cancellation. Controls are
 * attached to the root and owned by the fixture, so they usually outlive the parameters, which are
 * locals of the tests.
 */
#include "filtermodule/gui/PropertyControl.h"

#include <memory>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/gui/PropertyControls.h"
#include "filtermodule/gui/PropertySlider.h"
#include "filtermodule/gui/tests/GuiFixture.h"

namespace filtermodule_gui_testing {

using lumo::filtermodule::BoolParameter;
using lumo::filtermodule::FloatParameter;
using lumo::filtermodule::IntParameter;
using lumo::filtermodule::ParameterBase;
using lumo::filtermodule::ParameterDescription;
using lumo::filtermodule::PropertyCheckBox;
using lumo::filtermodule::PropertyComboBox;
using lumo::filtermodule::PropertyControl;
using lumo::filtermodule::PropertyControlFactory;
using lumo::filtermodule::PropertyRadioButtonGroup;
using lumo::filtermodule::PropertySlider;
using lumo::filtermodule::StringParameter;

// Builds a one-component description with a maximum of 1 and, on request, two-element lists whose
// values 0 and 1 equal their positions. That lets the tests use an index and a value
// interchangeably.
inline ParameterDescription described(int controlType, bool entries, bool labelEntries) {
    ParameterDescription d;
    d.controlType = controlType;
    d.components = 1;
    d.maximum[0] = 1;
    if (entries) {
        d.entries = {ParameterDescription::Entry(str("One"), String(), String(), 0),
                     ParameterDescription::Entry(str("Two"), String(), String(), 1)};
    }
    if (labelEntries) {
        d.labelEntries = {{str("Off"), 0}, {str("On"), 1}};
    }
    return d;
}

class PropertyControlTest : public widgets_testing::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        style->fonts["ComboBoxFont"] = style->fonts["Default"];
    }
    // Takes ownership of the widget and returns it typed, so a test can write attach(new ...) and
    // keep using the pointer until TearDown().
    template <class W>
    W* attach(W* w) {
        widgets.emplace_back(w);
        root->addChild(w);
        w->updateStyle();
        return w;
    }
    void TearDown() override {
        // The parameters were locals of the test body and are gone by now, so the destructors of
        // the controls must not touch them. The widgets also have to leave the root before the
        // base fixture is torn down.
        widgets.clear();
        WidgetsTest::TearDown();
    }
    std::vector<std::unique_ptr<lumo::gui::Widget>> widgets;
};

TEST_F(PropertyControlTest, TheFactoryPicksTheControlByTypeAndDescription) {
    enum Kind { None, Slider, Discrete, Combo, Radio, Check };
    struct Case {
        const char* what;
        // A function and not a finished parameter, so that each row builds a fresh one and owns it
        // just for its own round.
        std::function<ParameterBase*()> make;
        Kind kind;
    };
    // Control type 0 leaves the choice to the parameter: an int with both lists becomes radio
    // buttons, with entries alone a combo box, and with neither it gets nothing. A float becomes a
    // slider and a bool a check box. Other numbers ask for a certain control, and the pick still
    // fails where the type does not suit it, as for the bool as combo.
    const Case cases[] = {
        {"int, both lists", [] { return new IntParameter(str("i"), described(0, true, true), 0); },
         Radio},
        {"int, entries", [] { return new IntParameter(str("i"), described(0, true, false), 0); },
         Combo},
        {"int, nothing", [] { return new IntParameter(str("i"), described(0, false, false), 0); },
         None},
        {"float", [] { return new FloatParameter(str("f"), described(0, false, false), 0); },
         Slider},
        {"bool", [] { return new BoolParameter(str("b"), described(0, false, false), false); },
         Check},
        {"bool as combo",
         [] { return new BoolParameter(str("b"), described(3, true, false), false); }, None},
        {"int slider", [] { return new IntParameter(str("i"), described(1, false, false), 0); },
         Slider},
        {"int discrete", [] { return new IntParameter(str("i"), described(2, false, false), 0); },
         Discrete},
        {"int check", [] { return new IntParameter(str("i"), described(5, false, false), 0); },
         Check},
        {"float radio", [] { return new FloatParameter(str("f"), described(4, false, true), 0); },
         None},
        {"text", [] { return new StringParameter(str("s"), described(0, false, false), String()); },
         None},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Declared before the widget, so that the widget is destroyed first and the parameter is
        // still alive then.
        std::unique_ptr<ParameterBase> p(c.make());
        std::unique_ptr<lumo::gui::Widget> w(PropertyControlFactory::instance()->create(p.get()));
        Kind got = None;
        if (auto* s = dynamic_cast<PropertySlider*>(w.get())) {
            // Both slider kinds come wrapped in a PropertySlider, so the inner slider has to be
            // examined to tell them apart.
            got = dynamic_cast<lumo::gui::DiscreteSlider*>(&s->slider()) ? Discrete : Slider;
        } else if (dynamic_cast<PropertyComboBox*>(w.get())) {
            got = Combo;
        } else if (dynamic_cast<PropertyRadioButtonGroup*>(w.get())) {
            got = Radio;
        } else if (dynamic_cast<PropertyCheckBox*>(w.get())) {
            got = Check;
        }
        EXPECT_EQ(got, c.kind) << c.what;
        // Works in both directions: a refused parameter must leave a log entry, and a control that
        // was made must not.
        EXPECT_EQ(log.count("false") > 0, c.kind == None) << c.what;
    }
}

TEST_F(PropertyControlTest, ACreatorAddedLaterIsAskedFirst) {
    // A factory of the test's own, so the added creator does not stay behind in the shared
    // instance that other tests use.
    PropertyControlFactory factory;
    lumo::gui::Widget* made = nullptr;
    factory.add([&](ParameterBase* p) -> lumo::gui::Widget* {
        if (!dynamic_cast<FloatParameter*>(p)) {
            // Null means the creator declines, and the factory goes on to the next one. That is
            // how the bool below still gets the standard check box.
            return nullptr;
        }
        return made = new lumo::gui::Widget(false, true);
    });
    FloatParameter f(str("f"), described(0, false, false), 0);
    std::unique_ptr<lumo::gui::Widget> w(factory.create(&f));
    EXPECT_EQ(w.get(), made);
    BoolParameter b(str("b"), described(0, false, false), false);
    std::unique_ptr<lumo::gui::Widget> check(factory.create(&b));
    EXPECT_NE(dynamic_cast<PropertyCheckBox*>(check.get()), nullptr);
}

TEST_F(PropertyControlTest, AComboOverLabelEntriesGainsEntriesAndBracketsItsMenu) {
    ParameterDescription d;
    d.controlType = 3;
    d.labelEntries = {{str("Low"), 0}, {str("Mid"), 1}, {str("High"), 2}};
    IntParameter p(str("level"), d, 1);
    GestureLog gestures;
    gestures.watch(p);
    PropertyComboBox* box = attach(new PropertyComboBox(&p));
    // Building the box fills the parameter's own entries from its three label entries, so the
    // description seen by others changes too.
    EXPECT_EQ(p.uiinfo().entries.size(), 3u);
    EXPECT_EQ(box->itemCount(), 3u);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(text(p.valueText()), "Mid");

    // Hovering previews each item; closing without a choice cancels.
    box->menuAboutToOpen.emit();
    box->highlighted.emit(2);
    // The hovered item is already written to the parameter before anything is chosen, which is why
    // closing without a choice has to cancel the gesture.
    EXPECT_EQ(p.value()->get(), 2);
    box->menuClosed.emit(false);
    EXPECT_EQ(gestures.events, (std::vector<std::string>{"started", "cancelled"}));

    gestures.events.clear();
    // The signals are emitted in the order a real choice produces them: opening starts the
    // gesture, the selection writes the value, and closing with true commits it. Without the
    // opening there would be no gesture to commit.
    box->menuAboutToOpen.emit();
    box->selectionChanged.emit(0);
    box->menuClosed.emit(true);
    EXPECT_EQ(gestures.events, (std::vector<std::string>{"started", "committed"}));
    EXPECT_EQ(p.value()->get(), 0);
    EXPECT_EQ(text(p.valueText()), "Low");
}

TEST_F(PropertyControlTest, RadioButtonsWriteAPickAndFollowTheValue) {
    IntParameter p(str("mode"), described(4, false, true), 0);
    GestureLog gestures;
    gestures.watch(p);
    PropertyRadioButtonGroup* group = attach(new PropertyRadioButtonGroup(&p));
    EXPECT_TRUE(group->isButtonChecked(0));
    group->OnButtonSelected.emit(1);
    // One pick sets both value and text: button 1 stands for the label entry On with value 1.
    EXPECT_EQ(p.value()->get(), 1);
    EXPECT_EQ(text(p.valueText()), "On");
    p.value()->set(0);
    EXPECT_TRUE(group->isButtonChecked(0));
    EXPECT_FALSE(group->isButtonChecked(1));
    // A value past the buttons is not shown.
    p.value()->set(5);
    // Button 0 was checked before, and the value 5 has no button, so the group leaves its state
    // alone and does not clear it.
    EXPECT_TRUE(group->isButtonChecked(0));
    // Unlike the combo box and the check box, the group writes its pick without opening a gesture.
    EXPECT_TRUE(gestures.events.empty());
}

TEST_F(PropertyControlTest, ACheckBoxWritesTheLabelOfItsStateAndBuildsWithoutAGesture) {
    IntParameter p(str("flag"), described(5, false, true), 1);
    GestureLog gestures;
    gestures.watch(p);
    PropertyCheckBox* box = attach(new PropertyCheckBox(&p));
    EXPECT_TRUE(box->isChecked());
    // Taking over the initial value 1 checks the box, and that must not look like a user's change,
    // which would start a gesture.
    EXPECT_TRUE(gestures.events.empty());
    box->resize(18, 18);
    box->onMouseDown(button(1));
    box->onMouseUp(button(1));
    // The click unchecks the box, so the value goes from 1 to 0 and the text becomes the label
    // belonging to 0.
    EXPECT_EQ(p.value()->get(), 0);
    EXPECT_EQ(text(p.valueText()), "Off");
    EXPECT_EQ(gestures.events, (std::vector<std::string>{"started", "committed"}));
    p.value()->set(1);
    EXPECT_TRUE(box->isChecked());
    // Still the two events of the click: following an outside change starts no new gesture.
    EXPECT_EQ(gestures.events.size(), 2u);
}

TEST_F(PropertyControlTest, ControlsOutlivingTheirParametersStayInert) {
    auto combo = std::make_unique<IntParameter>(str("c"), described(3, true, false), 0);
    auto flag = std::make_unique<BoolParameter>(str("b"), described(0, false, false), false);
    PropertyComboBox* box = attach(new PropertyComboBox(combo.get()));
    PropertyCheckBox* check = attach(new PropertyCheckBox(flag.get()));
    // From here on the controls have no parameter. The signals and the click that follow run the
    // same handlers as before, which must notice this and write nothing.
    combo.reset();
    flag.reset();
    box->menuAboutToOpen.emit();
    box->selectionChanged.emit(1);
    box->menuClosed.emit(true);
    EXPECT_EQ(box->currentValue(), 0);
    check->resize(18, 18);
    check->onMouseDown(button(1));
    check->onMouseUp(button(1));
    EXPECT_EQ(check->parameter(), nullptr);
    // Destroys the controls inside the test, so that trouble in their destructors shows up here.
    widgets.clear();
}

TEST_F(PropertyControlTest, AFrameHoldsTheFactorysControlAndPassesTheFocusOn) {
    FloatParameter f(str("f"), described(0, false, false), 0);
    PropertyControl* frame = attach(new PropertyControl(&f));
    ASSERT_NE(dynamic_cast<PropertySlider*>(frame->control()), nullptr);
    int entered = 0;
    frame->focusEntered.connect([&] { ++entered; });
    frame->setFocus();
    // The focus goes through the frame and the property slider down to the thumb, the part that
    // ends up holding it.
    EXPECT_EQ(viewport.focus, &static_cast<PropertySlider*>(frame->control())->slider().thumb());
    // Created before the text parameter's frame, because the factory logs when it finds no
    // control.
    LogCapture log;
    StringParameter s(str("s"), described(0, false, false), String());
    PropertyControl* empty = attach(new PropertyControl(&s));
    EXPECT_EQ(empty->control(), nullptr);
    // There is no control to pass the focus to, so the call just has to return.
    empty->setFocus();
}

}  // namespace filtermodule_gui_testing
