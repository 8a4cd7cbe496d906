// The sharpening panels' colour ranges: one strength slider a group, the stored count of the
// application's section, and as many groups as the count allows whatever colours are given.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/Slider.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/ColourButton.h"
#include "classic/panels/IconButtons.h"
#include "classic/panels/VarSliderGroup.h"
#include "classic/params/DynamicParametersCommon.h"
#include "plugin/keswick/sharpening_ui/KSW3VariableSliderPanel.h"

namespace ksw3_variable_slider_panel_test {

const wxString kRanges = "KSW_3_0.OutputSharpening.ColorRangesPanel";

stExtColourInfo Rgb(int16_t r, int16_t g, int16_t b) {
    return stExtColourInfo{{r, g, b, 0}, {r, g, b, 0}, 0};
}

class Owner : public wxEvtHandler {
public:
    void OnEvent(wxEvent&) {}
};

struct Bench {
    lumo::guitest::TestFrame frame{wxSize(400, 600)};
    wxPanel* parent = new wxPanel(frame.frame());
    Owner owner;
    Hash_IntString idNames;
    DynamicParametersCommon params;
    const std::vector<stExtColourInfo> colours = {Rgb(255, 0, 0), Rgb(255, 127, 0), Rgb(0, 0, 255)};
    const stExtColourInfo added = Rgb(10, 20, 30);

    ~Bench() { delete parent; }  // the groups unbind themselves from the store
    KSW3VariableSliderPanel* Panel(const wxString& section = "OutputSharpening",
                                   const wxString& name = kRanges) {
        return new KSW3VariableSliderPanel(
            parent, 4711, 2, 3, 100, 0, 100, 200, "%", colours.data(), int(colours.size()), &added,
            &owner, static_cast<VariableSliderPanel::Method>(&Owner::OnEvent), &idNames, &params,
            name, section, wxPoint(0, 0), wxSize(300, 500));
    }
};

TEST(KSW3VariableSliderPanel, AGroupHoldsOneStrengthSliderWithTheColourRangeTexts) {
    Bench bench;
    KSW3VariableSliderPanel* panel = bench.Panel();
    ASSERT_EQ(panel->GetCount(), 3);
    VarSliderGroup* group = panel->GetGroup(0);
    ASSERT_EQ(group->GetSliderCount(), 1);
    Slider* strength = group->GetSlider(0);
    EXPECT_EQ(bench.idNames[strength->GetId()], kRanges + ".0.StrengthSlider");
    EXPECT_EQ(bench.idNames[group->GetColourButton()->GetId()], kRanges + ".0.Col");
    EXPECT_EQ(bench.idNames[group->GetPickButton()->GetId()], kRanges + ".0.Pick");
    EXPECT_EQ(bench.idNames[group->GetDeleteButtonID()], kRanges + ".0");
    EXPECT_EQ(strength->GetValue(), 100);
    // Without texts loaded a key shows its last name.
    EXPECT_EQ(group->GetPickButton()->GetToolTipText(), "Colorpicker");
    EXPECT_EQ(group->GetDeleteButton()->GetToolTipText(), "DelColor");
    EXPECT_TRUE(group->GetDeleteButton()->IsShown());  // 3 groups, above the minimum of 2
    // The panel's colour switch belongs to the noise product: here it changes nothing.
    const bool off = false;
    panel->SetDynamicValue(kRanges + ".EnableColour", 0, &off);
    EXPECT_TRUE(strength->IsEnabled());
}

TEST(KSW3VariableSliderPanel, TheStoredCountOfItsSectionDecides) {
    struct Case {
        const char* section;
        long outputCount;  // -1: not stored
        long rawCount;
        int groups;
        bool deletable;
    };
    const Case cases[] = {
        {"OutputSharpening", -1, -1, 3, true},
        {"OutputSharpening", 2, 7, 2, false},
        {"OutputSharpening", 1, -1, 2, false},  // clamped to the minimum
        {"RawPresharpening", 9, 4, 4, true},    // the other application's count is ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + std::to_string(c.outputCount));
        Bench bench;
        if (c.outputCount >= 0) {
            bench.params.SetIntParam("KSW_3_0.OutputSharpening.ColorRangesPanel.NrOfColours",
                                     c.outputCount, false);
        }
        if (c.rawCount >= 0) {
            bench.params.SetIntParam("KSW_3_0.RawPresharpening.ColorRangesPanel.NrOfColours",
                                     c.rawCount, false);
        }
        KSW3VariableSliderPanel* panel = bench.Panel(c.section);
        EXPECT_EQ(panel->GetCount(), c.groups);
        EXPECT_EQ(panel->GetGroup(0)->GetDeleteButton()->IsShown(), c.deletable);
    }
}

// The creator hands three colours while a stored count may ask for a hundred groups: the
// groups past the given colours take the new-group colour, and nothing is read beyond them.
TEST(KSW3VariableSliderPanel, AHundredStoredGroupsBeyondThreeColours) {
    Bench bench;
    bench.params.SetIntParam(kRanges + ".NrOfColours", 100, false);
    KSW3VariableSliderPanel* panel = bench.Panel();
    ASSERT_EQ(panel->GetCount(), 100);
    for (int i = 0; i < 100; ++i) {
        stExtColourInfo colour{};
        ASSERT_TRUE(
            bench.params.GetColorExtParam(wxString::Format("%s.%d.Col", kRanges, i), &colour));
        const stExtColourInfo& expected = i < 3 ? bench.colours[size_t(i)] : bench.added;
        EXPECT_EQ(colour.rgb[0], expected.rgb[0]) << i;
        EXPECT_EQ(colour.rgb[2], expected.rgb[2]) << i;
    }
    // At the maximum another group is refused; the count stays.
    panel->AppendSliderGroup(&bench.added);
    EXPECT_EQ(panel->GetCount(), 100);
    const long fewer = 1;
    panel->SetDynamicValue(kRanges + ".NrOfColours", 1, &fewer);
    EXPECT_EQ(panel->GetCount(), 2);
    EXPECT_FALSE(panel->GetGroup(1)->GetDeleteButton()->IsShown());
}

}  // namespace ksw3_variable_slider_panel_test
