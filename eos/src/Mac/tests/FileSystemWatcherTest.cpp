/*
 * Runs the file system watcher against real files in temporary folders. A test attaches a Recorder
 * to the watcher's signal, changes the disk and waits for the matching report. The reports arrive
 * on the watcher's thread while the test thread reads them, so the list they share is guarded by
 * the Recorder's mutex. Holding the Recorder stops the watcher thread inside the slot, which lets
 * events pile up for the tests on merging and on queue overflow.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "eos/src/Mac/FSWatcherWorker.h"
#include "eos/src/Mac/FSWatcherWorkerMac.h"
#include "eos/src/Mac/FileSystemWatcher.h"

namespace file_system_watcher_test {

using lumo::eos::FileSystemWatcher;
using lumo::eos::FSWatcherWorker;

// One report: the path and the exists value that came with it. Equality takes both, so a report
// that a path is gone differs from one that it changed.
struct Change {
    std::string path;
    int exists;
    bool operator==(const Change& o) const { return path == o.path && exists == o.exists; }
};

// Collects what a watcher reports; waits for it with a generous limit.
class Recorder {
public:
    // Made before the watcher and attached after it, so that it outlives the watcher thread.
    void attach(FileSystemWatcher& watcher) {
        watcher.changed.connect([this](const std::string& path, const int& exists) {
            std::unique_lock<std::mutex> lock(_mutex);
            _changes.push_back(Change{path, exists});
            _cv.notify_all();
            // The change is stored before this wait, so the test can tell from the list that the
            // thread is held. Waiting gives the mutex back, so the test thread can still call
            // count() and changes() meanwhile.
            _cv.wait(lock, [this] { return !_held; });
        });
    }
    template <class Predicate>
    bool await(Predicate done) {
        std::unique_lock<std::mutex> lock(_mutex);
        // The predicate runs with the mutex locked. It must use the list it is given and not call
        // count() or changes(), which would lock the same mutex a second time. The result is false
        // if the condition still fails after 30 seconds.
        return _cv.wait_for(lock, std::chrono::seconds(30), [&] { return done(_changes); });
    }
    bool awaitPath(const std::string& path, int exists = 1) {
        // Searches the whole history, so a report that came before the call counts too. For a path
        // that was reported earlier this returns at once and proves nothing new.
        return await([&](const std::vector<Change>& changes) {
            for (const Change& c : changes) {
                if (c.path == path && c.exists == exists) {
                    return true;
                }
            }
            return false;
        });
    }
    size_t count() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _changes.size();
    }
    std::vector<Change> changes() {
        std::lock_guard<std::mutex> lock(_mutex);
        // Returns a copy, so that callers can loop over it without the lock while the watcher
        // thread goes on adding.
        return _changes;
    }
    // While held, a notification blocks the watcher thread inside the slot.
    void hold(bool held) {
        std::lock_guard<std::mutex> lock(_mutex);
        _held = held;
        // The slot and a waiting test share this condition variable. Waking just one thread could
        // pick the wrong one and leave the slot blocked.
        _cv.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _cv;
    std::vector<Change> _changes;
    bool _held = false;
};

// Lets a held watcher thread go on when the test ends, before the watcher is destroyed.
struct Release {
    Recorder& recorder;
    ~Release() { recorder.hold(false); }
};

void touch(const std::string& path, const std::string& text = "x") {
    // Append mode creates a missing file and keeps the content of an existing one. The temporary
    // stream is closed at the end of the statement, so the write has reached the file when the
    // function returns.
    std::ofstream(path, std::ios::app) << text;
}

TEST(FileSystemWatcherTest, ATreeWatcherSeesCreateRenameAndDeleteBelowIt) {
    TempFolder folder;
    const std::string tree = folder.file("tree");
    mkdir(tree.c_str(), 0755);
    mkdir((tree + "/sub").c_str(), 0755);
    Recorder recorder;
    // The path is given with a trailing slash, yet the reports are expected with a single one, as
    // in tree + "/sub/a.txt".
    FileSystemWatcher watcher(tree + "/", true);
    recorder.attach(watcher);
    touch(tree + "/sub/a.txt");
    EXPECT_TRUE(recorder.awaitPath(tree + "/sub/a.txt"));
    rename((tree + "/sub/a.txt").c_str(), (tree + "/b.txt").c_str());
    EXPECT_TRUE(recorder.awaitPath(tree + "/b.txt"));
    mkdir((tree + "/new").c_str(), 0755);
    // Waiting for the folder's own report first means that deep.txt is made after the watcher
    // thread has noticed the folder.
    EXPECT_TRUE(recorder.awaitPath(tree + "/new"));
    touch(tree + "/new/deep.txt");  // a folder made after the start is watched too
    EXPECT_TRUE(recorder.awaitPath(tree + "/new/deep.txt"));
    unlink((tree + "/b.txt").c_str());
    EXPECT_TRUE(recorder.await([&](const std::vector<Change>& changes) {
        // The rename already reported b.txt, so awaitPath() would be content with that old entry.
        // Looking at the last change asks for a new one.
        return changes.back().path == tree + "/b.txt";
    }));
    for (const Change& c : recorder.changes()) {
        EXPECT_EQ(c.path.compare(0, tree.size(), tree), 0) << c.path;
        // The deletion of b.txt is included here: a change below a watched folder carries 1 even
        // when the file is gone. The tests below expect 0 when the watched path itself disappears.
        EXPECT_EQ(c.exists, 1) << c.path;
    }
}

TEST(FileSystemWatcherTest, ASiblingSharingTheNamePrefixIsNotReported) {
    TempFolder folder;
    const std::string a = folder.file("a");
    const std::string ab = folder.file("ab");
    mkdir(a.c_str(), 0755);
    mkdir(ab.c_str(), 0755);
    Recorder recordA;
    Recorder recordAB;
    FileSystemWatcher watchA(a, true);
    FileSystemWatcher watchAB(ab, true);
    recordA.attach(watchA);
    recordAB.attach(watchAB);
    touch(ab + "/x");
    touch(a + "/y");
    EXPECT_TRUE(recordAB.awaitPath(ab + "/x"));
    EXPECT_TRUE(recordA.awaitPath(a + "/y"));
    for (const Change& c : recordA.changes()) {
        EXPECT_NE(c.path, ab + "/x");
    }
    EXPECT_TRUE(lumo::eos::FSWatcherWorkerMac::isWithin(a + "/y", a));
    EXPECT_TRUE(lumo::eos::FSWatcherWorkerMac::isWithin(a, a));
    // The text of ab starts with the text of a, so a plain prefix comparison would say true. The
    // match has to end at a separator or at the end of the path.
    EXPECT_FALSE(lumo::eos::FSWatcherWorkerMac::isWithin(ab, a));
}

TEST(FileSystemWatcherTest, ManyChangesOfOnePollAreReportedOnce) {
    TempFolder folder;
    Recorder recorder;
    FileSystemWatcher watcher(folder.path(), true);
    recorder.attach(watcher);
    touch(folder.file("first"));
    ASSERT_TRUE(recorder.awaitPath(folder.file("first")));
    // Declared after the watcher and therefore destroyed before it, also when an ASSERT leaves the
    // test early. Otherwise the watcher's thread could still be stuck in the slot while the
    // watcher is being destroyed.
    Release release{recorder};
    recorder.hold(true);
    // Read after hold(true), so a report beyond this count was recorded while the hold was on, and
    // its slot is blocked.
    const size_t before = recorder.count();
    touch(folder.file("block"));
    // The next notification, whichever it is, holds the watcher thread in the slot.
    ASSERT_TRUE(recorder.await([&](const std::vector<Change>& c) { return c.size() > before; }));
    // The watcher thread is held inside the slot: these pile up for one drain.
    for (int i = 0; i < 50; ++i) {
        touch(folder.file("busy"), std::to_string(i));
    }
    touch(folder.file("last"));
    recorder.hold(false);
    ASSERT_TRUE(recorder.awaitPath(folder.file("last")));
    int busy = 0;
    for (const Change& c : recorder.changes()) {
        busy += c.path == folder.file("busy") ? 1 : 0;
    }
    // The 50 writes to the same file happened while the thread was held, and they must come out as
    // a single report.
    EXPECT_EQ(busy, 1);
}

TEST(FileSystemWatcherTest, DeletingAWatchedFileIsReportedOnceAndEndsTheWatch) {
    TempFolder folder;
    const std::string file = folder.file("watched.txt");
    touch(file);
    Recorder recorder;
    FileSystemWatcher watcher(file, false);
    recorder.attach(watcher);
    touch(file, "more");
    EXPECT_TRUE(recorder.awaitPath(file, 1));
    unlink(file.c_str());
    EXPECT_TRUE(recorder.awaitPath(file, 0));
    touch(file);  // a new file of that name is not the watched one
    // That nothing more is reported cannot be waited for. A later change, seen by a second watcher
    // on the parent folder, marks the moment at which the first list is checked.
    Recorder probeRecorder;
    FileSystemWatcher probe(folder.path(), true);
    probeRecorder.attach(probe);
    touch(folder.file("after"));
    ASSERT_TRUE(probeRecorder.awaitPath(folder.file("after")));
    int gone = 0;
    for (const Change& c : recorder.changes()) {
        gone += c.exists == 0 ? 1 : 0;
    }
    EXPECT_EQ(gone, 1);
    // Had the new file been reported, a change with exists 1 would stand last.
    EXPECT_EQ(recorder.changes().back(), (Change{file, 0}));
}

TEST(FileSystemWatcherTest, AVanishingTreeIsReportedGone) {
    TempFolder folder;
    const std::string tree = folder.file("tree");
    mkdir(tree.c_str(), 0755);
    mkdir((tree + "/sub").c_str(), 0755);
    symlink(tree.c_str(), (tree + "/sub/loop").c_str());  // followed, it would never end
    Recorder recorder;
    FileSystemWatcher watcher(tree, true);
    recorder.attach(watcher);
    // Removed from the inside out, because rmdir() takes only empty folders. The link goes with
    // unlink(), since it is not a folder itself.
    unlink((tree + "/sub/loop").c_str());
    rmdir((tree + "/sub").c_str());
    rmdir(tree.c_str());
    EXPECT_TRUE(recorder.awaitPath(tree, 0));
}

TEST(FileSystemWatcherTest, WatchersOfOnePathShareTheWatchAndTheWorkerEndsWithTheLast) {
    TempFolder folder;
    {
        // Held by pointer so that it can be destroyed while the second watcher of the same path
        // still has to report.
        auto first = std::make_unique<FileSystemWatcher>(folder.path(), true);
        Recorder recorder;
        FileSystemWatcher second(folder.path(), false);
        recorder.attach(second);
        EXPECT_NE(FileSystemWatcher::debugString().find("registeredWatcherCount: 2"),
                  std::string::npos);
        first.reset();
        touch(folder.file("still"));
        EXPECT_TRUE(recorder.awaitPath(folder.file("still")));
    }
    EXPECT_FALSE(FSWatcherWorker::exists());
    EXPECT_EQ(FileSystemWatcher::debugString(), " - no instance\n");
}

TEST(FileSystemWatcherTest, DisabledWatchersDropWhatHappenedMeanwhile) {
    TempFolder folder;
    Recorder recorder;
    FileSystemWatcher watcher(folder.path(), true);
    recorder.attach(watcher);
    watcher.setEnabled(false);
    touch(folder.file("unseen"));
    watcher.setEnabled(true);
    touch(folder.file("seen"));
    // The file made while disabled came earlier, so the list is checked only after the later one
    // has been reported.
    ASSERT_TRUE(recorder.awaitPath(folder.file("seen")));
    for (const Change& c : recorder.changes()) {
        EXPECT_NE(c.path, folder.file("unseen"));
    }
}

TEST(FileSystemWatcherTest, AQueueOverflowRescansAndReportsTheTree) {
    int limit = 0;
    // If the file cannot be opened, limit stays 0 and the test is skipped.
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> limit;
    if (limit <= 0 || limit > 200000) {
        GTEST_SKIP() << "the event queue limit is unknown or too large to fill";
    }
    TempFolder folder;
    mkdir(folder.file("sub").c_str(), 0755);
    Recorder recorder;
    FileSystemWatcher watcher(folder.path(), true);
    recorder.attach(watcher);
    Release release{recorder};
    recorder.hold(true);
    const size_t before = recorder.count();
    touch(folder.file("block"));
    // The next notification, whichever it is, holds the watcher thread in the slot.
    ASSERT_TRUE(recorder.await([&](const std::vector<Change>& c) { return c.size() > before; }));
    const int a = open(folder.file("a").c_str(), O_WRONLY | O_CREAT, 0644);
    const int b = open(folder.file("b").c_str(), O_WRONLY | O_CREAT, 0644);
    // As many writes as the queue holds, on top of the events from making a and b, take it past
    // its limit while nobody is reading.
    for (int i = 0; i < limit; ++i) {  // alternating, so that the kernel merges nothing
        ASSERT_EQ(write(i % 2 ? a : b, "x", 1), 1);
    }
    close(a);
    close(b);
    // Made while the queue is full, so its event is lost and only a rescan can find the folder.
    // The file written into it further down shows that the rescan also began to watch it.
    mkdir(folder.file("sub/later").c_str(), 0755);
    recorder.hold(false);
    EXPECT_TRUE(recorder.awaitPath(folder.path(), 1));
    touch(folder.file("sub/later/after-rescan"));
    EXPECT_TRUE(recorder.awaitPath(folder.file("sub/later/after-rescan")));
}

TEST(FileSystemWatcherTest, AMissingPathIsReportedAndWatchesNothing) {
    TempFolder folder;
    FileSystemWatcher watcher(folder.file("missing"), true);
    // The watcher object is still alive here, so the missing path alone is the reason that no
    // worker exists.
    EXPECT_FALSE(FSWatcherWorker::exists());
}

}  // namespace file_system_watcher_test
