/*
 * Builds the two control-point descriptions on demand and hands out the same heap object until it
 * is released. A getter fills a fresh ControlPointDefinition, looks its texts up at that moment,
 * attaches the sticky points and only then stores the pointer that later calls return. A text
 * table therefore has to be loaded before the first request, and one loaded later shows only after
 * a release. The objects belong to this code, so callers must not delete them or use a pointer
 * past its release.
 */
#include "plugin/keswick/sharpening_ui/definitions/SharpeningCPDefinitions.h"

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

// A half-filled disc: the left half white, the right half dark.
const char* CPIconOpacity_xpm[] = {
    "7 7 3 1",                                 //
    ". c None", "w c #FFFFFF", "d c #404040",  //
    "..wdd..",  ".wwddd.",     "wwwdddd",     "wwwdddd", "wwwdddd", ".wwddd.", "..wdd..",
};

namespace {

ControlPointDefinition* selectionCPDefinition = nullptr;
ControlPointDefinition* sharpeningCPDefinition = nullptr;

wxBitmap OpacityIcon() {
    return wxBitmap(CPIconOpacity_xpm);
}

// Adds a whole-number percent slider without separate limits. Both keys are resolved before
// AddSlider sees them; a key the table lacks goes through unchanged and becomes the visible text.
void AddPercentSlider(ControlPointDefinition& definition, const wxString& name,
                      const wxString& labelKey, const wxString& tooltipKey, double minimum,
                      double maximum) {
    definition.AddSlider(name, Translation::GetString(labelKey), Translation::GetString(tooltipKey),
                         minimum, maximum, "%", "", "", true, 0.0, 1);
}

// Steps from the first value and includes the end only if a step lands on it: -100 to 100 gives
// eleven points, 20 to 200 gives ten. An end below the start gives an empty list.
std::vector<int> EveryTwenty(int from, int to) {
    std::vector<int> points;
    for (int v = from; v <= to; v += 20) {
        points.push_back(v);
    }
    return points;
}

}  // namespace

ControlPointDefinition* GetSelectionCPDefinition() {
    if (selectionCPDefinition == nullptr) {
        auto* definition = new ControlPointDefinition("selection", "");
        definition->AddSlider("opacity", OpacityIcon(),
                              Translation::GetString("@VUZUzaz.SelectionCP.Opacity.Tooltip"), 0.0,
                              100.0, "%", "", "", true, 0.0, 1);
        definition->GetSliderDefinition(0)->stickyPoints = {0, 10, 20, 40, 60, 80, 100};
        selectionCPDefinition = definition;
    }
    return selectionCPDefinition;
}

ControlPointDefinition* GetSharpeningCPDefinition() {
    if (sharpeningCPDefinition == nullptr) {
        auto* definition = new ControlPointDefinition("sharpening", "");
        definition->AddSlider(
            "opacity", OpacityIcon(),
            Translation::GetString("@VUZUzaz.FilterArea.CreativeControls.MasterSharpnessSlider"),
            0.0, 200.0, "%", "", "", true, 0.0, 1);
        const wxString abbrev = "@VUZUzaz.FilterArea.SelectiveControls.ControlPoints.";
        const wxString creative = "@VUZUzaz.FilterArea.CreativeControls.";
        AddPercentSlider(*definition, "structure", abbrev + "StructureSliderAbbrev",
                         creative + "StructureSlider", -100.0, 100.0);
        AddPercentSlider(*definition, "diffusion", abbrev + "DiffusionSliderAbbrev",
                         creative + "DiffusionSlider", -100.0, 100.0);
        AddPercentSlider(*definition, "focus", abbrev + "FocusSliderAbbrev",
                         creative + "FocusSlider", -100.0, 100.0);
        definition->SetAdvancedIndex(1);
        // The stop at 10 breaks the even spacing, so 0 and 10 are written out and the steps of
        // twenty follow from 20, twelve points in total.
        std::vector<int> opacity{0, 10};
        const std::vector<int> upper = EveryTwenty(20, 200);
        opacity.insert(opacity.end(), upper.begin(), upper.end());
        definition->GetSliderDefinition(0)->stickyPoints = opacity;
        // Starts at 1 so that the opacity list set just above is not overwritten.
        for (int i = 1; i < definition->GetSliderCount(); ++i) {
            definition->GetSliderDefinition(i)->stickyPoints = EveryTwenty(-100, 100);
        }
        sharpeningCPDefinition = definition;
    }
    return sharpeningCPDefinition;
}

void ReleaseSelectionCPDefinition() {
    // Deleting null does nothing and the pointer is cleared afterwards, so a release may be
    // repeated or come before any request.
    delete selectionCPDefinition;
    selectionCPDefinition = nullptr;
}

void ReleaseSharpeningCPDefinition() {
    delete sharpeningCPDefinition;
    sharpeningCPDefinition = nullptr;
}
