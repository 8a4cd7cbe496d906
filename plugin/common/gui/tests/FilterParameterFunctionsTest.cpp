/*
 * Checks the functions that tie model parameters to a filter's parameters by name and that build
 * sliders and combo boxes for them. A value set on a model parameter is read back from the filter
 * itself, which proves the whole way through. Names the filter lacks and null models give a null
 * result. The widget tests need the application and viewport of PanelTest, while the parameter
 * tests run without them.
 */
#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/FilterModel.h"
#include "filtermodule/IFilterModule.h"
#include "filtermodule/ParameterControlInfo.h"
#include "filtermodule/gui/LabeledSlider.h"
#include "gui/widgets/FrameLayout.h"
#include "guiext/velm/IOnImageControl.h"
#include "plugin/common/gui/filter_ui_util.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace filter_parameter_functions_test {

using namespace gui_test_kit;
namespace fm = lumo::filtermodule;

// A filter of two parameters: "strength" (0 to 2, default 1) and "mode" (0 to 4).
class TwoParameterFilter : public lumo::filtering::Filter {
public:
    // The three pointers give default, minimum and maximum in that order, so strength starts at 1
    // and mode at 0.
    TwoParameterFilter() : Filter(0, false) {
        addSource(L("inputImage"));
        const float zero = 0, one = 1, two = 2, four = 4;
        addParameter(L("strength"), 1, &one, &zero, &two);
        addParameter(L("mode"), 1, &zero, &zero, &four, true);
    }
    // Passes the first source through unchanged, or gives an empty pointer when there is none; the
    // parameters play no part in the image.
    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override {
        return sources.empty() ? lumo::filtering::ImagePtr() : sources.front();
    }
};

struct Fixture {
    // The model is built from the filter, so the filter must stay declared before it; that order
    // also makes the model go first.
    Fixture()
        : filter(lumo::filtering::Filter::makeSharedFilter(new TwoParameterFilter)),
          model(filter, false) {}
    // Asks the filter rather than the model, so an expectation sees what was really written. Index
    // 0 is the parameter's single component.
    float filterValue(const char* name) {
        return filter->readLock()->parameterValues(filter->readLock()->parameterIndex(L(name)))[0];
    }
    lumo::filtering::SharedFilter filter;
    fm::FilterModel model;
};

// The slider's scale is separate from the filter's: 50 on 0 to 100 is halfway, which on strength's
// range of 0 to 2 gives 1.
fm::SliderControlInfo* slider(float sliderDefault) {
    auto* info = new fm::SliderControlInfo;
    info->sliderMinimum = 0;
    info->sliderMaximum = 100;
    info->sliderDefault = sliderDefault;
    return info;
}

TEST(FilterParameterFunctionsTest, FloatParametersWriteIntoTheFilter) {
    Fixture f;
    fm::ParameterBase* p =
        pc::addFilterFloatParameter(&f.model, f.filter, L("strength"), slider(50));
    ASSERT_TRUE(p);
    f.model.addParameter(p);
    auto* strength = static_cast<fm::FloatParameter*>(p);
    // The filter's range 0 to 2 at the middle position, and nothing written at creation.
    EXPECT_FLOAT_EQ(strength->value()->get(), 1.0f);
    strength->value()->set(2.0f);
    EXPECT_FLOAT_EQ(f.filterValue("strength"), 2.0f);

    // Without a control info the function makes one from the filter: the maximum of 2 is
    // strength's own, with three decimals and no unit.
    fm::ParameterBase* plain = pc::addFilterFloatParameter(&f.model, f.filter, L("strength"));
    ASSERT_TRUE(plain);
    auto* info = static_cast<const fm::SliderControlInfo*>(plain->controlInfo());
    EXPECT_EQ(info->valueMaximum, 2);
    EXPECT_EQ(info->decimals, 3);
    EXPECT_EQ(str(info->unit), "");
    // This parameter was not handed to the model, so the test has to delete it.
    delete plain;
}

TEST(FilterParameterFunctionsTest, IntParametersWriteFloats) {
    Fixture f;
    auto* info = new fm::ComboBoxControlInfo;
    // Five items match mode's values 0 to 4. The default index 2 becomes the model's value,
    // although the filter's own default is 0.
    info->items.resize(5);
    info->defaultIndex = 2;
    fm::ParameterBase* p = pc::addFilterIntParameter(&f.model, f.filter, L("mode"), info);
    ASSERT_TRUE(p);
    f.model.addParameter(p);
    auto* mode = static_cast<fm::IntParameter*>(p);
    EXPECT_EQ(mode->value()->get(), 2);
    mode->value()->set(3);
    EXPECT_FLOAT_EQ(f.filterValue("mode"), 3.0f);
    // The index counts the filter's parameters, where strength is 0 and mode is 1; the model holds
    // just one parameter here.
    pc::setFilterIntParameter(&f.model, 1, 4);
    EXPECT_FLOAT_EQ(f.filterValue("mode"), 4.0f);
}

TEST(FilterParameterFunctionsTest, NamesTheFilterLacksMakeNothing) {
    Fixture f;
    LogCapture log;
    EXPECT_EQ(pc::addFilterFloatParameter(&f.model, f.filter, L("missing"), slider(50)), nullptr);
    // Names are matched with their case: "Mode" does not find "mode".
    EXPECT_EQ(pc::addFilterIntParameter(&f.model, f.filter, L("Mode"), new fm::ComboBoxControlInfo),
              nullptr);
    EXPECT_EQ(pc::addFilterFloatParameter(&f.model, f.filter, L("missing")), nullptr);
    // Three calls fail above, but just two critical messages with this text are expected.
    EXPECT_EQ(log.count("Invalid parameter name given.", lumo::debug::CRITICAL), 2);
    // Nothing reached the filter's parameters.
    EXPECT_FLOAT_EQ(f.filterValue("strength"), 1.0f);
    EXPECT_FLOAT_EQ(f.filterValue("mode"), 0.0f);
}

TEST(FilterParameterFunctionsTest, OnImageCommandNames) {
    const fm::ModuleName name{L("blur"), L("Default")};
    // The second part of the module name is put in capitals, then come a tab and the control's
    // name as given; "blur" does not appear.
    EXPECT_EQ(str(pc::onImageControlCommandName(name, L("Center Position"))),
              "DEFAULT\tCenter Position");
}

// Records what the slider link asks of it.
class VisibilityRecorder : public lumo::guiext::IOnImageControl {
public:
    void setVisible(bool visible) override { shown.push_back(visible); }
    // Keeps the calls in order and with repeats, so a doubled or missing call shows up.
    std::vector<bool> shown;
};

class PanelFunctionsTest : public PanelTest {};

TEST_F(PanelFunctionsTest, SlidersStackDownTheLayoutAndShowTheirControl) {
    Fixture f;
    f.model.addParameter(
        pc::addFilterFloatParameter(&f.model, f.filter, L("strength"), slider(50)));
    auto* info = new fm::ComboBoxControlInfo;
    info->items.resize(5);
    f.model.addParameter(pc::addFilterIntParameter(&f.model, f.filter, L("mode"), info));
    gui::FrameLayout layout(false, true);
    root()->addChild(&layout);
    layout.setGeometry(0, 0, 300, 400);
    // The first two numbers are the left and top margins. The left one loses its fraction, so 2.9
    // puts the slider at x = 2.
    gui::Widget* first = pc::addParameterSlider(L("strength"), &f.model, &layout, {2.9, 4, 0, 0});
    gui::Widget* second = pc::addParameterSlider(L("strength"), &f.model, &layout, {0, 3, 0, 0});
    gui::Widget* combo = pc::addParameterComboBox(L("mode"), &f.model, &layout, {0, 0, 0, 0});
    ASSERT_TRUE(first && second && combo);
    // Positions are checked only after this pass has placed the children. If the first slider were
    // 20 high, the second would have to start at 4 + 20 + 3 = 27 or lower.
    layout.layoutChildren(nullptr);
    EXPECT_EQ(first->position().x, 2);
    EXPECT_EQ(first->position().y, 4);
    EXPECT_GE(second->position().y, first->position().y + first->size().y + 3);
    EXPECT_GT(combo->position().y, second->position().y);

    // Starts here so that the counts cover only the failing calls below.
    LogCapture log;
    EXPECT_EQ(pc::addParameterSlider(L("nothing"), &f.model, &layout, {}), nullptr);
    EXPECT_EQ(pc::addParameterComboBox(L("mode"), nullptr, &layout, {}), nullptr);
    EXPECT_EQ(log.count("\"param\""), 1);
    EXPECT_EQ(log.count("\"filter_model\""), 1);

    VisibilityRecorder control;
    pc::linkSliderToOnImageControl(&control, first);
    auto* labeled = static_cast<fm::LabeledSlider*>(first);
    // Each signal makes its own call: entering and starting a drag show the control, ending the
    // drag and leaving hide it.
    labeled->thumbEntered.emit();
    labeled->dragStarted.emit();
    labeled->dragEnded.emit();
    labeled->thumbLeft.emit();
    EXPECT_EQ(control.shown, (std::vector<bool>{true, true, false, false}));
    // A combo box is not a slider, and passing one is reported with one message.
    pc::linkSliderToOnImageControl(&control, combo);
    EXPECT_EQ(log.count("\"slider\""), 1);
    // The layout lives on the stack, so it is taken out of the root before it goes out of scope.
    root()->removeChild(&layout);
}

}  // namespace filter_parameter_functions_test
