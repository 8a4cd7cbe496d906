/*
 * Loads curve settings from a parameter store into a control and ties the parameters to the
 * control's shared handle. Counts, end points, gammas and the histogram are looked up first: a
 * stored value is written straight into the control's data, while a missing one is registered with
 * a default and leaves that data as it was. The point lists come first, then a table-driven pass
 * over the single settings, then the histogram and the base name. Parameter names are built as the
 * base name, a dot and a suffix.
 */
#include "plugin/pellow/src/controls/LevelsAndCurvesBinding.h"

#include <algorithm>
#include <vector>

#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterStore.h"
#include "plugin/pellow/src/controls/LevelAndCurvesControl.h"

namespace {

constexpr int kHistogramChannels = 3;
constexpr int kHistogramBins = 256;

// One row of the settings table. `high` picks the end point and has no effect when `coordinate` is
// 2.
struct LevelSetting {
    const wxString& name;
    int channel;
    bool high;
    int coordinate;  // 0 x, 1 y, 2 the gamma
};

// Answers a reference into `data`, so the caller assigns through it. Channel 2 with `high` set and
// coordinate 1 gives `highPoint[2].second`.
float& SettingOf(LevelsAndCurvesData& data, const LevelSetting& setting) {
    if (setting.coordinate == 2) {
        return data.gamma[setting.channel];
    }
    LevelsAndCurvesData::Point& point =
        setting.high ? data.highPoint[setting.channel] : data.lowPoint[setting.channel];
    return setting.coordinate == 0 ? point.first : point.second;
}

void BindPointLists(pellow::ParameterStore& store, const wxString& base,
                    LevelAndCurvesControl& control, const DynamicControlInterface::Handle& handle) {
    // The position in both tables is the channel index (0 RGB, 1 R, 2 G, 3 B), the same numbering
    // as in the settings table below, so the orders must stay in step.
    const wxString* const counts[] = {&NAME_LNC_NR_CP_RGB, &NAME_LNC_NR_CP_R, &NAME_LNC_NR_CP_G,
                                      &NAME_LNC_NR_CP_B};
    const wxString* const stems[] = {&NAME_LNC_CP_RGB, &NAME_LNC_CP_R, &NAME_LNC_CP_G,
                                     &NAME_LNC_CP_B};
    LevelsAndCurvesData& data = control.lacData;
    for (int c = 0; c < LevelsAndCurvesData::kChannels; ++c) {
        const wxString countName = base + "." + *counts[c];
        long stored = 0;
        // Without a stored count the coordinates are not looked up at all, and the channel's point
        // count in `lacData` stays as it is.
        if (!store.GetIntParam(countName, &stored)) {
            store.SetIntParam(countName, 0L, false);
            store.SetParamControl(countName, handle, false);
            continue;
        }
        // Bounds the loop to the slots of the array: a stored -3 reads no points.
        const long count =
            std::clamp<long>(stored, 0, static_cast<long>(LevelsAndCurvesData::kMaxControlPoints));
        uint64_t kept = 0;
        for (long i = 0; i < count; ++i) {
            const wxString stem = base + "." + *stems[c] + wxString::Format("[%ld]", i);
            const float x = static_cast<float>(store.GetDoubleParam(stem + "_x"));
            const float y = static_cast<float>(store.GetDoubleParam(stem + "_y"));
            const auto first = data.controlPoints[c].begin();
            // Compares with the points kept so far, after narrowing to float, so the first of two
            // equal x wins. Stored x values 0.2, 0.5, 0.2 fill slots 0 and 1 and give a count of
            // 2.
            const bool repeated = std::any_of(first, first + static_cast<long>(kept),
                                              [&](const auto& p) { return p.first == x; });
            if (!repeated) {
                data.controlPoints[c][kept++] = {x, y};
            }
            // Bound for a left-out point too, since its parameters still exist in the store.
            store.SetParamControl(stem + "_x", handle, false);
            store.SetParamControl(stem + "_y", handle, false);
        }
        data.numControlPoints[c] = kept;
        store.SetParamControl(countName, handle, false);
    }
}

}  // namespace

void BindLevelsAndCurves(pellow::ParameterStore& store, const wxString& baseName,
                         LevelAndCurvesControl& control) {
    const DynamicControlInterface::Handle handle = control.GetSharedPtr();
    BindPointLists(store, baseName, control, handle);

    const LevelSetting settings[] = {
        {NAME_LNC_CP_LO_RGB_X, 0, false, 0}, {NAME_LNC_CP_LO_RGB_Y, 0, false, 1},
        {NAME_LNC_CP_LO_R_X, 1, false, 0},   {NAME_LNC_CP_LO_R_Y, 1, false, 1},
        {NAME_LNC_CP_LO_G_X, 2, false, 0},   {NAME_LNC_CP_LO_G_Y, 2, false, 1},
        {NAME_LNC_CP_LO_B_X, 3, false, 0},   {NAME_LNC_CP_LO_B_Y, 3, false, 1},
        {NAME_LNC_CP_HI_RGB_X, 0, true, 0},  {NAME_LNC_CP_HI_RGB_Y, 0, true, 1},
        {NAME_LNC_CP_HI_R_X, 1, true, 0},    {NAME_LNC_CP_HI_R_Y, 1, true, 1},
        {NAME_LNC_CP_HI_G_X, 2, true, 0},    {NAME_LNC_CP_HI_G_Y, 2, true, 1},
        {NAME_LNC_CP_HI_B_X, 3, true, 0},    {NAME_LNC_CP_HI_B_Y, 3, true, 1},
        {NAME_LNC_GAMMA_RGB, 0, false, 2},   {NAME_LNC_GAMMA_R, 1, false, 2},
        {NAME_LNC_GAMMA_G, 2, false, 2},     {NAME_LNC_GAMMA_B, 3, false, 2},
    };
    for (const LevelSetting& setting : settings) {
        const wxString name = baseName + "." + setting.name;
        double value = 0.0;
        if (store.GetDoubleParam(name, &value)) {
            SettingOf(control.lacData, setting) = static_cast<float>(value);
            store.SetParamControl(name, handle, true);
        } else {
            // The upper end point defaults to (1, 1), the lower one to (0, 0) and the gamma to 0.
            store.SetDoubleParam(name, setting.high && setting.coordinate != 2 ? 1.0 : 0.0, false);
            store.SetParamControl(name, handle, false);
        }
    }

    const wxString histogramName = baseName + "." + NAME_CTRL_HISTOGRAM;
    std::vector<std::vector<double>> channels;
    if (store.GetHistogramParam(histogramName, &channels)) {
        // There are four inner vectors however many channels are stored; absent ones stay empty
        // and further ones are dropped.
        std::vector<std::vector<int>> bins(4);
        for (size_t c = 0; c < std::min<size_t>(channels.size(), 4); ++c) {
            for (double value : channels[c]) {
                // Converting a double outside the int range is undefined, so the value is limited
                // first: 3e9 becomes 2147483647. Fractions are cut off.
                bins[c].push_back(static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0)));
            }
        }
        control.histogram = bins;
    } else {
        // One block of 768 zeros serves three channels, starting at offsets 0, 256 and 512; the
        // fourth channel pointer stays null.
        std::vector<double> zero(kHistogramBins * kHistogramChannels, 0.0);
        _lumoHistogram empty{
            kHistogramChannels,
            kHistogramBins,
            {zero.data(), zero.data() + kHistogramBins, zero.data() + 2 * kHistogramBins, nullptr},
            nullptr};
        store.SetHistogramParam(histogramName, &empty);
    }
    store.SetParamControl(histogramName, handle, false);

    // Set to 0 on every call, unlike the settings above, which keep a stored value.
    store.SetIntParam(baseName, 0L, false);
    store.SetParamControl(baseName, handle, false);
}
