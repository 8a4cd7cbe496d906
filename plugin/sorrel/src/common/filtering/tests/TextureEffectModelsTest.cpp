/*
 * Covers four texture effect models (dust, light leak, photo plate and frame) through one table of
 * expectations and a few separate tests. The table drives a shared test that builds each model,
 * checks its parameters and filter values, and then moves the texture choice through valid and
 * invalid indices. The other tests follow slider values into the filter, examine how the frame
 * choice is described, and count the notifications sent when an inked control point is added and
 * removed. Textures are compared by file name only; no image is rendered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/ParameterControlInfo.h"
#include "filters/TextureSamplerWrapper.h"
#include "plugin/sorrel/src/common/filtering/TextureEffectModels.h"
#include "plugin/sorrel/src/common/filtering/tests/InkingRecorder.h"

namespace lumo {
namespace sorrel {
namespace textureeffecttest {

using lumo::filtermodule::String;

float filterValue(TextureEffectModel& model, const char* name) {
    return model.getFilter()->readLock()->parameterValues(String(name))[0];
}

// Copies the name into a std::string, so that comparisons go by text and not by pointer.
std::string texture(TextureEffectModel& model) {
    return model.textureName().c_str();
}

// One row of expectations for a model. The parameter names must be complete and in the model's
// order, since the list is compared as a whole.
struct Effect {
    const char* name;
    std::function<std::unique_ptr<TextureEffectModel>()> make;
    std::vector<std::string> parameters;
    const char* choice;
    // Number of textures to choose from, which makes count - 1 the last valid index.
    int count;
    // Texture files of the first and last entries and of one more.
    int other;
    // The order is first, last, then the entry at index other.
    const char* textures[3];
    // Filter values after construction.
    std::vector<std::pair<const char*, float>> filter;
    // Whether the model offers the two visible control-point settings, size and strength.
    bool controlPoints;
};

std::vector<Effect> effects() {
    const std::vector<std::string> hidden = {"TextureType", "TextureConvertToWorkingColorSpace",
                                             "TextureUseThumbnail"};
    // Puts the three shared parameters in front of a model's own, the order in which all four
    // models list them.
    auto with = [&hidden](std::vector<std::string> rest) {
        std::vector<std::string> all = hidden;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    return {
        {"dust",
         [] { return std::unique_ptr<TextureEffectModel>(new TextureDirtModel()); },
         with({"strengthScratch", "posXScratch", "posYScratch", "ScratchCombo"}),
         "ScratchCombo",
         50,
         39,
         {"dirt__film_dust019.jpg", "dirt__table_1_3.jpg",
          "dirt__qeb130904_5d-9569-bearbeitet.jpg"},
         {{"strength", 100},
          {"posX", 0.5f},
          {"posY", 0.5f},
          {"blendMode", 6},
          {"scaleMode", 1},
          {"borderMode", 1},
          {"scaleFactor", 1.5f}},
         true},
        {"light leak",
         [] { return std::unique_ptr<TextureEffectModel>(new TextureLightLeakModel()); },
         with({"strengthLightLeak", "posXLightLeak", "posYLightLeak", "LeakCombo"}),
         "LeakCombo",
         56,
         9,
         {"leak__06.tif", "leak__zup_w0a2653.tif", "leak__zup_light__03.jpg"},
         {{"strength", 50},
          {"posX", 0.5f},
          {"posY", 0.5f},
          {"blendMode", 8},
          {"scaleFactor", 1.5f}},
         true},
        {"photo plate",
         [] { return std::unique_ptr<TextureEffectModel>(new TexturePhotoPlateModel()); },
         with({"strength", "BorderTypeCombo"}),
         "BorderTypeCombo",
         21,
         10,
         {"plate__wetplate_a.jpg", "plate__qeb130904_5d-9587.jpg", "plate__wetplate_l.jpg"},
         {{"strength", 100}, {"blendMode", 6}},
         true},
        {"frame",
         [] { return std::unique_ptr<TextureEffectModel>(new TextureFrameModel()); },
         with({"post_scale_factor", "FrameCombo"}),
         "FrameCombo",
         41,
         28,
         {"frame__13.jpg", "frame_qeb_9112.jpg", "frame__qeb12_leuchtkasten_dammtor.jpg"},
         {{"strength", 100}, {"blendMode", 15}, {"post_scale_factor", 1.0f}},
         false},
    };
}

TEST(TextureEffectModels, ConstructionSetsParametersFilterAndFirstTexture) {
    for (const Effect& e : effects()) {
        SCOPED_TRACE(e.name);
        const std::unique_ptr<TextureEffectModel> model = e.make();
        std::vector<std::string> names;
        for (const auto* p : model->parameterList()) {
            names.push_back(p->name().c_str());
        }
        EXPECT_EQ(names, e.parameters);
        EXPECT_EQ(model->getValue<int>(String("TextureType"))->get(), 3);
        EXPECT_EQ(model->getValue<int>(String("TextureConvertToWorkingColorSpace"))->get(), 1);
        EXPECT_EQ(model->getValue<float>(String("TextureUseThumbnail"))->get(), 0.0f);
        EXPECT_EQ(model->getValue<int>(String(e.choice))->get(), 0);
        EXPECT_EQ(texture(*model), e.textures[0]);
        for (const auto& v : e.filter) {
            EXPECT_EQ(filterValue(*model, v.first), v.second) << v.first;
        }
        EXPECT_EQ(model->sourceCount(), 1u);
        EXPECT_EQ(std::string(model->getSourceName(0).c_str()), "inputImage");

        // For the dust model this is index 49 of 50.
        model->setValue<int>(String(e.choice), e.count - 1);
        EXPECT_EQ(texture(*model), e.textures[1]);
        model->setValue<int>(String(e.choice), e.other);
        EXPECT_EQ(texture(*model), e.textures[2]);

        // A stored choice beyond either end shows the nearest texture, and says so once.
        LogCapture log;
        // The index is one past the end while the texture of entry other is showing, so the last
        // texture can appear only if this value was really handled.
        model->setValue<int>(String(e.choice), e.count);
        EXPECT_EQ(texture(*model), e.textures[1]);
        model->setValue<int>(String(e.choice), -1);
        EXPECT_EQ(texture(*model), e.textures[0]);
        // The capture is made anew for each effect, so the two warnings are those for the index
        // past the end and for -1.
        EXPECT_EQ(log.count("is not in the table", lumo::debug::WARNING), 2);

        std::vector<std::string> labels;
        for (const auto& d : model->visibleParameterDescriptions()) {
            // Joins label and abbreviation with a slash, so "Texture Strength/TS" stands for the
            // label Texture Strength with the abbreviation TS.
            labels.push_back(std::string(d.ui.label.c_str()) + "/" + d.ui.abbreviation.c_str());
        }
        EXPECT_EQ(labels, e.controlPoints
                              ? (std::vector<std::string>{"Size/diameter", "Texture Strength/TS"})
                              : std::vector<std::string>{});
    }
}

TEST(TextureEffectModels, SlidersWriteTheirFilterValues) {
    const struct {
        std::function<std::unique_ptr<TextureEffectModel>()> make;
        const char* parameter;
        float value;
        // The name in the filter can differ from the slider's: strengthScratch and
        // strengthLightLeak both write to strength.
        const char* filterParameter;
        float expected;
    } cases[] = {
        {[] { return std::unique_ptr<TextureEffectModel>(new TextureDirtModel()); },
         "strengthScratch", -100, "strength", -100},
        {[] { return std::unique_ptr<TextureEffectModel>(new TextureDirtModel()); }, "posYScratch",
         0.3f, "posY", 0.3f},
        {[] { return std::unique_ptr<TextureEffectModel>(new TextureLightLeakModel()); },
         "strengthLightLeak", 80, "strength", 80},
        {[] { return std::unique_ptr<TextureEffectModel>(new TexturePhotoPlateModel()); },
         "strength", -100, "strength", -100},
        {[] { return std::unique_ptr<TextureEffectModel>(new TextureFrameModel()); },
         "post_scale_factor", 0, "post_scale_factor", 1.1f},
        {[] { return std::unique_ptr<TextureEffectModel>(new TextureFrameModel()); },
         "post_scale_factor", 50, "post_scale_factor", 1.05f},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<TextureEffectModel> model = c.make();
        model->setValue<float>(String(c.parameter), c.value);
        // Allows for the last bits of rounding, as the frame scale is calculated from the slider
        // position.
        EXPECT_FLOAT_EQ(filterValue(*model, c.filterParameter), c.expected) << c.parameter;
    }
    TextureLightLeakModel leak;
    const auto* info = dynamic_cast<const lumo::filtermodule::SliderControlInfo*>(
        leak.findParameter(String("strengthLightLeak"))->controlInfo());
    ASSERT_TRUE(info);
    // The light leak strength cannot go below 0, whereas the dust and photo plate sliders above
    // take -100.
    EXPECT_EQ(info->valueMinimum, 0.0f);
    EXPECT_EQ(info->valueMaximum, 100.0f);
    TexturePhotoPlateModel plate;
    EXPECT_EQ(
        std::string(plate.findParameter(String("strength"))->uiinfo().defaultValueAsString.c_str()),
        "100");
}

TEST(TextureEffectModels, TheFrameChoiceIsDescribedByItsEntries) {
    TextureFrameModel model;
    const auto* choice = model.findParameter(String("FrameCombo"));
    ASSERT_TRUE(choice);
    // There is no control info for this parameter, so its entries, range and label must all come
    // from the general description.
    EXPECT_FALSE(choice->controlInfo());
    const auto& d = choice->uiinfo();
    ASSERT_EQ(d.entries.size(), 41u);
    EXPECT_EQ(std::string(d.entries[40].label.c_str()), "41");
    for (const auto& entry : d.entries) {
        // Every entry carries the value 0, so entries differ by position and label, not by value.
        // Positions 0 to 40 match the range below, with labels one higher.
        EXPECT_EQ(entry.value, 0.0f);
    }
    EXPECT_EQ(d.minimum[0], 0.0f);
    EXPECT_EQ(d.maximum[0], 40.0f);
    EXPECT_FALSE(d.applyOnHighlight);
    EXPECT_EQ(std::string(choice->label().c_str()), "Frame");
    EXPECT_EQ(model.getValue<float>(String("post_scale_factor"))->get(), 100.0f);
}

TEST(TextureEffectModels, InkingOfAPointReachesTheModelOnce) {
    TextureDirtModel model;
    // Connected before the point is added, so that the first notification is heard.
    InkingRecorder recorder(model.inkingChanged);
    const lumo::filtering::SharedFilter filter = model.getFilter();
    const int64_t id = InkingRecorder::addInkedPoint(filter);
    // The wrapper keeps the control-point filter's handles in step with its own.
    const auto& wrapper =
        dynamic_cast<const lumo::filtering::TextureSamplerWrapperPyramid&>(*filter->readLock());
    // Keeps its own shared reference to the inner filter, which is looked at again after the
    // handle is removed.
    const lumo::filtering::SharedFilter inner = wrapper.inner();
    {
        const auto locked = inner->readLock();
        // Must hold before the first handle is dereferenced below. The read lock ends with this
        // block, before the removal has to change the inner filter.
        ASSERT_EQ(locked->handleCount(), 1u);
        EXPECT_EQ(locked->handleParameterValues(*locked->handlesBegin(), String("inking"))[0],
                  1.0f);
    }
    filter->writeLock()->removeHandle(id);
    EXPECT_EQ(inner->readLock()->handleCount(), 0u);
    // One true for the added point and one false for its removal. Although two filters hold the
    // handle, the model reports each change once.
    EXPECT_EQ(recorder.heard, (std::vector<bool>{true, false}));
}

}  // namespace textureeffecttest
}  // namespace sorrel
}  // namespace lumo
