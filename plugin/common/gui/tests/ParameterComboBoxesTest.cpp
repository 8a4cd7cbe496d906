/*
 * Offers integer and float parameters to two combo box creators and checks which they accept. A
 * list of entries is needed by both, and the labelled box also needs a label that is not empty; a
 * refusal shows as a null result.
 */
#include "plugin/common/gui/ParameterComboBoxes.h"

#include <memory>

#include "filtermodule/Parameter.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace parameter_combo_boxes_test {

using namespace gui_test_kit;
namespace fm = lumo::filtermodule;

// Without entries the parameter is a plain integer, which neither creator accepts.
std::unique_ptr<fm::ParameterBase> intParameter(int32_t kind, bool entries, const char* label) {
    fm::ParameterDescription d;
    d.controlType = kind;
    d.label = L(label);
    if (entries) {
        d.entries.push_back(fm::ParameterDescription::Entry(L("One"), L(""), L(""), 0));
        d.entries.push_back(fm::ParameterDescription::Entry(L("Two"), L(""), L(""), 1));
    }
    return std::unique_ptr<fm::ParameterBase>(new fm::IntParameter(L("mode"), d, 0));
}

class ParameterComboBoxesTest : public PanelTest {};

TEST_F(ParameterComboBoxesTest, TheCreatorsTakeIntegerListsOnly) {
    fm::ParameterDescription floatDescription;
    floatDescription.label = L("Amount");
    std::unique_ptr<fm::ParameterBase> floating(
        new fm::FloatParameter(L("amount"), floatDescription, 0.5f));
    // The parameters are held by unique_ptr, so the table cannot be copied and the loop below goes
    // by reference. The float parameter is moved in and its local pointer is empty afterwards.
    const struct {
        std::unique_ptr<fm::ParameterBase> parameter;
        bool labelled, centred;
    } cases[] = {
        {intParameter(0, true, "Mode"), true, true},
        {intParameter(0, true, ""), false, true},
        {intParameter(0, false, "Mode"), false, false},
        {intParameter(3, true, "Mode"), true, true},
        {std::move(floating), false, false},
    };
    for (const auto& c : cases) {
        // The caller owns what create returns, hence the smart pointers.
        std::unique_ptr<gui::Widget> labelled(
            fm::ParameterLabelComboBox::create(c.parameter.get()));
        std::unique_ptr<gui::Widget> centred(
            fm::ParameterCenteredComboBox::create(c.parameter.get()));
        EXPECT_EQ(labelled != nullptr, c.labelled) << c.parameter->uiinfo().controlType;
        EXPECT_EQ(centred != nullptr, c.centred) << c.parameter->uiinfo().controlType;
    }
}

}  // namespace parameter_combo_boxes_test
