/*
 * Application code runs here on a real run loop but with no user interface. An idle request goes
 * to the loop, whose handler counts the pass and then serves it through the base class. Quitting
 * stores the exit code and stops the loop, and `run` then returns that code. Dialogs and windows
 * are answered at once, so nothing blocks waiting for a user.
 */
#pragma once

#include "eos/src/Core/RunLoop.h"
#include "gui/Application.h"

namespace lumo::gui::testing {

// An application without a display for tests: its event loop is the run loop of the thread
// that made it, which serves idle requests by emitting "OnIdle". Everything that would need a
// window answers a neutral value.
class TestApplication : public Application {
public:
    // The loop is held by reference, not owned, and must outlive the application because the
    // destructor still uses it.
    TestApplication() : _loop(eos::RunLoop::current()) {
        // The handler captures this object, so it must be taken off the loop before the object
        // goes.
        _loop.setIdleHandler([this] {
            ++idlePasses;
            serveIdleRequest();
        });
    }
    // An empty handler replaces the one set at construction; otherwise a later idle pass on the
    // loop would call into a destroyed application.
    ~TestApplication() override { _loop.setIdleHandler(util::Function0<void>()); }

    eos::RunLoop& loop() { return _loop; }
    int idlePasses = 0;

    void requestIdleProcessing() override { _loop.requestIdle(); }
    // An override of length zero counts as unset and falls through to the base class's path.
    String resourcePath() override {
        return resourcePathOverride().length() != 0 ? resourcePathOverride()
                                                    : Application::resourcePath();
    }
    int run() override {
        _loop.run();
        return _exitCode;
    }
    // The code is stored before the loop is stopped, so it is in place when `run` reads it.
    // Without any call to quit, `run` returns 0.
    void quit(int exitCode) override {
        _exitCode = exitCode;
        _loop.stop();
    }
    void terminate() override { quit(0); }

    Window* createWindow(int, Window*) override { return nullptr; }
    bool isUniqueInstance() override { return true; }
    bool activateOtherInstance() override { return false; }
    void activate() override {}
    bool isActive() override { return true; }
    // Answers as if the user had accepted the suggested text unchanged.
    String textInputBox(const String&, const String&, const String& defaultText) override {
        return defaultText;
    }
    MessageBoxResult messageBox(int, MessageBoxButtons, const String&, const String&,
                                Window*) override {
        return MbrOk;
    }
    ColorDialog* createColorDialog() override { return nullptr; }
    bool openURL(const String&, bool) override { return false; }
    bool ejectVolume(const String&) override { return false; }
    void setKeepSystemAwake(bool) override {}
    util::SharedPtr<eos::Module> module() override { return util::SharedPtr<eos::Module>(); }
    void beep() override {}
    bool createViewContainer() override { return false; }
    FileDialog* createFileOpenDialog(Window*, const String&) override { return nullptr; }

private:
    eos::RunLoop& _loop;
    int _exitCode = 0;
};

}  // namespace lumo::gui::testing
