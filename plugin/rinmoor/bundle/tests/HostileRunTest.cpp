// Runs without dialog given what they cannot use: each ends, never waiting on a dialog or
// a FIFO, and says what it did instead on the error output.
#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include <gtest/gtest.h>
#include <boost/filesystem/operations.hpp>

#include "EndToEndSupport.h"
#include "plugin/rinmoor/filter/ProfileFile.h"

namespace rinmoor_e2e {
namespace {

// The file that profile choice 2 reads. Its folder is not created here.
std::string LastProfile(const Workspace& space) {
    return space.dataHome() + "/com.corvia.rinmoor2/LastProfile.rinmoor";
}

// Saves a profile as the last one, `damage` applied to its record first.
void SaveLastProfile(const Workspace& space, const std::function<void(rinmoor2_Profile&)>& damage) {
    boost::filesystem::create_directories(space.dataHome() + "/com.corvia.rinmoor2");
    // make_unique value-initialises the record, so the field that `damage` changes is the one that
    // stands out.
    auto profile = std::make_unique<rinmoor2_Profile>();
    damage(*profile);
    // Saving has to succeed even with the damaged value, so that the refusal being tested is the
    // one made when the filter run reads the file.
    ASSERT_TRUE(ProfileFile::Save(profile.get(), "", "", wxString::FromUTF8(LastProfile(space))));
}

TEST(RinmoorHostileRuns, EndWithAMessageSayingWhatWasDoneInstead) {
    struct Case {
        const char* name;
        const char* preferences;
        const char* settings;
        std::function<void(const Workspace&)> setUp;
        int status;
        // A part of the expected error output, not the whole of it. Status 0 goes with a run that
        // fell back to something usable, status 2 with one that filtered nothing.
        std::string message;
    };
    // The common end of the messages for profiles that cannot be used. Matching it checks that the
    // fallback is announced along with the cause.
    const std::string automatic = "; the noise is profiled automatically from the image instead";
    const auto none = [](const Workspace&) {};
    const Case cases[] = {
        {"an empty key in the preferences", "Keep=1\n=5\n", "AuLd long 0\n", none, 0,
         "com.corvia.rinmoor2.common.prefs is not used (line 2: the key before \"=\" is empty)"},
        {"a group named twice in the preferences", "[a]\n[A]\n", "AuLd long 0\n", none, 0,
         "is not used (line 2: the group [A] is named a second time)"},
        {"the last profile a FIFO", "", "AuLd long 2\n",
         [](const Workspace& space) {
             // mkfifo does not create parent folders, so the folder has to be made first.
             boost::filesystem::create_directories(space.dataHome() + "/com.corvia.rinmoor2");
             // Opening a FIFO for reading blocks until a writer appears, and none comes here. The
             // run can end only if the file type is checked before a blocking open.
             ASSERT_EQ(mkfifo(LastProfile(space).c_str(), 0600), 0);
         },
         0,
         "was asked for, but it is missing, is no regular file or is not a valid profile" +
             automatic},
        {"the last profile with a noise amplitude that is no number", "", "AuLd long 2\n",
         [](const Workspace& space) {
             SaveLastProfile(space, [](rinmoor2_Profile& p) {
                 // NaN compares false with any number, so a check for amplitudes below zero would
                 // let it through. It needs a case apart from the negative one.
                 p.band[1][0][0].amplitude = std::numeric_limits<float>::quiet_NaN();
             });
         },
         0, "is not a valid profile" + automatic},
        {"the last profile with a negative noise amplitude", "", "AuLd long 2\n",
         [](const Workspace& space) {
             SaveLastProfile(space, [](rinmoor2_Profile& p) { p.band[0][2][3].amplitude = -1; });
         },
         0, "is not a valid profile" + automatic},
        {"the profiles folder /dev", "ProfilesPath=/dev\n", "AuLd long 3\n", none, 0,
         "no profile in the profiles folder /dev matches the camera Camera at ISO 800" + automatic},
        {"an unknown profile choice", "", "AuLd long 4\n", none, 0,
         "the profile choice (AuLd) 4 is none of 0 (no profile), 1 (automatic), 2 (the last "
         "profile) and 3 (the camera's)" +
             automatic},
        {"a negative profile choice", "", "AuLd long -1\n", none, 0,
         "the profile choice (AuLd) -1 is none of 0 (no profile)"},
        {"a profile choice that is no integer", "", "AuLd doub nan\n", none, 0,
         "the recorded profile choice (AuLd) is not an integer; it is taken as 0 (no profile)"},
        {"a tile width above 32767", "FilterTileWidth=40000\n", "AuLd long 0\n", none, 2,
         "the tile preference FilterTileWidth 40000 is above 32767, the largest tile the host "
         "can be asked for; nothing was filtered"},
        {"a preferences folder that is a file", "", "AuLd long 0\n",
         [](const Workspace& space) {
             // The preferences have already been written into this folder, so it goes with all its
             // contents before a plain file can take its name.
             boost::filesystem::remove_all(space.configHome());
             writeText(space.configHome(), "not a folder");
         },
         2, "Rinmoor 2: the plug-in stopped: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace space;
        // Preferences come before setUp, because the last case replaces the folder they are
        // written to.
        space.writePreferences(c.preferences);
        c.setUp(space);
        writeText(space.path("settings.txt"), c.settings);
        TestImage image = noisyScene(64, 64, 6.0, 3);
        // The model and the ISO appear word for word in the message expected for the /dev case, so
        // they have to change together.
        image.model = "Camera";
        image.iso = 800;
        writeTiff(image, space.path("in.tif"));
        const HostResult run = space.apply(space.path("in.tif"), space.path("out.tif"),
                                           {"--settings", space.path("settings.txt")});
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // An output file must exist exactly when the run succeeded; a refused run may not leave
        // one behind.
        EXPECT_EQ(exists(space.path("out.tif")), c.status == 0) << run.err;
    }
}

}  // namespace
}  // namespace rinmoor_e2e
