/*
 * Checks that the levels-and-curves model offers its parameters and carries every edit over to the
 * filter it owns. The tests change a curve through the model's value objects and then read the
 * filter's raw float parameters by name, which shows the whole path from edit to filter. A last
 * test looks at the curve parameter by itself: its announcements, its clones and its defaults.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "plugin/common/filtering/LacDataParameter.h"
#include "plugin/common/filtering/LevelsAndCurvesModel.h"

namespace lumo {
namespace pluginfilter {
namespace lacmodeltest {

using Data = LacDataValue::Data;
using Point = Data::Point;
using String = lumo::filtermodule::String;

std::vector<float> filterValues(LevelsAndCurvesModel& model, const std::string& name, int n) {
    // The read lock lives until the function returns, so the pointer stays usable while the floats
    // are copied. The caller must not ask for more floats than the parameter has; an unknown name
    // gives an empty list, which matches no expected value.
    const auto filter = model.getFilter()->readLock();
    const float* v = filter->parameterValues(String(name.c_str(), lumo::text::MrmCopy));
    return v ? std::vector<float>(v, v + n) : std::vector<float>();
}

LacDataValue& curveOf(LevelsAndCurvesModel& model, const char* name) {
    // The cast result is dereferenced unchecked, so the name must be that of a curve parameter.
    return *dynamic_cast<LacDataValue*>(model.getValue(String(name)));
}

TEST(LevelsAndCurvesModel, OffersTheCurvesAndTheOpacity) {
    lumo::testkit::usePool(2);
    LevelsAndCurvesModel model;
    const std::vector<std::string> want = {
        "lacdataRGB", "lacdataSmartBrightness", "lacdataR", "lacdataG", "lacdataB", "strength"};
    const auto& list = model.parameterList();
    ASSERT_EQ(list.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(std::string(list[i]->name().c_str()), want[i]);
        EXPECT_EQ(std::string(list[i]->label().c_str()), i < 5 ? "Adjust curve" : "Opacity");
    }
    // Opacity is held in percent and shown as it is, so full strength is 100 and not 1.
    EXPECT_EQ(list[5]->uiinfo().displayScale, 1.0f);
    EXPECT_EQ(filterValues(model, "strength", 1), std::vector<float>{100.0f});
}

// An edit reaches its channel's filter parameters; an equal value and the points beyond the
// count leave them; a reset brings the identity back.
TEST(LevelsAndCurvesModel, WritesEachCurveIntoItsChannel) {
    lumo::testkit::usePool(2);
    LevelsAndCurvesModel model;
    Data data(Point(0.1f, 0.0f), Point(0.9f, 1.0f), nullptr, 0, 0.2f);
    data.addNode(Point(0.3f, 0.25f));
    data.addNode(Point(0.6f, 0.7f));
    curveOf(model, "lacdataR").set(data);
    // The count includes both ends, so two inner nodes make 4. The high end comes first as point
    // 0, the low end is point 1, and the inner nodes follow from point 2 in the order they were
    // added.
    EXPECT_EQ(filterValues(model, "RnumPoints", 1), std::vector<float>{4.0f});
    EXPECT_EQ(filterValues(model, "Rgamma", 1), std::vector<float>{0.2f});
    EXPECT_EQ(filterValues(model, "Rpoint0", 2), (std::vector<float>{0.9f, 1.0f}));
    EXPECT_EQ(filterValues(model, "Rpoint1", 2), (std::vector<float>{0.1f, 0.0f}));
    EXPECT_EQ(filterValues(model, "Rpoint2", 2), (std::vector<float>{0.3f, 0.25f}));
    EXPECT_EQ(filterValues(model, "Rpoint3", 2), (std::vector<float>{0.6f, 0.7f}));
    EXPECT_EQ(filterValues(model, "GnumPoints", 1), std::vector<float>{2.0f});

    // Changing the filter behind the model's back leaves a mark: if setting the same curve again
    // wrote anything, gamma would return to 0.2. The write lock is a temporary and is released at
    // the end of this statement, before the next read.
    model.getFilter()->writeLock()->setParameter(String("Rgamma"), -0.5f);
    curveOf(model, "lacdataR").set(data);
    EXPECT_EQ(filterValues(model, "Rgamma", 1), std::vector<float>{-0.5f});

    Data green;
    green.setGamma(0.4f);
    green.addNode(Point(0.5f, 0.6f));
    curveOf(model, "lacdataG").set(green);
    // Two default ends and one added node.
    EXPECT_EQ(filterValues(model, "GnumPoints", 1), std::vector<float>{3.0f});
    model.findParameter(String("lacdataG"))->resetToDefault();
    EXPECT_EQ(filterValues(model, "GnumPoints", 1), std::vector<float>{2.0f});
    EXPECT_EQ(filterValues(model, "Ggamma", 1), std::vector<float>{0.0f});
    EXPECT_EQ(filterValues(model, "Gpoint0", 2), (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(filterValues(model, "Gpoint1", 2), (std::vector<float>{0.0f, 0.0f}));

    // The part of the name after "lacdata" is the prefix of the filter's parameters, for this
    // longer name as for the single letters.
    curveOf(model, "lacdataSmartBrightness").set(green);
    EXPECT_EQ(filterValues(model, "SmartBrightnessgamma", 1), std::vector<float>{0.4f});
}

TEST(LacDataParameter, ClonesTakeTheCurrentValueAsTheirDefault) {
    lumo::filtermodule::ParameterDescription description;
    LacDataParameter parameter(String("lacdataB"), description);
    EXPECT_EQ(parameter.uiinfo().defaultValueAsString, LacDataValue().toString());
    int announced = 0;
    parameter.valueChanged.connect(lumo::util::Function0<void>([&] { ++announced; }));
    Data edited;
    edited.addNode(Point(0.25f, 0.75f));
    parameter.value()->set(edited);
    // One edit of the value must reach listeners of the parameter exactly once.
    EXPECT_EQ(announced, 1);
    // The caller owns the clone, so it goes straight into a unique_ptr.
    std::unique_ptr<lumo::filtermodule::ParameterBase> clone(parameter.clone());
    auto* copy = dynamic_cast<LacDataParameter*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->value()->get(), edited);
    EXPECT_EQ(copy->uiinfo().defaultValueAsString, parameter.value()->toString());
    // The clone's default text is the edited curve, while this call goes back to the identity
    // curve; the two are separate things.
    copy->resetToDefault();
    EXPECT_EQ(copy->value()->get(), Data());
    // The clone holds a value of its own, so resetting it must not reach the parameter it came
    // from.
    EXPECT_EQ(parameter.value()->get(), edited);
}

}  // namespace lacmodeltest
}  // namespace pluginfilter
}  // namespace lumo
