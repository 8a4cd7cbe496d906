/*
 * Checks how thread events become a per-thread table and how a live record collects them. Two
 * tests pass hand-made events to buildThreadTable and read the levels, names and interval searches
 * from the result. The other two share the object behind instance(), calling update() before they
 * read events(), so notes left by one test may still be there in the next. The pool test therefore
 * uses task names that no other test writes.
 */
#include "guiext/filterdebug/ThreadRecord.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "common/libs/stdlib/thread/ThreadPool.h"

namespace lumo::guiext {
namespace threadrecordtest {

typedef ThreadRecord::Event Event;
typedef ThreadRecord::String String;
typedef ThreadRecord::Timestamp Timestamp;

// The expected levels below show how step is folded: 1 and -1 raise and lower the nesting, while
// 100 and 101 leave the thread at level 0.
Event event(int32_t thread, int64_t time, int32_t kind, int32_t step, const char* text = "") {
    Event e;
    e.thread = thread;
    e.time = Timestamp(time);
    e.kind = kind;
    e.step = step;
    e.text = String(text);
    return e;
}

std::vector<int32_t> levels(const ThreadRecord::ThreadData& data) {
    return std::vector<int32_t>(data.levels.begin(), data.levels.end());
}

TEST(ThreadRecord, FoldsEachThreadsEventsIntoNestingLevels) {
    const auto table = ThreadRecord::buildThreadTable({
        event(3, 10, 10, 1, "Task begin: a"),
        event(4, 11, 4, 101, "other thread"),
        event(3, 12, 15, 1, "Async Job started"),
        event(3, 13, 16, -1, "Async Job finished"),
        event(3, 14, 11, -1, "Task end: a"),
        event(3, 15, 10, 1, "Task begin: b"),
        event(3, 16, 1, 100, "restarted"),
        event(3, 17, 3, 101, "worker 3"),
    });
    ASSERT_EQ(table->size(), 2u);
    const ThreadRecord::ThreadData& worker = table->at(3);
    // One level per event, taken after its step: 1, 1, -1, -1, 1 give 1, 2, 1, 0, 1, and the
    // restart with step 100 drops the still open task b to 0.
    EXPECT_EQ(levels(worker), (std::vector<int32_t>{1, 2, 1, 0, 1, 0, 0}));
    EXPECT_EQ(worker.levels.size(), worker.events.size());
    EXPECT_EQ(std::string(worker.name.c_str()), "worker 3");
    // The text of a kind 4 event does not name a thread, so thread 4 keeps the fallback name.
    EXPECT_EQ(std::string(table->at(4).name.c_str()), "unknown");
    EXPECT_FALSE(worker.hasEnded());
}

TEST(ThreadRecord, FindsTheEventsOfAnIntervalByHalvingSearch) {
    const auto table = ThreadRecord::buildThreadTable({
        event(1, 100, 1, 100, "w"),
        event(1, 200, 10, 1, "Task begin: x"),
        event(1, 300, 11, -1, "Task end: x"),
        event(1, 400, 2, 100),
    });
    const ThreadRecord::ThreadData& t = table->at(1);
    EXPECT_TRUE(t.hasEnded());
    EXPECT_EQ(t.lastTime(), Timestamp(400));

    size_t first = 0;
    size_t end = 0;
    EXPECT_FALSE(t.eventRange(Timestamp(10), Timestamp(50), first, end));
    EXPECT_FALSE(t.eventRange(Timestamp(500), Timestamp(900), first, end));
    // No event lies within 220 to 280, so the range widens to the neighbours at 200 and 300: first
    // is 1 and end, which is exclusive, is 3.
    ASSERT_TRUE(t.eventRange(Timestamp(220), Timestamp(280), first, end));
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(end, 3u);
    ASSERT_TRUE(t.eventRange(Timestamp(0), Timestamp(1000), first, end));
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(end, 4u);

    size_t index = 0;
    // Both searches are strict: an event exactly at the given time does not count, so nothing lies
    // before 100 or after 400.
    EXPECT_FALSE(t.indexBefore(Timestamp(100), index));
    ASSERT_TRUE(t.indexBefore(Timestamp(300), index));
    EXPECT_EQ(index, 1u);
    ASSERT_TRUE(t.indexAfter(Timestamp(200), index));
    EXPECT_EQ(index, 2u);
    EXPECT_FALSE(t.indexAfter(Timestamp(400), index));

    EXPECT_EQ(ThreadRecord::activeThreads(*table, Timestamp(350), Timestamp(360)),
              std::set<int32_t>{1});
    EXPECT_TRUE(ThreadRecord::activeThreads(*table, Timestamp(401), Timestamp(500)).empty());
}

TEST(ThreadRecord, KeepsOnlyTheNewestEventsOfABoundedRing) {
    ThreadRecord& record = ThreadRecord::instance();
    record.update();
    const size_t extra = 10;
    for (size_t i = 0; i < ThreadRecord::kMaxEvents + extra; ++i) {
        // The std::to_string temporary dies with this statement, so the text has to be copied.
        record.note(String(std::to_string(i).c_str(), lumo::text::MrmCopy), 77);
    }
    record.update();
    EXPECT_EQ(record.events().size(), ThreadRecord::kMaxEvents);
    EXPECT_EQ(std::string(record.events().back().text.c_str()),
              std::to_string(ThreadRecord::kMaxEvents + extra - 1));
    const ThreadRecord::ThreadData& thread = record.threads()->at(77);
    EXPECT_EQ(thread.events.size(), ThreadRecord::kMaxEvents);
    EXPECT_EQ(thread.levels.size(), ThreadRecord::kMaxEvents);
    // Notes 0 to 9 were pushed out by the ten extra ones, so the oldest one left is "10".
    EXPECT_EQ(std::string(thread.events.front().text.c_str()), std::to_string(extra));

    const size_t before = record.events().size();
    record.update();
    EXPECT_EQ(record.events().size(), before);
}

bool recorded(const std::string& text) {
    ThreadRecord& record = ThreadRecord::instance();
    record.update();
    for (const Event& e : record.events()) {
        if (text == e.text.c_str()) {
            return true;
        }
    }
    return false;
}

void runTask(const char* name) {
    const auto pool = lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    const auto task = pool->addTask(lumo::util::Function0<void>([] {}), 0, false, name);
    pool->waitTask(task, 0);
}

TEST(ThreadRecord, ListensToThePoolOnlyWhileAViewHoldsAToken) {
    lumo::testkit::usePool(2);
    runTask("unheard");
    {
        const auto token = ThreadRecord::instance().listen();
        runTask("heard");
        // The loop polls for the end event instead of relying on waitTask, and the deadline turns
        // a lost event into a failed expectation rather than a hang.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!recorded("Task end: heard") && std::chrono::steady_clock::now() < end) {
            std::this_thread::yield();
        }
        EXPECT_TRUE(recorded("Task begin: heard"));
        EXPECT_TRUE(recorded("Task end: heard"));
    }
    runTask("after");
    EXPECT_FALSE(recorded("Task begin: unheard"));
    EXPECT_FALSE(recorded("Task begin: after"));
}

}  // namespace threadrecordtest
}  // namespace lumo::guiext
