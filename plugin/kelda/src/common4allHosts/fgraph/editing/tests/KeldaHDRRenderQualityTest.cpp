// What the user sees after stored settings come back or a finishing preset is undone: the
// rendered picture itself, compared sample by sample with the one it must equal.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/filtering/LacDataValue.h"
#include "plugin/common/filtering/filterModule/BaseFilterModuleSerializer.h"
#include "plugin/kelda/src/common4allHosts/fgraph/editing/KeldaHDRModule.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/KeldaHDRModel.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapScene.h"

namespace keldahdr_render_quality_test {

using lumo::kelda::KeldaHDRModel;
using lumo::kelda::tonemap::testing::resultOf;
using lumo::kelda::tonemap::testing::ToneMapRun;
using lumo::kelda::tonemap::testing::ToneMapScene;
using Module = lumo::filtermodule::IFilterModule::Ptr;
using String = KeldaHDRModel::String;
using Serializer = lumo::plugin_common::BaseFilterModuleSerializer;
namespace kit = lumo::filtering::kit;
namespace pc = lumo::plugin_common;

using Picture = kit::Flat<lumo::imaging::PfRGB16>;

// Each test gets its own fixture, and every module it makes is built over the same `run.lab`. Two
// renders can therefore be compared sample for sample: the inputs are identical, so a difference
// has to come from the settings.
class KeldaHDRRenderQualityTest : public ::testing::Test {
protected:
    Module makeModule() const {
        return lumo::kelda::createKeldaHDRModule(kit::toImage(run.lab, 128));
    }
    // The cast is to a reference, so a model of another type throws std::bad_cast and fails the
    // test instead of passing a null pointer on.
    static KeldaHDRModel& model(const Module& module) {
        return dynamic_cast<KeldaHDRModel&>(*module->model());
    }
    // Asks the model for its filter on each call, so the picture reflects the settings at that
    // moment. The six inputs are matched by position, and `run.small` is passed twice, as fourth
    // and sixth. Histograms and statistics come from the fixture and do not depend on the module
    // being rendered.
    Picture render(const Module& module) const {
        return kit::toFlat<lumo::imaging::PfRGB16>(resultOf(
            model(module).getFilter(),
            {kit::toImage(run.lab, 64), run.histograms, run.statistics, kit::toImage(run.small, 64),
             kit::toImage(run.lum, 64), kit::toImage(run.small, 64)}));
    }
    // The module stored as the history and the presets store it, as text, and read into a new
    // module over the same input.
    Module storedAndLoaded(const Module& module) const {
        const Serializer::Ptr serializer = Serializer::create();
        pc::FilterModuleXMLConfiguration stored;
        serializer->serializeModule(module, stored, true);
        // A second configuration is filled from the text alone, so a setting that gets lost in the
        // text form cannot reach the new module through the first object. The checks here are
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        pc::FilterModuleXMLConfiguration read;
        EXPECT_TRUE(read.deserialize(stored.serialize()));
        const Module fresh = makeModule();
        EXPECT_TRUE(serializer->deserializeModule(fresh, read, true, false));
        return fresh;
    }
    static void set(const Module& module, const char* name, float value) {
        model(module).setValue<float>(String(name), value);
    }
    static void choose(const Module& module, const char* name, int index) {
        model(module).setValue<int>(String(name), index);
    }

    // `scene` has to stay declared before `run`: members are initialized in declaration order, and
    // `run` is built from `scene`.
    ToneMapScene scene{160, 128, 5};
    ToneMapRun run{scene};
};

TEST_F(KeldaHDRRenderQualityTest, StoredSettingsLoadedIntoAFreshModuleRenderTheSamePicture) {
    const Module edited = makeModule();
    const Picture untouched = render(edited);
    // The style choices first: they write rows of values that the sliders then change.
    const std::pair<const char*, int> choices[] = {{"depthRadioButtons", 2},
                                                   {"detailRadioButtons", 1},
                                                   {"dramaRadioButtons", 3},
                                                   {"vignettePreset", 3},
                                                   {"lacPreset", 6}};
    for (const auto& [name, index] : choices) {
        choose(edited, name, index);
    }
    const std::pair<const char*, float> sliders[] = {
        {"styleStrength", 0.7f}, {"strength", 0.8f},    {"ec", 0.3f},
        {"contrast", 0.6f},      {"saturation", 0.65f}, {"temperature", 0.45f},
        {"vigStrength", -25.0f}, {"gndBlend", 0.7f}};
    for (const auto& [name, value] : sliders) {
        set(edited, name, value);
    }
    auto* green =
        dynamic_cast<lumo::pluginfilter::LacDataValue*>(model(edited).getValue(String("lacdataG")));
    ASSERT_TRUE(green);
    // `curve` is a local copy, so the added node reaches the model only through the `set` call
    // below. `addNode` is asserted because a refused node would leave the curve out of the
    // comparison unnoticed.
    lumo::filtering::LevelsAndCurvesData curve = green->get();
    ASSERT_TRUE(curve.addNode({0.3f, 0.36f}));
    green->set(curve);
    const auto point = model(edited).addControlPoint();
    ASSERT_TRUE(point);
    point->setCenter(0.3, 0.6);
    point->setParameterValue(String("diameter"), 0.4f);
    point->setParameterValue(String("ec"), 0.8f);
    point->setParameterValue(String("activated"), 1.0f);

    const Picture expected = render(edited);
    // Without this check a loader that restored nothing could still pass, because both pictures
    // would equal the untouched one.
    ASSERT_NE(expected.samples, untouched.samples) << "the settings changed nothing to compare";
    // Created after the edits, so the count below concerns storing, loading and the second render,
    // not the setup above.
    LogCapture log;
    const Module loaded = storedAndLoaded(edited);
    EXPECT_EQ(model(loaded).numControlPoints(), 1);
    EXPECT_EQ(render(loaded).samples, expected.samples);
    EXPECT_EQ(log.count("assertion failed"), 0);
}

// Every preset of both lists changes the picture, and resetting the finishing section brings
// back exactly the untouched one: no preset leaves a value behind that the reset misses.
TEST_F(KeldaHDRRenderQualityTest, EachFinishingPresetResetLeavesTheDefaultPicture) {
    const Module module = makeModule();
    const Picture untouched = render(module);
    struct List {
        const char* parameter;
        int count;
    };
    // Index 0 is left out and a count of 9 gives indices 1 to 8, so the two lists make 16 rounds.
    // They share one module, so a value that survives a reset can also disturb the rounds after
    // it.
    for (const List list : {List{"vignettePreset", 9}, List{"lacPreset", 9}}) {
        for (int index = 1; index < list.count; ++index) {
            // Adds the list and index, such as "lacPreset 3", to a failure message. The EXPECT
            // checks let the loop go on, so one run reports each failing preset.
            SCOPED_TRACE(std::string(list.parameter) + " " + std::to_string(index));
            choose(module, list.parameter, index);
            EXPECT_NE(render(module).samples, untouched.samples) << "the preset changed nothing";
            model(module).resetGroup(String("Finishing"));
            EXPECT_EQ(render(module).samples, untouched.samples);
        }
    }
}

}  // namespace keldahdr_render_quality_test
