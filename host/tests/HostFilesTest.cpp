// The files orvane-host is given and writes, when they are not what a run expects: inputs
// that are no regular files, options naming one file twice, outputs that cannot be written,
// memory that runs out. A refused run writes nothing and touches nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "host/tests/TestSupport.h"

namespace orvane::host::test {
namespace {

namespace fs = std::filesystem;

// A folder with an input image, and the invert bundle's command line over it.
struct Folder {
    // Must stay the first member: in and out are initialised from it, and members are initialised
    // in the order of their declaration.
    TempDir dir;
    std::string in = dir.path("in.tif");
    std::string out = dir.path("out.tif");

    Folder() {
        writeImageFile(patternImage(FileType::Tiff, ColorMode::RGB, 8, false, 300, 200), in);
    }
    // The extra options go after the complete command line, so apply({"--record", x}) differs from
    // a valid run only by that option. The output is always the folder's own out.tif; tests that
    // need another one build their arguments themselves.
    std::vector<std::string> apply(std::vector<std::string> extra) const {
        std::vector<std::string> arguments{"apply", bundlePath("TestInvert"), "--in", in, "--out",
                                           out};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return arguments;
    }
    // Tests compare this with a whole list, in order, so a leftover file under any name makes them
    // fail. Expected names are written alphabetically.
    std::vector<std::string> entries() const { return folderEntries(dir.path("")); }
};

TEST(HostInputs, ThatAreNoRegularFilesAreRefusedWithoutWaitingOnThem) {
    Folder f;
    // Opening a FIFO for reading blocks until a writer appears, and none does here. A host that
    // opened it plainly would hang instead of reporting it.
    ASSERT_EQ(mkfifo(f.dir.path("fifo").c_str(), 0600), 0);
    fs::create_directory(f.dir.path("folder"));
    // A settings file larger than any descriptor, holding no data on the disk.
    writeFile(f.dir.path("huge.txt"), "");
    // Growing the empty file makes it 65 MiB long, 68157440 bytes, without writing data, so the
    // case costs next to no time or space.
    fs::resize_file(f.dir.path("huge.txt"), std::uintmax_t(65) << 20);
    const std::string fifo = f.dir.path("fifo"), folder = f.dir.path("folder");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The same two paths are tried as input and as settings, since each option has to make the
    // check for itself. /dev/zero would never come to an end if it were read. The last message
    // stops before the limit, so the test does not fix its value.
    const Case cases[] = {
        {{"apply", bundlePath("TestInvert"), "--in", fifo, "--out", f.out},
         fifo + ": is not a regular file"},
        {{"apply", bundlePath("TestInvert"), "--in", folder, "--out", f.out},
         folder + ": is not a regular file"},
        {f.apply({"--settings", fifo}), fifo + ": is not a regular file"},
        {f.apply({"--settings", folder}), folder + ": is not a regular file"},
        {f.apply({"--settings", "/dev/zero"}), "/dev/zero: is not a regular file"},
        {f.apply({"--selection", fifo}), fifo + ": is not a regular file"},
        {f.apply({"--settings", f.dir.path("huge.txt")}), "huge.txt: is larger than"},
    };
    for (const Case& c : cases) {
        expectFailure(c.arguments, c.message);
    }
    // No out.tif in the list: none of the refused runs created its output.
    EXPECT_EQ(f.entries(), (std::vector<std::string>{"fifo", "folder", "huge.txt", "in.tif"}));
}

TEST(HostOptions, NamingOneFileTwiceAreRefused) {
    Folder f;
    const std::string input = readFile(f.in);
    writeFile(f.dir.path("settings.txt"), "tile long 7\n");
    // The hard link is a second name for the same file, with no path in common to compare. The
    // symbolic link's target is relative, so it resolves from the folder the link is in.
    fs::create_hard_link(f.in, f.dir.path("link.tif"));
    fs::create_symlink("in.tif", f.dir.path("symlink.tif"));
    const std::string sub = f.dir.path("sub");
    // The folder has to exist for sub/../out.tif to resolve. That case names an output which does
    // not exist yet, so there is no file whose identity could be compared: the host must see that
    // the two paths lead to one place.
    fs::create_directory(sub);
    struct Case {
        std::vector<std::string> extra;
        std::string out;
        const char* message;
    };
    const Case cases[] = {
        {{"--record", f.out}, f.out, "--out and --record name the same file"},
        {{"--record", f.in}, f.out, "--in and --record name the same file"},
        {{}, f.in, "--in and --out name the same file"},
        {{}, f.dir.path("link.tif"), "--in and --out name the same file"},
        {{}, f.dir.path("symlink.tif"), "--in and --out name the same file"},
        {{"--record", sub + "/../out.tif"}, f.out, "--out and --record name the same file"},
        {{"--settings", f.dir.path("settings.txt"), "--record", f.dir.path("settings.txt")},
         f.out,
         "--record and --settings name the same file"},
        {{"--selection", f.in}, f.out, "--in and --selection name the same file"},
    };
    // The output comes from the case here, not from Folder::apply, because several cases put the
    // input or a link to it in that place.
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"apply", bundlePath("TestInvert"), "--in", f.in, "--out",
                                           c.out};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        expectFailure(arguments, c.message);
    }
    // Had a run opened its output before noticing the clash, the input or the settings would now
    // be cut short or overwritten.
    EXPECT_EQ(readFile(f.in), input);
    EXPECT_EQ(readFile(f.dir.path("settings.txt")), "tile long 7\n");
    EXPECT_EQ(f.entries(), (std::vector<std::string>{"in.tif", "link.tif", "settings.txt", "sub",
                                                     "symlink.tif"}));
}

TEST(HostOutputs, ThatExistAndAreNoRegularFilesAreLeftAlone) {
    Folder f;
    const std::string fifo = f.dir.path("fifo.tif"), folder = f.dir.path("folder.tif");
    // As an output a FIFO is a trap too: opening it for writing blocks while nobody reads from it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder);
    struct Case {
        std::string out;
        std::vector<std::string> extra;
        std::string message;
    };
    const Case cases[] = {
        {fifo, {}, fifo + ": exists and is not a regular file"},
        {folder, {}, folder + ": exists and is not a regular file"},
        {f.out, {"--record", fifo}, fifo + ": exists and is not a regular file"},
        // The image is ready before the record fails: neither may be committed.
        {f.out, {"--record", folder}, folder + ": exists and is not a regular file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"apply", bundlePath("TestInvert"), "--in", f.in, "--out",
                                           c.out};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        expectFailure(arguments, c.message);
        // Checked after each case, so an image committed ahead of a failing record is noticed in
        // the case that caused it.
        EXPECT_FALSE(fileExists(f.out));
    }
    // Renaming a finished file over the FIFO would have succeeded and left a regular file, so the
    // kind is checked and not just the name.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(f.entries(), (std::vector<std::string>{"fifo.tif", "folder.tif", "in.tif"}));
}

// An RGB input of the type in `dir`, too large to compress into a few kilobytes.
std::string writePatternInput(const TempDir& dir, FileType type) {
    const std::string in = dir.path(std::string("in.") + extensionOf(type));
    writeImageFile(patternImage(type, ColorMode::RGB, 8, false, 300, 200), in);
    return in;
}

// The child may write no file larger than `bytes`: a longer write fails with EFBIG.
HostSetup fileSizeLimit(rlim_t bytes) {
    HostSetup setup;
    // Runs in the child, so the limit does not touch the test process. The byte count is captured
    // by value because the function has returned by then.
    setup.inChild = [bytes] {
        const rlimit limit{bytes, bytes};
        // By default SIGXFSZ kills a process that writes past the limit. Ignored, it lets the
        // write fail with EFBIG instead, and an ignored signal stays ignored across exec.
        std::signal(SIGXFSZ, SIG_IGN);
        // A setup that fails returns 126 instead of 0, so it is not taken for a limit that was
        // set.
        return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? 0 : 126;
    };
    return setup;
}

TEST(HostOutputs, ThatCannotBeWrittenAreNamedWithTheReasonAndLeaveNothing) {
    for (const FileType type : {FileType::Tiff, FileType::Png, FileType::Jpeg}) {
        TempDir dir;
        const std::string in = writePatternInput(dir, type);
        const std::string out = dir.path(std::string("out.") + extensionOf(type));
        // The limit is 16384 bytes, against 300 x 200 x 3 = 180000 bytes of samples. The reason in
        // the message is the system's text for EFBIG.
        expectFailure({"apply", bundlePath("TestInvert"), "--in", in, "--out", out},
                      out + ": cannot be written: File too large", fileSizeLimit(16 << 10));
        // Only the input is left, so what was written before the limit was reached has been
        // removed, under whatever name it had.
        EXPECT_EQ(folderEntries(dir.path("")),
                  std::vector<std::string>{std::string("in.") + extensionOf(type)});
    }
}

// The status that means the small file system could not be set up. It has to differ from 1, which
// the test expects of the host itself.
constexpr int kNoSmallFileSystem = 77;

// Runs the child in a mount namespace of its own with a 64 KiB tmpfs over `folder`: made as
// root where the system lets it, in a user namespace of its own otherwise.
HostSetup smallFileSystem(const std::string& folder) {
    HostSetup setup;
    // Maps id 0 inside the namespace to the caller's id outside, for a range of one: "0 1000 1"
    // for user 1000. The ids are read here, before unshare, because in a new user namespace
    // without a map getuid no longer returns the caller's.
    const std::string uidMap = "0 " + std::to_string(getuid()) + " 1";
    const std::string gidMap = "0 " + std::to_string(getgid()) + " 1";
    setup.inChild = [folder, uidMap, gidMap] {
        // The text goes out in a single write because the kernel accepts an id map only once, as a
        // whole. A short write counts as failure.
        auto put = [](const char* path, const std::string& text) {
            const int fd = open(path, O_WRONLY);
            const bool written =
                fd >= 0 && write(fd, text.data(), text.size()) == ssize_t(text.size());
            if (fd >= 0) {
                close(fd);
            }
            return written;
        };
        // A mount namespace alone needs privileges, so a user namespace is added when the first
        // attempt fails. The order after that matters: an unprivileged process may write gid_map
        // only once setgroups has been denied.
        if (unshare(CLONE_NEWNS) != 0 &&
            (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !put("/proc/self/setgroups", "deny") ||
             !put("/proc/self/uid_map", uidMap) || !put("/proc/self/gid_map", gidMap))) {
            return kNoSmallFileSystem;
        }
        // Makes every mount private first. Where the root is shared, the tmpfs would otherwise
        // spread to the system's own mounts and outlive the child.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
            return kNoSmallFileSystem;
        }
        return 0;
    };
    return setup;
}

TEST(HostOutputs, OnAFullDiskSayThatThereIsNoSpaceLeft) {
    for (const FileType type : {FileType::Tiff, FileType::Png, FileType::Jpeg}) {
        TempDir dir;
        const std::string in = writePatternInput(dir, type);
        const std::string full = dir.path("full");
        // The mount point has to exist before the child starts. The input stays outside it, so the
        // tmpfs does not hide the input from the host.
        fs::create_directory(full);
        const std::string out = full + "/out." + extensionOf(type);
        // The 180000 bytes of samples do not fit into the 65536 of the tmpfs. The parent never
        // sees that mount, so what is left in it cannot be checked from here.
        const HostRun run = runHost({"apply", bundlePath("TestInvert"), "--in", in, "--out", out},
                                    smallFileSystem(full));
        // Ends the whole test as skipped, not just this type.
        if (run.status == kNoSmallFileSystem) {
            GTEST_SKIP() << "no mount namespace for a small tmpfs on this system";
        }
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(out + ": cannot be written: no space left on the device"),
                  std::string::npos)
            << run.err;
    }
}

TEST(HostMemory, ThatRunsOutIsASentenceAboutTheImage) {
    TempDir dir;
    // 60000 x 50000 grey pixels claimed, within the host's limits: 3 GB of samples, in LZW,
    // whose file size bounds nothing of what it decodes to.
    Bytes t;
    // The length of 8 is given because the literal holds zero bytes, where a plain C string would
    // end. These are the byte order, the TIFF mark and the offset 8 of the directory, which has
    // seven entries.
    t.text(std::string("II*\0\x08\0\0\0", 8)).u16(7);
    // Each entry is tag, type, count and value, with tags in ascending order as TIFF wants them.
    // Width and height are 60000 and 50000, and compression 5 is LZW.
    t.entry(256, 4, 1, 60000).entry(257, 4, 1, 50000).entry(258, 3, 1, 8).entry(259, 3, 1, 5);
    // The strip is said to be one byte at offset 200, while the file ends after 98 bytes: 8 of
    // header, 2 of count, 84 of entries and 4 of zero. The message about memory is expected all
    // the same.
    t.entry(262, 3, 1, 1).entry(273, 4, 1, 200).entry(279, 4, 1, 1).u32(0);
    writeFile(dir.path("big.tif"), t.b);
    // Allocations above 1 GiB fail: through the sanitizers' allocators where they are built
    // in, through the address space limit otherwise.
    HostSetup setup;
    const char* asan = std::getenv("ASAN_OPTIONS");
    const char* tsan = std::getenv("TSAN_OPTIONS");
    const std::string limit = ":allocator_may_return_null=1:max_allocation_size_mb=1024";
    // The limits are added after the options the test was started with, so those stay in force for
    // the child.
    setup.environment = {"ASAN_OPTIONS=" + std::string(asan ? asan : "") + limit,
                         "TSAN_OPTIONS=" + std::string(tsan ? tsan : "") + limit};
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // Left out under the sanitizers, which reserve far more address space than this for their own
    // use. Otherwise 1 GiB leaves room for the host but not for 3000000000 bytes of samples.
    setup.inChild = [] {
        const rlimit space{rlim_t(1) << 30, rlim_t(1) << 30};
        return setrlimit(RLIMIT_AS, &space) == 0 ? 0 : 126;
    };
#endif
    expectFailure({"apply", bundlePath("TestInvert"), "--in", dir.path("big.tif"), "--out",
                   dir.path("out.tif")},
                  dir.path("big.tif") + ": there is not enough memory for the image (60000 x 50000",
                  setup);
    EXPECT_EQ(folderEntries(dir.path("")), std::vector<std::string>{"big.tif"});
}

}  // namespace
}  // namespace orvane::host::test
