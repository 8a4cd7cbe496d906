#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/Application.h"

struct GLFWwindow;

namespace lumo::eos {
class RunLoop;
}

namespace lumo::gui {

class KeepAwake;
class RecentDocuments;

// The application of the desktop back end: its event loop is the run loop of the thread that
// made it (the GLFW loop under a display), which serves idle requests in one coalesced pass,
// also while a window or a message box runs modally.
class ApplicationMac : public Application {
public:
    ApplicationMac();
    ~ApplicationMac() override;

    Window* createWindow(int style, Window* parent) override;
    bool isUniqueInstance() override;
    bool activateOtherInstance() override;
    String resourcePath() override;
    int run() override;
    void quit(int exitCode) override;
    void terminate() override;
    void requestIdleProcessing() override;
    void activate() override;
    bool isActive() override;
    String textInputBox(const String& message, const String& informativeText,
                        const String& defaultText) override;
    MessageBoxResult messageBox(int icon, MessageBoxButtons buttons, const String& title,
                                const String& text, Window* parent) override;
    ColorDialog* createColorDialog() override;
    bool openURL(const String& text, bool isFilePath) override;
    bool ejectVolume(const String& path) override;
    void setKeepSystemAwake(bool keepAwake) override;
    util::SharedPtr<eos::Module> module() override;
    void beep() override;
    bool createViewContainer() override;
    FileDialog* createFileOpenDialog(Window* parent, const String& title) override;

    // The application's recent documents in the user's bookmark file of the moment (the
    // desktop's data folder may be changed while it runs); the application adds the
    // documents it opens.
    RecentDocuments recentDocuments() const;
    // Files handed to the application to open: before the loop runs they wait, after that
    // each batch is emitted at once; an empty batch is dropped.
    void openFiles(const std::vector<String>& paths);
    // A request to end the application (the desktop's session end, a quit command): asks the
    // quit-request handler; answers 2 and 3 refuse, anything else quits. True when quitting.
    bool requestTermination();
    bool launched() const { return _launched; }
    bool keepSystemAwake() const;
    // Windows tell the application when they gain or lose the keyboard focus.
    void windowFocusChanged(bool focused);

    // The hidden window whose context every window's context shares; null before
    // `createViewContainer`.
    static GLFWwindow* viewContainer();

protected:
    // The main module when one is given (a plug-in's bundle inside the host).
    explicit ApplicationMac(const util::SharedPtr<eos::Module>& module);

private:
    eos::RunLoop& _loop;
    bool _launched = false;
    int _focusedWindows = 0;
    util::SharedPtr<eos::Module> _mainModule;
    std::vector<std::vector<String>> _pendingBatches;
    std::unique_ptr<KeepAwake> _keepAwake;
};

}  // namespace lumo::gui
