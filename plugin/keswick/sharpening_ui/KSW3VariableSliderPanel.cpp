#include "plugin/keswick/sharpening_ui/KSW3VariableSliderPanel.h"

namespace {

VarSliderForm MakeForm(const wxString& section) {
    return VarSliderForm{
        {{"StrengthSlider", "@VUZUzaz.FilterArea.CreativeControls.MasterSharpnessSlider", nullptr}},
        -1,
        "@VUZUzaz.FilterArea.SelectiveControls.ColorRanges.Colorpicker",
        "@VUZUzaz.FilterArea.SelectiveControls.ColorRanges.DelColor",
        "@VUZUzaz.FilterArea.SelectiveControls.ColorRanges.AddColor",
        "KSW_3_0." + section + ".ColorRangesPanel.NrOfColours"};
}

}  // namespace

const VarSliderForm& KSW3VariableSliderPanel::ColourRangeForm(const wxString& section) {
    static const VarSliderForm output = MakeForm("OutputSharpening");
    static const VarSliderForm raw = MakeForm("RawPresharpening");
    return section == "RawPresharpening" ? raw : output;
}

KSW3VariableSliderPanel::KSW3VariableSliderPanel(
    wxWindow* parent, int id, int minimumGroups, int groupCount, int maximumGroups,
    int sliderMinimum, int sliderDefault, int sliderMaximum, const wxString& unit,
    const stExtColourInfo* colours, int colourCount, const stExtColourInfo* defaultColour,
    wxEvtHandler* handler, Method method, Hash_IntString* idNames,
    DynamicParametersCommon* parameters, const wxString& name, const wxString& section,
    const wxPoint& position, const wxSize& size)
    : VariableSliderPanel(parent, id, minimumGroups, groupCount, maximumGroups, sliderMinimum,
                          sliderDefault, sliderMaximum, unit, colours, colourCount, defaultColour,
                          handler, method, idNames, parameters, name, false, position, size,
                          ColourRangeForm(section)) {}
