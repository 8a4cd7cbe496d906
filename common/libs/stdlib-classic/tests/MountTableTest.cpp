#include "common/libs/stdlib-classic/eos/src/Mac/NSPathUtil.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "platform/machine/MountTable.h"
#include "platform/machine/Volumes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace lumo::eos;

TEST(MountTable, ParsesMountInfoAndFindsTheMountOfAPath) {
    const std::string text =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "23 22 0:5 / /dev rw - devtmpfs udev rw\n"
        "24 22 8:17 / /media/My\\040Disk rw shared:2 master:3 - vfat /dev/sdb1 rw\n"
        "broken line\n"
        "25 22 8:2 / /home rw - xfs /dev/sda2 rw\n"
        "26 25 8:3 / /home rw - btrfs /dev/sda3 rw\n";
    const std::vector<orvane::machine::MountEntry> table = orvane::machine::parseMountInfo(text);
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table[2].mountPoint, "/media/My Disk");
    EXPECT_EQ(table[2].fileSystem, "vfat");
    EXPECT_EQ(table[2].source, "/dev/sdb1");

    struct Case {
        const char* path;
        const char* source;
    };
    const Case cases[] = {
        {"/", "/dev/sda1"},    {"/usr/bin", "/dev/sda1"},         {"/devices", "/dev/sda1"},
        {"/dev/null", "udev"}, {"/media/My Disk/a", "/dev/sdb1"}, {"/home/u", "/dev/sda3"},
    };
    for (const Case& c : cases) {
        const orvane::machine::MountEntry* entry = orvane::machine::mountForPath(table, c.path);
        ASSERT_NE(entry, nullptr) << c.path;
        EXPECT_EQ(entry->source, c.source) << c.path;
    }
    EXPECT_EQ(orvane::machine::mountForPath(table, "relative"), nullptr);
    EXPECT_EQ(orvane::machine::mountForPath(orvane::machine::readMountTable(), "/") != nullptr,
              true);
}

TEST(MountTable, RootDiskIsNamedByItsLabel) {
    TempFolder folder;
    const std::string device = folder.file("sda1");
    FILE* file = fopen(device.c_str(), "w");
    ASSERT_NE(file, nullptr);
    fclose(file);
    const std::string labels = folder.file("by-label");
    ASSERT_EQ(mkdir(labels.c_str(), 0700), 0);
    ASSERT_EQ(symlink("../sda1", (labels + "/Main\\x20Disk").c_str()), 0);
    EXPECT_EQ(orvane::machine::diskNameForDevice(device, labels), "Main Disk");
    EXPECT_EQ(orvane::machine::diskNameForDevice("/dev/vdz9", labels), "vdz9");
    EXPECT_EQ(orvane::machine::diskNameForDevice("overlay", folder.file("none")), "overlay");
    EXPECT_FALSE(NSPathUtilNameSpace::nameForRootDisk().empty());
    EXPECT_EQ(NSPathUtilNameSpace::nameForRootDisk(), LUMO_RMR2_NSPathUtil::getNameForRootDisk());
    EXPECT_TRUE(LUMO_RMR2_NSPathUtil::isLink(labels + "/Main\\x20Disk"));
    EXPECT_FALSE(LUMO_RMR2_NSPathUtil::isLink(device));
    EXPECT_EQ(NSPathUtilNameSpace::normalizeMacPathToRoot("/a/b"), "/a/b");
}
