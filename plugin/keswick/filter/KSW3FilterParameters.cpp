// The filter object's parameter computations: the store's values, by the names the
// panels give them, turned into the engine's records.
#include <algorithm>
#include <cstring>
#include <limits>

#include <wx/config.h>

#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"

using namespace keswick;

namespace {

const char kOS[] = "KSW_3_0.OutputSharpening.";

wxString os(const char* name) {
    return wxString(kOS) + name;
}

// With section "KSW_3_0.OutputSharpening.", index 2 and suffix "pos" this gives
// "KSW_3_0.OutputSharpening.Handle[2].pos". HandleLimit parses the same shape, so the two must
// change together.
wxString handle(const wxString& section, long i, const char* suffix) {
    return wxString::Format("%sHandle[%ld].%s", section, i, suffix);
}

// The creative control points use this form, so they are read from the output-sharpening section
// whatever section the filter was built with.
wxString handle(long i, const char* suffix) {
    return handle(kOS, i, suffix);
}

// A slider of -100 .. 100 as 0 .. 1, neutral 0.5.
float unitSlider(long v) {
    // For example 50 becomes 0.75. Nothing is clamped here, so a value outside the range gives a
    // result outside 0 .. 1.
    return (float)(v + 100) / 200.0f;
}

// Where long has 64 bits, a value too large for 32 is held at the limit instead of wrapping round.
int32_t toInt32(long v) {
    return (int32_t)std::clamp<long>(v, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max());
}

// A decimal number, or 0 for a text that is not one.
int32_t decimal(const wxString& text) {
    long v = 0;
    // The whole text has to be a number, so "1200 dpi" gives 0.
    return text.ToLong(&v, 10) ? toInt32(v) : 0;
}

// Get(false) does not create a configuration object, so without an existing one the preference
// reads as 0.
long preference(const char* key) {
    wxConfigBase* config = wxConfigBase::Get(false);
    return config ? config->ReadLong(key, 0L) : 0L;
}

wxString textPreference(const char* key) {
    wxConfigBase* config = wxConfigBase::Get(false);
    return config ? config->Read(key, wxString()) : wxString();
}

struct Device {
    uint32_t type;
    const char* panel;
};
// The row order is the meaning of the stored DeviceType index: 1 selects the inkjet type and the
// names under InkjetPanel. Reordering the rows would change what stored parameters select.
const Device kDevices[] = {{ksw3_osDisplay, "DisplayPanel"},
                           {ksw3_osInkjet, "InkjetPanel"},
                           {ksw3_osContinuousTone, "LABPanel"},
                           {ksw3_osHalftone, "HalftonePanel"},
                           {ksw3_osHybridDevice, "ContonePanel"}};

// The panel comes after the name: the inkjet viewing distance is read from
// "KSW_3_0.OutputSharpening.ViewingDistance.InkjetPanel".
wxString deviceParameter(const char* name, const char* panel) {
    return wxString::Format("%s%s.%s", kOS, name, panel);
}

// Index 20 to 22 takes the resolution from a text preference, and the indexes in the table take
// their row. Any other index, including the gaps such as 3 or 6, gives 1200 x 600.
void inkjetResolution(long index, ksw3_OSParams* p) {
    static const struct {
        long index;
        int32_t x, y;
    } table[] = {{2, 1200, 1200}, {4, 1440, 720},   {5, 1440, 1440},  {7, 2400, 600},
                 {8, 2400, 1200}, {9, 2400, 2400},  {11, 2880, 720},  {12, 2880, 1440},
                 {14, 4800, 600}, {15, 4800, 1200}, {16, 4800, 2400}, {18, 5760, 1440}};
    if (index >= 20 && index <= 22) {
        static const char* const keys[] = {"InkjetUDResolution1", "InkjetUDResolution2",
                                           "InkjetUDResolution3"};
        const wxString text = textPreference(keys[index - 20]);
        // The numbers are the parts before the first and after the last space, so "2880 x 1440"
        // gives 2880 and 1440. A text without a space gives the same number twice, and an empty
        // one gives 0 for both.
        p->printResolutionX = decimal(text.BeforeFirst(' '));
        p->printResolutionY = decimal(text.AfterLast(' '));
        return;
    }
    p->printResolutionX = 1200;
    p->printResolutionY = 600;
    for (const auto& row : table) {
        if (row.index == index) {
            p->printResolutionX = row.x;
            p->printResolutionY = row.y;
        }
    }
}

// This device has a single figure, so Y stays 0. Index 3 gives 300, index 7 to 9 reads a
// preference, and any other index outside 2 to 5 gives 150.
void continuousToneResolution(long index, ksw3_OSParams* p) {
    p->printResolutionY = 0;
    if (index >= 2 && index <= 5) {
        p->printResolutionX = (int32_t)(100 * index);
    } else if (index >= 7 && index <= 9) {
        static const char* const keys[] = {"LabUDResolution1", "LabUDResolution2",
                                           "LabUDResolution3"};
        p->printResolutionX = decimal(textPreference(keys[index - 7]));
    } else {
        p->printResolutionX = 150;
    }
}

// Printed size in millimetres from the size slider (when the user edits the printing size)
// or from the image's resolution; 0 when neither gives one.
float printedSize(const DynamicParametersCommon& store, const char* slider, const char* resolution,
                  long editPrintingSize, int pixels, float current) {
    long size = 0, ppi = 0;
    // A missing or non-positive slider value falls through to the resolution even when the
    // preference is on.
    if (editPrintingSize != 0 && store.GetIntParam(os(slider), &size) && size > 0) {
        return (float)size;
    }
    if (store.GetIntParam(resolution, &ppi) && ppi > 0) {
        // An inch has 25.4 mm, so 3000 pixels at 300 ppi print 254 mm wide.
        return (float)(pixels * 25.4 / (double)ppi);
    }
    return current;
}

}  // namespace

wxString KSW3FilterObjectPreview::Key(const char* name) const {
    return _section + name;
}

// Null when there is no parameter object or it has another type. CalculateFilterData tests this
// once; the methods it calls dereference the result unchecked, so a direct caller has to make sure
// of a store.
const DynamicParametersCommon* KSW3FilterObjectPreview::Store() const {
    return dynamic_cast<const DynamicParametersCommon*>(_parameters);
}

// Scans the stored names for the highest handle index. If the names go up to "Handle[7].size", a
// count of 1000 becomes 8 while a count of 5 stays 5. A negative count stays negative, and the
// callers' loops then do not run.
long KSW3FilterObjectPreview::HandleLimit(long count) const {
    // Handles past the last index any parameter is stored for have nothing to read: the
    // loops end there, however large a damaged count is.
    const wxString prefix = _section + "Handle[";
    long stored = 0;
    for (auto it = _parameters->begin(prefix); it != _parameters->end(); ++it) {
        const wxString rest = it.GetName().Mid(prefix.length());
        unsigned long index = 0;
        // BeforeFirst returns the whole text when there is no bracket, hence the separate test for
        // one. The upper bound keeps index + 1 from overflowing a long.
        if (rest.BeforeFirst(']').ToULong(&index, 10) && rest.Contains("]") &&
            index < (unsigned long)std::numeric_limits<long>::max()) {
            stored = std::max(stored, (long)index + 1);
        }
    }
    return std::min(count, stored);
}

void KSW3FilterObjectPreview::TransformColor2YCbCr(const stExtColourInfo& colour, float* y,
                                                   float* cb, float* cr) {
    float v[4];
    for (int i = 0; i < 4; ++i) {
        // Maps 255 to 1.0 and 51 to 0.2. All four components are converted, but grey uses only the
        // first, and RGB and Lab the first three.
        v[i] = (float)(uint16_t)colour.native[i] / 255.0f;
    }
    switch (colour.mode) {
        case 0:
            rinmoor2_rgb2ycbcrPixel(y, cb, cr, v[0], v[1], v[2]);
            break;
        case 1:
            // CMYK components are inverted on the way in, so a native 255 is passed as 0 and a
            // native 0 as 1.
            rinmoor2_cmyk2ycbcrPixel(y, cb, cr, 1.0f - v[0], 1.0f - v[1], 1.0f - v[2], 1.0f - v[3]);
            break;
        case 2:
            rinmoor2_grayscale2ycbcrPixel(y, cb, cr, v[0]);
            break;
        case 3:
            rinmoor2_lab2ycbcrPixel(y, cb, cr, v[0], v[1], v[2]);
            break;
        default:
            break;
    }
}

void KSW3FilterObjectPreview::CalculateFilterData(FilterData* data) {
    auto* record = dynamic_cast<KSW3FilterData*>(data);
    if (!record) {
        return;
    }
    // Runs even without a store, so that a reused record keeps nothing from an earlier
    // calculation.
    record->Init();
    if (Store()) {
        CalculateFilterDataCS(record);
        CalculateFilterDataOS(record);
        FillUIParams(record);
    }
}

void KSW3FilterObjectPreview::CalculateFilterDataCS(KSW3FilterData* data) {
    const DynamicParametersCommon& store = *Store();
    ksw3_CSParams& cs = data->cs;
    cs.imageWidth = GetImageSize().x;
    cs.imageHeight = GetImageSize().y;
    cs.powerThreeBlur = 1;
    const struct {
        const char* name;
        float* field;
    } sliders[] = {{"StructureSlider", &cs.structure},
                   {"DiffusionSlider", &cs.diffusion},
                   {"FocusSlider", &cs.focus},
                   {"DebugSlider", &cs.debug}};
    // A slider that is not stored becomes the neutral 0.5. The 0 left by Init would mean a slider
    // at -100.
    for (const auto& slider : sliders) {
        long v = 0;
        *slider.field = store.GetIntParam(os(slider.name), &v) ? unitSlider(v) : 0.5f;
    }
    // Binary parameters can be read only from this store type; with another one the local-contrast
    // fields stay null and 0. The record receives pointers to the store's data, so it must not be
    // used after those parameters are gone.
    if (const auto* host = dynamic_cast<const DynamicParametersHostZUZ*>(&store)) {
        size_t size = 0;
        if (host->GetBinaryParam("KSW_3_0.CreativeSharpening.LSC_tileInfo", &data->lsc.tileInfo,
                                 &size)) {
            data->lsc.tileInfoSize = size;
        }
        if (host->GetBinaryParam("KSW_3_0.CreativeSharpening.LSC_transfers",
                                 &data->lsc.transferFunctions, &size)) {
            data->lsc.transferFunctionsSize = size;
        }
    }
    CalculateFilterDataCSVelm(data);
}

void KSW3FilterObjectPreview::CalculateFilterDataCSVelm(KSW3FilterData* data) {
    const DynamicParametersCommon& store = *Store();
    ksw3_CSParams& cs = data->cs;
    long n = 0, effect = 1;
    store.GetIntParam(os("HandleCount"), &n);
    // The effect counts as on when it is not stored; only a stored 0 drops all control points.
    if (store.GetIntParam(os("FoldPanel.effect"), &effect) && effect == 0) {
        n = 0;
    }
    n = HandleLimit(n);
    const wxSize size = GetImageSize();
    wxPoint position(0, 0);
    int k = 0;
    for (long i = 0; i < n && k < ksw3_maxPoints; ++i) {
        ksw3_CSControlPoint& point = cs.points[k];
        if (store.GetPointParam(handle(i, "pos"), &position)) {
            point.x = position.x;
            point.y = position.y;
        }
        long active = 0;
        // A handle has to be switched on and lie inside the image, and a missing flag counts as
        // off. A rejected handle does not advance k, so the next one reuses its slot: of handles
        // 0, 1 and 2 with 1 inactive, the others become points 0 and 1.
        if (!store.GetIntParam(handle(i, "EffectActive"), &active) || active == 0 ||
            position.x < 0 || position.y < 0 || position.x >= size.x || position.y >= size.y) {
            continue;
        }
        stExtColourInfo colour;
        // Without a stored colour the point keeps the -1 marks set by Init.
        if (store.GetColorExtParam(handle(i, "col"), &colour)) {
            TransformColor2YCbCr(colour, &point.colourY, &point.colourCb, &point.colourCr);
        }
        double radius = 0.0;
        store.GetDoubleParam(handle(i, "size"), &radius);
        point.size = (float)radius;
        const struct {
            const char* suffix;
            float* field;
        } sliders[] = {{"focus", &point.focus},
                       {"structure", &point.structure},
                       {"diffusion", &point.diffusion}};
        for (const auto& slider : sliders) {
            long v = 0;
            *slider.field = store.GetIntParam(handle(i, slider.suffix), &v) ? unitSlider(v) : 0.5f;
        }
        long inking = 0;
        if (store.GetIntParam(handle(i, "Inking"), &inking)) {
            point.inking = toInt32(inking);
            // One accepted point with inking on switches the whole record to the inking view; the
            // output part, which runs later, can still override this.
            if (inking != 0) {
                data->displayMode = 1;
            }
        }
        ++k;
    }
    cs.pointCount = k;
}

void KSW3FilterObjectPreview::CalculateFilterDataOS(KSW3FilterData* data) {
    const DynamicParametersCommon& store = *Store();
    ksw3_OSParams& p = data->os;
    p.imageWidth = GetImageSize().x;
    p.imageHeight = GetImageSize().y;
    const long edit = preference("EditPrintingSize");
    p.printWidth = printedSize(store, "ImageSizeSlider.Width", "ImageResolutionX", edit,
                               p.imageWidth, p.printWidth);
    p.printHeight = printedSize(store, "ImageSizeSlider.Height", "ImageResolutionY", edit,
                                p.imageHeight, p.printHeight);

    long index = 0;
    if (store.GetIntParam(os("DeviceType"), &index)) {
        // An index outside the table selects no device.
        p.deviceType = index >= 0 && index <= 4 ? kDevices[index].type : ksw3_osDeviceNone;
    }
    const Device* device = nullptr;
    // Searches by type and not by the stored index, because without a stored index deviceType
    // still has its value from Init.
    for (const Device& d : kDevices) {
        if (d.type == p.deviceType) {
            device = &d;
        }
    }
    if (device) {
        long v = 0;
        // Reads a parameter of the chosen device's panel into v. All the reads below share v, so
        // it is meaningful only directly after a call that returned true.
        const auto read = [&](const char* name) {
            return store.GetIntParam(deviceParameter(name, device->panel), &v);
        };
        const bool inkjet = p.deviceType == ksw3_osInkjet;
        const bool halftone = p.deviceType == ksw3_osHalftone;
        const bool continuousTone = p.deviceType == ksw3_osContinuousTone;
        if (p.deviceType == ksw3_osDisplay && read("StrengthSlider")) {
            p.displayStrength = (float)v / 100.0f;
        }
        if ((inkjet || halftone) && read("PaperType")) {
            // Inkjet papers are numbered 1 to 6 and halftone papers 8 to 11, so choice 2 becomes 3
            // or 10. A choice outside the device's list gives 0.
            const long count = inkjet ? 6 : 4, first = inkjet ? 1 : 8;
            p.paperType = v >= 0 && v < count ? (int32_t)(first + v) : 0;
        }
        if (p.deviceType != ksw3_osDisplay && read("ViewingDistance")) {
            // Choices 0 to 5 become distances 1 to 6, the same numbering that GetMaxPrintingSize
            // uses; anything else becomes 0.
            p.viewingDistance = v >= 0 && v <= 5 ? (int32_t)(v + 1) : 0;
        }
        if ((inkjet || continuousTone || halftone) && read("PrintResolution")) {
            // For inkjet and continuous tone the stored value is a list index that has to be
            // translated; for halftone it is the resolution itself.
            if (inkjet) {
                inkjetResolution(v, &p);
            } else if (continuousTone) {
                continuousToneResolution(v, &p);
            } else {
                p.printResolutionX = toInt32(v);
                p.printResolutionY = 0;
            }
        }
    }

    long v = 0;
    if (store.GetIntParam(os("InkNumber"), &v)) {
        // Choice 1 gives two inks and choice 2 three; choice 0 and unknown choices give one.
        p.inkCount = v == 1 ? 2 : v == 2 ? 3 : 1;
    }
    if (store.GetIntParam(os("Inking"), &v)) {
        // Choice 0 keeps an inking view requested by a control point and otherwise shows the
        // result. Choice 1 forces the result, and other values such as 2 and 3 pass through as the
        // display mode. Without a stored choice the mode stays as it was.
        if (v == 0) {
            data->displayMode = data->displayMode == 1 ? 1 : 0;
        } else {
            data->displayMode = v == 1 ? 0 : toInt32(v);
        }
    }
    if (const auto* host = dynamic_cast<const DynamicParametersHostZUZ*>(&store)) {
        void* bytes = nullptr;
        size_t size = 0;
        // The bytes are copied only if their size is exactly that of the record, so a histogram of
        // another size cannot overrun it; the zeros from Init then remain.
        if (host->GetBinaryParam(os("Histogram"), &bytes, &size) &&
            size == sizeof data->osHistogram) {
            std::memcpy(&data->osHistogram, bytes, size);
        }
    }
}

// CalculateFilterData does not call this part. Strength is a plain percentage, so 50 gives 0.5,
// while edge balance is a centred slider whose 0 gives 0.5; both fall back to 0.5 when not stored.
void KSW3FilterObjectPreview::CalculateFilterDataRPS(KSW3FilterData* data) {
    const DynamicParametersCommon& store = *Store();
    ksw3_RPSParams& p = data->rps;
    p.imageWidth = GetImageSize().x;
    p.imageHeight = GetImageSize().y;
    long v = 0;
    p.strength =
        store.GetIntParam("KSW_3_0.RawPresharpening.StrengthSlider", &v) ? (float)v / 100.0f : 0.5f;
    p.edgeBalance =
        store.GetIntParam("KSW_3_0.RawPresharpening.EdgeBalanceSlider", &v) ? unitSlider(v) : 0.5f;
    if (store.GetIntParam("KSW_3_0.RawPresharpening.HighIsoImgRadioButtons", &v)) {
        p.highIsoMode = toInt32(v);
    }
    // Read under the filter's own section and used unchanged as the display mode, whereas the
    // output part turns a stored 1 into 0.
    if (store.GetIntParam(Key("Inking"), &v)) {
        data->displayMode = toInt32(v);
    }
}

// The master strength comes from the output-sharpening section whatever the filter's own section
// is, and is 100 when not stored. The arguments are unused here and serve overrides.
long KSW3FilterObjectPreview::StrengthPercent(long, long) const {
    long master = 100;
    Store()->GetIntParam(os("MasterStrength"), &master);
    return master;
}

void KSW3FilterObjectPreview::FillUIParams(KSW3FilterData* data) {
    const DynamicParametersCommon& store = *Store();
    // These values hold when nothing is stored: the effect is on, and method -1 matches neither
    // branch below, so there is no selection.
    long effect = 1, method = -1;
    store.GetIntParam(Key("FoldPanel.effect"), &effect);
    store.GetIntParam(Key("method"), &method);
    // 100 percent becomes 0.5 and 200 percent 1.0.
    data->masterStrength = (float)StrengthPercent(effect, method) / 200.0f;
    bool softProof = false;
    store.GetBoolParam(os("IsInSoftProof"), &softProof);
    // A soft proof for anything but a display takes a quarter off the strength, so 0.5 becomes
    // 0.375.
    if (data->os.deviceType != ksw3_osDisplay && softProof) {
        data->masterStrength *= 0.75f;
    }

    ksw3_UIParams& ui = data->ui;
    // Set before the branches, so that their early returns leave a selection type with no points.
    ui.pointCount = 0;
    long n = 0;
    if (method == 1) {
        ui.selectionType = ksw3_selectColourRanges;
        if (!store.GetIntParam(Key("ColorRangesPanel.NrOfColours"), &n) || effect == 0) {
            return;
        }
        // Bounds the count by the size of the points array and turns a negative one into 0.
        const int count = (int)std::clamp<long>(n, 0, ksw3_maxPoints);
        // Colour ranges are not filtered as control points are: range i fills entry i, and one
        // without a stored colour still counts and keeps its -1 marks.
        for (int i = 0; i < count; ++i) {
            ksw3_UISelectionPoint& entry = ui.points[i];
            const wxString range = wxString::Format("%sColorRangesPanel.%d.", _section, i);
            entry.x = entry.y = 0;
            entry.size = 0.0f;
            long strength = 0;
            if (store.GetIntParam(range + "StrengthSlider", &strength)) {
                // Strength 100 becomes opacity 0.5; the control points below use the same halving.
                entry.opacity = (float)strength / 200.0f;
            }
            stExtColourInfo colour;
            if (store.GetColorExtParam(range + "Col", &colour)) {
                TransformColor2YCbCr(colour, &entry.colourY, &entry.colourCb, &entry.colourCr);
            }
        }
        ui.pointCount = count;
    } else if (method == 0) {
        ui.selectionType = ksw3_selectControlPoints;
        if (!store.GetIntParam(Key("HandleCount"), &n) || effect == 0) {
            return;
        }
        n = HandleLimit(n);
        const wxSize size = GetImageSize();
        int k = 0;
        for (long i = 0; i < n && k < ksw3_maxPoints; ++i) {
            wxPoint position;
            long active = 0;
            // The order of the tests matters: the position is compared only after it has been
            // read. A handle without a stored position is skipped, and no entry is taken until all
            // tests have passed.
            if (!store.GetPointParam(handle(_section, i, "pos"), &position) || position.x < 0 ||
                position.y < 0 || position.x >= size.x || position.y >= size.y ||
                !store.GetIntParam(handle(_section, i, "EffectActive"), &active) || active == 0) {
                continue;
            }
            ksw3_UISelectionPoint& entry = ui.points[k++];
            entry.x = position.x;
            entry.y = position.y;
            double radius = 0.0;
            if (store.GetDoubleParam(handle(_section, i, "size"), &radius)) {
                entry.size = (float)radius;
            }
            long opacity = 0;
            if (store.GetIntParam(handle(_section, i, "opacity"), &opacity)) {
                entry.opacity = (float)opacity / 200.0f;
            }
            stExtColourInfo colour;
            if (store.GetColorExtParam(handle(_section, i, "col"), &colour)) {
                TransformColor2YCbCr(colour, &entry.colourY, &entry.colourCb, &entry.colourCr);
            }
        }
        // Only accepted handles are counted, and the entries after them stay as Init left them.
        ui.pointCount = k;
    } else {
        ui.selectionType = ksw3_selectNone;
    }
}
