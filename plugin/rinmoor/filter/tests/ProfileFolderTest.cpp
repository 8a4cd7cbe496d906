// Profile folders and files that are no plain profiles: links that loop, FIFOs, devices and
// folders too large to search are skipped or given up without waiting, and the profile among
// them is still found.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/rinmoor/filter/ProfileFile.h"

namespace fs = std::filesystem;

namespace {

wxString Wx(const std::string& path) {
    return wxString::FromUTF8(path);
}

// The single amplitude of 0.25 marks the record: a refused Read must leave it as it is. The other
// values are zero.
std::unique_ptr<rinmoor2_Profile> Measured() {
    auto profile = std::make_unique<rinmoor2_Profile>();
    profile->band[0][0][0].amplitude = 0.25f;
    return profile;
}

// Saves the camera's profile at `path`, making the folders on the way.
std::string SaveProfile(const fs::path& path) {
    // Does nothing for folders that exist already, so the cases may save into "sub" as well as
    // into new folders.
    fs::create_directories(path.parent_path());
    EXPECT_TRUE(ProfileFile::Save(Measured().get(), "Camera", "800", Wx(path.string())));
    return path.string();
}

// Nobody opens the FIFO for writing, so a plain blocking open for reading would hang the test. The
// assertion leaves only this helper on failure; the calling test goes on.
void MakeFifo(const fs::path& path) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

// Each case builds a folder tree, and the search for "Camera" at 800 must come back with the
// expected path. Looping or waiting shows as a call that does not return.
TEST(ProfileFolders, FindTheProfileAmongWhatIsNoProfileWithoutLoopingOrWaiting) {
    struct Case {
        const char* name;
        // Fills the profiles folder (its subfolder "sub" exists) and answers the path that the
        // search is to find, empty for none.
        std::function<std::string(const fs::path& root)> make;
    };
    const Case cases[] = {
        {"two links to the folder itself",
         [](const fs::path& root) {
             // Relative targets are resolved from the folder that holds the link, so both "again"
             // and "sub/up" lead back to root. The answer must be the plain path, not one that
             // goes through a link.
             fs::create_directory_symlink(".", root / "again");
             fs::create_directory_symlink("..", root / "sub/up");
             return SaveProfile(root / "sub/camera.rinmoor");
         }},
        {"a link to a folder above",
         [](const fs::path& root) {
             // The folder above contains root itself, so following this link would come round to
             // it again.
             fs::create_directory_symlink(root.parent_path(), root / "sub/top");
             return SaveProfile(root / "sub/camera.rinmoor");
         }},
        {"FIFOs among the files",
         [](const fs::path& root) {
             MakeFifo(root / "a.rinmoor");
             MakeFifo(root / "sub/z.rinmoor");
             return SaveProfile(root / "sub/camera.rinmoor");
         }},
        {"links to a FIFO and to a device",
         [](const fs::path& root) {
             // The FIFO lies outside root and can be reached through the link alone. Reading
             // /dev/zero would not end either, so the kind of the link's target matters, not that
             // of the link.
             MakeFifo(root.parent_path() / "fifo");
             fs::create_symlink(root.parent_path() / "fifo", root / "sub/fifo.rinmoor");
             fs::create_symlink("/dev/zero", root / "sub/zero.rinmoor");
             return SaveProfile(root / "camera.rinmoor");
         }},
        {"a link to a profile file",
         [](const fs::path& root) {
             // A link to a regular file counts as a profile, and the answer is the path of the
             // link inside root, not that of its target.
             const std::string target =
                 SaveProfile(root.parent_path() / "elsewhere/camera.rinmoor");
             fs::create_symlink(target, root / "sub/camera.rinmoor");
             return (root / "sub/camera.rinmoor").string();
         }},
        {"a profile in a folder reached only through a link",
         [](const fs::path& root) {
             // Links to folders are not followed, unlike links to files, so the profile stays
             // unfound and the answer is empty.
             SaveProfile(root.parent_path() / "outside/camera.rinmoor");
             fs::create_directory_symlink(root.parent_path() / "outside", root / "sub/inside");
             return std::string();
         }},
        {"a profile deeper than the search goes",
         [](const fs::path& root) {
             // The expected profile lies eight folders below root, the other copy one folder
             // deeper.
             SaveProfile(root / "1/2/3/4/5/6/7/8/9/camera.rinmoor");
             return SaveProfile(root / "1/2/3/4/5/6/7/8/camera.rinmoor");
         }},
        {"a profile listed after more entries than the search takes",
         [](const fs::path& root) {
             // The empty files are meant to use up the number of entries the search looks at, so
             // it gives up with an empty answer.
             for (int i = 0; i < 10000; ++i) {
                 std::ofstream(root / ("empty" + std::to_string(i)));
             }
             SaveProfile(root / "sub/camera.rinmoor");
             return std::string();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // The root is one level below the temporary folder, which leaves room beside it for link
        // targets that the search must not reach directly.
        const fs::path root = fs::path(folder.path()) / "profiles";
        fs::create_directories(root / "sub");
        const std::string expected = c.make(root);
        const wxString found =
            ProfileFile::GetMatchingProfileEXIF("Camera", "800", Wx(root.string()), nullptr);
        EXPECT_EQ(std::string(found.utf8_str()), expected);
    }
}

TEST(ProfileFiles, ThatAreNoRegularFilesAreRefusedWithoutWaitingOnThem) {
    TempFolder folder;
    const fs::path fifo = fs::path(folder.path()) / "LastProfile.rinmoor";
    MakeFifo(fifo);
    const fs::path linked = fs::path(folder.path()) / "linked.rinmoor";
    fs::create_symlink(fifo, linked);
    // The paths differ in how they would mislead a reader: a FIFO blocks, /dev/zero has no end,
    // /dev/null is empty at once, and a folder can be opened but not read as a file.
    for (const std::string& path : {fifo.string(), linked.string(), std::string("/dev/zero"),
                                    std::string("/dev/null"), folder.path()}) {
        SCOPED_TRACE(path);
        auto profile = Measured();
        EXPECT_FALSE(ProfileFile::Read(profile.get(), Wx(path)));
        EXPECT_EQ(profile->band[0][0][0].amplitude, 0.25f);
        // The empty model and ISO 0 accept any sound profile, so the 0 is due to the kind of file.
        EXPECT_EQ(ProfileFile::CheckFile(Wx(path), "", 0), 0.0);
    }
    // A folder of devices is searched without opening them.
    EXPECT_TRUE(ProfileFile::GetMatchingProfileEXIF("Camera", "800", "/dev", nullptr).empty());
}

}  // namespace
