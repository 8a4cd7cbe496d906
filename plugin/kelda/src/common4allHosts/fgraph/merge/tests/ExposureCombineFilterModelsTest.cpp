/*
 * Checks the two models that put the exposure merge filter in front of a user interface: which
 * parameters the retail model lists and how they are labelled, and which display settings the
 * development model passes on. Values are set through the model and read back from the filter
 * beneath it, so a setter that changed only the model would fail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "filtermodule/Parameter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineFilterModels.h"

namespace {

using lumo::kelda::DevExposureCombineFilterModel;
using lumo::kelda::ExposureCombineParameters;
using lumo::kelda::ExposureCombineParametersPtr;
using lumo::kelda::RetailExposureCombineFilterModel;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

// Three exposure values, which is why the tests expect three expEvParam entries and three choices
// of reference.
ExposureCombineParametersPtr parameters() {
    return ExposureCombineParametersPtr(
        new ExposureCombineParameters(Vec2i(64, 48), Vec2i(32, 24), {0.25f, 1.0f, 4.0f}));
}

// Reads the filter's own value under a read lock, past the model; the first component is enough
// for a scalar.
float filterValue(const lumo::filtermodule::FilterModel& model, const char* name) {
    return model.getFilter()->readLock()->parameterValues(String(name))[0];
}

TEST(RetailExposureCombineFilterModel, ShowsTheUsersParameters) {
    RetailExposureCombineFilterModel model(parameters());
    const char* names[] = {"exposureValue",       "antiGhostingEnabled", "referenceExposureIndex",
                           "expEvParam0",         "expEvParam1",         "expEvParam2",
                           "antiGhostingStrength"};
    // The clones belong to the caller, which is why the loop deletes each one. Their order is
    // checked too, as it has to match names.
    std::vector<lumo::filtermodule::ParameterBase*> list = model.cloneParameterList();
    // Must stop the test on a mismatch, since the loop indexes names by the length of list.
    ASSERT_EQ(list.size(), std::size(names));
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->name(), String(names[i]));
        delete list[i];
    }
    const auto* ghost = model.findParameter(String("antiGhostingEnabled"));
    EXPECT_EQ(ghost->uiinfo().entries.at(0).label, String("Off"));
    EXPECT_EQ(ghost->uiinfo().entries.at(1).label, String("On"));
    const auto* reference = model.findParameter(String("referenceExposureIndex"));
    // An assertion rather than an expectation, because entries[2] is read next.
    ASSERT_EQ(reference->uiinfo().entries.size(), 3u);
    EXPECT_EQ(reference->uiinfo().entries[2].label, String("2"));
    const auto* strength = model.findParameter(String("antiGhostingStrength"));
    EXPECT_EQ(strength->uiinfo().decimals, 1);
    EXPECT_EQ(strength->uiinfo().displayScale, 1.0f);
    const auto* exposure = model.findParameter(String("exposureValue"));
    EXPECT_EQ(exposure->uiinfo().unit, String("EV"));
    EXPECT_EQ(model.findParameter(String("expEvParam1"))->uiinfo().label,
              String("Exposure Value 1"));
    // Set as an int in the model, the value arrives in the filter as the float 2.
    model.setValue<int>(String("referenceExposureIndex"), 2);
    EXPECT_EQ(filterValue(model, "referenceExposureIndex"), 2.0f);
}

TEST(DevExposureCombineFilterModel, SetsDisplayModesItKnows) {
    DevExposureCombineFilterModel model(parameters());
    model.setDisplayMode(7);
    EXPECT_EQ(filterValue(model, "displayMode"), 7.0f);
    // Mode 8 is past the last known one; the model drops it without an error and the filter keeps
    // 7.
    model.setDisplayMode(8);
    EXPECT_EQ(filterValue(model, "displayMode"), 7.0f);
    model.setDisplayedSourceIndex(2);
    EXPECT_EQ(filterValue(model, "displayedSourceIndex"), 2.0f);
    EXPECT_EQ(model.responseCurveCount(), 0);
    // Asking for a name is allowed even with a count of 0 and gives this fixed text.
    EXPECT_EQ(model.responseCurveName(0), String("This_feature_is_disabled"));
}

}  // namespace
