/*
 * Checks how files, folders and drives are described and listed. The fixture builds a small real
 * tree below a temporary folder, and most directory checks compare flags, paths and child names
 * against it. Drive detection is fed a made-up mount table and block-device folder, so its results
 * do not depend on the machine, apart from a few closing checks that read the real mounts. Several
 * tests change the tree or a node midway, so their steps depend on their order.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "eos/src/Core/Dir.h"
#include "eos/src/Mac/DirHelperMac.h"
#include "eos/src/Mac/DriveMacHelper.h"

namespace eos_dir_test {

using namespace lumo::eos;
using String = lumo::text::FastString<char>;

// Copies by length, so the result does not rely on a terminating zero.
std::string str(const String& text) {
    return std::string(text.data(), text.length());
}

String S(const std::string& text) {
    return String(text);
}

std::vector<std::string> namesOf(const std::vector<Dir*>& nodes) {
    std::vector<std::string> names;
    for (const Dir* node : nodes) {
        names.push_back(str(node->name()));
    }
    return names;
}

// root/ with a visible folder, a hidden one, a plain file, a package and a link to the
// visible folder.
class EosDirTest : public testing::Test {
protected:
    void SetUp() override {
        root = folder.file("root");
        // The empty name comes first and makes root itself; mkdir creates no parents, so the other
        // three would fail before it.
        for (const char* name : {"", "/Photos", "/.cache", "/Tool.app"}) {
            ASSERT_EQ(mkdir((root + name).c_str(), 0700), 0);
        }
        std::ofstream(root + "/notes.txt") << "x";
        ASSERT_EQ(symlink((root + "/Photos").c_str(), (root + "/Shortcut").c_str()), 0);
    }

    TempFolder folder;
    std::string root;
};

TEST_F(EosDirTest, PropertiesOfEntries) {
    // Flags in set must be present and flags in clear absent; a flag named in neither is left
    // open, as FP_LINK is for "/Tool.app" and "/tmp".
    struct Case {
        std::string path;
        int set;
        int clear;
    };
    // The less obvious rows: a package is a directory yet hidden, a link to a folder is a link but
    // not a directory, and a missing entry counts as hidden.
    const Case cases[] = {
        {root + "/Photos", FP_DIRECTORY, FP_HIDDEN | FP_LINK},
        {root + "/.cache", FP_DIRECTORY | FP_HIDDEN, FP_LINK},
        {root + "/Tool.app", FP_DIRECTORY | FP_HIDDEN, 0},
        {root + "/notes.txt", 0, FP_DIRECTORY | FP_HIDDEN | FP_LINK},
        {root + "/Shortcut", FP_LINK, FP_DIRECTORY | FP_HIDDEN},
        {root + "/missing", FP_HIDDEN, FP_DIRECTORY | FP_LINK},
        {"/tmp", FP_DIRECTORY | FP_HIDDEN, 0},
        {"/", FP_DIRECTORY | FP_VOLUME, FP_HIDDEN},
    };
    for (const Case& c : cases) {
        const FileProperties properties = FileProperties::create(S(c.path));
        // Comparing with c.set demands every listed bit; a plain non-zero test would pass with
        // just one of them.
        EXPECT_EQ(properties.flags & c.set, c.set) << c.path;
        EXPECT_EQ(properties.flags & c.clear, 0) << c.path;
        EXPECT_EQ(str(properties.fullPath), c.path);
    }
    const FileProperties link = FileProperties::create(S(root + "/Shortcut"));
    EXPECT_EQ(str(link.targetPath), root + "/Photos");
    EXPECT_EQ(str(link.title), "Shortcut");
    const FileProperties file = FileProperties::create(S(root + "/notes.txt"));
    EXPECT_EQ(str(file.targetPath), root + "/notes.txt");

    // What cannot be examined keeps its name and path only.
    const FileProperties missing = FileProperties::create(S(root + "/missing"));
    EXPECT_EQ(str(missing.name), "missing");
    EXPECT_EQ(str(missing.title), "");
    EXPECT_EQ(str(missing.targetPath), "");
    // Compared exactly, unlike in the table, so no other flag may be present.
    EXPECT_EQ(missing.flags, FP_HIDDEN);
    if (geteuid() != 0) {  // root reads any folder
        ASSERT_EQ(chmod((root + "/Photos").c_str(), 0), 0);
        // With mode 0 the folder still exists but cannot be opened, and is expected to lose
        // FP_DIRECTORY and look like a missing entry.
        EXPECT_EQ(FileProperties::create(S(root + "/Photos")).flags, FP_HIDDEN);
        // The mode is restored because Photos is the target of Shortcut and must be usable again
        // afterwards.
        ASSERT_EQ(chmod((root + "/Photos").c_str(), 0700), 0);
    }

    // A link to the root is a link that stands for itself.
    ASSERT_EQ(symlink("/", (root + "/top").c_str()), 0);
    const FileProperties top = FileProperties::create(S(root + "/top"));
    EXPECT_TRUE(top.isFlagSet(FP_LINK));
    // The target is expected to be the link's own path rather than "/".
    EXPECT_EQ(str(top.targetPath), root + "/top");
    // A link to a system folder is hidden through its target.
    ASSERT_EQ(symlink("/tmp", (root + "/scratch").c_str()), 0);
    EXPECT_TRUE(FileProperties::create(S(root + "/scratch")).isFlagSet(FP_HIDDEN));
}

TEST_F(EosDirTest, PathsRootAndTrailingSeparators) {
    struct Case {
        const char* path;
        const char* fullPath;
    };
    // At most one trailing separator goes: "/a/b//" becomes "/a/b/". The short path "/a/", three
    // characters long, keeps its separator, while "/ab/" with four loses it.
    const Case cases[] = {{"/", "/"}, {"/a/", "/a/"}, {"/ab/", "/ab"}, {"/a/b//", "/a/b/"}};
    for (const Case& c : cases) {
        EXPECT_EQ(str(DirHelperMac(S(c.path)).properties.fullPath), c.fullPath) << c.path;
    }
    Dir top(S("/"));
    EXPECT_TRUE(top.isRoot());
    EXPECT_EQ(str(top.name()), "/");
    EXPECT_EQ(str(top.fullPath()), "/");
    EXPECT_FALSE(Dir(S(root)).isRoot());
    EXPECT_TRUE(Dir(S(root + "/")).exists());
    EXPECT_FALSE(Dir(S(root + "/missing")).exists());
    EXPECT_EQ(str(Dir::sep()), "/");
}

TEST_F(EosDirTest, ChildrenAreListedOnceUntilReset) {
    Dir node(S(root));
    EXPECT_TRUE(node.containsChildren(true));
    EXPECT_TRUE(node.containsChildren(false));
    // This refers to the node's own list, not to a copy, which lets the test compare addresses
    // below. Nothing uses it after the reset.
    const std::vector<Dir*>& visible = node.children(true);
    // The filter keeps visible folders, and a link to a folder counts as one; the dot-folder, the
    // package and the plain file drop out.
    EXPECT_EQ(namesOf(visible), (std::vector<std::string>{"Photos", "Shortcut"}));
    EXPECT_EQ(str(visible[0]->fullPath()), root + "/Photos");
    // The argument has no effect once a list exists: asking for everything still yields the same
    // vector with two entries until reset is called.
    EXPECT_EQ(&node.children(false), &visible) << "the first list stays";
    EXPECT_EQ(node.children(false).size(), 2u);

    node.reset();
    // The expected order follows character codes, in which the dot comes before capitals and
    // capitals before small letters, so "Tool.app" precedes "notes.txt".
    EXPECT_EQ(namesOf(node.children(false)),
              (std::vector<std::string>{".cache", "Photos", "Shortcut", "Tool.app", "notes.txt"}));

    // Through the link the same folder is listed; an empty folder and a file have none.
    Dir photos(S(root + "/Photos"));
    EXPECT_FALSE(photos.containsChildren(false));
    EXPECT_TRUE(photos.children(false).empty());
    Dir file(S(root + "/notes.txt"));
    EXPECT_FALSE(file.containsChildren(false));
    // Created only after Photos was checked as empty. The new node for the link has no list yet,
    // so it reads the folder with 2024 in it.
    ASSERT_EQ(mkdir((root + "/Photos/2024").c_str(), 0700), 0);
    Dir shortcut(S(root + "/Shortcut"));
    EXPECT_EQ(namesOf(shortcut.children(true)), (std::vector<std::string>{"2024"}));
    // Only dot-entries: something, but no visible folder.
    Dir hidden(S(root + "/.cache"));
    ASSERT_EQ(mkdir((root + "/.cache/.inner").c_str(), 0700), 0);
    EXPECT_TRUE(hidden.containsChildren(false));
    EXPECT_FALSE(hidden.containsChildren(true));

    testing::internal::CaptureStdout();
    // At this point the node holds the unfiltered list from after the reset, and the output is
    // expected to contain the node's own record as well as those of its children.
    node.dump(true);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Name:root Title:root FullPath:" + root + " Target:" + root + "\n"),
              std::string::npos);
    EXPECT_NE(out.find("IsRoot: 0 Exists:1 IsAlias:0"), std::string::npos);
    EXPECT_NE(out.find("Name:Shortcut"), std::string::npos);
}

TEST(EosFilePropertiesTest, CopyEqualityResetAndAliases) {
    FileProperties properties;
    properties.name = S("a");
    properties.fullPath = S("/x/a");
    properties.setFlag(FP_LINK | FP_HIDDEN, true);
    const unsigned char pixels[6] = {1, 2, 3, 4, 5, 6};
    // The row length is passed as 0 and expected to be worked out: 3 pixels of 8 bits make 3
    // bytes, and 2 such rows use the 6 bytes of the array.
    properties.icon = std::make_unique<Image>(3, 2, 0, 8, pixels);
    EXPECT_EQ(properties.icon->bytesPerRow, 3u);
    EXPECT_TRUE(properties.isFlagSet(FP_LINK | FP_HIDDEN));
    properties.setFlag(FP_HIDDEN, false);
    // FP_LINK is still set here, so the false result shows that a combined mask needs all of its
    // bits.
    EXPECT_FALSE(properties.isFlagSet(FP_LINK | FP_HIDDEN));

    FileProperties copy(properties);
    ASSERT_NE(copy.icon, nullptr);
    // Different buffers prove a deep copy; a shared one would let a change in one object show up
    // in the other.
    EXPECT_NE(copy.icon->data.get(), properties.icon->data.get());
    EXPECT_EQ(copy.icon->data[5], 6);
    // Dropping the icon of the copy leaves the two objects different in that field alone, which
    // equality has to overlook.
    copy.icon.reset();
    EXPECT_TRUE(copy == properties) << "the icon is not compared";
    copy.title = S("other");
    EXPECT_FALSE(copy == properties);
    copy = properties;
    EXPECT_TRUE(copy == properties);
    EXPECT_NE(copy.icon, nullptr);
    copy.reset();
    EXPECT_EQ(str(copy.fullPath), "");
    EXPECT_EQ(copy.flags, 0);
    EXPECT_EQ(copy.icon, nullptr);

    TempFolder folder;
    // The link points to the very folder it lies in, so resolving it must give folder.path().
    ASSERT_EQ(symlink(folder.path().c_str(), folder.file("link").c_str()), 0);
    FileProperties alias;
    alias.targetPath = S(folder.file("link"));
    // Resolving without the flag must leave the target untouched. With the flag it replaces the
    // target and clears the flag; for a target that does not exist the flag stays set.
    alias.resolveUnresolvedAlias();
    EXPECT_EQ(str(alias.targetPath), folder.file("link")) << "only with the flag set";
    alias.setFlag(FP_UNRESOLVED_ALIAS, true);
    alias.resolveUnresolvedAlias();
    EXPECT_EQ(str(alias.targetPath), folder.path());
    EXPECT_FALSE(alias.isFlagSet(FP_UNRESOLVED_ALIAS));
    alias.targetPath = S(folder.file("nowhere"));
    alias.setFlag(FP_UNRESOLVED_ALIAS, true);
    alias.resolveUnresolvedAlias();
    EXPECT_TRUE(alias.isFlagSet(FP_UNRESOLVED_ALIAS));

    Image empty(4, 4, 16, 32);
    EXPECT_EQ(empty.data, nullptr);
    // Copies an image whose data is null, then assigns one with pixels over it, so both the empty
    // and the filled source are exercised.
    Image assigned = empty;
    assigned = *properties.icon;
    EXPECT_EQ(assigned.width, 3u);
    EXPECT_EQ(assigned.data[0], 1);
}

TEST(EosDirHelperTest, TheBaseCannotTellWhetherThereAreChildren) {
    // Implements what is needed to create an object and leaves containsChildren to the base, which
    // is the method under test.
    struct Bare : AbstractDirHelper {
        using AbstractDirHelper::AbstractDirHelper;
        std::vector<AbstractDirHelper*> children(bool) override { return {}; }
        bool isRoot() const override { return false; }
        bool exists() const override { return false; }
        void reset() override {}
    };
    // Must exist before the call whose message it is to catch.
    LogCapture log;
    Bare bare(S("/some/where/"));
    EXPECT_EQ(str(bare.properties.fullPath), "/some/where");
    EXPECT_FALSE(bare.containsChildren(true));
    // The quoted word is the text of the failed condition, expected to be logged as CRITICAL while
    // the call itself returns false.
    EXPECT_TRUE(log.contains("\"false\"", lumo::debug::CRITICAL));
}

TEST(EosDriveTest, DrivesFromTheMountTable) {
    TempFolder folder;
    const std::string block = folder.file("block");
    // Imitates the layout of /sys/class/block. The partition sdb1 has no removable file of its
    // own; that file lies in its parent sdb, reached through the link made below.
    ASSERT_EQ(
        system(
            ("mkdir -p '" + block + "/sdb/sdb1' '" + block + "/sda' '" + block + "/sr0'").c_str()),
        0);
    std::ofstream(block + "/sda/removable") << "0\n";
    std::ofstream(block + "/sdb/removable") << "1\n";
    std::ofstream(block + "/sdb/sdb1/partition") << "1\n";
    ASSERT_EQ(symlink("sdb/sdb1", (block + "/sdb1").c_str()), 0);
    // Six mounts but five drives: the proc entry is expected to be left out, and the others keep
    // the order of the table.
    const std::vector<orvane::machine::MountEntry> table = {
        {"/", "ext4", "/dev/sda"},
        {"/proc", "proc", "proc"},
        {"/media/u/STICK", "vfat", "/dev/sdb1"},
        {"/media/u/DISC", "iso9660", "/dev/sr0"},
        {"/mnt/share", "nfs4", "server:/share"},
        {"/mnt/ram", "tmpfs", "tmpfs"},
    };
    const std::vector<Drive> drives = DriveMacHelper::drives(table, block);
    ASSERT_EQ(drives.size(), 5u);
    // Matches the drives by position: sda has removable 0, sdb1 belongs to a disk with 1, sr0 has
    // no such file and is optical, nfs4 is a network drive and tmpfs a virtual one.
    const DriveType types[] = {DriveFixed, DriveRemovable, DriveOptical, DriveNetwork,
                               DriveVirtual};
    for (std::size_t i = 0; i < drives.size(); ++i) {
        EXPECT_EQ(drives[i].type, types[i]) << i;
        EXPECT_TRUE(drives[i].valid);
        EXPECT_FALSE(drives[i].getProperties().isFlagSet(FP_HIDDEN));
    }
    EXPECT_EQ(str(drives[0].properties.name), "/");
    EXPECT_EQ(str(drives[0].volumePath), "");
    EXPECT_EQ(str(drives[1].properties.title), "STICK");
    EXPECT_EQ(str(drives[1].properties.fullPath), "/media/u/STICK");
    // The mount point is expected to be the folder that contains the mounted one, while fullPath
    // names the mounted folder itself.
    EXPECT_EQ(str(drives[1].mountPoint), "/media/u");
    EXPECT_EQ(str(drives[1].volumePath), "file:///media/u/STICK/");

    Drive other = drives[2];
    other.volumePath = S("elsewhere");
    EXPECT_TRUE(Drive::contains(drives, other)) << "the volume path is not compared";
    other.mountPoint = S("/elsewhere");
    EXPECT_FALSE(Drive::contains(drives, other));

    // From here on the real mount table is read, so the machine running the test must list "/"
    // first.
    EXPECT_FALSE(Drive::drives().empty());
    EXPECT_EQ(str(Drive::drives()[0].properties.name), "/");
    EXPECT_EQ(Drive::fromDrivePath(S("/")).type, Drive::drives()[0].type);
    EXPECT_TRUE(Drive::drivesImplWin().empty());
    testing::internal::CaptureStdout();
    Drive::dump();
    // Position 0 means that the output starts with this text, not merely that it contains it.
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Name:/ Title:"), 0u);
}

}  // namespace eos_dir_test
