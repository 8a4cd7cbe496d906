/*
 * Checks the model that puts a filter's parameters, control points and sources behind the module
 * interface. Values set on the model have to arrive in the shared filter, which the tests confirm
 * by reading the filter directly. The filter is guarded by a lock: a change waits until readers
 * let go, and setting an equal value does not lock at all. Building a result first compares the
 * number of images with the filter's sources and throws if they differ.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/FilterModel.h"
#include "filtermodule/tests/ModelTestSupport.h"
#include "imaging/ImagePyramid.h"
#include "imaging/ImagingException.h"

namespace lumo::filtermodule {
namespace filtermodeltest {

using modeltest::makeFilter;
using modeltest::makeImage;
using modeltest::str;

// Points into the filter's own values, one float per component, and takes no lock, so it must not
// be used while another thread may be writing.
const float* filterValues(const lumo::filtering::SharedFilter& filter, const char* name) {
    return filter->unsafeGet()->parameterValues(String(name));
}

// The kind of parameter follows from the filter's: one number becomes a float or, if whole, an
// integer, and two to four components become a vector.
TEST(FilterModel, MirrorsFilterParametersByTheirShape) {
    const lumo::filtering::SharedFilter filter = makeFilter();
    FilterModel model(filter, true);

    // The second argument replaces the label shown; later calls leave it empty.
    ParameterBase* strength =
        model.addFilterParameter(String("strength"), String("Opacity"), String());
    ASSERT_NE(dynamic_cast<FloatParameter*>(strength), nullptr);
    EXPECT_EQ(str(strength->label()), "Opacity");
    EXPECT_EQ(str(strength->uiinfo().defaultValueAsString), "0.5");
    model.setValue<float>(String("strength"), 0.75f);
    EXPECT_EQ(filterValues(filter, "strength")[0], 0.75f);

    ParameterBase* mode = model.addFilterParameter(String("mode"), String(), String());
    ASSERT_NE(dynamic_cast<IntParameter*>(mode), nullptr);
    // The model starts with the filter's value, not with zero.
    EXPECT_EQ(model.getValue<int>(String("mode"))->get(), 1);
    std::vector<std::string> labels;
    // A whole-number range is spelled out as one entry per value, here 0 to 3, labelled with the
    // number.
    for (const ParameterDescription::Entry& e : mode->uiinfo().entries) {
        labels.push_back(str(e.label));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "1", "2", "3"}));
    model.setValue<int>(String("mode"), 2);
    EXPECT_EQ(filterValues(filter, "mode")[0], 2.0f);

    ParameterBase* offset = model.addFilterParameter(String("offset"), String(), String());
    ASSERT_NE(dynamic_cast<Vec2Parameter*>(offset), nullptr);
    EXPECT_EQ(str(offset->uiinfo().defaultValueAsString), "0.5:0.25");
    // Vectors are written as text with a colon between the components. Setting the text reaches
    // the filter just as setValue does.
    offset->value()->fromString(String("0.125:1"));
    EXPECT_EQ(filterValues(filter, "offset")[1], 1.0f);
    // Resetting has to write both components back to the filter, not only the model's copy.
    offset->resetToDefault();
    EXPECT_EQ(filterValues(filter, "offset")[0], 0.5f);
    EXPECT_EQ(filterValues(filter, "offset")[1], 0.25f);

    EXPECT_NE(
        dynamic_cast<Vec3Parameter*>(model.addFilterParameter(String("tint"), String(), String())),
        nullptr);
    EXPECT_NE(
        dynamic_cast<Vec4Parameter*>(model.addFilterParameter(String("color"), String(), String())),
        nullptr);

    // Both names are refused with null, and two different checks are logged, once each.
    LogCapture log;
    EXPECT_EQ(model.addFilterParameter(String("pair"), String(), String()), nullptr);
    EXPECT_EQ(model.addFilterParameter(String("missing"), String(), String()), nullptr);
    EXPECT_EQ(log.count("\"pidx >= 0\""), 1);
    EXPECT_EQ(log.count("\"false\""), 1);
}

TEST(FilterModel, AnIntegerRangeThatRunsBackwardsHasNoEntries) {
    lumo::filtering::SharedFilter filter = makeFilter();
    const float zero = 0.0f;
    const float low = 1.2f;
    const float high = 2.7f;
    // The bounds are passed the wrong way round, 2.7 before 1.2, so no whole number lies between
    // them. The write lock is a temporary and is released at the end of this statement, before the
    // model needs the filter.
    filter->writeLock()->addParameter(String("steps"), 1, &zero, &high, &low, true);
    FilterModel model(filter, true);
    EXPECT_TRUE(
        model.addFilterParameter(String("steps"), String(), String())->uiinfo().entries.empty());
}

// The description is passed in empty, and its default is filled from the filter's current value,
// 1.
TEST(FilterModel, IntFilterParameterWritesAWholeNumberAtOnce) {
    const lumo::filtering::SharedFilter filter = makeFilter();
    FilterModel model(filter, true);
    ParameterBase* mode = model.addIntFilterParameter(String("mode"), ParameterDescription());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(filterValues(filter, "mode")[0], 1.0f);
    EXPECT_EQ(mode->uiinfo().defaultValue[0], 1.0f);
    model.setValue<int>(String("mode"), 3);
    EXPECT_EQ(filterValues(filter, "mode")[0], 3.0f);
    LogCapture log;
    EXPECT_EQ(model.addIntFilterParameter(String("missing"), ParameterDescription()), nullptr);
}

// An unchanged value takes no lock: a reader holding the filter does not block it.
TEST(FilterModel, SettingTheCurrentValueLeavesTheFilterAlone) {
    const lumo::filtering::SharedFilter filter = makeFilter();
    FilterModel model(filter, true);
    model.addFilterParameter(String("strength"), String(), String());
    // The lock is held on this same thread, so a setValue that tried to write would wait for it
    // without end.
    const lumo::util::SharedPtr<lumo::filtering::Filter> reading = filter->readLock();
    // 0.5 is the value strength already has.
    model.setValue<float>(String("strength"), 0.5f);
    // Only the reader above is counted.
    EXPECT_EQ(filter->lockCount(), 1);
}

// A change waits for a reader of the filter, such as a result build on another thread.
TEST(FilterModel, AChangeWaitsForTheFiltersReaders) {
    const lumo::filtering::SharedFilter filter = makeFilter();
    FilterModel model(filter, true);
    model.addFilterParameter(String("strength"), String(), String());
    lumo::util::SharedPtr<lumo::filtering::Filter> reading = filter->readLock();
    std::thread writer([&] { model.setValue<float>(String("strength"), 0.25f); });
    // Bounds the wait, so that a writer that does not come to the lock fails the test and does not
    // hang this loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // A waiting writer is counted as well, so 2 means that the other thread has arrived at the
    // lock.
    while (filter->lockCount() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_EQ(filter->lockCount(), 2);
    // The writer is still waiting, so the reader sees the old value.
    EXPECT_EQ(reading->parameterValues(String("strength"))[0], 0.5f);
    // Lets the writer through. Joining before this would deadlock: the writer waits for the
    // reader, and the reader for the writer.
    reading = lumo::util::SharedPtr<lumo::filtering::Filter>();
    writer.join();
    // Read after the join, when no other thread touches the filter.
    EXPECT_EQ(filterValues(filter, "strength")[0], 0.25f);
}

TEST(FilterModel, ControlPointEditsAndOriginalSizeReachTheModel) {
    const lumo::filtering::SharedFilter filter = makeFilter();
    FilterModel model(filter, true);
    int changes = 0;
    model.changed.connect(lumo::util::Function0<void>([&] { ++changes; }));
    const lumo::guiext::ControlPoint::Ptr p = model.addControlPoint();
    ASSERT_FALSE(p.isNull());
    // At least one signal per edit is required; how many are sent is left open.
    EXPECT_GE(changes, 1);
    model.removeControlPoint(p);
    EXPECT_GE(changes, 2);

    model.setOriginalSize(640, 480);
    EXPECT_EQ(filterValues(filter, "originalWidth")[0], 640.0f);
}

// The model's connections to the filter end with it: the filter's later notifications reach
// nobody.
TEST(FilterModel, EndsItsFilterConnectionsWhenDestroyed) {
    const lumo::filtering::SharedFilter filter = makeFilter();
    {
        // The block ends the model while the filter lives on. Adding a control point first makes
        // sure the model has been in use.
        FilterModel model(filter, true);
        model.addControlPoint();
    }
    // Changes the filter's handles once the model is gone, which a connection left behind would
    // pass on to a destroyed object.
    filter->writeLock()->addHandle();
    EXPECT_TRUE(filter->unsafeGet()->handlesChangedSignal().empty());
    EXPECT_TRUE(filter->unsafeGet()->handleParameterChangedSignal().empty());
}

// The filter wants two images, inputImage and mask. One image is refused in both the plain and the
// pyramid form, and two are accepted.
TEST(FilterModel, RefusesSourcesThatDoNotMatchTheFilterBeforeItRuns) {
    std::vector<std::string> calls;
    const lumo::filtering::SharedFilter filter = makeFilter("f", {"inputImage", "mask"}, &calls);
    FilterModel model(filter, true);
    EXPECT_EQ(model.sourceCount(), 2u);
    EXPECT_EQ(str(model.getSourceName(1)), "mask");
    // An index past the last source gives an empty name and does not fail.
    EXPECT_TRUE(model.getSourceName(2).empty());

    LogCapture log;
    EXPECT_THROW(model.createResultImage(makeImage(3, 3)), lumo::imaging::ImagingException);
    EXPECT_THROW(
        model.createResultImagePyramid(lumo::imaging::ImagePyramid::createSingle(makeImage(3, 3))),
        lumo::imaging::ImagingException);
    // Both refusals came before the filter was called.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.count("\"sources.size() == lock->sourceCount()\""), 2);

    // With the right number the filter runs once and receives both images.
    const lumo::imaging::Image::Ptr result = model.createResultImage(
        std::vector<lumo::imaging::Image::Ptr>{makeImage(3, 2), makeImage(3, 2)});
    EXPECT_EQ(result->size().x, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"f:2"}));

    // A model without a filter can be made, but asking it for a result throws, and the check on
    // the filter is logged.
    FilterModel empty(lumo::filtering::SharedFilter(), false);
    EXPECT_THROW(empty.createResultImage(makeImage(1, 1)), lumo::imaging::ImagingException);
    EXPECT_EQ(log.count("\"_filter\""), 1);
}

}  // namespace filtermodeltest
}  // namespace lumo::filtermodule
