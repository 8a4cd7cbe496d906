/*
 * Runs a GuiBlockingPerformer over a real two-thread pool, with the test's own thread as the GUI
 * thread and a fake dialog that writes its calls to a log. Work passed through the fixture's gate
 * blocks until the hook that runs inside the dialog's loop opens it, so a test decides both that a
 * dialog appears and what happens while it is up. The tests then compare the log, the exception
 * that reached the caller and the captured log messages. The gate's mutex and condition are shared
 * by the worker and the GUI thread, for the open flag and for one test's own flag.
 */
#include <atomic>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/thread/Condition.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "gui/Widget.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "guiext/widgets/GuiBlockingPerformer.h"
#include "guiext/widgets/tests/FakeProgressDialog.h"

namespace performer_test {

using namespace widgets_testing;
using lumo::guiext::GuiBlockingPerformer;
using lumo::guiext::GuiBlockingPerformerException;
using lumo::guiext::IProgressDialog;
using lumo::thread::Mutex;
using lumo::thread::ScopedLock;
using progress_testing::FakeDialog;

// An error kind that the performer has no handler of its own for. Being cloneable lets it cross
// from the worker to the caller and still be caught by its exact type.
class SomeFrameworkError : public lumo::CloneableException<SomeFrameworkError> {
public:
    using CloneableException<SomeFrameworkError>::CloneableException;
};

class PerformerTest : public WidgetsTest {
protected:
    // The performer takes the pool as a raw pointer, so the pool is made first here and destroyed
    // last in TearDown.
    void SetUp() override {
        WidgetsTest::SetUp();
        lumo::eos::mainThreadCaller();
        pool.reset(new lumo::thread::ClientThreadPool(2, lumo::thread::ThreadPriorityNormal));
        performer = GuiBlockingPerformer::create(
            nullptr, pool.get(),
            GuiBlockingPerformer::DialogFactory([this](lumo::gui::Window*) -> IProgressDialog* {
                // Counted so that a test can prove that no dialog was made, which the log alone
                // would show only indirectly.
                ++dialogs;
                return new FakeDialog(log);
            }));
    }
    void TearDown() override {
        // The hook is static and captures the fixture and often a test's locals. Left set, it
        // would reach into destroyed objects in the next test.
        FakeDialog::whileRunning = nullptr;
        performer = GuiBlockingPerformer::Ptr();
        pool.reset();
        WidgetsTest::TearDown();
    }

    // Work that waits until the dialog runs, so that a dialog is always shown.
    lumo::util::Function0<void> afterDialog(const std::function<void()>& then) {
        // The function is captured by value, because the worker calls it after the argument's own
        // scope may have ended.
        return lumo::util::Function0<void>([this, then] {
            ScopedLock<Mutex> lock(gate);
            // A loop, not a single wait: wakeups can be spurious, and the same condition is also
            // notified for another flag in the update test.
            while (!open) {
                opened.wait(lock);
            }
            // Released before the work runs, since the work may take the gate itself, as the
            // update test does, and would otherwise deadlock.
            lock.unlock();
            then();
        });
    }
    void letWorkGo() {
        ScopedLock<Mutex> lock(gate);
        // Set under the lock, so a worker between its check of the flag and its wait cannot miss
        // the notification.
        open = true;
        opened.notify_all();
    }

    std::unique_ptr<lumo::thread::ClientThreadPool> pool;
    GuiBlockingPerformer::Ptr performer;
    std::vector<std::string> log;
    int dialogs = 0;
    Mutex gate;
    lumo::thread::ConditionVariable opened;
    bool open = false;
};

TEST_F(PerformerTest, WorkersFailuresReachTheCallerAsTheirKind) {
    struct Case {
        std::function<void()> work;
        std::function<void()> check;
        const char* logged;
    };
    // The order must match the expected array below, which is read with the same index.
    const Case cases[] = {
        {[] { throw SomeFrameworkError("bad file"); }, [] { throw; }, "lumo::Exception: bad file"},
        {[] { throw std::bad_alloc(); }, nullptr, "std::bad_alloc"},
        {[] { throw std::runtime_error("x"); }, nullptr, "std::exception: x"},
        {[] { throw 42; }, nullptr, "unknown exception"},
    };
    int index = 0;
    for (const Case& c : cases) {
        LogCapture capture;
        // The previous case left the gate open. Without closing it the work could end before a
        // dialog is shown, and the check for "deleted" would read an old entry.
        open = false;
        FakeDialog::whileRunning = [this] { letWorkGo(); };
        const std::function<void()> work = c.work;
        std::string caught;
        try {
            performer->perform(afterDialog(work), str("Working"), String());
        } catch (const SomeFrameworkError& e) {
            caught = std::string("framework ") + e.what();
        } catch (const std::bad_alloc&) {
            caught = "bad_alloc";
        } catch (const GuiBlockingPerformerException& e) {
            caught = std::string("performer ") + e.what();
        }
        // Kinds the caller can name arrive unchanged. A std::runtime_error becomes the performer's
        // exception with the same text, and the thrown 42 has no text, so nothing follows
        // "performer ".
        const char* expected[] = {"framework bad file", "bad_alloc", "performer x", "performer "};
        EXPECT_EQ(caught, expected[index]);
        EXPECT_TRUE(capture.contains(c.logged)) << c.logged;
        // The dialog was closed and deleted before the failure was thrown.
        EXPECT_EQ(log.back(), "deleted");
        ++index;
    }
}

TEST_F(PerformerTest, ShowsTheDialogWithItsTextAndTitle) {
    FakeDialog::whileRunning = [this] {
        performer->setProgress(50);
        // The value 100 leaves no entry in the log expected below, while 50 first ends the
        // indeterminate state and then sets the progress.
        performer->setProgress(100);
        letWorkGo();
    };
    bool ran = false;
    performer->perform(afterDialog([&ran] { ran = true; }), str("Scaling"), str("Please wait"));
    EXPECT_TRUE(ran);
    EXPECT_EQ(log, (std::vector<std::string>{"indeterminate 1", "text Scaling", "title Please wait",
                                             "run", "indeterminate 0", "progress 50", "deleted"}));
    EXPECT_EQ(performer->progressDialog(), nullptr);
}

TEST_F(PerformerTest, WorkDoneWithinTheWaitShowsNoDialog) {
    // The last argument is the wait before a dialog is due. The work returns at once, so the
    // factory is not called.
    int value = performer->performWithResult(lumo::util::Function0<int>([] { return 7; }),
                                             str("Quick"), String(), 60);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(dialogs, 0);
}

// A second perform from a job that runs inside the first one's dialog loop once deleted the
// dialog whose run was on the stack.
TEST_F(PerformerTest, NestedPerformIsRefusedAndTheFirstGoesOn) {
    std::string nested;
    FakeDialog::whileRunning = [this, &nested] {
        // Caught inside the hook: an exception leaving it would skip letWorkGo, and the outer work
        // would stay blocked at the gate.
        try {
            performer->perform(lumo::util::Function0<void>([] {}), str("Inner"), String());
        } catch (const GuiBlockingPerformerException& e) {
            nested = e.what();
        }
        letWorkGo();
    };
    performer->perform(afterDialog([] {}), str("Outer"), String());
    EXPECT_FALSE(nested.empty());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(log.back(), "deleted");
    EXPECT_FALSE(performer->isPerforming());
}

TEST_F(PerformerTest, BackgroundFailureIsThrownByTheNextPerform) {
    // The failure has no caller to go to, so it is kept for the next perform. It is delivered
    // once: the perform after that must not throw.
    performer->performInBackground(
        lumo::util::Function0<void>([] { throw std::runtime_error("late"); }), 60);
    EXPECT_THROW(performer->perform(lumo::util::Function0<void>([] {}), str("Next"), String(), 60),
                 GuiBlockingPerformerException);
    EXPECT_NO_THROW(
        performer->perform(lumo::util::Function0<void>([] {}), str("Again"), String(), 60));
}

// Updates from the work are handed to the GUI thread without complaint; one that arrives after
// the performer is gone finds nothing to write into.
TEST_F(PerformerTest, UpdatesFromTheWorkArriveOnTheGuiThreadAndOutliveNothing) {
    GuiBlockingPerformer* p = performer.get();
    bool posted = false;
    FakeDialog::whileRunning = [this, &posted] {
        // The worker must pass the gate before it can post, so opening comes first. The hook then
        // waits for the worker's flag, which is set after both updates, and runs the posted jobs
        // while the dialog still exists.
        letWorkGo();
        ScopedLock<Mutex> lock(gate);
        while (!posted) {
            opened.wait(lock);
        }
        lock.unlock();
        lumo::eos::mainThreadCaller()->processJobs();
    };
    LogCapture capture;
    performer->perform(afterDialog([this, p, &posted] {
                           p->setText(String(std::string("from the worker")));
                           p->setProgress(30);
                           ScopedLock<Mutex> lock(gate);
                           posted = true;
                           opened.notify_all();
                       }),
                       str("Working"), String());
    // The last four entries skip those of the opening dialog, such as its first text, and show the
    // updates in the order they were posted.
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()),
              (std::vector<std::string>{"text from the worker", "indeterminate 0", "progress 30",
                                        "deleted"}));
    EXPECT_FALSE(capture.contains("\"false\"")) << "a worker's update is no fault";

    // Posted, then the performer goes before the GUI thread runs the update.
    performer->perform(lumo::util::Function0<void>([p] { p->setText(String("late")); }), String(),
                       String(), 60);
    // The work has finished by now, so nothing but the posted update still refers to the
    // performer.
    performer = GuiBlockingPerformer::Ptr();
    lumo::eos::mainThreadCaller()->processJobs();
}

TEST_F(PerformerTest, InstanceIsTheRegisteredOne) {
    GuiBlockingPerformer::setInstance(GuiBlockingPerformer::Ptr());
    LogCapture capture;
    EXPECT_FALSE(GuiBlockingPerformer::instance());
    EXPECT_TRUE(capture.contains("s_guiBlockingPerformer"));
    GuiBlockingPerformer::setInstance(performer);
    EXPECT_EQ(GuiBlockingPerformer::instance(), performer);
    // The registration is global and shares ownership. Left in place, it would keep the performer
    // alive after TearDown has destroyed the pool it points to.
    GuiBlockingPerformer::setInstance(GuiBlockingPerformer::Ptr());
}

}  // namespace performer_test
