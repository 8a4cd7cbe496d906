/*
 * Exercises the application object and the message boxes through direct calls, with handlers
 * giving the answers a user would give. Tests on the fixture get a freshly installed application,
 * register handlers on it and, where the loop matters, call run(), which returns because a handler
 * calls quit() or a quit is already pending. The Photoshop test installs and releases an
 * application of its own. The last test needs none, since it calls only static functions of the
 * message box.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "eos/src/Mac/ModuleMac.h"
#include "gui/mac/ApplicationMac.h"
#include "gui/mac/ApplicationPhotoshop.h"
#include "gui/mac/MessageBoxMac.h"

namespace application_mac_test {

using lumo::gui::ApplicationMac;
using String = lumo::gui::Application::String;

// An empty list gives an empty batch, which the first test needs to show that such a batch is not
// reported.
std::vector<String> batch(std::initializer_list<const char*> names) {
    std::vector<String> out;
    for (const char* name : names) {
        out.push_back(String(std::string(name)));
    }
    return out;
}

// The application installed for one test, on the test thread's run loop.
class ApplicationMacTest : public ::testing::Test {
protected:
    // The raw pointer is for the test's use only: TearDown gives the application up through
    // releaseApplication(), so nothing here deletes it.
    void SetUp() override {
        app = new ApplicationMac;
        lumo::gui::setApplication(app);
    }
    void TearDown() override { lumo::gui::releaseApplication(); }

    ApplicationMac* app = nullptr;
    std::vector<std::string> log;
};

TEST_F(ApplicationMacTest, FilesOpenedBeforeLaunchFollowInitializationBatchByBatch) {
    // Writes one line per emission, so merged batches would show: the two files opened together
    // must give "open /b.tif /c d.jpg", and an emission for an empty batch would leave a bare
    // "open".
    auto logBatch = [this](const std::vector<String>& files) {
        std::string line = "open";
        for (const String& f : files) {
            line += " " + std::string(f.c_str());
        }
        log.push_back(line);
    };
    app->onOpenFiles().connect(logBatch);
    // Quitting from inside the initialization handler must not drop the waiting batches; they are
    // still expected between "init" and "shutdown".
    app->onGuiInitialize().connect([this] {
        log.push_back("init");
        app->quit(0);
    });
    app->onGuiShutdown().connect([this] { log.push_back("shutdown"); });
    app->openFiles(batch({"/a.png"}));
    app->openFiles(batch({}));
    app->openFiles(batch({"/b.tif", "/c d.jpg"}));
    EXPECT_EQ(app->run(), 0);
    EXPECT_TRUE(app->launched());
    // The application has launched by now, so this batch is reported during the call itself, with
    // no loop running, and lands after "shutdown".
    app->openFiles(batch({"/late.png"}));
    app->openFiles(batch({}));
    const std::vector<std::string> expected = {"init", "open /a.png", "open /b.tif /c d.jpg",
                                               "shutdown", "open /late.png"};
    EXPECT_EQ(log, expected);
}

TEST_F(ApplicationMacTest, TerminationAsksTheQuitRequestHandler) {
    EXPECT_TRUE(app->requestTermination());  // no handler: quit
    // Answers 1 and 4 let the application quit, 2 and 3 keep it running.
    struct Case {
        int answer;
        bool quits;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{3, false}, Case{4, true}}) {
        app->setQuitRequestHandler([c] { return c.answer; });
        EXPECT_EQ(app->requestTermination(), c.quits) << c.answer;
    }
    // The loop ends at once on the stop that the quits left pending.
    EXPECT_EQ(app->run(), 0);
}

TEST_F(ApplicationMacTest, IdleRequestsFromManyThreadsCoalesceIntoOnePass) {
    int passes = 0;
    app->onIdle().connect([this, &passes] {
        ++passes;
        // The first pass makes two requests that must merge into one further pass. If they were
        // lost, quit() would not be reached and run() would not return.
        if (passes == 1) {
            // A request made while "OnIdle" is emitted gives one more pass.
            app->requestIdleProcessing();
            app->requestIdleProcessing();
        } else {
            app->quit(0);
        }
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([this] {
            for (int i = 0; i < 100; ++i) {
                app->requestIdleProcessing();
            }
        });
    }
    // Joining before run() means all 8 x 100 = 800 requests are made before the loop starts, and
    // together they may cause only one pass.
    for (std::thread& t : threads) {
        t.join();
    }
    app->run();
    EXPECT_EQ(passes, 2);
}

TEST_F(ApplicationMacTest, ResourcePathOverrideAndModule) {
    app->setResourcePath(String(std::string("/opt/res")));
    EXPECT_EQ(std::string(app->resourcePath().c_str()), "/opt/res");
    EXPECT_TRUE(app->module());
    EXPECT_EQ(app->module().get(), app->module().get());
}

TEST_F(ApplicationMacTest, MessageBoxesAnsweredByExternalHandlers) {
    // With external handling on but no handler set, the first button's answer comes back at once:
    // Yes for Yes/No/Cancel, OK for OK/Cancel. A handler set later decides through its first
    // pointer.
    app->setExternalHandlersEnabled(true);
    EXPECT_EQ(app->messageBox(0, lumo::gui::MbbYesNoCancel, String(), String(), nullptr),
              lumo::gui::MbrYes);
    lumo::gui::MessageBoxMac box(nullptr, String(std::string("Save?")), String(), 1,
                                 lumo::gui::MbbOkCancel);
    EXPECT_EQ(box.run(), lumo::gui::MbrOk);
    app->setMessageBoxHandler([](int* answer, int*) { *answer = lumo::gui::MbrNo; });
    EXPECT_EQ(app->messageBox(0, lumo::gui::MbbYesNo, String(), String(), nullptr),
              lumo::gui::MbrNo);
    EXPECT_TRUE(box.showAgain());
}

TEST_F(ApplicationMacTest, KeepAwakeWithoutADisplayOrDisabledIsHarmless) {
    app->setKeepSystemAwake(false);
    EXPECT_FALSE(app->keepSystemAwake());
}

TEST(ApplicationPhotoshopTest, ResourcesComeFromTheGivenModule) {
    lumo::eos::ModuleMac::Bundle bundle{"/opt/Filter.plugin", "com.example.filter"};
    lumo::util::SharedPtr<lumo::eos::Module> plugin(new lumo::eos::ModuleMac(&bundle));
    lumo::gui::setApplication(new lumo::gui::ApplicationPhotoshop(plugin));
    EXPECT_EQ(lumo::gui::application()->module().get(), plugin.get());
    EXPECT_EQ(std::string(lumo::gui::application()->resourcePath().c_str()),
              "/opt/Filter.plugin/Contents/Resources");
    lumo::gui::releaseApplication();
}

TEST(MessageBoxMacTest, ButtonsAnswersAndStyles) {
    using lumo::gui::MessageBoxMac;
    namespace gui = lumo::gui;
    // Titles and answers run in button order, so answers[i] belongs to titles[i].
    struct Case {
        gui::MessageBoxButtons buttons;
        std::vector<std::string> titles;
        std::vector<gui::MessageBoxResult> answers;
        // The result of cancelResult(): Cancel where the set has it, otherwise No, Abort or the
        // lone OK.
        gui::MessageBoxResult dismissed;
    };
    const Case cases[] = {
        {gui::MbbOk, {"OK"}, {gui::MbrOk}, gui::MbrOk},
        {gui::MbbOkCancel, {"OK", "Cancel"}, {gui::MbrOk, gui::MbrCancel}, gui::MbrCancel},
        {gui::MbbYesNo, {"Yes", "No"}, {gui::MbrYes, gui::MbrNo}, gui::MbrNo},
        {gui::MbbYesNoCancel,
         {"Yes", "No", "Cancel"},
         {gui::MbrYes, gui::MbrNo, gui::MbrCancel},
         gui::MbrCancel},
        {gui::MbbRetryAbortIgnore,
         {"Retry", "Abort", "Ignore"},
         {gui::MbrRetry, gui::MbrAbort, gui::MbrIgnore},
         gui::MbrAbort},
    };
    for (const Case& c : cases) {
        std::vector<std::string> titles;
        for (const auto& t : MessageBoxMac::buttonTitles(c.buttons)) {
            titles.emplace_back(t.c_str());
        }
        EXPECT_EQ(titles, c.titles);
        for (size_t i = 0; i < c.answers.size(); ++i) {
            EXPECT_EQ(MessageBoxMac::resultForButton(c.buttons, static_cast<int>(i)), c.answers[i]);
        }
        // The largest set has buttons 0 to 2, so 3 is past the end of each set and gives Cancel,
        // even for a set without that button.
        EXPECT_EQ(MessageBoxMac::resultForButton(c.buttons, 3), gui::MbrCancel);
        EXPECT_EQ(MessageBoxMac::cancelResult(c.buttons), c.dismissed);
    }
    // Numbers without a button set must give no titles and the Cancel result.
    EXPECT_TRUE(MessageBoxMac::buttonTitles(static_cast<gui::MessageBoxButtons>(9)).empty());
    EXPECT_EQ(MessageBoxMac::resultForButton(static_cast<gui::MessageBoxButtons>(-1), 0),
              gui::MbrCancel);
    EXPECT_EQ(MessageBoxMac::alertStyle(1), MessageBoxMac::Informational);
    EXPECT_EQ(MessageBoxMac::alertStyle(4), MessageBoxMac::Critical);
    EXPECT_EQ(MessageBoxMac::alertStyle(3), MessageBoxMac::Warning);
    EXPECT_EQ(MessageBoxMac::alertStyle(17), MessageBoxMac::Warning);
}

}  // namespace application_mac_test
