// What the controller asks of the application's window: file dialogs with the remembered
// folder, the error box, the settings, files handed over, the single running instance and the
// screenshot.
#include <filesystem>
#include <memory>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "eos/src/Core/SpecialFolders.h"
#include "gui/Application.h"
#include "gui/Window.h"
#include "gui/mac/FileOpenDialog.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/base/ScreenshotWriter.h"
#include "plugin/common/base/app/BaseApplication.h"
#include "plugin/common/base/app/BaseApplicationController.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/base/app/DDEHandler.h"
#include "plugin/common/base/app/FilterModuleListControllerBase.h"
#include "plugin/common/gui/MessageDialog.h"
#include "plugin/common/gui/Options_dialog/CurrentRenderer.h"
#include "plugin/common/gui/Options_dialog/OptionsDialog.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogPageFactory.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;
namespace fs = std::filesystem;

// The stored names must stay as they are: a changed group or key loses the folder remembered from
// earlier runs. The same group also holds the Escape question's setting.
const String kStickyGroup("Sticky UI States");
const String kFileOpenPath("FileOpenPath");

std::string text(const String& s) {
    return std::string(s.c_str());
}

// Keeps the chosen file's folder for the next dialog when it still exists.
void rememberFolderOf(const String& chosen) {
    // The configuration is held weakly by its owner, so it has to be locked and tested here. The
    // local shared pointer keeps it alive until the function ends.
    const util::SharedPtr<Configuration> configuration = GlobalConfiguration::Instance().lock();
    if (!configuration) {
        return;
    }
    // "/photos/a/x.tif" gives "/photos/a", while a bare "x.tif" has no parent and gives an empty
    // path, which is not stored.
    const fs::path folder = fs::path(text(chosen)).parent_path();
    // With the error code, is_directory reports a failed lookup as false instead of throwing, so
    // an unreachable folder leaves the remembered one unchanged.
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) {
        return;
    }
    configuration->setProperty(kStickyGroup, kFileOpenPath, String(folder.string()), true);
}

}  // namespace

// Builds the start path from two sources: the folder comes from the configuration if one is
// remembered there, the file name from the suggestion. With "/a/b/x.tif" suggested and "/c"
// remembered the dialog starts at "/c/x.tif"; with nothing remembered it starts at "/a/b/x.tif".
// An empty string comes back when there is no dialog or no choice.
String BaseApplication::askForImageFile(const FileFilters& filters, const String& suggestedPath) {
    const fs::path suggested(text(suggestedPath));
    // A suggestion without a folder, such as "x.tif" or an empty string, falls back to the user's
    // documents folder.
    std::string folder = suggested.has_parent_path() ? suggested.parent_path().string()
                                                     : text(eos::SpecialFolders::myDocuments());
    if (const util::SharedPtr<Configuration> configuration =
            GlobalConfiguration::Instance().lock()) {
        // The folder found so far is passed as the default, so it survives when no folder has been
        // stored yet.
        folder =
            text(configuration->getPropertyAsString(kStickyGroup, kFileOpenPath, String(folder)));
    }
    std::string start = folder;
    // Without a suggestion the start stays the plain folder; joining an empty file name would add
    // a trailing separator to it.
    if (!suggestedPath.empty()) {
        start = (fs::path(folder) / suggested.filename()).string();
    }
    std::unique_ptr<gui::FileDialog> dialog(
        gui::application()->createFileDialog(_window.get(), String("Open")));
    if (!dialog) {
        return String();
    }
    dialog->initialPath = String(start);
    dialog->filters = filters;
    dialog->runSaveModal();
    // Both an empty list and an empty first entry count as no choice, and the remembered folder is
    // then left alone.
    if (dialog->paths.empty() || dialog->paths.front().empty()) {
        return String();
    }
    rememberFolderOf(dialog->paths.front());
    return dialog->paths.front();
}

// Lets the user pick several files. No start path is set here, but the folder of the first chosen
// file is remembered, so the next askForImageFile opens there. The result is empty when there is
// no dialog or nothing was chosen.
std::vector<String> BaseApplication::askForImageFiles(const FileFilters& filters) {
    std::unique_ptr<gui::FileDialog> dialog(
        gui::application()->createFileDialog(_window.get(), String("Open")));
    if (!dialog) {
        return {};
    }
    dialog->filters = filters;
    dialog->multipleSelection = true;
    dialog->runOpenModal();
    if (!dialog->paths.empty()) {
        rememberFolderOf(dialog->paths.front());
    }
    return dialog->paths;
}

// Shows the message in a modal box with one button. The box's window comes from the controller's
// factory if there is one, otherwise straight from the toolkit, so errors can be shown before a
// controller exists.
void BaseApplication::showErrorMessage(const String& message) {
    BaseFactory* factory = _applicationController ? _applicationController->factory() : nullptr;
    gui::Window* parent = _window.get();
    // The factory and the parent are captured as plain pointers, without ownership. They only need
    // to last for this call, since the box is destroyed at its end.
    const WindowFactory windowFactory([factory, parent](int style) {
        return factory ? factory->createWindow(style, parent)
                       : gui::application()->createWindow(style, parent);
    });
    std::unique_ptr<MessageDialog> box(MessageDialog::create(
        windowFactory, i18n::translate(String("Error")), message, MessageDialog::OneButton));
    if (!box) {
        LUMO_LOGF(ERROR, "Could not display error (%*)") % message;
        return;
    }
    box->runModal();
}

void BaseApplication::openSettings() {
    GpuFacts gpu;
    gpu.supported = [] { return true; };
    gpu.activeGpu = currentRendererGpu();
    // The dialog takes the pages by reference. They live on this stack frame, which outlasts the
    // dialog made inside showSettingsDialog.
    OptionsDialogPageFactory pages(gpu);
    showSettingsDialog(pages);
}

void BaseApplication::showSettingsDialog(OptionsDialogPageFactoryInterface& pages) {
    // The main window is looked up each time the dialog asks for a window, not once in advance.
    OptionsDialog dialog(pages, WindowFactory([](int style) {
                             return gui::application()->createWindow(
                                 style, gui::application()->mainWindow());
                         }));
    dialog.run();
}

// Adds the files to those the controller already has and then makes sure one is selected. The
// selection comes second so that it can pick from the added files. A controller of another type
// makes the cast empty, and the request is dropped.
void BaseApplication::onOpenFilesRequested(const std::vector<String>& paths) {
    const auto controller = _applicationController.dynamic_cast_to<BaseApplicationController>();
    if (!controller) {
        return;
    }
    controller->addImageFiles(paths);
    controller->selectFirstImageIfNone();
}

// Unlike onOpenFilesRequested this hands the paths over as a replacement and makes no selection
// itself.
void BaseApplication::forwardFilesToController(const std::vector<String>& paths) {
    if (const auto controller =
            _applicationController.dynamic_cast_to<BaseApplicationController>()) {
        controller->replaceImageFiles(paths);
    }
}

void BaseApplication::applyPresetByName(const String& presetName) {
    if (_applicationController && _applicationController->filterModuleListController) {
        _applicationController->filterModuleListController->applyPreset(presetName, true);
    }
}

// False means that another instance runs and the end of this one has already been requested;
// onGuiInitialize then stops its set-up. True covers the other outcomes, including the hosts that
// need no single instance and get no handler at all.
bool BaseApplication::initDDEHandler() {
    if (!store || store->isPhotoshop() || store->isDezoraza()) {
        return true;
    }
    _ddeHandler = util::SharedPtr<DDEHandler>(new DDEHandler(store->PLUGINNAMEINTERN()));
    if (_ddeHandler->otherInstanceRuns()) {
        LUMO_LOGF(INFO, "Another instance of %* is running; this one ends.") %
            store->PLUGINNAMEINTERN();
        // exitApplication also drops the handler just made, so nothing after this call may use it.
        exitApplication(kResultOtherInstance);
        return false;
    }
    if (!_ddeHandler->claimed()) {
        // Without a claim a later start cannot find this one, but nothing says another runs.
        LUMO_LOGF(WARNING, "The single-instance claim of %* cannot be made; the run goes on.") %
            store->PLUGINNAMEINTERN();
        return true;
    }
    // The slots capture this, so their connections are kept in a list that exitApplication empties
    // before it releases the handler.
    _fileRequestConnections.push_back(scoped(_ddeHandler->openFiles.connect(
        [this](std::vector<String> paths) { onOpenFilesRequested(paths); })));
    _fileRequestConnections.push_back(scoped(_ddeHandler->bringToFront.connect([this] {
        if (_window) {
            _window->show(false);
        }
    })));
    return true;
}

void BaseApplication::takeScreenshot(const String& folder) {
    // The viewports give no image of their frame yet: the writer refuses the empty frame and
    // nothing is written.
    if (_screenshots) {
        _screenshots->write(util::SharedPtr<imaging::Image>(), folder);
    }
}

// Returns at once without a writer. guiCleanup makes the same wait before it takes the window
// apart.
void BaseApplication::waitForScreenshots() {
    if (_screenshots) {
        _screenshots->wait();
    }
}

}  // namespace lumo::plugin_common
