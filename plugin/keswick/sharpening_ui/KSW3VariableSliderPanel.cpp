/*
 * Supplies the base slider panel with the form that describes its colour groups. The constructor
 * passes its arguments on unchanged, except that ColourRangeForm turns the section word into a
 * cached form. The cache is static, so panels with the same section and tooltip share one form.
 */
#include "plugin/keswick/sharpening_ui/KSW3VariableSliderPanel.h"

#include <map>
#include <string>
#include <utility>

#include "plugin/keswick/builds/KSW3BuildConstants.h"

namespace {

VarSliderForm MakeForm(const wxString& section, const char* toolTip) {
    return VarSliderForm{{{"StrengthSlider", toolTip, nullptr}},
                         -1,
                         "@VUZUzaz.FilterArea.SelectiveControls.ColorRanges.Colorpicker",
                         "@VUZUzaz.FilterArea.SelectiveControls.ColorRanges.DelColor",
                         "@VUZUzaz.FilterArea.SelectiveControls.ColorRanges.AddColor",
                         "KSW_3_0." + section + ".ColorRangesPanel.NrOfColours"};
}

}  // namespace

const VarSliderForm& KSW3VariableSliderPanel::ColourRangeForm(const wxString& section) {
    // Made on the main thread as panels are made; a form stays while any panel may use it.
    static std::map<std::pair<std::string, std::string>, VarSliderForm> forms;
    // Only RawPresharpening is kept; another word, an empty one included, falls back to
    // OutputSharpening, so the count's key has one of two sections.
    const wxString known = section == "RawPresharpening" ? section : wxString("OutputSharpening");
    const char* toolTip = KSW3Build().sliderToolTip;
    // The tooltip text is part of the key, so a different tooltip gets its own form instead of
    // changing one in use.
    const auto key = std::make_pair(known.utf8_string(), std::string(toolTip));
    auto it = forms.find(key);
    if (it == forms.end()) {
        // The returned reference stays valid because std::map does not move its elements when
        // others are inserted.
        it = forms.emplace(key, MakeForm(known, toolTip)).first;
    }
    return it->second;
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
