/*
 * Writes the start values of the output-sharpening parameters into a store under dotted names
 * beginning with "KSW_3_0", apart from the unprefixed "disable_brush". initParameters runs three
 * steps: the colour ranges, a table of plain integers, then the selection state. The first and
 * last take the section name as an argument, so they can serve another section too.
 */
#include "plugin/keswick/app/ParameterTable.h"

#include "classic/preview/ImageMode.h"
#include "plugin/keswick/app/ColourHelpers.h"

namespace {

const wxString kGroup = "KSW_3_0";
// Built from kGroup, which therefore has to be defined above it.
const wxString kOutput = kGroup + "." + "OutputSharpening" + ".";

struct IntDefault {
    const char* name;  // after the output-sharpening group, unless it starts with the version
    long value;
};

}  // namespace

void initColourRanges(const FilterRecord* record, DynamicParametersCommon* store,
                      const wxString& section) {
    const ColourMode mode = PreviewColourModeOf(record->imageMode);
    // Each colour starts from a zeroed structure, which InitExtColInfo fills from the RGB value
    // for the mode worked out once above.
    auto setColour = [&](const wxString& name, unsigned char r, unsigned char g, unsigned char b) {
        stExtColourInfo info = {};
        InitExtColInfo(wxColour(r, g, b, wxALPHA_OPAQUE), mode, &info);
        store->SetColorExtParam(name, &info, true);
    };
    const wxString ranges = kGroup + "." + section + ".ColorRangesPanel.";
    // The count has to match the indices set below, 0 to 2; a fourth range needs both a higher
    // count and its own "3." entries.
    store->SetIntParam(ranges + "NrOfColours", 3, true);
    setColour(ranges + "0.Col", 255, 0, 0);
    store->SetIntParam(ranges + "0.StrengthSlider", 100, true);
    setColour(ranges + "1.Col", 255, 127, 0);
    store->SetIntParam(ranges + "1.StrengthSlider", 100, true);
    setColour(ranges + "2.Col", 0, 0, 255);
    store->SetIntParam(ranges + "2.StrengthSlider", 100, true);
    // This name ignores `section`, so calls for different sections set the same parameter.
    store->SetIntParam(kGroup + "." + "RawPresharpening" + "." + "BaseEffectSlider", 100, true);
}

void initSelectionState(DynamicParametersCommon* store, const wxString& section) {
    const wxString prefix = kGroup + "." + section + ".";
    store->SetBoolParam("disable_brush", true, false);
    store->SetIntParam(prefix + "HandleCount", 0, false);
    store->SetParamControl(prefix + "HandleCount", nullptr, false);
    store->SetIntParam(prefix + "Inking", 0, false);
}

void initParameters(const FilterRecord* record, DynamicParametersCommon* store) {
    // The helpers do not check their pointers, so a null record or store stops here, before
    // anything is written.
    if (!record || !store) {
        return;
    }
    initColourRanges(record, store, "OutputSharpening");

    static const IntDefault kNotified[] = {
        {"FocusSlider", 0},
        {"StructureSlider", 0},
        {"DiffusionSlider", 0},
        {"DebugSlider", 0},
        {"InkNumber", 0},
        {"DeviceType", 0},
        {"MasterStrength", 100},
        {"StrengthSlider.DisplayPanel", 50},
        {"PaperType.InkjetPanel", 0},
        {"PaperType.HalftonePanel", 0},
        {"ViewingDistance.InkjetPanel", 0},
        {"ViewingDistance.HalftonePanel", 0},
        {"ViewingDistance.LABPanel", 0},
        {"ViewingDistance.ContonePanel", 0},
        {"PrintResolution.InkjetPanel", 1},
        {"PrintResolution.HalftonePanel", 52},
        {"PrintResolution.LABPanel", 1},
        {"method", 0},
    };
    for (const IntDefault& value : kNotified) {
        // "FocusSlider" becomes "KSW_3_0.OutputSharpening.FocusSlider". These 18 values, with 8
        // from the colour ranges and 3 from the selection state, make up the 29 parameters.
        store->SetIntParam(kOutput + value.name, value.value, true);
    }
    initSelectionState(store, "OutputSharpening");
}
