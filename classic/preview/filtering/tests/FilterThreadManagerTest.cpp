/*
 * Tests the queue of the filter thread manager with counted jobs, a filter that can be held half
 * way, and a fake host. A finished job reaches the test's owner object as a pending event; the
 * owner records it and answers with OnFiltered, which lets the manager finish that job and go on
 * to the next. These events are delivered only while a test pumps them through Owner::Until, so
 * checks made straight after a start see the manager before it has handled any completion. Some
 * tests replace the worker with an inline run to keep all work on one thread.
 */
#include "classic/preview/filtering/FilterThreadManager.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/init.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "classic/host/PreviewBufferPS.h"
#include "classic/host/testing/FakeHost.h"
#include "classic/params/DynamicParametersCommon.h"
#include "classic/plugin/FilterObject.h"
#include "classic/preview/filtering/InvertFilter.h"
#include "classic/preview/filtering/PreviewBufferFiltered.h"
#include "platform/hostapi/Types.h"

namespace filter_thread_manager_test {

// The manager posts its completions under this id and Owner binds the same one; if they differed,
// no completion would be answered and the waits would time out.
constexpr int kEventId = 1009;
PreviewBuffer* const kNoThumbnail = nullptr;

// A buffer with a fixed update time that records its loads and deletion.
class Job : public PreviewBuffer {
public:
    // The time is what this job adds to the queue's estimate, the counter is optional, and a
    // failing job refuses each load.
    Job(int time = 5, std::atomic<int>* deleted = nullptr, bool fails = false)
        : PreviewBuffer(wxRect(0, 0, 4, 4), 1, LayoutInterleaved, plugInModeGrayScale),
          time(time),
          deleted(deleted),
          fails(fails) {
        // Starts the job outdated, so that a test can append it straight away and have a load to
        // count.
        Update(false);
    }
    ~Job() override {
        if (deleted != nullptr) {
            ++*deleted;
        }
    }
    // Atomic because a worker may raise the count while the test thread reads it.
    std::atomic<int> loads{0};

protected:
    bool DoLoad() override {
        // Counted before the failure check, so that refused loads show up too; the failing
        // thumbnail test relies on this.
        ++loads;
        if (fails) {
            return false;
        }
        // A repeated load reuses the memory of the first one.
        if (data == nullptr) {
            allocateBuffer();
        }
        return data != nullptr;
    }
    void DoParams() override {}
    // A constant estimate keeps the queue's sums exact, whatever the machine's speed.
    void EstimateUpdateTime() override { updateTime = time; }

private:
    int time;
    std::atomic<int>* deleted;
    bool fails;
};

// Counts its deletions.
class CountedData : public FilterData {
public:
    // The counter belongs to the test and has to outlive this object, whose destructor writes to
    // it.
    explicit CountedData(std::atomic<int>* deleted) : deleted(deleted) {}
    ~CountedData() override { ++*deleted; }

private:
    std::atomic<int>* deleted;
};

// A filter whose preview form waits until the test lets it go.
class GateFilter : public FilterObjectPreview {
public:
    GateFilter() : FilterObjectPreview(nullptr, wxSize(4, 4), wxRect(0, 0, 4, 4), 1) {}
    int ApplyFilter(int, const wxRect&, int, int, int, void*, const wxRect&, int, int, int, void*,
                    FilterData*) override {
        return 0;
    }
    // Tells the test that the filter has been entered, then blocks until the gate is open. The
    // wait gives up the mutex, which is what allows Open and WaitEntered to take it meanwhile. The
    // return value becomes the outcome of the load: 0 is success, and the failure test uses 1.
    int ApplyFilter(PreviewBufferFiltered*, FilterData*) override {
        std::unique_lock<std::mutex> lock(mutex);
        entered = true;
        changed.notify_all();
        // The condition is checked before sleeping, so a gate opened in advance lets the filter
        // straight through and no wake-up can be missed.
        changed.wait(lock, [this] { return open; });
        finished = true;
        return result;
    }
    int EstimateUpdateTime(FilterData*) override { return 5; }

    // The gate does not close again, so later runs of the same filter pass without waiting.
    void Open() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    // Has no time limit: it returns only once some thread is inside the filter. After it, the job
    // is known to be running, not merely started.
    void WaitEntered() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return entered; });
    }
    // Set as the last step before returning, and atomic because tests read it without taking the
    // mutex.
    std::atomic<bool> finished{false};
    // Not protected by the mutex, so a test has to set it before it starts the manager.
    int result = 0;

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;
};

// Records what its links heard.
class Listener : public PreviewBufferLink {
public:
    std::vector<PreviewBuffer*> updated;
    std::vector<PreviewBuffer*> failed;
    // Events of other kinds are ignored, so the two lists hold only finished updates and failed
    // loads, in the order they were announced.
    void BufferUpdated(PreviewBuffer* buffer, BufferUpdateEvent event) override {
        if (event == BufferContentUpdated) {
            updated.push_back(buffer);
        } else if (event == BufferLoadFailed) {
            failed.push_back(buffer);
        }
    }
};

// The owner: answers each completion with OnFiltered.
class Owner : public wxEvtHandler {
public:
    Owner() { Bind(wxEVT_COMMAND_ENTER, &Owner::OnEvent, this, kEventId); }
    FilterThreadManager* manager = nullptr;
    std::vector<PreviewBuffer*> finished;
    // Passed on to OnFiltered: false makes the manager stop after the current job and keep the
    // rest queued.
    bool keepRunning = true;

    // Delivers completions until `done` holds, for at most a minute.
    bool Until(const std::function<bool()>& done) {
        // A time limit turns a lost completion into a failed assertion instead of a test that
        // hangs.
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            // No event loop runs in these tests, so this call is what delivers the completions
            // posted by the workers.
            wxAppConsole::GetInstance()->ProcessPendingEvents();
            std::this_thread::yield();
        }
        return true;
    }

private:
    void OnEvent(wxCommandEvent& event) {
        auto* buffer = static_cast<PreviewBuffer*>(event.GetClientData());
        // Recorded before OnFiltered, which may delete a buffer that was removed while it ran. The
        // stored pointer may therefore dangle and is good for comparison only.
        finished.push_back(buffer);
        if (manager != nullptr) {
            manager->OnFiltered(buffer, keepRunning);
        }
    }
};

// A manager whose workers never start.
class InlineManager : public FilterThreadManager {
public:
    using FilterThreadManager::FilterThreadManager;

protected:
    // Reporting that no worker could start makes the manager run the job in the calling thread,
    // which gives the tests a fixed order.
    bool StartWorker(PreviewBuffer*) override { return false; }
};

class FilterThreadManagerTest : public ::testing::Test {
protected:
    // Stops the test if wxWidgets did not start, because Until uses the application object without
    // checking it.
    void SetUp() override { ASSERT_NE(wxAppConsole::GetInstance(), nullptr); }
    // Declared before the owner, so the library is up before the event handler is built and shuts
    // down after it is gone.
    wxInitializer wx;
    Owner owner;
};

TEST_F(FilterThreadManagerTest, EstimatesAddUpTheQueue) {
    FilterThreadManager manager(kEventId, &owner, kNoThumbnail);
    owner.manager = &manager;
    EXPECT_EQ(manager.AppendBuffer(nullptr), 0);
    EXPECT_TRUE(manager.RemoveBuffer(nullptr));
    Job a, b, c;
    EXPECT_EQ(manager.AppendBuffer(&a), 5);
    // The result is the time until this buffer is done, including those ahead of it: 5, then 5 +
    // 5, then 5 + 5 + 5.
    EXPECT_EQ(manager.AppendBuffer(&b), 10);
    EXPECT_EQ(manager.AppendBuffer(&c), 15);
    EXPECT_EQ(manager.GetQueuedTime(), 15);
    EXPECT_EQ(manager.AppendBuffer(&b), 10) << "a queued buffer keeps its place";
    EXPECT_EQ(manager.GetQueueLength(), 3u);
    manager.StartFilterThread();
    EXPECT_TRUE(manager.IsRunning());
    // The running job has left the queue, so only b and c count: 5 + 5. This holds even if the
    // worker is already done, since its completion has not been delivered yet.
    EXPECT_EQ(manager.GetQueuedTime(), 10);
    EXPECT_EQ(manager.AppendBuffer(&a), 5) << "the running buffer counts only itself";
    ASSERT_TRUE(owner.Until([&] { return !manager.IsRunning() && manager.GetQueueLength() == 0; }));
    // Loaded once by the start and once more because it was appended again while it was running.
    EXPECT_EQ(a.loads, 2);
    EXPECT_EQ(b.loads, 1);
    EXPECT_EQ(c.loads, 1);
}

// A buffer whose load fails is announced as such, so that whoever waits for
// its content learns that none is coming; a good buffer is not.
TEST_F(FilterThreadManagerTest, FailedLoadIsAnnouncedToTheLinks) {
    // With inline runs both loads happen on the test thread, so the listener's plain vectors need
    // no lock.
    InlineManager manager(kEventId, &owner, kNoThumbnail);
    owner.manager = &manager;
    Job good, bad(5, nullptr, true);
    Listener listener;
    good.Reference(&listener);
    bad.Reference(&listener);
    manager.AppendBuffer(&good);
    manager.AppendBuffer(&bad);
    manager.StartFilterThread();
    ASSERT_TRUE(owner.Until([&] { return !manager.IsRunning() && manager.GetQueueLength() == 0; }));
    EXPECT_EQ(listener.updated, std::vector<PreviewBuffer*>{&good});
    EXPECT_EQ(listener.failed, std::vector<PreviewBuffer*>{&bad});
    // The listener is declared after the jobs and so is destroyed before them; its links have to
    // be cut while both ends still exist.
    good.Release(&listener);
    bad.Release(&listener);
}

TEST_F(FilterThreadManagerTest, ThumbnailRunsFirstAndAddsItsAllowance) {
    Job thumbnail(2);
    FilterThreadManager manager(kEventId, &owner, &thumbnail);
    owner.manager = &manager;
    // Every start refreshes the outdated thumbnail first.
    const int allowances[] = {0, 0, 0, 0, 9, 9, 9, 18};
    // The probe's own estimate is 1, so the expected results are 1 for the first four runs, 10 for
    // the next three and 19 for the last.
    for (int run = 0; run < 8; ++run) {
        Job probe(1);
        EXPECT_EQ(manager.AppendBuffer(&probe), allowances[run] + 1) << run;
        // The probe is taken out before the start, so that no queued job runs and interrupts the
        // count of thumbnail refreshes.
        manager.RemoveBuffer(&probe);
        thumbnail.Update(false);
        manager.StartFilterThread();
        ASSERT_TRUE(owner.Until([&] { return !manager.IsRunning(); }));
    }
    EXPECT_EQ(thumbnail.loads, 8);
    Job queued(1);
    manager.AppendBuffer(&queued);
    manager.StartFilterThread();
    // The job has to have run to completion, because it is a finished queue entry that brings the
    // next estimate back to the probe's bare 1.
    ASSERT_TRUE(owner.Until([&] { return queued.loads == 1 && !manager.IsRunning(); }));
    Job probe(1);
    EXPECT_EQ(manager.AppendBuffer(&probe), 1) << "a queued job resets the count";
    manager.RemoveBuffer(&probe);
}

// A thumbnail the host refuses is tried again once per queued job, not before
// every one: the queue still gets its turn.
TEST_F(FilterThreadManagerTest, AThumbnailThatFailsToLoadLetsTheQueueRun) {
    Job thumbnail(2, nullptr, true);
    InlineManager manager(kEventId, &owner, &thumbnail);
    owner.manager = &manager;
    Job first(1), second(1);
    manager.AppendBuffer(&first);
    manager.AppendBuffer(&second);
    manager.StartFilterThread();
    ASSERT_TRUE(owner.Until([&] { return !manager.IsRunning() && manager.GetQueueLength() == 0; }));
    EXPECT_EQ(first.loads, 1);
    EXPECT_EQ(second.loads, 1);
    // The upper limit allows one attempt more than there are queued jobs; the lower one shows that
    // the thumbnail was tried at all.
    EXPECT_LE(thumbnail.loads, 3);
    EXPECT_GE(thumbnail.loads, 1);
}

TEST_F(FilterThreadManagerTest, TheHostOriginalLoadsFirstOnTheMainThreadAndTheFilterOnAWorker) {
    FakeHost host;
    const int width = 24, height = 12;
    std::vector<unsigned char> samples(width * height * 3);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Neighbouring samples differ, so reading from a shifted position would show up as wrong
        // values; the cast wraps them to 0 to 255.
        samples[i] = static_cast<unsigned char>(i * 7 + i / 5);
    }
    host.SetDocument(plugInModeRGBColor, width, height, 3, 1, samples);
    host.Record()->imageMode = plugInModeRGBColor;
    // The rectangle lies away from the document's corner, so a forgotten offset cannot go
    // unnoticed.
    const wxRect rect(4, 2, 16, 8);
    DynamicParametersCommon store;
    store.SetIntParam("slider_invert", 255, false);
    store.SetIntParam("checkbox_invert", 1, false);
    InvertFilterPrev filter(&store, wxSize(width, height), wxRect(-1, -1, -1, -1),
                            plugInModeRGBColor);
    FilterData* data = filter.CreateFilterData(1);
    PreviewBufferPS original(rect, 1, LayoutInterleaved, plugInModeRGBColor, host.Record(), false);
    PreviewBufferFiltered filtered(rect, 1, LayoutInterleaved, plugInModeRGBColor, rect, &original,
                                   &filter, data, wxSize(width, height));
    Listener listener;
    filtered.Reference(&listener);
    original.Update(false);
    filtered.Update(false);

    FilterThreadManager manager(kEventId, &owner, kNoThumbnail);
    owner.manager = &manager;
    // The filtered buffer is appended ahead of the original it needs, so the manager has to
    // reorder the work itself.
    manager.AppendBuffer(&filtered);
    manager.AppendBuffer(&original);
    manager.StartFilterThread();
    // No event has been delivered yet, so the original can only have been read inside the start
    // call.
    EXPECT_TRUE(original.IsValid()) << "read at once on the main thread";
    EXPECT_EQ(manager.GetQueueLength(), 1u) << "the original left the queue";
    ASSERT_TRUE(owner.Until([&] { return listener.updated.size() == 1; }));
    EXPECT_EQ(owner.finished, (std::vector<PreviewBuffer*>{&original, &filtered}));
    EXPECT_TRUE(filtered.IsReady());
    EXPECT_EQ(host.Violations(), 0);

    void* at = nullptr;
    int col = 0, row = 0;
    ASSERT_TRUE(filtered.GetPtr(rect, 1, &at, &col, &row, nullptr, false));
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                // For the first pixel the index is (2 * 24 + 4) * 3 = 156, where the sample is
                // (1092 + 31) modulo 256 = 99, so the filtered value has to be 156.
                const unsigned char v = samples[((rect.y + y) * width + rect.x + x) * 3 + c];
                ASSERT_EQ(static_cast<unsigned char*>(at)[y * row + x * col + c], 255 - v)
                    << x << "," << y;
            }
        }
    }
    filtered.Release(&listener);
    // The data came from CreateFilterData and belongs to the caller; the filtering that read it
    // has ended by now.
    delete data;
}

TEST_F(FilterThreadManagerTest, AHostOriginalWhoseReadFailedIsReadAgainOnTheMainThread) {
    FakeHost host;
    std::vector<unsigned char> samples(8 * 4 * 3, 100);
    host.SetDocument(plugInModeRGBColor, 8, 4, 3, 1, samples);
    const wxRect rect(0, 0, 8, 4);
    DynamicParametersCommon store;
    store.SetIntParam("slider_invert", 255, false);
    store.SetIntParam("checkbox_invert", 1, false);
    InvertFilterPrev filter(&store, wxSize(8, 4), rect, plugInModeRGBColor);
    InvertFilterData data;
    PreviewBufferPS original(rect, 1, LayoutInterleaved, plugInModeRGBColor, host.Record(), false);
    host.RefuseRequests(-1);
    original.SetupParams();
    ASSERT_FALSE(original.Load());
    // The failed buffer still counts as current, so being up to date does not show that it has
    // content; the manager has to notice the missing content to read it again.
    ASSERT_TRUE(original.IsCurrent());
    // The host answers again from here on, so the second read can succeed.
    host.RefuseRequests(noErr);

    PreviewBufferFiltered filtered(rect, 1, LayoutInterleaved, plugInModeRGBColor, rect, &original,
                                   &filter, &data, wxSize(8, 4));
    filtered.Update(false);
    FilterThreadManager manager(kEventId, &owner, kNoThumbnail);
    owner.manager = &manager;
    manager.AppendBuffer(&filtered);
    manager.StartFilterThread();
    EXPECT_TRUE(original.IsValid());
    ASSERT_TRUE(owner.Until([&] { return filtered.IsReady(); }));
    EXPECT_EQ(host.Violations(), 0);
    void* at = nullptr;
    ASSERT_TRUE(filtered.GetPtr(rect, 1, &at, nullptr, nullptr, nullptr, false));
    // Inverting the uniform sample 100 gives 255 - 100 = 155.
    EXPECT_EQ(static_cast<unsigned char*>(at)[0], 155);
}

// A host that keeps refusing a filtered buffer's original: the original is
// read again once, then the filtered buffer leaves the queue, announced as
// failed, and the job behind it runs.
TEST_F(FilterThreadManagerTest, AnOriginalTheHostKeepsRefusingDoesNotHoldTheQueue) {
    FakeHost host;
    std::vector<unsigned char> samples(8 * 4 * 3, 100);
    host.SetDocument(plugInModeRGBColor, 8, 4, 3, 1, samples);
    const wxRect rect(0, 0, 8, 4);
    DynamicParametersCommon store;
    store.SetIntParam("slider_invert", 255, false);
    store.SetIntParam("checkbox_invert", 1, false);
    InvertFilterPrev filter(&store, wxSize(8, 4), rect, plugInModeRGBColor);
    InvertFilterData data;
    PreviewBufferPS original(rect, 1, LayoutInterleaved, plugInModeRGBColor, host.Record(), false);
    // The refusal is not lifted in this test, so every read of the original fails.
    host.RefuseRequests(-1);
    PreviewBufferFiltered filtered(rect, 1, LayoutInterleaved, plugInModeRGBColor, rect, &original,
                                   &filter, &data, wxSize(8, 4));
    filtered.Update(false);
    Listener listener;
    filtered.Reference(&listener);
    Job behind(1);
    InlineManager manager(kEventId, &owner, kNoThumbnail);
    owner.manager = &manager;
    manager.AppendBuffer(&filtered);
    manager.AppendBuffer(&behind);
    manager.StartFilterThread();
    // Waits for the job behind, which can run only once the filtered buffer has given up its
    // place.
    ASSERT_TRUE(owner.Until([&] { return behind.loads == 1 && !manager.IsRunning(); }));
    // Comparing the whole list also shows that the failure is announced exactly once, in spite of
    // the second read.
    EXPECT_EQ(listener.failed, std::vector<PreviewBuffer*>{&filtered});
    EXPECT_FALSE(filtered.IsReady());
    filtered.Release(&listener);
}

TEST_F(FilterThreadManagerTest, AWorkerThatCannotStartRunsTheJobInline) {
    GateFilter filter;
    // The gate must be open before the start: the filter runs on this very thread, and nobody else
    // could open it.
    filter.Open();
    Job original;
    ASSERT_TRUE(original.Load());
    PreviewBufferFiltered filtered(wxRect(0, 0, 4, 4), 1, LayoutInterleaved, plugInModeGrayScale,
                                   wxRect(0, 0, 4, 4), &original, &filter, nullptr, wxSize(4, 4));
    filtered.Update(false);
    InlineManager manager(kEventId, &owner, kNoThumbnail);
    owner.manager = &manager;
    manager.AppendBuffer(&filtered);
    manager.StartFilterThread();
    EXPECT_TRUE(filter.finished) << "filtered in the call";
    // The filtering is over, but the manager counts as running until its completion event is
    // delivered and answered.
    EXPECT_TRUE(manager.IsRunning()) << "until its completion comes back";
    ASSERT_TRUE(owner.Until([&] { return !manager.IsRunning(); }));
    EXPECT_TRUE(filtered.IsReady());
}

TEST_F(FilterThreadManagerTest, AFailedFilterIsNotAnnouncedAndTheQueueGoesOn) {
    GateFilter filter;
    // Any result other than 0 would do here as long as the load treats it as a failure; the checks
    // below confirm that 1 does.
    filter.result = 1;
    filter.Open();
    Job original;
    ASSERT_TRUE(original.Load());
    PreviewBufferFiltered filtered(wxRect(0, 0, 4, 4), 1, LayoutInterleaved, plugInModeGrayScale,
                                   wxRect(0, 0, 4, 4), &original, &filter, nullptr, wxSize(4, 4));
    Listener listener;
    filtered.Reference(&listener);
    filtered.Update(false);
    Job next;
    FilterThreadManager manager(kEventId, &owner, kNoThumbnail);
    owner.manager = &manager;
    manager.AppendBuffer(&filtered);
    manager.AppendBuffer(&next);
    manager.StartFilterThread();
    ASSERT_TRUE(owner.Until([&] { return next.loads == 1 && !manager.IsRunning(); }));
    // The failed run leaves no valid content, and the listener hears of no update, while the job
    // behind it is still served.
    EXPECT_FALSE(filtered.IsValid());
    EXPECT_TRUE(listener.updated.empty());
    filtered.Release(&listener);
}

TEST_F(FilterThreadManagerTest, WhatARunningJobUsesIsDeletedWhenItEnds) {
    GateFilter filter;
    std::atomic<int> buffersDeleted{0};
    std::atomic<int> dataDeleted{0};
    auto* original = new Job(1, &buffersDeleted);
    ASSERT_TRUE(original->Load());
    // Both buffers are allocated on the heap because the manager deletes them once they are
    // removed during the run.
    auto* filtered =
        new PreviewBufferFiltered(wxRect(0, 0, 4, 4), 1, LayoutInterleaved, plugInModeGrayScale,
                                  wxRect(0, 0, 4, 4), original, &filter, nullptr, wxSize(4, 4));
    Listener listener;
    filtered->Reference(&listener);
    filtered->Update(false);
    FilterThreadManager manager(kEventId, &owner, kNoThumbnail);
    owner.manager = &manager;
    manager.AppendBuffer(filtered);
    manager.StartFilterThread();
    // Makes sure that the worker is inside the filter, so that the refusals below do not depend on
    // timing.
    filter.WaitEntered();

    // The original is not the running job itself but is read by it, so it has to be kept as well.
    // After a false result the manager owns the buffer.
    EXPECT_FALSE(manager.RemoveBuffer(original));
    EXPECT_FALSE(manager.RemoveBuffer(filtered));
    manager.DeleteFilterData(new CountedData(&dataDeleted));
    // A second hand-over during the same job must be added to the first, not replace it.
    manager.DeleteFilterData(new CountedData(&dataDeleted));
    EXPECT_EQ(dataDeleted, 0);
    filter.Open();
    ASSERT_TRUE(owner.Until([&] { return !manager.IsRunning(); }));
    // Only the original was given the counter, so 1 is the full count although the filtered buffer
    // goes too.
    EXPECT_EQ(buffersDeleted, 1) << "the original";
    EXPECT_EQ(dataDeleted, 2) << "both hand-overs";
    // A buffer that was removed during its run is dropped without announcing an update.
    EXPECT_TRUE(listener.updated.empty());

    manager.DeleteFilterData(new CountedData(&dataDeleted));
    EXPECT_EQ(dataDeleted, 3) << "nothing runs: deleted at once";
}

TEST_F(FilterThreadManagerTest, StoppingAndResumingKeepsTheQueue) {
    FilterThreadManager manager(kEventId, &owner, kNoThumbnail);
    owner.manager = &manager;
    Job a, b;
    manager.AppendBuffer(&a);
    manager.AppendBuffer(&b);
    // The first completion is answered with a request to stop, so b stays queued with no load.
    owner.keepRunning = false;
    manager.StartFilterThread();
    ASSERT_TRUE(owner.Until([&] { return !manager.IsRunning(); }));
    EXPECT_EQ(a.loads, 1);
    EXPECT_EQ(b.loads, 0);
    owner.keepRunning = true;
    // Enabling with true resumes the waiting queue by itself; no further start call is needed.
    manager.Enable(true);
    ASSERT_TRUE(owner.Until([&] { return b.loads == 1 && !manager.IsRunning(); }));

    manager.Disable();
    Job c;
    manager.AppendBuffer(&c);
    manager.StartFilterThread();
    EXPECT_FALSE(manager.IsRunning());
    // The job c is declared after the manager and is destroyed before it, so it has to leave the
    // queue here or the manager would hold a dangling pointer.
    manager.QueueUpdateDel(&c, nullptr);
    EXPECT_EQ(manager.GetQueueLength(), 0u);
    EXPECT_FALSE(c.IsInQueue());
    EXPECT_EQ(manager.GetQueuedTime(), 0);
}

// The manager's destructor waits for its worker before it frees anything.
class ObservedManager : public FilterThreadManager {
public:
    ObservedManager(wxEvtHandler* owner, std::atomic<bool>* destroying)
        : FilterThreadManager(kEventId, owner, kNoThumbnail), destroying(destroying) {}
    // The body of a derived destructor runs before the base destructor, so the flag goes up just
    // before the manager begins to wait for its worker.
    ~ObservedManager() override { *destroying = true; }

private:
    std::atomic<bool>* destroying;
};

TEST_F(FilterThreadManagerTest, TheDestructorWaitsForTheRunningWorker) {
    GateFilter filter;
    Job original;
    ASSERT_TRUE(original.Load());
    PreviewBufferFiltered filtered(wxRect(0, 0, 4, 4), 1, LayoutInterleaved, plugInModeGrayScale,
                                   wxRect(0, 0, 4, 4), &original, &filter, nullptr, wxSize(4, 4));
    filtered.Update(false);
    std::atomic<bool> destroying{false};
    // The owner is not given this manager, so that no completion could be answered through a
    // deleted object.
    auto* manager = new ObservedManager(&owner, &destroying);
    manager->AppendBuffer(&filtered);
    manager->StartFilterThread();
    filter.WaitEntered();
    std::thread opener([&] {
        // Opens the gate only after the destruction has begun. A destructor that did not wait
        // would then be likely to return before the filter had finished, which the check after the
        // delete looks for.
        while (!destroying) {
            std::this_thread::yield();
        }
        filter.Open();
    });
    delete manager;
    EXPECT_TRUE(filter.finished);
    opener.join();
}

}  // namespace filter_thread_manager_test
