#pragma once

#include <vector>

#include <wx/string.h>

// What the groups of a variable slider panel hold below their colour row and the texts of
// the panel's buttons, for one product's colour ranges.
struct VarSliderForm {
    struct SliderRow {
        const char* word;         // parameter "<group>.<word>"
        const char* labelKey;     // localisation key of its label
        const char* const* icon;  // picture beside the label, or null for none
    };

    std::vector<SliderRow> sliders;
    // The slider that the panel's "...EnableColour" switch turns off and on, -1 for none.
    int colourSwitchSlider;
    const char* pickToolTipKey;
    const char* deleteToolTipKey;
    const char* addToolTipKey;
    // The stored group count the panel starts with.
    wxString countParameter;

    // The noise-reduction colour ranges: a contrast-noise and a colour-noise slider.
    static const VarSliderForm& NoiseReduction();
};
