/*
 * Checks the helpers that name profile files: the name proposed from camera data, the number
 * appended when that name is taken, and the labels of the recent files list. The helpers are
 * called directly, without a dialog or a host. The numbering test works on real files in a
 * temporary folder, and its steps build on one another because files are added and none removed.
 */
#include "plugin/rinmoor/dialog/ProfileNames.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/libs/stdlib-classic/testing/TempFolder.h"

namespace profile_names_test {

// A fixed day keeps the expected names the same whenever the tests run.
const wxDateTime kDay(27, wxDateTime::Dec, 2026);

struct NameCase {
    const char* model;
    const char* iso;
    const char* expected;
};

// The proposed name comes from the image's camera data: whatever it holds,
// the name stays one file inside the profiles folder.
TEST(ProfileNames, ProposedNameFromCameraData) {
    // Separators and control characters become one underscore each, and so do leading dots, while
    // inner dots stay: "../../etc" gives "___.._etc". An empty model becomes "Profile", and an
    // empty ISO value drops its whole part.
    const NameCase cases[] = {
        {"NIKON D90", "800", "NIKON D90_ISO800_2026-12-27"},
        {"NIKON D90", "", "NIKON D90_2026-12-27"},
        {"", "400", "Profile_ISO400_2026-12-27"},
        {"", "", "Profile_2026-12-27"},
        {"../../etc/cron.d/x", "", "___.._etc_cron.d_x_2026-12-27"},
        {"a/b\\c", "", "a_b_c_2026-12-27"},
        {"..", "", "___2026-12-27"},
        {".hidden", "", "_hidden_2026-12-27"},
        {"Cam\x01\x1f\x7fX", "", "Cam___X_2026-12-27"},
        {"EOS", "1/0", "EOS_ISO1_0_2026-12-27"},
    };
    for (const NameCase& c : cases) {
        const wxString name = ProposedProfileName(c.model, "ISO", c.iso, kDay);
        EXPECT_EQ(name, c.expected) << c.model;
        EXPECT_FALSE(name.Contains("/")) << c.model;
        EXPECT_FALSE(name.StartsWith(".")) << c.model;
    }
}

TEST(ProfileNames, NumbersCountFromTheLargestPresent) {
    TempFolder folder;
    const wxString dir = folder.path();
    const wxString base = "Cam_2026-12-27";
    EXPECT_EQ(NextProfileNumber(dir, base), 0) << "no file of that name: nothing to append";
    // The file without a number counts as number 0, so the next one is 1.
    std::ofstream(folder.file("Cam_2026-12-27.rinmoor")) << "x";
    EXPECT_EQ(NextProfileNumber(dir, base), 1);
    for (const char* name : {"Cam_2026-12-27_2.rinmoor", "Cam_2026-12-27_7.rinmoor",
                             "Cam_2026-12-27_x.rinmoor", "Other_2026-12-27_9.rinmoor"}) {
        std::ofstream(folder.file(name)) << "x";
    }
    // The largest number is 7, which gives 8; the "_x" ending is no number and the "Other" file
    // has a different base.
    EXPECT_EQ(NextProfileNumber(dir, base), 8) << "gaps below the largest are not filled";
    // Numbers past what an int can follow are passed over, not wrapped round.
    for (const char* name :
         {"Cam_2026-12-27_99999999999.rinmoor", "Cam_2026-12-27_2147483647.rinmoor",
          "Cam_2026-12-27_4294967303.rinmoor"}) {
        std::ofstream(folder.file(name)) << "x";
    }
    EXPECT_EQ(NextProfileNumber(dir, base), 8);
    std::ofstream(folder.file("Cam_2026-12-27_2147483646.rinmoor")) << "x";
    // 2147483646 is the largest number whose successor still fits an int, so it is the last one
    // that counts.
    EXPECT_EQ(NextProfileNumber(dir, base), 2147483647);
}

TEST(ProfileNames, RecentLabelsShortenLongPaths) {
    wxArrayString paths;
    const wxString thirty(30, 'a');
    const wxString thirtyOne = "/" + wxString(30, 'b');
    paths.Add(thirty + ".rinmoor");
    paths.Add(thirtyOne + ".rinmoor");
    paths.Add("noextension");
    wxArrayString tips;
    const wxArrayString labels = RecentProfileLabels(paths, "Browse...", "Browse tip", &tips);
    // Three paths, the empty entry and the browse entry.
    ASSERT_EQ(labels.GetCount(), 5u);
    ASSERT_EQ(tips.GetCount(), 5u);
    EXPECT_EQ(labels[0], thirty);
    EXPECT_EQ(tips[0], "");
    // Without its extension this path has 31 characters. The three dots and its last 27 make 30
    // again, and the tip keeps the full path.
    EXPECT_EQ(labels[1], "..." + thirtyOne.Right(27));
    EXPECT_EQ(tips[1], thirtyOne);
    EXPECT_EQ(labels[2], "");
    EXPECT_EQ(labels[3], "") << "the empty entry";
    EXPECT_EQ(labels[4], "Browse...");
    EXPECT_EQ(tips[4], "Browse tip");

    const wxArrayString none = RecentProfileLabels(wxArrayString(), "Browse...", "t", &tips);
    ASSERT_EQ(none.GetCount(), 1u) << "without recent paths only the browse entry";
}

}  // namespace profile_names_test
