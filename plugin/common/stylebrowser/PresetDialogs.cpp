/*
 * Carries out the user's preset commands: importing, creating, exporting, updating, renaming,
 * deleting and applying. Creating and updating prepare the filter list, serialize the
 * application's filter modules into a stack, give it to the preset data controller and then set
 * the list's current preset name. Applying goes the other way: the preset's configuration is
 * deserialized into modules, which go to the filter list inside one command group. Each command
 * fetches the application controller anew, so nothing here holds on to it between calls.
 * Remembered folders and the flags that silence a question are read from one group of the global
 * configuration.
 */
#include "plugin/common/stylebrowser/PresetDialogs.h"

#include <exception>
#include <memory>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/filesystem/Path.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "eos/src/Core/SpecialFolders.h"
#include "gui/Application.h"
#include "gui/mac/FileOpenDialog.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/filtering/filterModule/BaseFilterModuleSerializer.h"
#include "plugin/common/gui/MessageDialog.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/common/stylebrowser/PresetTag.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;
using Stack = util::SharedPtr<FilterModuleXMLConfiguration>;
using AppPtr = util::SharedPtr<ApplicationController>;

// Pass only string literals, or other text that lives for the whole run, since the string is made
// with MrmStatic. Text with a shorter life needs MrmCopy, as the exception message in
// createPresetNamed does.
String text(const char* s) {
    return String(s, text::MrmStatic);
}

String tr(const char* s) {
    return i18n::translate(text(s));
}

const String& stickyGroup() {
    static const String group = text("Sticky UI States");
    return group;
}

// Gives an empty string both when the key is unset and when there is no global configuration, so
// callers have a single case to handle.
String stickyString(const char* key) {
    const auto configuration = GlobalConfiguration::Instance().lock();
    return configuration ? configuration->getPropertyAsString(stickyGroup(), text(key), String())
                         : String();
}

// Defaults to true, so a question is asked until the user has switched it off, and also when there
// is no configuration to read.
bool stickyFlag(const char* key) {
    const auto configuration = GlobalConfiguration::Instance().lock();
    return configuration ? configuration->getPropertyAsBool(stickyGroup(), text(key), true) : true;
}

void storeSticky(const char* key, const String& value) {
    if (const auto configuration = GlobalConfiguration::Instance().lock()) {
        configuration->setProperty(stickyGroup(), text(key), value, true);
    }
}

// The parent window is looked up once, when the factory is made, and kept as a raw pointer, so use
// the factory only while the main window lives. The gui application is looked up on each call
// instead, and without one the factory returns null.
WindowFactory dialogWindows(const AppPtr& app) {
    gui::Window* parent = app ? app->mainWindow() : nullptr;
    return [parent](int style) -> gui::Window* {
        gui::Application* gui = gui::application();
        return gui ? gui->createWindow(style, parent) : nullptr;
    };
}

int showDialog(const AppPtr& app, const String& title, const String& message, int kind,
               const char* notAgainKey = nullptr) {
    const std::unique_ptr<MessageDialog> dialog(
        MessageDialog::create(dialogWindows(app), title, message, kind));
    const int result = dialog->runModal();
    // The answer is remembered only when the user accepted. Declining never stores it, so a "no"
    // can't turn into silent refusals or silent consent later.
    if (notAgainKey && result == MessageDialog::kResultFirst) {
        dialog->storeDoNotShowAgain(text(notAgainKey));
    }
    return result;
}

void warn(const AppPtr& app, const String& message) {
    showDialog(app, tr("Warning"), message, MessageDialog::OneButton);
}

// An empty result means that the folder is unknown or does not exist; the dialogs then get an
// empty start path.
String documentsFolder() {
    const String folder = eos::SpecialFolders::myDocuments();
    return !folder.empty() && filesystem::exists(folder) ? folder : String();
}

// The sticky folder when it is set (and, when `mustExist`, exists), else the documents folder.
String startFolder(const char* key, bool mustExist) {
    // Importing passes true, so a remembered folder that has since been removed gives way to the
    // documents folder. The exports pass false and keep the remembered folder unchecked.
    const String sticky = stickyString(key);
    if (!sticky.empty() && (!mustExist || filesystem::exists(sticky))) {
        return sticky;
    }
    return documentsFolder();
}

// Null when there is no gui application, which callers must check before setting the mode and
// start path. A null `app` only means a dialog without a parent.
std::unique_ptr<gui::FileDialog> fileDialog(const AppPtr& app, const String& title) {
    gui::Application* gui = gui::application();
    std::unique_ptr<gui::FileDialog> dialog(
        gui ? gui->createFileDialog(app ? app->mainWindow() : nullptr, title) : nullptr);
    if (dialog) {
        dialog->filters = presetFileFilters();
    }
    return dialog;
}

// The caller must have checked `app` and its serializer, as both are used unchecked here. The
// result is null when the serializer returns nothing.
Stack currentStack(const AppPtr& app, bool withControlPoints) {
    const util::SharedPtr<Configuration> configuration =
        app->filterModuleSerializer->serializeModuleList(app->filterModuleList.get(),
                                                         withControlPoints);
    Stack stack = configuration.dynamic_cast_to<FilterModuleXMLConfiguration>();
    // The serializer promises only the base type. When the object is not already an XML
    // configuration, its content is copied into a new one, because the data controller takes that
    // type.
    if (!stack && configuration) {
        stack = Stack(new FilterModuleXMLConfiguration);
        stack->copyContent(*configuration);
    }
    return stack;
}

// Builds three fields separated by tabs, the last one empty: a preset "Warm" gives the translated
// "PRESET", a tab, the translated "Warm" and a closing tab. Keep both tabs when changing the text.
String historyDescription(const Preset::Ptr& preset) {
    const std::string description =
        std::string(tr("PRESET").c_str()) + "\t" + i18n::translate(preset->name()).c_str() + "\t";
    return String(description.c_str());
}

// A failure is logged and shown to the user here, so callers need not report it again. The batch
// export relies on this and simply goes on to its next preset.
bool writeExport(const AppPtr& app, FilterModuleXMLConfiguration& stack, const String& path) {
    if (stack.writeToFile(path, true)) {
        return true;
    }
    LUMO_LOGF(WARNING, "Write to file %* failed*") % path;
    warn(app, tr("Preset cannot be exported."));
    return false;
}

}  // namespace

PresetNameDialogTexts presetNameDialogTexts() {
    return {tr("Custom Preset"), tr("Please enter a preset name"),
            tr("Preset could not be created. An error occurred.")};
}

PresetNameDialogTexts recipeNameDialogTexts() {
    return {tr("Custom Recipe"), tr("Please enter a recipe name"),
            tr("Recipe could not be created. An error occurred.")};
}

String presetReplaceQuestion() {
    return tr("Are you sure you want to replace this preset?");
}

String recipeReplaceQuestion() {
    return tr("Are you sure you want to replace this recipe?");
}

std::vector<std::pair<String, String>> presetFileFilters() {
    return {{text("Preset Files(*.LP )"), text("lp;LP")}};
}

// True means that the chosen files were handed to the data controller, not that each was accepted:
// a refused file is reported there and the loop continues. False covers a cancelled dialog,
// missing parts of the application and a path without a file name.
bool importPresetsWithDialog() {
    const AppPtr app = ApplicationController::getInstance();
    if (!app || !app->presetDataController) {
        return false;
    }
    const std::unique_ptr<gui::FileDialog> dialog = fileDialog(app, String());
    if (!dialog) {
        return false;
    }
    dialog->mode = 1;
    dialog->multipleSelection = true;
    dialog->initialPath = startFolder("ImportPresetFileOpenerPath", true);
    dialog->run();
    const std::vector<String> paths = dialog->paths;
    if (paths.empty()) {
        return false;
    }
    for (const String& path : paths) {
        const String name = filesystem::leaf(path);
        if (name.empty()) {
            LUMO_LOGF(ERROR, "No file name given to save to. filePathName: %*") % path;
            app->showError(tr("No file name provided"));
            // Ends the whole import. Files earlier in the selection have been handed over by now,
            // and the start folder is not updated.
            return false;
        }
        // A folder has no preset of its own: it is refused like any file that does not load.
        app->presetDataController->importPresetFile(name, path);
    }
    // Only the first path decides where the next import dialog starts.
    const String folder = filesystem::parentPath(paths.front());
    if (!folder.empty() && filesystem::exists(folder)) {
        storeSticky("ImportPresetFileOpenerPath", folder);
    }
    return true;
}

Preset::Ptr createPresetFromCurrentState(const PresetNameDialogTexts& texts,
                                         bool withControlPoints) {
    const AppPtr app = ApplicationController::getInstance();
    if (!app) {
        return Preset::Ptr();
    }
    const WindowFactory windows = dialogWindows(app);
    String name;
    // Asks again until a name is entered or the dialog is left by anything but its first button.
    // Only an empty string is rejected; a single space passes as a name.
    for (;;) {
        if (MessageDialog::runInputDialog(windows, texts.title, texts.prompt, name) !=
            MessageDialog::kResultFirst) {
            return Preset::Ptr();
        }
        if (!name.empty()) {
            break;
        }
    }
    return createPresetNamed(name, texts, withControlPoints);
}

// An empty result means that no preset was made. The user sees `texts.error` when the controller
// refuses the preset; an exception is only logged, and missing parts of the application end the
// call silently.
Preset::Ptr createPresetNamed(const String& name, const PresetNameDialogTexts& texts,
                              bool withControlPoints) {
    const AppPtr app = ApplicationController::getInstance();
    if (!app || !app->imageHandler.get() || !app->presetDataController ||
        !app->filterModuleSerializer) {
        return Preset::Ptr();
    }
    try {
        const util::SharedPtr<PresetFilterList> list = app->presetDataController->filterList();
        // Must come before currentStack, so that the stack is serialized after the list has been
        // prepared.
        if (list) {
            list->prepareForPreset();
        }
        const Preset::Ptr preset =
            app->presetDataController->addPreset(name, currentStack(app, withControlPoints), false);
        if (!preset) {
            warn(app, texts.error);
            return Preset::Ptr();
        }
        if (list) {
            // Takes the name from the new preset rather than the typed one, so the list shows the
            // name the preset really has.
            list->setCurrentPresetName(preset->name());
        }
        return preset;
    } catch (const std::exception& e) {
        LUMO_ASSERT(false);
        LUMO_LOGF(ERROR, "Could not create recipe '%1'! Exception was %2") % name %
            String(e.what(), text::MrmCopy);
    }
    return Preset::Ptr();
}

void exportPresetsWithDialog(const std::vector<Preset::Ptr>& presets) {
    const AppPtr app = ApplicationController::getInstance();
    const std::unique_ptr<gui::FileDialog> dialog = fileDialog(app, tr("Select an export folder"));
    if (!dialog) {
        return;
    }
    dialog->mode = 2;
    dialog->multipleSelection = false;
    dialog->initialPath = startFolder("ExportPresetFileOpenerPath", false);
    dialog->run();
    if (dialog->paths.empty()) {
        LUMO_LOGF(ERROR, "Directory to save to does not exist");
        return;
    }
    const String folder = dialog->paths.front();
    // The target name is worked out inside the loop, after the earlier files were written. Two
    // presets whose names end in the same component therefore don't overwrite each other: the
    // second finds the name taken and gets "_1". A preset that fails is reported and skipped.
    for (const Preset::Ptr& preset : presets) {
        if (!preset) {
            continue;
        }
        // The file is read again so that what is written is what the user's file holds; one
        // that was removed or damaged since it was loaded is refused rather than written empty.
        FilterModuleXMLConfiguration stack;
        const String path = PresetDataController::exportFileName(folder, preset->name());
        if (!stack.loadFromFile(preset->filePath())) {
            LUMO_LOGF(WARNING, "Write to file %* failed*") % path;
            warn(app, tr("Preset cannot be exported."));
            continue;
        }
        writeExport(app, stack, path);
    }
}

void exportPresetWithDialog(const Preset::Ptr& preset) {
    const AppPtr app = ApplicationController::getInstance();
    if (!preset) {
        return;
    }
    const std::unique_ptr<gui::FileDialog> dialog = fileDialog(app, String());
    if (!dialog) {
        return;
    }
    dialog->mode = 1;
    dialog->multipleSelection = false;
    // The start path includes a suggested file name. Special characters of the preset's name
    // become "_", so that it can serve as one.
    dialog->initialPath =
        filesystem::pathJoin(startFolder("ExportPresetFileOpenerPath", false),
                             filesystem::replaceSpecialChars(preset->name(), text("_")));
    dialog->runSaveModal();
    if (dialog->paths.empty()) {
        return;
    }
    const String path = dialog->paths.front();
    const String folder = filesystem::parentPath(path);
    // A path without a real folder part, whether it comes back as empty or as ".", is refused
    // instead of being written relative to the working directory.
    if (folder.empty() || folder == text(".") || !filesystem::exists(folder)) {
        LUMO_LOGF(ERROR, "Directory to save to does not exist. filePathName: %*") % path;
        if (app) {
            app->showError(tr("Directory to save to does not exist."));
        }
        return;
    }
    // Remembered before the write, so the next dialog starts here even if writing fails. The batch
    // export reads the same key.
    storeSticky("ExportPresetFileOpenerPath", folder);
    if (filesystem::leaf(path).empty()) {
        LUMO_LOGF(ERROR, "No file name given to save to. filePathName: %*") % path;
        if (app) {
            app->showError(tr("No file name provided"));
        }
        return;
    }
    // Exports a copy of the configuration held in memory, unlike the batch export, which reads the
    // preset's file again.
    FilterModuleXMLConfiguration stack;
    if (preset->configuration()) {
        stack.copyContent(*preset->configuration());
    }
    writeExport(app, stack, path);
}

void updatePresetWithConfirmation(const Preset::Ptr& preset, const String& question,
                                  bool withControlPoints) {
    const AppPtr app = ApplicationController::getInstance();
    // With no filter modules there is nothing to store, so an existing preset can't be replaced by
    // an empty stack.
    if (!app || !preset || app->filterModuleList.get().empty()) {
        return;
    }
    // The flag is tested first: once the question is switched off, no dialog opens and the update
    // goes ahead as if confirmed.
    if (stickyFlag("ShowAgainReplacePreset") &&
        showDialog(app, tr("Warning"), question, MessageDialog::YesNoNotAgain,
                   "ShowAgainReplacePreset") != MessageDialog::kResultFirst) {
        return;
    }
    if (!app->imageHandler.get() || !app->presetDataController || !app->filterModuleSerializer) {
        return;
    }
    const util::SharedPtr<PresetFilterList> list = app->presetDataController->filterList();
    // As when creating a preset, the list is prepared before its modules are serialized.
    if (list) {
        list->prepareForPreset();
    }
    app->presetDataController->updatePreset(preset, currentStack(app, withControlPoints));
    if (list) {
        list->setCurrentPresetName(preset->name());
    }
}

void renamePresetChecked(const String& newName, const Preset::Ptr& preset) {
    LUMO_ASSERT(newName != "");
    const AppPtr app = ApplicationController::getInstance();
    if (!app || !app->presetDataController || !preset) {
        return;
    }
    const util::SharedPtr<PresetFilterList> list = app->presetDataController->filterList();
    // Must be read before the rename. If the current preset "Warm" becomes "Cold", comparing
    // afterwards would set "Warm" against "Cold", and the list would keep the old name.
    const bool current = list && list->currentPresetName() == preset->name();
    app->presetDataController->renamePreset(preset, newName);
    if (current) {
        list->setCurrentPresetName(preset->name());
    }
}

void deletePresetWithConfirmation(const Preset::Ptr& preset) {
    const AppPtr app = ApplicationController::getInstance();
    if (!app || !app->presetDataController || !preset) {
        return;
    }
    // Has its own key, so switching off the question for replacing presets leaves this one in
    // place.
    if (stickyFlag("ShowAgainDeletePreset") &&
        showDialog(app, tr("Warning"), tr("Are you sure you want to delete this recipe?"),
                   MessageDialog::YesNoNotAgain,
                   "ShowAgainDeletePreset") != MessageDialog::kResultFirst) {
        return;
    }
    app->presetDataController->deletePreset(preset);
}

// Applies only the first module of the preset and records the preset as recently used. applyStyle
// hands over all modules and leaves that tag alone.
void applyPreset(const Preset::Ptr& preset, bool add) {
    const AppPtr app = ApplicationController::getInstance();
    if (!app || !preset || !app->imageAvailable.get() || !app->presetDataController ||
        !app->filterModuleSerializer) {
        return;
    }
    // Groups the list's changes under one history entry. From here on, every path must reach
    // endCommandGroup, which is why a failed module is only logged below and does not return.
    const util::SharedPtr<util::CommandManager> commands = app->commandManager.get();
    if (commands) {
        commands->beginCommandGroup();
    }
    const util::SharedPtr<PresetDataController> data = app->presetDataController;
    // Posted calls may outlive the run's data controller.
    const util::WeakSharedPtr<PresetDataController> watched(data);
    // Holds the preset itself, so it stays alive until the call runs, but only watches the
    // controller. If the controller or the tag is gone by then, nothing happens.
    const auto addToRecent = [watched, preset] {
        const util::SharedPtr<PresetDataController> current = watched.lock();
        const PresetTag::Ptr recent =
            current ? current->tagByName(text("RecentlyUsed")) : PresetTag::Ptr();
        if (recent) {
            recent->addPreset(preset);
        }
    };
    if (gui::Application* gui = gui::application()) {
        gui->callInMainThread(addToRecent);
    } else {
        // Without a gui application there is no main thread queue to post to, so the tag is
        // updated at once.
        addToRecent();
    }
    const auto modules =
        app->filterModuleSerializer->deserializeModuleList(preset->configuration(), true);
    const util::SharedPtr<PresetFilterList> list = data->filterList();
    if (!modules.empty() && modules.front() && list) {
        list->addFilterModule(modules.front(), add, true);
    } else {
        LUMO_LOGF(WARNING,
                  "PresetListBrowser::setFilterList:: Filter module can not be created for "
                  "preset: %* ") %
            preset->name();
    }
    if (commands) {
        commands->endCommandGroup(historyDescription(preset));
    }
}

void applyStyle(const Preset::Ptr& preset, bool add) {
    const AppPtr app = ApplicationController::getInstance();
    if (!app || !preset || !app->imageAvailable.get() || !app->presetDataController ||
        !app->filterModuleSerializer) {
        return;
    }
    const auto modules =
        app->filterModuleSerializer->deserializeModuleList(preset->configuration(), true);
    // Checked before the command group is opened, so this early return leaves no group unfinished.
    if (modules.empty()) {
        LUMO_ASSERT(false);
        LUMO_LOGF(WARNING, "Preset filter module can not be created");
        return;
    }
    const util::SharedPtr<util::CommandManager> commands = app->commandManager.get();
    if (commands) {
        commands->beginCommandGroup();
    }
    const util::SharedPtr<PresetFilterList> list = app->presetDataController->filterList();
    if (list) {
        list->setFilterModules(modules, add);
    }
    const util::SharedPtr<Configuration>& stack = preset->configuration();
    const String general = text("general"), expanded = text("expanded");
    // The expanded section changes only if the preset stores one. A stored 2 sets section 2;
    // without the property the current section stays. The section worked out from the modules is
    // merely the fallback value for the read.
    if (stack && stack->hasProperty(general, expanded)) {
        app->expandedFilterSection.set(
            stack->getPropertyAsInt(general, expanded, app->expandedFilterSectionFor(modules)));
    }
    if (list) {
        list->setCurrentPresetName(i18n::translate(preset->name()));
    }
    if (commands) {
        commands->endCommandGroup(historyDescription(preset));
    }
}

}  // namespace lumo::plugin_common
