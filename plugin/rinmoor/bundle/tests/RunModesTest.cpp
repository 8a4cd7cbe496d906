/*
 * Calls the run-mode functions against a FakeHost: making a YCbCr tile, choosing a feature set,
 * and showing warnings. The first two are given no host record, so a Globals object must exist
 * before they are called. The warning case depends on the process-wide wxConfigBase object
 * instead, which it installs and removes itself.
 */
#include <vector>

#include <gtest/gtest.h>
#include <wx/confbase.h>
#include <wx/fileconf.h>

#include "classic/host/testing/FakeHost.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"
#include "plugin/rinmoor/bundle/PluginGlobals.h"
#include "plugin/rinmoor/bundle/Profiling.h"
#include "plugin/rinmoor/bundle/RunModes.h"

namespace runmodes_test {

// The constructor stores the addresses of its own members in the plug-in's globals, so the object
// has to stay in scope, and must not be moved or copied, while the tested functions run.
struct Globals {
    FakeHost host;
    intptr_t data = 0;
    int16 result = 0;
    Globals() {
        gFilterRecord = host.Record();
        gDataHandle = &data;
        gResult = &result;
    }
};

TEST(RunModesTest, RefusedRectangleIsNotRead) {
    Globals g;
    g.host.SetDocument(1, 64, 64, 1, 1, std::vector<unsigned char>(64 * 64, 90));
    g.host.Record()->imageMode = 1;
    lbTile* tile = nullptr;
    ASSERT_EQ(doCreateYCbCrTile(wxRect(0, 0, 64, 64), &tile), 0);
    ASSERT_NE(tile, nullptr);
    lbDestroyTile(tile);
    g.host.RefuseRequests(memFullErr);
    // A non-null marker value, never dereferenced, so that the null check below proves the failing
    // call cleared the pointer.
    tile = reinterpret_cast<lbTile*>(1);
    EXPECT_NE(doCreateYCbCrTile(wxRect(0, 0, 64, 64), &tile), 0);
    EXPECT_EQ(tile, nullptr);
    g.host.Record()->imageMode = 2;  // indexed colour
    EXPECT_EQ(doCreateYCbCrTile(wxRect(0, 0, 8, 8), &tile), 34);
}

TEST(RunModesTest, TooSmallForAutomaticProfiling) {
    Globals g;
    // Only the width is short; the height of 200 is ample. One small side is enough to be refused.
    g.host.SetDocument(1, 31, 200, 1, 1, std::vector<unsigned char>(31 * 200, 90));
    rinmoor2_FeatureSet set{};
    // A count other than zero beforehand shows that the refusal resets it.
    set.count = 5;
    EXPECT_EQ(doAutoChooseFeatureSet(&set), 2);
    EXPECT_EQ(set.count, 0);
}

TEST(RunModesTest, WarningsAreLoggedUnlessSwitchedOff) {
    wxFileConfig* preferences = new wxFileConfig("test", "", "", "", 0);
    // wxConfigBase::Set returns the previous object and leaves its deletion to the caller. The
    // last line of the test uses the same step to delete this one.
    delete wxConfigBase::Set(preferences);
    {
        CollectingLogWriter log;
        showWarningDialog(nullptr, "first warning", "ShowErrorCreateLayer");
        EXPECT_TRUE(log.contains("first warning"));
    }
    // The third argument of showWarningDialog is the preference key. While the key is absent the
    // warning is given; a stored false silences it.
    preferences->Write("ShowErrorCreateLayer", false);
    {
        CollectingLogWriter log;
        showWarningDialog(nullptr, "second warning", "ShowErrorCreateLayer");
        EXPECT_FALSE(log.contains("second warning"));
    }
    delete wxConfigBase::Set(nullptr);
}

}  // namespace runmodes_test
