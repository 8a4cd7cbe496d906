/*
 * Builds the film product's four texture effects: dirt, light leaks, photo plates and frames. A
 * constructor picks a wrapped sampler, writes fixed values into its filter, adds the sliders and
 * then offers one of the name tables as the texture choice. Afterwards a changed parameter reaches
 * the shared filter through its handler. Tables and choices are tied by position alone, so the
 * order of the names is part of the behaviour. The frame model has no control points and supplies
 * its own way of building a choice.
 */
#include "plugin/sorrel/src/common/filtering/TextureEffectModels.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/sorrel/src/common/filtering/SliderParameter.h"
#include "plugin/sorrel/src/common/filtering/TextureSamplerModels.h"
#include "plugin/sorrel/src/common/filtering/TextureSamplerWithControlPointsWrapped.h"

namespace lumo {
namespace sorrel {

using lumo::filtermodule::String;
using lumo::i18n::translate;

// The position is the value of "ScratchCombo": index 0 shows as "1" and stands for
// "dirt__film_dust019.jpg". Inserting or reordering names gives a stored choice another texture. A
// surplus name does not compile, but a missing one leaves a null pointer at the end, so change
// kDirtTextureCount together with the list.
const char* const dirtTextureNames[kDirtTextureCount] = {
    "dirt__film_dust019",
    "dirt__film_dust024",
    "dirt__film_dust026",
    "dirt__film_dust030",
    "dirt__film_dust020",
    "dirt__film_dust022",
    "dirt__film_dust001",
    "dirt__film_dust010",
    "dirt__film_dust044",
    "dirt__film_dust013",
    "dirt__film_dust015",
    "dirt__film_dust032",
    "dirt__film_dust033",
    "dirt__film_dust034",
    "dirt__film_dust002",
    "dirt__film_dust046",
    "dirt__film_dust005",
    "dirt__film_dust004",
    "dirt__1_scratches_02",
    "dirt__1_scratches_05",
    "dirt__zup_funghi",
    "dirt__zup_scratched_2",
    "dirt__zup_rutsche_1103",
    "dirt__qeb130912_5d-9599",
    "dirt__zup_dirt_2_2",
    "dirt__zup_dirt_3_2.1newer",
    "dirt__zup_dirt_3_newer",
    "dirt__zup_plant_2",
    "dirt__zup_plant",
    "dirt__zup_stone",
    "dirt__zup_whiteboard_3",
    "dirt__zup_wood",
    "dirt__zup_betong_1110",
    "dirt__zup_web_1094",
    "dirt__zup_dirt_1_2",
    "dirt__zup_ice",
    "dirt__zup_stone_2",
    "dirt__qeb130904_5d-9557",
    "dirt__qeb130904_5d-9559",
    "dirt__qeb130904_5d-9569-bearbeitet",
    "dirt__qeb130904_5d-9571",
    "dirt__qeb130904_5d-9573",
    "dirt__zup_betong_2_1113",
    "dirt__zup_metalll_1111",
    "dirt__bakingtray_3",
    "dirt__bakingtray_8",
    "dirt__tape",
    "dirt__towl",
    "dirt__bakingtray_4_2",
    "dirt__table_1_3",
};

// Numbers in the names are no guide to the choice: "frame__01" stands at index 27 and shows as
// "28". Keep the spelling exact, since the names become file names once ".jpg" is added.
const char* const frameTextureNames[kFrameTextureCount] = {
    "frame__13",
    "frame__qeb130905_alto289",
    "frame__qeb130905_ir750-1",
    "frame__qeb130905_ir750-2",
    "frame__qeb130905_ir750-3",
    "frame__qeb130905_rs100-1",
    "frame__qeb130905_rs100-2",
    "frame__qeb130905_rs100-3",
    "frame__qeb130905_rvp-1",
    "frame__qeb130905_rvp-2",
    "frame__qeb130905_rvp-3",
    "frame__qeb130916-pola54-1",
    "frame__qeb130916_pola54-2",
    "frame__qeb130916_pola54-3",
    "frame__qeb130915_pola55-1",
    "frame__qeb130916_pola55-2",
    "frame__qeb130916_pola55-3",
    "frame__02",
    "frame__03",
    "frame__04",
    "frame__05",
    "frame__06",
    "frame__07",
    "frame__08",
    "frame__09",
    "frame__10",
    "frame__11",
    "frame__01",
    "frame__qeb12_leuchtkasten_dammtor",
    "frame__qeb130909_5d-2685",
    "frame__qeb130909_5d-2686",
    "frame_qeb_0026",
    "frame_qeb_0030",
    "frame_qeb_0031",
    "frame_qeb_0032",
    "frame_qeb_0037",
    "frame_qeb_0039",
    "frame_qeb_9105",
    "frame_qeb_9106",
    "frame_qeb_9109",
    "frame_qeb_9112",
};

// The extension is part of the name because the list mixes both kinds, so no single suffix could
// complete it: index 8 is "leak__20.tif" and index 9 "leak__zup_light__03.jpg".
const char* const lightLeakTextureNames[kLightLeakTextureCount] = {
    "leak__06.tif",
    "leak__07.tif",
    "leak__08.tif",
    "leak__10.tif",
    "leak__11.tif",
    "leak__13.tif",
    "leak__16.tif",
    "leak__17.tif",
    "leak__20.tif",
    "leak__zup_light__03.jpg",
    "leak__zup_light__14.jpg",
    "leak__zup_light__15.tif",
    "leak__zup_light__16.tif",
    "leak__zup_light__17.tif",
    "leak__zup_light__19.jpg",
    "leak__zup_light__22.jpg",
    "leak__zup_light__23.tif",
    "leak__zup_w0a2554.tif",
    "leak__zup_w0a2555.tif",
    "leak__zup_w0a2588.tif",
    "leak__01.tif",
    "leak__02.tif",
    "leak__03.tif",
    "leak__04.tif",
    "leak__05.tif",
    "leak__09_.tif",
    "leak__12.tif",
    "leak__14.tif",
    "leak__15.tif",
    "leak__18.tif",
    "leak__19.tif",
    "leak__21.tif",
    "leak__22.tif",
    "leak__23.tif",
    "leak__24.tif",
    "leak__25.tif",
    "leak__26.tif",
    "leak__zup_w0a2649.jpg",
    "leak__zup_light__01.jpg",
    "leak__zup_light__04.jpg",
    "leak__zup_light__05.jpg",
    "leak__zup_light__6.tif",
    "leak__zup_light__07.jpg",
    "leak__zup_light__08.jpg",
    "leak__zup_light__09.jpg",
    "leak__zup_light__10.jpg",
    "leak__zup_light__11.jpg",
    "leak__zup_light__12.jpg",
    "leak__zup_light__13.jpg",
    "leak__zup_light__18.tif",
    "leak__zup_light__20.jpg",
    "leak__zup_light__21.jpg",
    "leak__zup_w0a2536.jpg",
    "leak__zup_w0a2540.jpg",
    "leak__zup_w0a2541.jpg",
    "leak__zup_w0a2653.tif",
};

// The letters have gaps, so they do not give the index: "plate__wetplate_j" is 9, but
// "plate__wetplate_l" is 10 and shows as "11".
const char* const photoPlateTextureNames[kPhotoPlateTextureCount] = {
    "plate__wetplate_a",        "plate__wetplate_b",        "plate__wetplate_c",
    "plate__wetplate_d",        "plate__wetplate_e",        "plate__wetplate_f",
    "plate__wetplate_g",        "plate__wetplate_h",        "plate__wetplate_i",
    "plate__wetplate_j",        "plate__wetplate_l",        "plate__wetplate_n",
    "plate__wetplate_q",        "plate__wetplate_r",        "plate__wetplate_s",
    "plate__wetplate_t",        "plate__wetplate_u",        "plate__wetplate_v",
    "plate__qeb130904_5d-9578", "plate__qeb130904_5d-9579", "plate__qeb130904_5d-9587",
};

namespace {

// Blend modes of the texture samplers.
constexpr float kRelighten = 6.0f;
// The mode numbers are positions in kBlendModes of TextureSamplerModels.cpp, counted from 0. A
// mode inserted there ahead of "screen2" would shift this value and kHardlight too.
constexpr float kScreen2 = 8.0f;
constexpr float kHardlight = 15.0f;

// A strength slider driving the filter's "strength".
void addStrength(TextureEffectModel& model, const char* key, float sliderMinimum,
                 float sliderDefault, bool rangeFromFilter) {
    lumo::filtermodule::SliderControlInfo* info = makeSliderInfo(
        translate(String("Strength")), String(), sliderMinimum, 100.0f, sliderDefault);
    info->valueMinimum = sliderMinimum;
    info->valueMaximum = 100.0f;
    // The model's parameter is called `key`, while the filter's stays "strength", so
    // "strengthScratch" and "strengthLightLeak" are separate settings that drive a filter
    // parameter of the same name.
    addSliderParameter(model, String(key), String("strength"), info, rangeFromFilter);
}

}  // namespace

TextureDirtModel::TextureDirtModel()
    : TextureEffectModel(createTextureSamplerWithControlPointsWrapped<0>(1), true, 3,
                         Naming::ByTable) {
    // In the name lists of TextureSamplerModels.cpp, scale mode 1 is "outer fit" and border mode 1
    // is "continue". No slider is added for the scale factor, so it stays at 1.5.
    writeFixedValues({{"scaleMode", 1.0f},
                      {"borderMode", 1.0f},
                      {"blendMode", kRelighten},
                      {"scaleFactor", 1.5f}});
    addStrength(*this, "strengthScratch", -100.0f, 100.0f, true);
    addPositionSliders(String("posXScratch"), String("posYScratch"));
    addTextureChoice(String("ScratchCombo"), translate(String("Scratch")), dirtTextureNames,
                     kDirtTextureCount, ".jpg");
    labelControlPoints();
}

TextureLightLeakModel::TextureLightLeakModel()
    : TextureEffectModel(createTextureSamplerWithControlPointsWrapped<0>(1), true, 3,
                         Naming::ByTable) {
    writeFixedValues({{"scaleMode", 1.0f},
                      {"borderMode", 1.0f},
                      {"blendMode", kScreen2},
                      {"scaleFactor", 1.5f}});
    // Leaks only add light: the slider stops at 0 although the filter goes on to -100.
    addStrength(*this, "strengthLightLeak", 0.0f, 50.0f, false);
    addPositionSliders(String("posXLightLeak"), String("posYLightLeak"));
    addTextureChoice(String("LeakCombo"), translate(String("Leak")), lightLeakTextureNames,
                     kLightLeakTextureCount, "");
    labelControlPoints();
}

TexturePhotoPlateModel::TexturePhotoPlateModel()
    : TextureEffectModel(createTextureSamplerWithControlPointsWrapped<1>(1), true, 3,
                         Naming::ByTable) {
    // No scale or border values and no position sliders here, unlike dirt and leaks: the plate's
    // placement is left to what the sampler itself starts with.
    writeFixedValues({{"blendMode", kRelighten}});
    addStrength(*this, "strength", -100.0f, 100.0f, true);
    addTextureChoice(String("BorderTypeCombo"), translate(String("Plate")), photoPlateTextureNames,
                     kPhotoPlateTextureCount, ".jpg");
    labelControlPoints();
}

// The `false` asks for no control points, which is why labelControlPoints() is not called at the
// end as in the other three constructors.
TextureFrameModel::TextureFrameModel()
    : TextureEffectModel(createBlendBorderSamplerPyramid(0, 1), false, 3, Naming::ByTable) {
    writeFixedValues({{"blendMode", kHardlight}, {"strength", 100.0f}});
    // The slider's 100 to 0 scale the frame by 1.0 to 1.1.
    lumo::filtermodule::SliderControlInfo* info =
        makeSliderInfo(translate(String("Scale")), String(), 0.0f, 100.0f, 100.0f);
    info->valueMinimum = 0.0f;
    info->valueMaximum = 100.0f;
    auto* scale = new lumo::filtermodule::Parameter<float>(String("post_scale_factor"), info,
                                                           info->defaultValue().first);
    const lumo::filtering::SharedFilter filter = getFilter();
    // Looked up once, so that the handler need not search by name on each change. The read lock is
    // a temporary and is released at the end of this statement.
    const int32_t index = filter->readLock()->parameterIndex(String("post_scale_factor"));
    // Maps the slider linearly and downwards: 100 gives 1.1 - 0.1 = 1.0, 50 gives 1.05 and 0 gives
    // 1.1. The handler holds its own copy of the filter handle, as the local one ends with the
    // constructor.
    scale->value()->changed().connect(lumo::util::Function0<void>([scale, filter, index] {
        const float v = 1.1f - scale->value()->get() / 1000.0f;
        filter->writeLock()->setParameter(index, 1, &v);
    }));
    scale->uiinfo().defaultValueAsString = String("1");
    // The slider already had its default before the handler was connected, so no change has
    // carried it over. This writes the matching scale by hand: slider 100 is 1.0.
    filter->writeLock()->setParameter(String("post_scale_factor"), 1.0f);
    addParameter(scale);
    // A virtual call made while this constructor body runs already reaches the addComboParameter
    // below; from the base constructor it would still reach the base version.
    addTextureChoice(String("FrameCombo"), translate(String("Frame")), frameTextureNames,
                     kFrameTextureCount, ".jpg");
}

void TextureFrameModel::addComboParameter(const String& name, const String& label,
                                          const std::vector<String>& entries,
                                          const lumo::util::Function1<void, int>& onChange) {
    lumo::filtermodule::ParameterDescription description;
    description.label = label;
    description.defaultValueAsString = String("0");
    description.minimum[0] = 0.0f;
    // The last valid index, not the count: the 41 frames give a range of 0 to 40.
    description.maximum[0] = float(entries.size()) - 1.0f;
    description.defaultValue[0] = 0.0f;
    description.applyOnHighlight = false;
    for (const String& entry : entries) {
        description.entries.push_back(
            lumo::filtermodule::ParameterDescription::Entry(entry, String(), String(), 0.0f));
    }
    auto* parameter = new lumo::filtermodule::Parameter<int>(name, description, 0);
    addParameter(parameter);
    // `onChange` is a reference to the caller's object, but the capture copies it, so the handler
    // stays usable after this method has returned.
    parameter->value()->changed().connect(lumo::util::Function0<void>(
        [parameter, onChange] { onChange(parameter->value()->get()); }));
    // The handler answers changes only, and starting at 0 is not one. This first call applies
    // entry 0, so that the choice shown and the texture used agree from the start.
    onChange(0);
}

}  // namespace sorrel
}  // namespace lumo
