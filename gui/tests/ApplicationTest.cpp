/*
 * Tests the application object's life cycle and its services without a real window: idle passes,
 * main-thread calls, deferred OpenGL jobs, the main window role and message box answers. The
 * fixture installs a fresh application for a test, and the test decides whether to start it. Work
 * is queued first and then served by emitting the idle signal or by turning the loop once. Log
 * captures check what was reported, including assertions that log and let the program go on.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "gpu/Renderer.h"
#include "gui/Window.h"
#include "gui/testing/TestApplication.h"

namespace application_test {

using lumo::gui::Application;
using lumo::gui::testing::TestApplication;

// Stands in for a window: the constructor decides whether it may take the main window role, and a
// counter records context requests.
class FakeWindow : public lumo::gui::Window {
public:
    explicit FakeWindow(bool canBeMain = true) : canBeMain(canBeMain) {}
    bool canBecomeMainWindow() const override { return canBeMain; }
    void makeContextCurrent(void*) override { ++contextMadeCurrent; }
    bool canBeMain;
    int contextMadeCurrent = 0;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = new TestApplication;
        lumo::gui::setApplication(app);
    }
    void TearDown() override {
        // Some tests never start the application and one shuts it down itself, so shutdown is
        // called here only when there is something to stop.
        if (app->isStarted()) {
            app->shutdown();
        }
        lumo::gui::releaseApplication();
    }

    // Queues an OpenGL job on the default dispatcher; the flag tells whether it ran.
    std::shared_ptr<std::atomic<bool>> addGLJob() {
        // The job holds its own share of the flag, so it may run after this method has returned,
        // or even after the test has dropped its pointer.
        auto ran = std::make_shared<std::atomic<bool>>(false);
        lumo::thread::JobDispatcher::getDefault()->addJob([ran] { *ran = true; },
                                                          lumo::thread::JobDispatcher::OpenGLJob,
                                                          lumo::util::Function0<void>());
        return ran;
    }

    TestApplication* app = nullptr;
};

TEST_F(ApplicationTest, StartupWithoutRendererServesIdleInItsOrder) {
    ASSERT_TRUE(app->startup(false));
    EXPECT_TRUE(app->isStarted());
    EXPECT_TRUE(lumo::gpu::renderer().isNull());
    std::vector<std::string> order;
    app->onIdle().connect([&] { order.push_back("product"); });
    // Queued after the product's slot was connected, yet expected to run first: the order comes
    // from the idle pass and not from the order of these lines.
    lumo::eos::mainThreadCaller()->callAsync([&] { order.push_back("main-thread call"); });
    app->requestIdleProcessing();
    // Two requests before the loop turns must collapse into a single idle pass.
    app->requestIdleProcessing();
    app->loop().runOnce(0);
    EXPECT_EQ(app->idlePasses, 1);
    EXPECT_EQ(order.front(), "main-thread call");
    EXPECT_EQ(order.back(), "product");
}

TEST_F(ApplicationTest, ShutdownLogsEachStepAndARestartServesCallsOnce) {
    ASSERT_TRUE(app->startup(false));
    // Capturing starts after startup, so startup messages can't mix with the shutdown steps.
    LogCapture log;
    app->shutdown();
    std::vector<std::string> steps;
    for (const std::string& text : log.texts(lumo::debug::DEBUG)) {
        steps.push_back(text);
    }
    std::vector<std::string> expected = {
        "TileCache released",           "FontManager released", "Unused storage freed",
        "ImageStorageManager released", "Renderer released",    "DefaultJobDispatcher released",
        "Application Shutdown finished"};
    std::vector<std::string> found;
    // Keeps the known messages in the order they were logged and ignores others. The comparison
    // then fails on a missing, repeated or misplaced step.
    for (const std::string& step : steps) {
        for (const std::string& e : expected) {
            if (step == e) {
                found.push_back(step);
            }
        }
    }
    EXPECT_EQ(found, expected);

    // The first start's idle slots went with its services.
    ASSERT_TRUE(app->startup(false));
    int runs = 0;
    lumo::eos::mainThreadCaller()->callAsync([&] { ++runs; });
    app->onIdle().emit();
    // The call was queued once, so a second idle pass must not run it again.
    app->onIdle().emit();
    EXPECT_EQ(runs, 1);
}

TEST_F(ApplicationTest, DeferredGLJobsWaitUntilResumed) {
    ASSERT_TRUE(app->startup(false));
    auto ran = addGLJob();
    app->deferGLJobs();  // the flag is off: nothing is held back
    app->onIdle().emit();
    EXPECT_TRUE(*ran);

    app->setDeferGLJobsWhileAnimating(true);
    app->deferGLJobs();
    ran = addGLJob();
    app->onIdle().emit();
    // The idle pass has been served, but the job is still held back because deferring now takes
    // effect.
    EXPECT_FALSE(*ran);
    app->resumeGLJobs();
    // No idle signal is emitted by hand here: after resuming, one turn of the loop has to be
    // enough to run the held job.
    app->loop().runOnce(0);
    EXPECT_TRUE(*ran);
}

TEST_F(ApplicationTest, AnUncreatableSwapDirectoryIsLoggedAndStartupGoesOn) {
    TempFolder folder;
    folder.write("file", "x");
    // "file" is a regular file, so no directory can be created beneath it.
    app->setSwapDirectory(folder.at("file/swap"));
    LogCapture log;
    EXPECT_TRUE(app->startup(false));
    EXPECT_EQ(log.count("couldn't be created", lumo::debug::CRITICAL), 1);
}

TEST_F(ApplicationTest, TheMainWindowRoleGoesToTheLowestCapableAddress) {
    // Array elements lie at rising addresses, so windows[1] is the lowest one that may be main;
    // windows[0] is lower but refuses the role.
    std::array<FakeWindow, 3> windows{FakeWindow(false), FakeWindow(true), FakeWindow(true)};
    for (FakeWindow& w : windows) {
        app->registerWindow(&w);
    }
    EXPECT_EQ(app->mainWindow(), &windows[1]);
    app->makeMainWindowContextCurrent(nullptr);
    EXPECT_EQ(windows[1].contextMadeCurrent, 1);
    app->unregisterWindow(&windows[1]);
    EXPECT_EQ(app->mainWindow(), &windows[2]);
    app->unregisterWindow(&windows[2]);
    // windows[0] is still registered at this point, and being the last one left does not give it
    // the role.
    EXPECT_EQ(app->mainWindow(), nullptr);
    LogCapture log;
    // Removing a window twice logs one assertion and leaves the registered windows usable.
    app->unregisterWindow(&windows[2]);
    EXPECT_EQ(log.count("assertion failed"), 1);
    app->unregisterWindow(&windows[0]);
    EXPECT_TRUE(app->registeredWindows().empty());
}

TEST_F(ApplicationTest, ExternalMessageBoxAnswers) {
    int answer = 0;
    // While external handlers are off, the call returns false to say that it gave no answer.
    EXPECT_FALSE(app->answerMessageBoxExternally(&answer, lumo::gui::MbbOk));
    app->setExternalHandlersEnabled(true);
    struct Case {
        lumo::gui::MessageBoxButtons buttons;
        int answer;
        int assertions;
    };
    // The first four button sets are answered with their agreeing button. Retry/Abort/Ignore
    // yields Abort and the unknown value 9 yields Ok, and both log an assertion.
    for (Case c : {Case{lumo::gui::MbbOk, lumo::gui::MbrOk, 0},
                   Case{lumo::gui::MbbOkCancel, lumo::gui::MbrOk, 0},
                   Case{lumo::gui::MbbYesNo, lumo::gui::MbrYes, 0},
                   Case{lumo::gui::MbbYesNoCancel, lumo::gui::MbrYes, 0},
                   Case{lumo::gui::MbbRetryAbortIgnore, lumo::gui::MbrAbort, 1},
                   Case{static_cast<lumo::gui::MessageBoxButtons>(9), lumo::gui::MbrOk, 1}}) {
        // A new capture for each case starts the assertion count at zero again.
        LogCapture log;
        EXPECT_TRUE(app->answerMessageBoxExternally(&answer, c.buttons));
        EXPECT_EQ(answer, c.answer) << c.buttons;
        EXPECT_EQ(log.count("assertion failed"), c.assertions) << c.buttons;
    }
    // An installed handler takes precedence over the built-in answers: the Ok box, which gave
    // MbrOk above, now gives MbrRetry.
    app->setMessageBoxHandler([](int* a, int*) { *a = lumo::gui::MbrRetry; });
    EXPECT_TRUE(app->answerMessageBoxExternally(&answer, lumo::gui::MbbOk));
    EXPECT_EQ(answer, lumo::gui::MbrRetry);
}

// Uses TEST and not the fixture, so no application is installed. A worker thread then counts as
// the GUI thread, while asking for the application returns null and logs one message.
TEST(ApplicationAccessTest, WithoutAnApplicationEveryThreadCountsAsGuiThread) {
    EXPECT_FALSE(lumo::gui::hasApplication());
    bool onWorker = false;
    std::thread worker([&] { onWorker = lumo::gui::isGuiThreadOrNoApplication(); });
    worker.join();
    EXPECT_TRUE(onWorker);
    LogCapture log;
    EXPECT_EQ(lumo::gui::application(), nullptr);
    EXPECT_EQ(log.count("s_app"), 1);
}

}  // namespace application_test
