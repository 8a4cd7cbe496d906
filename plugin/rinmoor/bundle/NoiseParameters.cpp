/*
 * Fills the noise filter's parameter store with defaults and readies it for a run. initParameters
 * takes the colour mode from the image, writes the full set only on request, then resets the
 * per-run entries and converts the range colours last, so that stored ranges from an image of
 * another mode are covered too. holdsParameterSet probes for entries that only the full definition
 * creates.
 */
#include "plugin/rinmoor/bundle/NoiseParameters.h"

#include "classic/host/ColourServices.h"
#include "classic/host/ExtColour.h"
#include "classic/params/DynamicParametersCommon.h"
#include "classic/preview/ImageMode.h"

namespace {

const char kHead[] = "Rinmoor_2_0.Ctrl.NR.";

wxString Name(const char* path) {
    return wxString(kHead) + path;
}

// The host's colour-space codes of the colour modes.
int16 HostSpaceOf(int32_t mode) {
    // Indexed by colour mode, so the order matters: mode 2 gives 4 and mode 3 gives 3. A mode
    // outside 0 to 3 falls back to 0.
    static const int16 kSpaces[] = {0, 2, 4, 3};
    return mode >= 0 && mode <= 3 ? kSpaces[mode] : 0;
}

void DefineRange(FilterRecord* record, DynamicParametersCommon* store, int index,
                 const wxColour& colour, ColourMode mode) {
    // Index 1 gives names that begin with "Rinmoor_2_0.Ctrl.NR.rmv.matrix.1.", the same pattern
    // ConvertRangeColours and holdsParameterSet look up.
    const wxString range = Name("rmv.matrix.") + wxString::Format("%d.", index);
    stExtColourInfo info{};
    InitExtColInfo(record, colour, mode, &info);
    store->SetColorExtParam(range + "Col", &info, false);
    store->SetIntParam(range + "NoiseCol", 100, false);
    store->SetIntParam(range + "NoiseCntr", 100, false);
}

// The defaults of both removal methods' options.
void DefineMethodOptions(DynamicParametersCommon* store, const char* group, bool withCount) {
    const wxString base = Name("rmv.") + group + ".";
    store->SetIntParam(base + "Details", 50, false);
    store->SetBoolParam(base + "More", false, false);
    store->SetParamControl(base + "More", nullptr, false);
    store->SetBoolParam(base + "CBDetails", false, false);
    store->SetBoolParam(base + "Artifacts", false, false);
    if (withCount) {
        store->SetParamControl(base + "Cnt", nullptr, false);
    }
    store->SetBoolParam(base + "CBDebanding", false, false);
    store->SetIntParam(base + "SLDebanding", 100, false);
    store->SetIntParam(base + "RBGDebanding", 0, false);
}

void DefineAll(FilterRecord* record, DynamicParametersCommon* store, ColourMode mode) {
    store->SetIntParam(Name("rmv.method"), 0, false);
    store->SetIntParam(Name("msr.method"), 0, false);
    // Must equal the number of DefineRange calls below, which number the ranges from 0 without
    // gaps.
    store->SetIntParam(Name("rmv.matrix.NrOfColours"), 3, false);
    DefineRange(record, store, 0, wxColour(255, 0, 0), mode);
    DefineRange(record, store, 1, wxColour(255, 127, 0), mode);
    DefineRange(record, store, 2, wxColour(0, 0, 255), mode);
    DefineMethodOptions(store, "matrix", false);
    DefineMethodOptions(store, "Velm", true);
}

void ConvertRangeColours(FilterRecord* record, DynamicParametersCommon* store, ColourMode mode) {
    // The first missing index ends the loop, not NrOfColours: with the three defaults it stops at
    // 3. A gap in the numbering would leave the later ranges unconverted.
    for (int i = 0;; ++i) {
        const wxString name = Name("rmv.matrix.") + wxString::Format("%d.Col", i);
        stExtColourInfo colour{};
        if (!store->GetColorExtParam(name, &colour)) {
            return;
        }
        // Freshly defined colours already carry the image's mode and are skipped here.
        if (colour.mode == mode) {
            continue;
        }
        // Without the host's colour services the components stay as they are,
        // and so does the mode they are labelled with.
        if (PSColServiceConvert(record, HostSpaceOf(colour.mode), HostSpaceOf(mode),
                                colour.native) != noErr) {
            continue;
        }
        // The label changes only after the components were converted, so the two stay in
        // agreement.
        colour.mode = mode;
        store->SetColorExtParam(name, &colour, false);
    }
}

}  // namespace

void initParameters(bool defineAll, FilterRecord* record, DynamicParametersCommon* store) {
    const ColourMode mode = PreviewColourModeOf(record->imageMode);
    if (defineAll) {
        DefineAll(record, store, mode);
    }
    store->Delete("disable_brush");
    store->Delete("stntool_error");
    // Set on every run, with or without defineAll, so counts from an earlier run do not carry
    // over.
    store->SetIntParam(Name("rmv.Velm.Cnt"), 0, false);
    store->SetIntParam(Name("msr.RectCnt"), 0, false);
    store->SetIntParam(Name("rmv.global.NoiseCntr"), 100, false);
    store->SetIntParam(Name("rmv.global.NoiseCol"), 100, false);
    ConvertRangeColours(record, store, mode);
}

bool holdsParameterSet(const DynamicParametersCommon* store) {
    long colours = 0;
    stExtColourInfo colour{};
    // Both entries are needed. Names such as rmv.Velm.Cnt would prove nothing, because
    // initParameters sets them even without defineAll.
    return store->GetIntParam(Name("rmv.matrix.NrOfColours"), &colours) &&
           store->GetColorExtParam(Name("rmv.matrix.0.Col"), &colour);
}
