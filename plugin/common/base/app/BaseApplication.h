#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Signal.h"

namespace lumo::gui {
class Window;
}

namespace lumo::plugin_common {

// What the application controller asks of the product's application: ending the run with a
// window result, its dialogs and messages, its main window and why it was started. The
// application creates the controller and outlives it. Main thread only.
class BaseApplication {
public:
    using String = text::FastString<char>;
    // A file dialog's filters: (label, extensions separated by ';').
    using FileFilters = std::vector<std::pair<String, String>>;

    // `runMode` 2 is the host's About request.
    static constexpr uint32_t kAboutRun = 2;

    BaseApplication() = default;
    BaseApplication(const BaseApplication&) = delete;
    BaseApplication& operator=(const BaseApplication&) = delete;
    virtual ~BaseApplication() = default;

    // Ends the run: 1 finished with OK, 2 cancelled.
    virtual void exitApplication(int windowResult) = 0;
    virtual void showErrorMessage(const String& text) = 0;
    virtual void openSettings() = 0;
    virtual gui::Window* mainWindow() = 0;
    virtual uint32_t runMode() const = 0;
    // Empty when the user cancels.
    virtual std::vector<String> askForImageFiles(const FileFilters& filters) = 0;
    virtual String askForImageFile(const FileFilters& filters, const String& suggestedName) = 0;
    virtual void takeScreenshot(const String& path) = 0;

    // Emitted by the host integration once the files to edit are known.
    util::Signal0 notification;
};

}  // namespace lumo::plugin_common
