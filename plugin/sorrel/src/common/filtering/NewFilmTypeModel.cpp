/*
 * Fills the film-type filter from preset tables and mirrors the result in the model's parameters.
 * A choice in the combo box reaches `applyFilmTypePreset`, which turns the preset into curves and
 * a flat colour array, writes them and the grain to the filter, then has `showPreset` bring the
 * visible parameters level. A developer's curve edit runs the other way, from its parameter
 * through `onCurveParameterChanged` to one filter channel. Colour names and colour values share
 * one index order, so the two must change together.
 */
#include "plugin/sorrel/src/common/filtering/NewFilmTypeModel.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/convert.h"
#include "filters/FilmTypeFilter.h"
#include "filters/LevelsAndCurvesChannel.h"
#include "plugin/common/filtering/LacDataParameter.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/sorrel/src/common/filtering/SliderParameter.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::LevelsAndCurvesData;
using lumo::filtermodule::String;
using lumo::i18n::translate;

namespace {

// Name endings of the bands. Position b must mean the same band as index b in a preset's `hue`,
// `saturationShift` and `luminance` arrays, because names and values are paired by index alone.
const char* const kBands[kFilmTypeBandCount] = {"r", "or", "ye", "g", "cy", "b", "pu", "mg"};

struct CurveParameter {
    const char* name;
    // The number `setCurveChannel` takes, which is not the position in the table:
    // "lacdataSmartBrightness" is added second but is channel 4.
    int channel;
};

// In the order the developer parameters are added.
constexpr CurveParameter kCurveParameters[] = {{"lacdataRGB", 0},
                                               {"lacdataSmartBrightness", 4},
                                               {"lacdataR", 1},
                                               {"lacdataG", 2},
                                               {"lacdataB", 3}};

// The developer parameter of each preset channel.
const char* const kChannelParameters[kFilmTypeCurveChannels] = {"lacdataRGB", "lacdataR",
                                                                "lacdataG", "lacdataB"};

// The empty unit of "grainSliderStrength" removes the percent sign that a null unit would keep.
// Its initial 500 lasts only until the constructor applies preset 0, which brings its own grain.
const lumo::sorrel::SliderRow kSliders[] = {
    {"strength", "Strength", "Strength", "", nullptr, 0.0f, 100.0f, 50.0f},
    {"fade", "Fade", "Neutral", "Faded", nullptr, 0.0f, 100.0f, 50.0f},
    {"grainSliderStrength", "Grain per pixel", "Grain per pixel", "", "", 1.0f, 500.0f, 500.0f},
    {"grainSliderSoftness", "Harshness", "Soft", "Hard", nullptr, -100.0f, 100.0f, 0.0f},
};

// The 25 colour values in the order they are written: hue shifts, saturation shifts,
// luminance shifts, each red to magenta, then the overall saturation.
struct ColourValues {
    // Slot k * 8 + b holds kind k of band b: k = 1 and b = 3 give slot 11, "sat_g". The last slot,
    // 24, is "saturation".
    String names[3 * kFilmTypeBandCount + 1];

    ColourValues() {
        const char* const kinds[3] = {"delta_hue_", "sat_", "lum_"};
        for (int k = 0; k < 3; ++k) {
            for (int b = 0; b < kFilmTypeBandCount; ++b) {
                names[k * kFilmTypeBandCount + b] = String(kinds[k]) + kBands[b];
            }
        }
        names[3 * kFilmTypeBandCount] = String("saturation");
    }
};

// Built on the first call and shared by all models afterwards, so the strings are joined once and
// do not depend on the order in which static objects are initialised.
const ColourValues& colourValues() {
    static const ColourValues instance;
    return instance;
}

// Fills the same slots as `ColourValues::names`: `saturationShift[3]` lands in out[11], beside
// "sat_g". A different order here would send values to the wrong filter parameters without any
// error.
void colourValuesOf(const FilmTypePreset& preset, float (&out)[3 * kFilmTypeBandCount + 1]) {
    for (int b = 0; b < kFilmTypeBandCount; ++b) {
        out[b] = float(preset.hue[b]);
        out[kFilmTypeBandCount + b] = float(preset.saturationShift[b]);
        out[2 * kFilmTypeBandCount + b] = float(preset.luminance[b]);
    }
    out[3 * kFilmTypeBandCount] = float(preset.saturation);
}

// The end points are passed apart from the inner nodes. `nodeCount` must not exceed
// `kFilmTypeMaxNodes`, the size of the local array; with a count of 0 the curve has its two end
// points only.
LevelsAndCurvesData curveOf(const FilmTypeCurve& curve) {
    LevelsAndCurvesData::Point nodes[kFilmTypeMaxNodes];
    for (int k = 0; k < curve.nodeCount; ++k) {
        nodes[k] = LevelsAndCurvesData::Point(curve.nodes[k].x, curve.nodes[k].y);
    }
    return LevelsAndCurvesData(LevelsAndCurvesData::Point(curve.lower.x, curve.lower.y),
                               LevelsAndCurvesData::Point(curve.upper.x, curve.upper.y), nodes,
                               uint64_t(curve.nodeCount), 0.0f);
}

}  // namespace

NewFilmTypeModel::NewFilmTypeModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new lumo::filtering::FilmTypeFilter(1)),
                  true),
      _developer(lumo::plugin_common::GlobalConfiguration::isDeveloperBuild()) {
    auto* combo = new lumo::filtermodule::ComboBoxControlInfo();
    combo->label = translate(String("Film Type"));
    combo->applyOnHighlight = true;
    combo->defaultIndex = 0;
    for (int p = 0; p < kFilmTypePresetCount; ++p) {
        combo->items.push_back({filmTypePresetNames()[filmTypeListOrder[p]], String(), String()});
    }
    auto* presets = new lumo::filtermodule::Parameter<int>(String("filmTypePresets"), combo,
                                                           combo->defaultIndex);
    // Runs on every later change of the parameter, from the user or from code. Preset 0 is not
    // applied through it but by the direct call at the end of the constructor.
    presets->value()->changed().connect(lumo::util::Function0<void>(
        [this, presets] { applyFilmTypePreset(presets->value()->get()); }));
    presets->uiinfo().defaultValueAsString = String("0");
    addParameter(presets);

    lumo::sorrel::addSliders(*this, kSliders, sizeof(kSliders) / sizeof(kSliders[0]));
    if (_developer) {
        addDeveloperParameters();
    }
    // Must come last: adding a slider writes that slider's default into the filter, which would
    // overwrite the preset's grain and colours, and `showPreset` needs the developer parameters to
    // exist.
    applyFilmTypePreset(0);
}

NewFilmTypeModel::~NewFilmTypeModel() = default;

void NewFilmTypeModel::addDeveloperParameters() {
    lumo::filtermodule::ParameterDescription description;
    description.label = String("Adjust curve");
    for (const CurveParameter& curve : kCurveParameters) {
        auto* parameter = new LacDataParameter(String(curve.name), description);
        // Channel and name are captured by value, since these locals end with each pass of the
        // loop while the handler lives on.
        const int channel = curve.channel;
        const String name(curve.name);
        parameter->value()->changed().connect(lumo::util::Function0<void>(
            [this, channel, name] { onCurveParameterChanged(channel, name); }));
        addParameter(parameter);
    }
    for (const String& name : colourValues().names) {
        lumo::sorrel::addPlainSliderParameter(*this, name);
    }
}

// The name must belong to a parameter already added, because the result of the lookup is used
// directly. A value of another type is ignored.
void NewFilmTypeModel::onCurveParameterChanged(int channel, const String& name) {
    if (const auto* value = dynamic_cast<const LacDataValue*>(findParameter(name)->value())) {
        const LevelsAndCurvesData copy(value->get());
        applyChannelCurve(channel, copy);
    }
}

// The temporary lock lasts until the end of the full expression, so it covers the whole call.
void NewFilmTypeModel::applyChannelCurve(int channel, const LevelsAndCurvesData& data) {
    lumo::filtering::setCurveChannel(*getFilter()->writeLock(), channel, data);
}

// Does not move the "filmTypePresets" parameter, so a direct caller leaves the combo box on its
// earlier entry. Only channels 0 to 3 are written; channel 4, the smart brightness curve, keeps
// what it had.
void NewFilmTypeModel::applyFilmTypePreset(int index) {
    if (index < 0 || index >= kFilmTypePresetCount) {
        LUMO_LOGF(ERROR, "Combobox out of bound");
        LUMO_FAIL("index >= 0 && index < 57");
        return;
    }
    const FilmTypePreset& preset = filmTypePreset(index);
    // Curves and colours are worked out before the lock is taken, which keeps the locked stretch
    // down to the writes.
    LevelsAndCurvesData curves[kFilmTypeCurveChannels];
    for (int c = 0; c < kFilmTypeCurveChannels; ++c) {
        curves[c] = curveOf(preset.curves[c]);
    }
    float values[3 * kFilmTypeBandCount + 1];
    colourValuesOf(preset, values);
    {
        // The whole look under one lock: no render sees half of it.
        const auto filter = getFilter()->writeLock();
        for (int c = 0; c < kFilmTypeCurveChannels; ++c) {
            lumo::filtering::setCurveChannel(*filter, c, curves[c]);
        }
        for (size_t k = 0; k < 3 * kFilmTypeBandCount + 1; ++k) {
            filter->setParameter(colourValues().names[k], values[k]);
        }
        filter->setParameter(String("grainSliderStrength"), preset.grain.strength);
        filter->setParameter(String("grainSliderSoftness"), preset.grain.softness);
    }
    // Called after the lock is released, because the parameters' change handlers take the filter's
    // write lock themselves.
    showPreset(preset, curves);
}

void NewFilmTypeModel::showPreset(const FilmTypePreset& preset,
                                  const LevelsAndCurvesData (&curves)[kFilmTypeCurveChannels]) {
    // Each setter writes what the filter already holds, which changes nothing there.
    if (_developer) {
        // These parameters exist only when `_developer` is set. The cast skips a channel whose
        // value is absent or of another type.
        for (int c = 0; c < kFilmTypeCurveChannels; ++c) {
            if (auto* value =
                    dynamic_cast<LacDataValue*>(getValue(String(kChannelParameters[c])))) {
                value->set(curves[c]);
            }
        }
        float values[3 * kFilmTypeBandCount + 1];
        colourValuesOf(preset, values);
        for (size_t k = 0; k < 3 * kFilmTypeBandCount + 1; ++k) {
            setValue<float>(colourValues().names[k], values[k]);
        }
    }
    // Outside the developer branch because the two grain sliders exist in every build.
    setValue<float>(String("grainSliderStrength"), preset.grain.strength);
    setValue<float>(String("grainSliderSoftness"), preset.grain.softness);
}

}  // namespace pluginfilter
}  // namespace lumo
