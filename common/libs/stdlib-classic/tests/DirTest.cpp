/*
 * Checks how file system entries are described, how a folder lists its children and how mounted
 * volumes are sorted into drive types. The DirTest cases work on a small real tree built anew for
 * each test. The drive case passes a made-up mount table and an imitation block device folder, so
 * its results do not depend on the machine's disks. A few checks do read the running Linux system:
 * /dev, /proc and the real mount table.
 */
#include "common/libs/stdlib-classic/eos/src/Core/Dir.h"
#include "common/libs/stdlib-classic/eos/src/Core/Drive.h"
#include "common/libs/stdlib-classic/eos/src/Mac/DirHelperMac.h"
#include "common/libs/stdlib-classic/eos/src/Mac/DriveMacHelper.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

using namespace lumo::eos;

namespace {

// folder/ with a visible folder, a hidden one, a plain file, a package and a
// link to the visible folder.
class DirTest : public testing::Test {
protected:
    void SetUp() override {
        root = folder.file("root");
        ASSERT_EQ(mkdir(root.c_str(), 0700), 0);
        ASSERT_EQ(mkdir((root + "/Visible").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((root + "/Visible/inner").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((root + "/.hidden").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((root + "/Tool.app").c_str(), 0700), 0);
        std::ofstream(root + "/file.txt") << "x";
        // The target is relative, so it only makes sense from the folder holding the link. Tests
        // that expect root + "/Visible" therefore also check that it is turned into a full path.
        ASSERT_EQ(symlink("Visible", (root + "/Link").c_str()), 0);
    }

    // Keeps the order of the list, so comparing the result checks sorting as well as content.
    static std::vector<std::string> names(const std::vector<Dir*>& dirs) {
        std::vector<std::string> result;
        for (const Dir* dir : dirs) {
            result.push_back(dir->name());
        }
        return result;
    }

    TempFolder folder;
    std::string root;
};

}  // namespace

TEST_F(DirTest, PropertiesOfEntries) {
    const FileProperties visible = DirHelperMac::createProperties(root + "/Visible");
    EXPECT_EQ(visible.name, "Visible");
    EXPECT_EQ(visible.title, "Visible");
    EXPECT_EQ(visible.targetPath, root + "/Visible");
    EXPECT_TRUE(visible.isFlagSet(FP_DIRECTORY));
    EXPECT_FALSE(visible.isFlagSet(FP_HIDDEN));
    EXPECT_FALSE(visible.isFlagSet(FP_LINK));

    const FileProperties link = DirHelperMac::createProperties(root + "/Link");
    // A link to a folder carries the link flag but not the directory flag. Its target path is the
    // resolved one, while its title stays the link's own name.
    EXPECT_TRUE(link.isFlagSet(FP_LINK));
    EXPECT_FALSE(link.isFlagSet(FP_DIRECTORY));
    EXPECT_EQ(link.targetPath, root + "/Visible");
    EXPECT_EQ(link.title, "Link");
    EXPECT_EQ(DirHelperMac::resolveAlias(root + "/Link"), root + "/Visible");
    // For a path that is not a link the answer is an empty string, not the path itself.
    EXPECT_EQ(DirHelperMac::resolveAlias(root + "/Visible"), "");

    EXPECT_TRUE(DirHelperMac::createProperties(root + "/.hidden").isFlagSet(FP_HIDDEN));
    // A folder named like an application package counts as hidden, just as a dot folder does,
    // though its name has no leading dot.
    EXPECT_TRUE(DirHelperMac::createProperties(root + "/Tool.app").isFlagSet(FP_HIDDEN));
    EXPECT_TRUE(DirHelperMac::createProperties("/dev").isFlagSet(FP_HIDDEN));
    EXPECT_TRUE(DirHelperMac::createProperties("/proc").isFlagSet(FP_VOLUME));
    const FileProperties file = DirHelperMac::createProperties(root + "/file.txt");
    EXPECT_FALSE(file.isFlagSet(FP_DIRECTORY));
    EXPECT_FALSE(file.isFlagSet(FP_HIDDEN));

    // An entry that cannot be examined keeps only its path, its name and the hidden flag.
    const FileProperties missing = DirHelperMac::createProperties(root + "/missing");
    EXPECT_EQ(missing.name, "missing");
    EXPECT_EQ(missing.fullPath, root + "/missing");
    EXPECT_EQ(missing.flags, static_cast<std::uint32_t>(FP_HIDDEN));
    EXPECT_EQ(missing.title, "");

    // A folder reached through a link is a link to its real place.
    const FileProperties through = DirHelperMac::createProperties(root + "/Link/inner");
    EXPECT_TRUE(through.isFlagSet(FP_LINK));
    EXPECT_EQ(through.targetPath, root + "/Visible/inner");
}

TEST_F(DirTest, ChildrenAreComputedOnceUntilReset) {
    // The trailing slash is dropped, so paths built from fullPath() do not get a double one.
    Dir dir(root + "/");
    EXPECT_EQ(dir.fullPath(), root);
    EXPECT_TRUE(dir.exists());
    EXPECT_FALSE(dir.isRoot());
    EXPECT_TRUE(dir.containsChildren(true));
    EXPECT_TRUE(dir.containsChildren(false));
    // Passing false lists everything, even the plain file. The order follows byte values: the dot
    // first, then capitals, then lower case, which puts "file.txt" last.
    EXPECT_EQ(names(dir.children(false)),
              (std::vector<std::string>{".hidden", "Link", "Tool.app", "Visible", "file.txt"}));
    // Once computed, the list stays whatever the flag.
    EXPECT_EQ(dir.children(true).size(), 5u);
    // Without the reset the next call would return the five entries already computed. Afterwards,
    // passing true leaves out the hidden folder, the package and the plain file, but keeps the
    // link to a folder.
    dir.reset();
    EXPECT_EQ(names(dir.children(true)), (std::vector<std::string>{"Link", "Visible"}));
    // A link's children are listed below its target.
    Dir* link = dir.children(true)[0];
    ASSERT_EQ(link->children(false).size(), 1u);
    EXPECT_EQ(link->children(false)[0]->fullPath(), root + "/Visible/inner");

    // An empty folder and a plain file both report no children, so this check cannot tell them
    // apart.
    Dir plain(root + "/Visible/inner");
    EXPECT_FALSE(plain.containsChildren(false));
    EXPECT_TRUE(plain.children(false).empty());
    Dir file(root + "/file.txt");
    EXPECT_FALSE(file.containsChildren(false));
    EXPECT_TRUE(Dir("/").isRoot());
    EXPECT_EQ(Dir::sep(), "/");

    testing::internal::CaptureStdout();
    Dir(root + "/Visible").dump(true);
    const std::string dump = testing::internal::GetCapturedStdout();
    // Looks for a substring, so text before and after it is free to vary. The closing "Name:inner"
    // shows that dump(true) goes on to the child folder, on a new line.
    EXPECT_NE(dump.find("Name:Visible Title:Visible FullPath:" + root + "/Visible Target:" + root +
                        "/Visible\nIsRoot: 0 Exists:1 IsAlias:0 isUnresolvedAlias:0 isLink:0 "
                        "isHidden:0 isReadOnly:0\nName:inner"),
              std::string::npos)
        << dump;
}

TEST(FileProperties, CopyResetEqualityAndFlags) {
    FileProperties properties;
    properties.name = "n";
    properties.title = "t";
    properties.targetPath = "/x";
    properties.fullPath = "/x";
    properties.setFlag(FP_DIRECTORY | FP_LINK, true);
    const unsigned char pixels[6] = {1, 2, 3, 4, 5, 6};
    // With 0 as the third argument the row size comes out as 3 bytes, so two rows of 3 use all six
    // pixels and index 5 is the last.
    properties.icon = std::make_unique<Image>(3, 2, 0, 8, pixels);
    EXPECT_EQ(properties.icon->bytesPerRow(), 3u);
    EXPECT_EQ(properties.icon->data()[5], 6);

    FileProperties copy(properties);
    ASSERT_NE(copy.icon, nullptr);
    // The copy has its own pixel buffer with the same content; sharing it would tie the two
    // objects' lifetimes together.
    EXPECT_NE(copy.icon->data(), properties.icon->data());
    EXPECT_EQ(copy.icon->data()[4], 5);
    copy.icon.reset();
    // Equality leaves the icon out: the copy has just lost its own and still compares equal.
    EXPECT_TRUE(copy == properties);

    EXPECT_TRUE(properties.isFlagSet(FP_LINK));
    // With several bits given, all of them must be set: the link bit is on but the hidden bit is
    // not, so the answer is false.
    EXPECT_FALSE(properties.isFlagSet(FP_LINK | FP_HIDDEN));
    properties.setFlag(FP_LINK | FP_HIDDEN, true);
    EXPECT_TRUE(properties.isFlagSet(FP_HIDDEN));
    // Clearing one bit leaves the others alone, so directory and hidden remain.
    properties.setFlag(FP_LINK, false);
    EXPECT_EQ(properties.flags, static_cast<std::uint32_t>(FP_DIRECTORY | FP_HIDDEN));

    properties.reset();
    // The full path is the one field checked here that survives a reset; name, flags and icon are
    // cleared.
    EXPECT_EQ(properties.fullPath, "/x");
    EXPECT_EQ(properties.name, "");
    EXPECT_EQ(properties.flags, 0u);
    EXPECT_EQ(properties.icon, nullptr);
}

TEST(Drive, DrivesFromTheMountTable) {
    TempFolder folder;
    const std::string block = folder.file("block");
    ASSERT_EQ(system(("mkdir -p '" + block + "/sdb/sdb1' '" + block + "/sda' '" + block +
                      "/sr0' '" + block + "/loop3'")
                         .c_str()),
              0);
    // The removable mark sits on the whole disk, not on the partition. For /dev/sdb1 the lookup
    // has to follow the sdb1 link to sdb/sdb1 and go up to sdb to find the 1.
    std::ofstream(block + "/sda/removable") << "0\n";
    std::ofstream(block + "/sdb/removable") << "1\n";
    std::ofstream(block + "/sdb/sdb1/partition") << "1\n";
    ASSERT_EQ(symlink("sdb/sdb1", (block + "/sdb1").c_str()), 0);
    const std::vector<orvane::machine::MountEntry> table = {
        {"/", "ext4", "/dev/sda"},
        {"/proc", "proc", "proc"},
        {"/media/u/STICK", "vfat", "/dev/sdb1"},
        {"/media/u/DISC", "iso9660", "/dev/sr0"},
        {"/mnt/image", "squashfs", "/dev/loop3"},
        {"/mnt/share", "nfs4", "server:/share"},
        {"/etc/hosts", "ext4", "/dev/sda"},
        {"/media/u/STICK", "vfat", "/dev/sdb1"},
    };
    // Eight entries give five drives in table order. /proc, the /etc/hosts entry and the second
    // STICK entry are left out.
    const std::vector<Drive> drives = DriveMacHelper::drives(table, block);
    ASSERT_EQ(drives.size(), 5u);
    EXPECT_EQ(drives[0].type(), DRIVE_FIXED);
    EXPECT_EQ(drives[0].properties().name, "/");
    EXPECT_EQ(drives[0].properties().title, DriveMacHelper::nameForRootDisk());
    // The root drive has an empty volume path, while other mounts get a file URL ending in a
    // slash.
    EXPECT_EQ(drives[0].volumePath(), "");
    EXPECT_EQ(drives[1].type(), DRIVE_REMOVABLE);
    EXPECT_EQ(drives[1].properties().title, "STICK");
    EXPECT_EQ(drives[1].mountFolder(), "/media/u");
    EXPECT_EQ(drives[1].volumePath(), "file:///media/u/STICK/");
    EXPECT_FALSE(drives[1].properties().isFlagSet(FP_HIDDEN));
    EXPECT_EQ(drives[2].type(), DRIVE_CD_DVD);
    EXPECT_EQ(drives[3].type(), DRIVE_VIRTUAL);
    EXPECT_EQ(drives[4].type(), DRIVE_NETWORK);
    EXPECT_TRUE(drives[1].isValid());
    EXPECT_TRUE(Drive::contains(drives, drives[2]));
    // A changed volume path does not make it another drive, so contains must go by other
    // properties.
    Drive other = drives[2];
    other.setVolumePath("elsewhere");
    EXPECT_TRUE(Drive::contains(drives, other));
    EXPECT_FALSE(Drive::contains({drives[0]}, drives[1]));

    // These calls use the real mount table, where "/" is expected to come first.
    EXPECT_FALSE(Drive::drives().empty());
    EXPECT_EQ(Drive::drives()[0].properties().name, "/");
    EXPECT_TRUE(Drive::drivesImplWin().empty());
}
