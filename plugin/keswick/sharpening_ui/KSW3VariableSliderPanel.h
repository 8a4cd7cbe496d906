#pragma once

#include "classic/panels/VariableSliderPanel.h"

// The colour ranges of the sharpening panels: the shared variable slider panel whose groups
// hold one strength slider ("<group>.StrengthSlider", labelled with the output-sharpening
// strength, no icon) and no colour switch, with the colour-range tooltips. The starting count
// is the stored "KSW_3_0.<section>.ColorRangesPanel.NrOfColours", `section` being the
// application's sharpening group word ("OutputSharpening" or "RawPresharpening"). Group i
// below `colourCount` starts with `colours[i]`, every later group with `defaultColour`.
class KSW3VariableSliderPanel : public VariableSliderPanel {
public:
    KSW3VariableSliderPanel(wxWindow* parent, int id, int minimumGroups, int groupCount,
                            int maximumGroups, int sliderMinimum, int sliderDefault,
                            int sliderMaximum, const wxString& unit, const stExtColourInfo* colours,
                            int colourCount, const stExtColourInfo* defaultColour,
                            wxEvtHandler* handler, Method method, Hash_IntString* idNames,
                            DynamicParametersCommon* parameters, const wxString& name,
                            const wxString& section, const wxPoint& position = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize);

    // The groups' form for an application's sharpening group word.
    static const VarSliderForm& ColourRangeForm(const wxString& section);
};
