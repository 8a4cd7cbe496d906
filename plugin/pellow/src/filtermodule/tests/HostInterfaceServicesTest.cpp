// The filter's view of the host's file, image and truth-value services.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/pellow/src/filtermodule/lumoHostInterface.h"

namespace {

// The fakes below are plain functions, so they leave what they received here for the test to
// compare. Nothing resets it between tests.
struct Recorded {
    std::vector<int32_t> closed;
    lumoPoint copiedTo{-1, -1};
};
Recorded recorded;

// Answers 5 rather than 1 to show that a nonzero integer other than 1 also counts as true.
int32_t GetBoolFive(_lumoHost*, const char*, int32_t* value) {
    *value = 5;
    return 0;
}
// Writes a value and still fails, which catches a caller that uses the value without looking at
// the result.
int32_t GetBoolMissing(_lumoHost*, const char*, int32_t* value) {
    *value = 5;
    return 16;
}
int32_t Close(_lumoHost*, int32_t handle) {
    recorded.closed.push_back(handle);
    return 0;
}
// The test expects true for this 7, so here nonzero means success, unlike the parameter calls,
// where 0 does.
int32_t FreeSpace(_lumoHost*, const char*, double* space) {
    *space = 42;
    return 7;
}
int32_t Copy(_lumoImage*, _lumoImage*, lumoRect*, lumoPoint* point, int32_t) {
    recorded.copiedTo = *point;
    return 0;
}

TEST(PellowHostInterfaceServices, TruthValuesClosedHandlesAndCopiesInPlace) {
    lumoParameterMethods parameters{};
    lumoFileMethods files{};
    lumoImageMethods images{};
    parameters.getBool = GetBoolFive;
    files.close = Close;
    files.getFreeSpace = FreeSpace;
    images.copy = Copy;
    // Value-initialised, so each service not assigned below stays null; the missing-service checks
    // depend on that.
    _lumoHost host{};
    host.version = 1;
    host.self = &host;
    host.parameters = &parameters;
    host.files = &files;
    host.images = &images;
    const lumoHostInterface view(&host);

    bool flag = false;
    EXPECT_EQ(view.getBoolParameter("n", &flag), 0);
    EXPECT_TRUE(flag) << "an integer 5 reads as true";
    // Swapped after the view was built, so the view has to look the slot up at the time of the
    // call.
    parameters.getBool = GetBoolMissing;
    flag = false;
    EXPECT_EQ(view.getBoolParameter("n", &flag), 16);
    EXPECT_FALSE(flag) << "written only on success";

    EXPECT_EQ(view.close(-1), -1);
    EXPECT_EQ(view.close(3), 0);
    EXPECT_EQ(recorded.closed, std::vector<int32_t>{3}) << "a closed handle never reaches the host";
    double space = 0;
    EXPECT_TRUE(view.getFreeSpace("/", &space));
    EXPECT_EQ(space, 42);
    char folder[8];
    EXPECT_FALSE(view.getTempDirectory(folder, 8)) << "a missing service";

    lumoRect rect{5, 6, 2, 2};
    // No destination point is passed: the rectangle's own corner, 5 and 6, has to arrive as the
    // point.
    EXPECT_EQ(view.imageCopy(nullptr, nullptr, &rect, 7), 0);
    EXPECT_EQ(recorded.copiedTo.x, 5);
    EXPECT_EQ(recorded.copiedTo.y, 6);
    EXPECT_EQ(view.removeParameter("n"), lumoHostInterface::kNoHost);
    EXPECT_EQ(view.getOriginalProfile(), nullptr);
    EXPECT_EQ(view.imageGetHistogram(nullptr), nullptr);
    EXPECT_EQ(lumoHostInterface(nullptr).open("/x", lumoAccessRead), lumoHostInterface::kNoHost);
}

}  // namespace
