/*
 * Translates the stored noise removal parameters into the settings held in a Rinmoor2FilterData
 * and works out how much input an output area needs. CreateFilterData sizes that object for one
 * scale; CalculateFilterData then fills it from the parameter store, converting the profile again
 * when its revision has changed. The user settings come either from a list of colour ranges or
 * from control points, chosen by the "method" parameter. EstimateUpdateTime compares the same
 * revision to tell whether that conversion is still due.
 */
#include "plugin/rinmoor/filter/Rinmoor2Filter.h"

#include <algorithm>
#include <cstring>

#include "classic/params/ControlPoint.h"
#include "classic/params/DynamicParametersExt.h"
#include "plugin/rinmoor/engine/rinmoor2_profile.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"

wxIMPLEMENT_DYNAMIC_CLASS(Rinmoor2Filter, FilterObjectPreview);

namespace {

const char kRemovalGroup[] = "Rinmoor_2_0.Ctrl.NR.rmv";

// Missing parameters the set always holds read as 0 (see the parameter set).
long IntOr(const DynamicParametersExt* store, const wxString& name, long fallback) {
    long value = fallback;
    store->GetIntParam(name, &value);
    return value;
}

bool BoolOr(const DynamicParametersExt* store, const wxString& name, bool fallback) {
    bool value = fallback;
    store->GetBoolParam(name, &value);
    return value;
}

// The engine's single-pixel conversions from a colour's native components.
void ColourToYCbCr(const stExtColourInfo& colour, rinmoor2_UIEntry* entry) {
    // Native components run from 0 to 255; the engine calls receive them as 0 to 1.
    const double c0 = colour.native[0] / 255.0, c1 = colour.native[1] / 255.0,
                 c2 = colour.native[2] / 255.0, c3 = colour.native[3] / 255.0;
    float* y = &entry->colorY;
    float* cb = &entry->colorCb;
    float* cr = &entry->colorCr;
    switch (colour.mode) {
        case ColourModeCMYK:
            // Inks are passed inverted, so a component of 0 goes in as 1.0 and one of 255 as 0.0.
            rinmoor2_cmyk2ycbcrPixel(y, cb, cr, float(1.0 - c0), float(1.0 - c1), float(1.0 - c2),
                                     float(1.0 - c3));
            break;
        case ColourModeGray:
            rinmoor2_grayscale2ycbcrPixel(y, cb, cr, float(c0));
            break;
        case ColourModeLab:
            rinmoor2_lab2ycbcrPixel(y, cb, cr, float(c0), float(c1), float(c2));
            break;
        // Modes without a case of their own are treated as RGB.
        default:
            rinmoor2_rgb2ycbcrPixel(y, cb, cr, float(c0), float(c1), float(c2));
            break;
    }
}

}  // namespace

// The wxWidgets class macro creates objects through this constructor. Such an object has no
// parameters, so Store() gives null until some are set.
Rinmoor2Filter::Rinmoor2Filter()
    : Rinmoor2Filter(nullptr, wxSize(0, 0), wxRect(-1, -1, -1, -1), 0) {}

Rinmoor2Filter::Rinmoor2Filter(DynamicParametersExt* parameters, const wxSize& imageSize,
                               const wxRect& filterRect, int mode)
    : FilterObjectPreview(parameters, imageSize, filterRect, mode) {}

// Null both without parameters and with a set of another type, which is why the calculating
// methods test the result before use.
DynamicParametersExt* Rinmoor2Filter::Store() const {
    return dynamic_cast<DynamicParametersExt*>(_parameters);
}

// "method" becomes "Rinmoor_2_0.Ctrl.NR.rmv.method".
wxString Rinmoor2Filter::RemovalName(const wxString& path) {
    return wxString(kRemovalGroup) + "." + path;
}

// Reads the store without a null test, so callers make sure beforehand that there is one.
wxString Rinmoor2Filter::MethodGroup() const {
    return IntOr(Store(), RemovalName("method"), 0) == 1 ? "matrix" : "Velm";
}

// Unites the areas needed by each channel, as channels may differ in their number of resolution
// levels. A channel whose level count cannot be had adds just the given rectangle, so the result
// does not shrink below it.
lbRect GetRequiredTransformRect(const lbRect& rect, int channelCount, int scale) {
    const int channels = channelCount == 1 ? 1 : 3;
    lbRect all = rect;
    for (int c = 0; c < channels; ++c) {
        int levels = -1;
        lbRect needed = rect;
        if (rinmoor2_getResolutionCount(c, &levels, 1.0f / float(scale)) == LB_ERROR_NONE &&
            levels >= 0) {
            rinmoor2_getRequiredRect(&rect, c, levels, &needed);
        }
        lbUnionTwoRects(&all, &needed, &all);
    }
    return all;
}

wxRect Rinmoor2Filter::GetRequiredInputRect(const wxRect& outRect, int scale) {
    // A scale below 1 counts as 1, which also rules out dividing by 0.
    const int s = std::max(scale, 1);
    const int width = _imageSize.GetWidth(), height = _imageSize.GetHeight();
    // Rounded up so that a partial last pixel counts: a width of 1001 at scale 4 gives 251.
    const int scaledWidth = (width + s - 1) / s, scaledHeight = (height + s - 1) / s;
    lbRect r{outRect.x / s, outRect.y / s, (outRect.width + s - 1) / s,
             (outRect.height + s - 1) / s};
    // Each stage widens the area the step before it asked for, so the order matters. Clipping in
    // between keeps a stage from asking on behalf of pixels outside the scaled image.
    rinmoor2_getRequiredSharpenRect(&r, &r);
    lbIntersect1(0, 0, scaledWidth, scaledHeight, &r);
    rinmoor2_getRequiredJPGArtifactsRect(&r, &r);
    lbIntersect1(0, 0, scaledWidth, scaledHeight, &r);
    r = GetRequiredTransformRect(r, _channelCount, s);
    // 50 full-size pixels in scaled units, rounded up: 50 at scale 1, and 53 / 4 = 13 at scale 4.
    const int margin = (s + 49) / s;
    r = lbRect{r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin};
    lbIntersect1(0, 0, scaledWidth, scaledHeight, &r);
    // Back in full-size pixels the rounding can overshoot: 251 * 4 = 1004 for a width of 1001. The
    // last clip cuts that off.
    r = lbRect{r.x * s, r.y * s, r.width * s, r.height * s};
    lbIntersect1(0, 0, width, height, &r);
    return wxRect(r.x, r.y, r.width, r.height);
}

FilterData* Rinmoor2Filter::CreateFilterData(int scale) {
    // For a single-channel image the second and third counts stay 0.
    int counts[3] = {0, 0, 0};
    const float factor = 1.0f / float(std::max(scale, 1));
    rinmoor2_getResolutionCount(0, &counts[0], factor);
    if (_channelCount != 1) {
        rinmoor2_getResolutionCount(1, &counts[1], factor);
        rinmoor2_getResolutionCount(2, &counts[2], factor);
    }
    return new Rinmoor2FilterData(scale, counts);
}

void Rinmoor2Filter::CalculateFilterData(FilterData* base) {
    auto* data = dynamic_cast<Rinmoor2FilterData*>(base);
    DynamicParametersExt* store = Store();
    if (!data || !store) {
        return;
    }
    const rinmoor2_Profile* profile = store->GetProfileParam("profile");
    const long revision = IntOr(store, "profile_rev", 0);
    // Forgetting the applied revision makes a later profile load again even if it returns with the
    // same number.
    if (!profile || revision <= 0) {
        data->profileGeneration = 0;
        data->appliedProfileRevision = 0;
    } else if (revision != data->appliedProfileRevision) {
        // Works on a copy, so the thresholds and the profile kept beside them belong together even
        // if the store changes later.
        std::memcpy(&data->profile, profile, sizeof data->profile);
        rinmoor2_profileToThresholds(&data->profile, &data->thresholds,
                                     1.0f / float(data->GetScaleDenominator()));
        // Moves on with each conversion, which lets a holder of older results notice new
        // thresholds.
        ++data->profileGeneration;
        data->appliedProfileRevision = int(revision);
    }
    CalcPreProcParams(data);
    FillUIParams(data);
    CalcPostProcParams(data);
}

// Fills the entries in one of three ways: a single neutral entry without a store, one entry per
// colour range for method 1, or control points for any other method.
void Rinmoor2Filter::FillUIParams(Rinmoor2FilterData* data) {
    rinmoor2_UIParams& settings = data->removalSettings;
    DynamicParametersExt* store = Store();
    if (!store) {
        settings.mode = RINMOOR2_MODE_GLOBAL;
        settings.count = 1;
        settings.entries[0] = rinmoor2_UIEntry{0, 0, 0.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f};
        return;
    }
    if (IntOr(store, RemovalName("method"), 0) == 1) {
        long n = IntOr(store, RemovalName("matrix.NrOfColours"), 0);
        // The stored count is held to the size of the entry array; a negative one yields no
        // entries, as the loop then does not run.
        n = std::min<long>(n, RINMOOR2_MAX_ENTRIES);
        settings.mode = RINMOOR2_MODE_COLOR_RANGES;
        settings.count = int(std::max<long>(n, 0));
        for (long i = 0; i < n; ++i) {
            const wxString range = wxString::Format("%s.%ld", RemovalName("matrix"), i);
            rinmoor2_UIEntry& entry = settings.entries[i];
            entry = rinmoor2_UIEntry{};
            // Stored amounts are divided by 200, so 100 becomes 0.5 and 200 becomes 1.0.
            entry.luminanceAmount = float(IntOr(store, range + ".NoiseCntr", 0) / 200.0);
            entry.chromaAmount = float(IntOr(store, range + ".NoiseCol", 0) / 200.0);
            stExtColourInfo colour{};
            store->GetColorExtParam(range + ".Col", &colour);
            ColourToYCbCr(colour, &entry);
        }
        return;
    }
    settings.mode = RINMOOR2_MODE_CONTROL_POINTS;
    // A damaged count can claim any number: no more points than the store
    // holds parameters can be stored.
    const long slots =
        std::min(IntOr(store, RemovalName("Velm.Cnt"), 0), long(store->GetParamCount()));
    // -1 selects all points; another value is the index of the one point to use alone.
    const long ink = IntOr(store, RemovalName("Velm.InkCP"), -1);
    const wxRect valid(0, 0, _imageSize.GetWidth(), _imageSize.GetHeight());
    auto fill = [&](ControlPoint* point, rinmoor2_UIEntry* entry, float luminance, float chroma) {
        *entry = rinmoor2_UIEntry{};
        entry->x = point->GetPosition().x;
        entry->y = point->GetPosition().y;
        entry->radius = float(point->GetRelRadius());
        entry->luminanceAmount = luminance;
        entry->chromaAmount = chroma;
        stExtColourInfo colour{};
        point->GetColour(&colour);
        ColourToYCbCr(colour, entry);
    };
    // A point may carry fewer controls than asked for; a missing one counts as 0.
    auto controlValue = [](ControlPoint* point, size_t i) {
        return i < point->GetNrOfCtrls() ? point->GetCtrl(i) : 0;
    };
    // Cleared before the branches, so an index out of range or an unusable point leaves no entries
    // and no global amounts.
    settings.count = 0;
    data->priorLuminanceAmount = 0.0;
    data->priorChromaAmount = 0.0;
    if (ink == -1) {
        int filled = 0;
        // Entries are counted apart from the slots, so skipped points leave no gaps and do not use
        // up room in the array.
        for (long i = 0; i < slots && filled < RINMOOR2_MAX_ENTRIES; ++i) {
            const wxString name = wxString::Format("%s.%ld", RemovalName("Velm"), i);
            ControlPoint* point = nullptr;
            // A slot is skipped if it holds no point, is switched off or lies outside the image. A
            // missing "EffectActive" counts as on.
            if (!store->GetControlPointParam(name, &point) || !point ||
                IntOr(store, name + ".EffectActive", 1) == 0 ||
                !valid.Contains(point->GetPosition())) {
                continue;
            }
            fill(point, &settings.entries[filled], float(controlValue(point, 0) / 200.0),
                 float(controlValue(point, 1) / 200.0));
            ++filled;
        }
        data->priorLuminanceAmount = IntOr(store, RemovalName("global.NoiseCntr"), 0) / 200.0;
        data->priorChromaAmount = IntOr(store, RemovalName("global.NoiseCol"), 0) / 200.0;
        settings.count = filled;
    } else if (ink >= 0 && ink < slots) {
        ControlPoint* point = nullptr;
        const wxString name = wxString::Format("%s.%ld", RemovalName("Velm"), ink);
        if (store->GetControlPointParam(name, &point) && point &&
            valid.Contains(point->GetPosition())) {
            // The single point gets full amounts in place of its own control values, and its
            // "EffectActive" is not consulted.
            fill(point, &settings.entries[0], 1.0f, 1.0f);
            settings.count = 1;
        }
    }
}

void Rinmoor2Filter::CalcPreProcParams(Rinmoor2FilterData* data) {
    DynamicParametersExt* store = Store();
    data->debandingFlags = 0;
    data->debandingStrength = 0;
    if (!store) {
        return;
    }
    const wxString group = RemovalName(MethodGroup());
    if (BoolOr(store, group + ".CBDebanding", false)) {
        // The flags are 0 with debanding off, otherwise 8 or 4 depending on "RBGDebanding". The
        // strength below is read in either case, so it alone does not show that debanding is on.
        data->debandingFlags = IntOr(store, group + ".RBGDebanding", 0) != 0 ? 8 : 4;
    }
    data->debandingStrength = int(IntOr(store, group + ".SLDebanding", 0));
}

void Rinmoor2Filter::CalcPostProcParams(Rinmoor2FilterData* data) {
    DynamicParametersExt* store = Store();
    data->removeJpegArtefacts = false;
    // -1 stands for "details off" and stays distinct from 0, which a switched-on setting can give;
    // a stored 50 becomes 0.5.
    data->edgePreservation = -1.0;
    if (!store) {
        return;
    }
    const wxString group = RemovalName(MethodGroup());
    data->removeJpegArtefacts = BoolOr(store, group + ".Artifacts", false);
    if (BoolOr(store, group + ".CBDetails", false)) {
        data->edgePreservation = IntOr(store, group + ".Details", 0) / 100.0;
    }
}

// Gives relative costs without changing the data: 50 while a new profile awaits conversion,
// otherwise 10 for method 0 and 1 for the rest. The revision test has to match the one in
// CalculateFilterData, or the estimate would miss a conversion.
int Rinmoor2Filter::EstimateUpdateTime(FilterData* base) {
    auto* data = dynamic_cast<Rinmoor2FilterData*>(base);
    DynamicParametersExt* store = Store();
    if (!data || !store) {
        return 0;
    }
    const long revision = IntOr(store, "profile_rev", 0);
    if (revision > 0 && revision != data->appliedProfileRevision) {
        return 50;
    }
    return IntOr(store, RemovalName("method"), 0) == 0 ? 10 : 1;
}
