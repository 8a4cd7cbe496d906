// Files written beside their destination: what a commit leaves, the permissions it gives,
// and what a failure or a terminating signal leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "host/image/ImageFiles.h"
#include "host/tests/TestSupport.h"
#include "platform/imagefile/TemporaryCleanup.h"

namespace {

std::mutex gSyncedMutex;
std::set<ino_t> gSynced;  // the files and folders flushed to the disk, by inode

}  // namespace

// Notes what the program flushes to the disk, and flushes it.
extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    struct stat status {};
    if (fstat(fd, &status) == 0) {
        const std::lock_guard<std::mutex> lock(gSyncedMutex);
        gSynced.insert(status.st_ino);
    }
    return real(fd);
}

namespace orvane::host::test {
namespace {

bool synced(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    const std::lock_guard<std::mutex> lock(gSyncedMutex);
    return gSynced.count(status.st_ino) > 0;
}

mode_t modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

void writeWhole(const std::string& path, const std::string& bytes) {
    PendingFile file(path);
    ASSERT_TRUE(file.write(bytes.data(), bytes.size()));
    file.commit();
}

// Sets the umask for one test; the tests run on one thread.
class Umask {
public:
    explicit Umask(mode_t mask) : _previous(umask(mask)) {}
    ~Umask() { umask(_previous); }

private:
    mode_t _previous;
};

TEST(PendingFiles, AreCreatedAsTheUmaskAllowsAndKeepTheModeOfAFileTheyReplace) {
    TempDir dir;
    struct Case {
        mode_t umask;
        mode_t existing;  // 0: no file there before
        mode_t expected;
    };
    const Case cases[] = {
        {022, 0, 0644},    {077, 0, 0600},  {002, 0, 0664},
        {022, 0640, 0640}, {0, 0755, 0755}, {077, 0666, 0666},
    };
    for (const Case& c : cases) {
        const Umask mask(c.umask);
        const std::string path = dir.path("out.txt");
        std::filesystem::remove(path);
        if (c.existing) {
            writeFile(path, "earlier");
            ASSERT_EQ(chmod(path.c_str(), c.existing), 0);
        }
        writeWhole(path, "new");
        EXPECT_EQ(readFile(path), "new");
        EXPECT_EQ(modeOf(path), c.expected) << std::oct << c.umask << " " << c.existing;
    }
    EXPECT_EQ(folderEntries(dir.path("")), std::vector<std::string>{"out.txt"});
}

TEST(PendingFiles, TakeDestinationsOfTheLongestNameTheFileSystemAllows) {
    TempDir dir;
    for (const std::size_t length : {249, 253, 255}) {
        const std::string name = std::string(length - 4, 'n') + ".tif";
        const ImageFile image = patternImage(FileType::Tiff, ColorMode::RGB, 8, false, 5, 4);
        writeImageFile(image, dir.path(name));
        EXPECT_EQ(readImageFile(dir.path(name)).samples, image.samples) << length;
        std::filesystem::remove(dir.path(name));
    }
    EXPECT_TRUE(folderEntries(dir.path("")).empty());
}

TEST(PendingFiles, RefuseDestinationsThatAreNotRegularFiles) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.path("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path("folder"));
    for (const char* name : {"fifo", "folder"}) {
        try {
            PendingFile file(dir.path(name));
            ADD_FAILURE() << name << " was taken as a destination";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("exists and is not a regular file"),
                      std::string::npos)
                << e.what();
        }
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path("fifo")));
    EXPECT_EQ(folderEntries(dir.path("")), (std::vector<std::string>{"fifo", "folder"}));
}

TEST(PendingFiles, CommittedTogetherKeepTheOldFilesWhenOneCannotBeCommitted) {
    for (const bool imageExisted : {true, false}) {
        TempDir dir;
        if (imageExisted) {
            writeFile(dir.path("image.tif"), "earlier");
        }
        {
            PendingFile image(dir.path("image.tif"));
            PendingFile record(dir.path("record.txt"));
            ASSERT_TRUE(image.write("new", 3));
            ASSERT_TRUE(record.write("tile long 7\n", 12));
            // The record's destination turns into a folder before the commit: its rename fails.
            std::filesystem::create_directory(dir.path("record.txt"));
            EXPECT_THROW(commitAll({&image, &record}), FileError);
        }
        EXPECT_TRUE(std::filesystem::is_directory(dir.path("record.txt")));
        if (imageExisted) {
            EXPECT_EQ(readFile(dir.path("image.tif")), "earlier");
            EXPECT_EQ(folderEntries(dir.path("")),
                      (std::vector<std::string>{"image.tif", "record.txt"}));
        } else {
            EXPECT_EQ(folderEntries(dir.path("")), std::vector<std::string>{"record.txt"});
        }
    }
}

TEST(PendingFiles, AreOnTheDiskBeforeTheyTakeTheirNamesAndTheirFolderAfter) {
    TempDir dir;
    writeFile(dir.path("image.tif"), "earlier");
    PendingFile image(dir.path("image.tif"));
    PendingFile record(dir.path("record.txt"));
    ASSERT_TRUE(image.write("new", 3));
    ASSERT_TRUE(record.write("tile long 7\n", 12));
    // The inodes are the temporaries' own: the files were flushed before they were renamed.
    commitAll({&image, &record});
    EXPECT_TRUE(synced(dir.path("image.tif")));
    EXPECT_TRUE(synced(dir.path("record.txt")));
    EXPECT_TRUE(synced(dir.path("")));
    EXPECT_EQ(folderEntries(dir.path("")), (std::vector<std::string>{"image.tif", "record.txt"}));
}

// A terminating signal sent to the process during a hold, taken by whichever thread the system
// picks, acts only once the hold ends.
TEST(PendingFiles, TerminationIsHeldForTheWholeProcess) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                ::signal(signal, SIG_DFL);
                // An idle thread, past the start during which a new thread blocks every signal.
                std::atomic<bool> idle{false};
                std::thread([&idle] {
                    idle = true;
                    for (;;) {
                        pause();
                    }
                }).detach();
                while (!idle) {
                    std::this_thread::yield();
                }
                {
                    const imagefile::TerminationHeld held;
                    kill(getpid(), signal);
                    std::fprintf(stderr, "held through\n");
                }
                for (;;) {
                    pause();
                }
            },
            testing::KilledBySignal(signal), "held through")
            << signal;
    }
    GTEST_FLAG_SET(death_test_style, style);
}

TEST(PendingFiles, ThatAreNeverCommittedLeaveNothing) {
    TempDir dir;
    writeFile(dir.path("out.tif"), "earlier");
    {
        PendingFile file(dir.path("out.tif"));
        ASSERT_TRUE(file.write("partial", 7));
    }
    EXPECT_EQ(folderEntries(dir.path("")), std::vector<std::string>{"out.tif"});
    EXPECT_EQ(readFile(dir.path("out.tif")), "earlier");
}

TEST(PendingFiles, AreRemovedWhenATerminatingSignalEndsTheProcess) {
    // A shell that started the tests in the background leaves SIGINT ignored, and a host
    // started so keeps ignoring it; here both signals must act.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    for (const int signal : {SIGTERM, SIGINT}) {
        TempDir dir;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PendingFile image(dir.path("out.tif"));
            PendingFile record(dir.path("record.txt"));
            image.write("partial", 7);
            raise(signal);
            _exit(0);  // the signal did not end the process
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_TRUE(folderEntries(dir.path("")).empty()) << folderEntries(dir.path(""))[0];
    }
}

}  // namespace
}  // namespace orvane::host::test
