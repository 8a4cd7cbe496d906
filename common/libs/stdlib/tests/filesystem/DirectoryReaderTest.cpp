/*
 * Checks the folder reader by letting it report entries to a recorder that stores them by name.
 * The tests build real folders with links, bundles, a socket and very long names, then compare
 * which entries arrive, whether they count as file or folder, and what their fields hold. The
 * listing function, the result names and the mode-based write check are tested beside it.
 */
#include "common/libs/stdlib/filesystem/DirectoryReader.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "common/libs/stdlib/filesystem/Directory.h"
#include "common/libs/stdlib/testing/TempFolder.h"

namespace fs = lumo::filesystem;

namespace {

struct Seen {
    bool file;
    std::string fullPath;
    uint32_t size;
    bool readOnly;
};

class Recorder : public fs::DirEntryGetter {
public:
    bool onFile(const fs::DirEntry& e) override { return record(true, e); }
    bool onDirectory(const fs::DirEntry& e) override { return record(false, e); }

    std::map<std::string, Seen> seen;

private:
    // Copies the entry's name and path into strings of its own, so the tests can look at them
    // after the reader has finished. Returning true on each call lets the reading go on.
    bool record(bool file, const fs::DirEntry& e) {
        // Holds for link.jpg too: a link is followed and reported as its target, not as a link.
        EXPECT_FALSE(e.isLink);
        EXPECT_EQ(e.modTime, static_cast<int32_t>(e.modTime64));
        // A null path is stored as a marker text, which tells it apart from the empty string of an
        // entry that was not recorded.
        seen[e.name] = Seen{file, e.fullPath ? e.fullPath : "<null>", e.size, e.readOnly};
        return true;
    }
};

// A folder is read in no particular order, so the lists are sorted before comparison.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(DirectoryReader, ReportsOneLevelWithBundlesAsFiles) {
    TempFolder folder;
    folder.write("photo.JPG", "12345");
    folder.write("notes.txt", "1");
    fs::createPath(folder.file("sub/deeper"));
    folder.write("sub/inner.jpg", "1");
    fs::createPath(folder.file("Tool.plugin/Contents"));
    // This dictionary has an executable, an identifier and a name, each with a value, which makes
    // the folder count as one file.
    folder.write("Tool.plugin/Contents/Info.plist",
                 "<dict><key>CFBundleExecutable</key><string>Tool</string>"
                 "<key>CFBundleIdentifier</key><string>x</string>"
                 "<key>CFBundleName</key><string>Tool</string></dict>");
    fs::createPath(folder.file("Half.plugin/Contents"));
    // Two keys without values and no identifier: not enough for a bundle, so this one stays a
    // folder.
    folder.write("Half.plugin/Contents/Info.plist",
                 "<key>CFBundleExecutable</key><key>CFBundleName</key>");
    ASSERT_EQ(symlink("photo.JPG", folder.file("link.jpg").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", folder.file("dangling").c_str()), 0);

    Recorder all;
    EXPECT_EQ(fs::DirectoryReader(true, &all).read(folder.path().c_str(), nullptr), fs::Ok);
    // Must come before the lookups below, because operator[] adds a missing name with file set to
    // false. The six are the two plain files, link.jpg, sub and the two plugin folders.
    EXPECT_EQ(all.seen.size(), 6u);  // the dangling link cannot be examined
    EXPECT_TRUE(all.seen["photo.JPG"].file);
    EXPECT_EQ(all.seen["photo.JPG"].size, 5u);
    EXPECT_EQ(all.seen["photo.JPG"].fullPath, folder.file("photo.JPG"));
    EXPECT_FALSE(all.seen["photo.JPG"].readOnly);
    EXPECT_TRUE(all.seen["link.jpg"].file);  // followed to its target
    EXPECT_TRUE(all.seen["Tool.plugin"].file);
    EXPECT_FALSE(all.seen["Half.plugin"].file);
    EXPECT_FALSE(all.seen["sub"].file);
    EXPECT_EQ(all.seen.count("inner.jpg"), 0u);

    Recorder jpegs;
    // The pattern ignores case, so *.jpg also finds photo.JPG. Folders pass whatever their name.
    // With the first argument false, entries carry no full path.
    fs::DirectoryReader(false, &jpegs).read(folder.path().c_str(), "*.jpg");
    EXPECT_EQ(jpegs.seen.size(), 4u);  // two pictures and the two folders
    EXPECT_EQ(jpegs.seen["photo.JPG"].fullPath, "<null>");
    EXPECT_EQ(jpegs.seen.count("Tool.plugin"), 0u);  // a bundle is filtered like a file
    EXPECT_EQ(jpegs.seen.count("notes.txt"), 0u);

    std::vector<std::string> directories, files;
    fs::listDirectory(folder.path().c_str(), &directories, &files);
    EXPECT_EQ(sorted(directories), (std::vector<std::string>{"Half.plugin", "sub"}));
    EXPECT_EQ(sorted(files),
              (std::vector<std::string>{"Tool.plugin", "link.jpg", "notes.txt", "photo.JPG"}));
    // Either output may be null when the caller does not want it.
    fs::listDirectory(folder.path().c_str(), nullptr, nullptr);
}

TEST(DirectoryReader, SkipsSocketsAndPathsThatDoNotFitItsBuffer) {
    TempFolder folder;
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder.file("s");
    // sun_path is a small fixed array, so the copy below is only allowed once the length has been
    // checked.
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // A name that fits the file system but not, with the folder, the reader's buffer; its
    // prefix names another file, which must not be reported in its place.
    const std::string longName(250, 'n');
    std::string deep = folder.path();
    // Stops at 824 characters or more. With a slash and the 250 letters of longName the path has
    // at least 1075, too long for a buffer of 1024.
    while (deep.size() < 1024 - 200) {
        deep += "/dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd";
    }
    fs::createPath(deep);
    // The longest path that fits: 1023 characters and the terminating null. At most 198 of them
    // are left for the name, so cutName is shorter than longName and names a separate file.
    const std::string cut = (deep + "/" + longName).substr(0, 1023);
    const std::string cutName = cut.substr(deep.size() + 1);
    folder.write(deep.substr(folder.path().size() + 1) + "/" + longName, "x");
    folder.write(deep.substr(folder.path().size() + 1) + "/" + cutName, "y");

    Recorder top;
    fs::DirectoryReader(true, &top).read(folder.path().c_str(), nullptr);
    EXPECT_EQ(top.seen.count("s"), 0u);
    Recorder inner;
    fs::DirectoryReader(true, &inner).read(deep.c_str(), nullptr);
    // Only the file that fits is reported. Cutting the long path instead would report cutName's
    // file a second time; the map would hide that, but longName would then show up as a key.
    ASSERT_EQ(inner.seen.size(), 1u);
    EXPECT_EQ(inner.seen.begin()->first, cutName);
    EXPECT_EQ(inner.seen.begin()->second.fullPath, cut);
    close(fd);
}

TEST(DirectoryReader, ResultNamesAndAMissingFolder) {
    Recorder none;
    EXPECT_EQ(fs::DirectoryReader(true, &none).read("/nonexistent/folder", nullptr),
              fs::ErrCantOpenDirectory);
    // A null folder gives the same result as a missing one.
    EXPECT_EQ(fs::DirectoryReader(true, &none).read(nullptr, nullptr), fs::ErrCantOpenDirectory);
    EXPECT_STREQ(fs::dirReadResultName(fs::Ok), "Ok");
    EXPECT_STREQ(fs::dirReadResultName(fs::ErrFileNameTooLong), "ErrFileNameTooLong");
    EXPECT_STREQ(fs::dirReadResultName(fs::ErrReadDirectory), "ErrReadDirectory");
    EXPECT_STREQ(fs::dirReadResultName(fs::ErrCantOpenDirectory), "ErrCantOpenDirectory");
    EXPECT_STREQ(fs::dirReadResultName(9), "ErrUnknown");
}

TEST(DirectoryReader, WritableByModeAndOwner) {
    struct stat info {};
    // Any id other than our own will do: the check works on the ids and mode in the struct,
    // without a real file.
    info.st_uid = geteuid() + 1;
    info.st_gid = getegid() + 1;
    info.st_mode = S_IFREG | 0644;
    EXPECT_FALSE(fs::isWritable(info));
    info.st_uid = geteuid();
    EXPECT_TRUE(fs::isWritable(info));
    // Mode 0464 refuses the owner and admits the group. Being owner is not enough here, but once
    // the group matches too, the file counts as writable: one matching class with its write bit
    // set suffices.
    info.st_mode = S_IFREG | 0464;
    EXPECT_FALSE(fs::isWritable(info));
    info.st_gid = getegid();
    EXPECT_TRUE(fs::isWritable(info));
    info.st_uid = geteuid() + 1;
    info.st_gid = getegid() + 1;
    info.st_mode = S_IFREG | 0446;
    EXPECT_TRUE(fs::isWritable(info));
}
