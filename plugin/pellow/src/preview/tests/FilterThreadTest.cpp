/*
 * Checks which thread loads preview buffers, in what order, and what stopping waits for, first on
 * the bare worker and then on the manager that queues filtered buffers. A Gate holds a load
 * midway, so the tests can act at a known moment instead of sleeping. The worker runs the load,
 * which passes the gate and is then counted; the Owner's list of notifications is read on the test
 * thread after its events have been processed. Gates, owners and buffers are declared before the
 * worker or manager that uses them, so they are destroyed after it.
 */
#include <gtest/gtest.h>
#include <wx/app.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "classic/plugin/FilterObject.h"
#include "classic/preview/PreviewBuffer.h"
#include "classic/preview/filtering/PreviewBufferFiltered.h"
#include "platform/hostapi/Types.h"
#include "plugin/pellow/src/preview/FilterThreadManager.h"
#include "plugin/pellow/src/preview/PreviewBufferFilterThread.h"
#include "plugin/pellow/src/preview/tests/FilterThreadTesting.h"

namespace pellow_filter_thread_test {

using pellow_preview_testing::Gate;
using pellow_preview_testing::kEventId;
using pellow_preview_testing::Owner;

// A buffer whose load waits at the gate and records the thread it ran on.
class Job : public PreviewBuffer {
public:
    // The gate is borrowed and must outlive the job, so the tests declare it first.
    explicit Job(Gate* gate)
        : PreviewBuffer(wxRect(0, 0, 4, 4), 1, LayoutInterleaved, plugInModeGrayScale), gate(gate) {
        Update(false);
    }
    std::atomic<int> loads{0};
    // This is not atomic, unlike the counter. The tests read it only after the load's notification
    // has arrived or the worker has been aborted.
    std::thread::id loadedOn;

protected:
    bool DoLoad() override {
        loadedOn = std::this_thread::get_id();
        gate->Pass();
        // Counted after the gate, so a load that is still held reads as 0 and a count of 1 means
        // that it got through.
        ++loads;
        // A second load would reuse the memory of the first; the load fails only if there is still
        // no data after allocating.
        if (data == nullptr) {
            allocateBuffer();
        }
        return data != nullptr;
    }
    void DoParams() override {}
    void EstimateUpdateTime() override { updateTime = 5; }

private:
    Gate* gate;
};

TEST(PellowFilterThreadTest, AJobHandedOverAtOnceIsLoadedAndAnnouncedOnce) {
    Gate gate;
    gate.Open();
    Owner owner;
    Job first(&gate), second(&gate);
    pellow::PreviewBufferFilterThread worker;
    worker.restart(kEventId, &first, &owner);
    ASSERT_TRUE(owner.Until([&] { return owner.heard.size() == 1; }));
    EXPECT_EQ(owner.heard[0].id, kEventId);
    EXPECT_EQ(owner.heard[0].value, 0);
    EXPECT_EQ(owner.heard[0].buffer, &first);
    EXPECT_NE(first.loadedOn, std::this_thread::get_id());

    // The next job shows the worker slept instead of loading the first one again.
    worker.restart(kEventId, &second, &owner);
    ASSERT_TRUE(owner.Until([&] { return owner.heard.size() == 2; }));
    // Aborting first makes the counts final, and the second job's thread can then be read without
    // a race.
    worker.abort();
    EXPECT_EQ(first.loads, 1);
    EXPECT_EQ(second.loads, 1);
    EXPECT_EQ(first.loadedOn, second.loadedOn);
}

TEST(PellowFilterThreadTest, JobsHandedOverDuringALoadRunOnceAfterItTheLastOnly) {
    Gate gate;
    Owner owner;
    Job running(&gate), skipped(&gate), last(&gate);
    pellow::PreviewBufferFilterThread worker;
    worker.restart(kEventId, &running, &owner);
    // Without this wait the worker might not have taken up the first job yet, and the later calls
    // could replace that one instead.
    gate.WaitEntered(1);
    worker.restart(kEventId, &skipped, &owner);
    worker.restart(kEventId, &last, &owner);
    gate.Open();
    ASSERT_TRUE(owner.Until([&] { return owner.heard.size() == 2; }));
    worker.abort();
    // Delivers whatever is still queued, so that a notification for the skipped job would show up
    // in the count below.
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(owner.heard.size(), 2u);
    EXPECT_EQ(owner.heard[0].buffer, &running);
    EXPECT_EQ(owner.heard[1].buffer, &last);
    EXPECT_EQ(skipped.loads, 0);
    EXPECT_EQ(last.loads, 1);
}

TEST(PellowFilterThreadTest, AbortWaitsForTheLoadAndItsNotificationOrStopsAnIdleWorker) {
    Gate gate;
    Owner owner;
    Job job(&gate);
    {
        // A worker that never got a job must also return from abort instead of waiting for a load.
        pellow::PreviewBufferFilterThread idle;
        idle.abort();
    }
    pellow::PreviewBufferFilterThread worker;
    worker.restart(kEventId, &job, &owner);
    gate.WaitEntered(1);
    // Abort blocks this thread until the load ends, so the gate has to be opened from another one.
    // Opening it here after the abort would never be reached.
    std::thread opener([&] { gate.Open(); });
    worker.abort();
    EXPECT_EQ(job.loads, 1);
    opener.join();
    // The worker has ended by now, so the one notification found here must have been queued before
    // abort returned.
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(owner.heard.size(), 1u);
    EXPECT_EQ(owner.heard[0].buffer, &job);
}

// Filtered buffers over one loaded original, as the preview queues them.
struct Filtered {
    // The original is loaded here on the calling thread, so its gate must already be open or the
    // constructor would block.
    explicit Filtered(Gate* gate) : original(gate) { original.Load(); }
    std::unique_ptr<PreviewBufferFiltered> Make(FilterObjectPreview* filter) {
        // The buffer is given the addresses of the original and the filter, so both are declared
        // ahead of it in the tests.
        auto buffer = std::make_unique<PreviewBufferFiltered>(
            wxRect(0, 0, 4, 4), 1, LayoutInterleaved, plugInModeGrayScale, wxRect(0, 0, 4, 4),
            &original, filter, nullptr, wxSize(4, 4));
        buffer->Update(false);
        return buffer;
    }
    Job original;
};

// A filter whose preview form records the thread it ran on and waits at a gate.
class GateFilter : public FilterObjectPreview {
public:
    explicit GateFilter(Gate* gate)
        : FilterObjectPreview(nullptr, wxSize(4, 4), wxRect(0, 0, 4, 4), 1), gate(gate) {}
    // The form working on raw memory does nothing and is not recorded; runs and threads count the
    // buffer form alone.
    int ApplyFilter(int, const wxRect&, int, int, int, void*, const wxRect&, int, int, int, void*,
                    FilterData*) override {
        return 0;
    }
    int ApplyFilter(PreviewBufferFiltered*, FilterData*) override {
        {
            // The lock ends before the gate. Held across it, a call to Threads would block for as
            // long as the filter waits.
            std::lock_guard<std::mutex> lock(mutex);
            threads.push_back(std::this_thread::get_id());
        }
        gate->Pass();
        ++runs;
        return 0;
    }
    int EstimateUpdateTime(FilterData*) override { return 5; }
    // Returns a copy made under the lock, since the worker may still be adding to the list.
    std::vector<std::thread::id> Threads() {
        std::lock_guard<std::mutex> lock(mutex);
        return threads;
    }
    std::atomic<int> runs{0};

private:
    Gate* gate;
    std::mutex mutex;
    std::vector<std::thread::id> threads;
};

TEST(PellowFilterThreadManagerTest, EveryBufferIsFilteredOnTheOneWorker) {
    Gate open;
    open.Open();
    Filtered source(&open);
    GateFilter filter(&open);
    auto a = source.Make(&filter), b = source.Make(&filter), c = source.Make(&filter);
    Owner owner;
    pellow::FilterThreadManager manager(kEventId, &owner, static_cast<PreviewBuffer*>(nullptr));
    // The owner and the manager refer to each other; the manager takes the owner when built, so
    // the link back can only be set afterwards.
    owner.manager = &manager;
    for (auto* buffer : {a.get(), b.get(), c.get()}) {
        manager.AppendBuffer(buffer);
    }
    manager.StartFilterThread();
    ASSERT_TRUE(owner.Until([&] { return owner.heard.size() == 3; }));
    // Three equal ids that differ from the test's own show one worker serving the whole queue, not
    // a thread for each buffer.
    const auto threads = filter.Threads();
    ASSERT_EQ(threads.size(), 3u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[1], threads[0]);
    EXPECT_EQ(threads[2], threads[0]);
    EXPECT_TRUE(a->IsValid() && b->IsValid() && c->IsValid());
    EXPECT_FALSE(manager.IsRunning());
}

TEST(PellowFilterThreadManagerTest, StopAndTheDestructorWaitForTheLoadInProgress) {
    // One pass ends the manager with Stop, the other by destroying it, with the same expectations
    // for both.
    for (bool destroy : {false, true}) {
        Gate open;
        open.Open();
        Filtered source(&open);
        // Two gates are needed: the open one lets the original load at once, while this closed one
        // holds the filter in the worker.
        Gate gate;
        GateFilter filter(&gate);
        auto buffer = source.Make(&filter);
        Owner owner;
        auto manager = std::make_unique<pellow::FilterThreadManager>(
            kEventId, &owner, static_cast<PreviewBuffer*>(nullptr));
        owner.manager = manager.get();
        manager->AppendBuffer(buffer.get());
        manager->StartFilterThread();
        gate.WaitEntered(1);
        std::thread opener([&] { gate.Open(); });
        if (destroy) {
            // Cleared before the manager goes, because the notification is handled only later, in
            // Until, when the owner's pointer would dangle.
            owner.manager = nullptr;
            manager.reset();
        } else {
            manager->Stop();
        }
        // The run is counted after the gate, so finding it here proves that the call above waited
        // for the filter to finish.
        EXPECT_EQ(filter.runs, 1) << destroy;
        opener.join();
        ASSERT_TRUE(owner.Until([&] { return owner.heard.size() == 1; })) << destroy;
        EXPECT_EQ(owner.heard[0].buffer, buffer.get());
    }
}

}  // namespace pellow_filter_thread_test
