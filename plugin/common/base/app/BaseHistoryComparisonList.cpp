/*
 * Builds and serves the indexed list of settings states that an image can be compared against. The
 * constructor loads the static presets and fixes their count; `initFirstEntry` then puts the
 * initial state at that index, and `recordState` cuts the list by the command count and appends
 * the current modules. `setBeforeState` turns a chosen entry back into modules for the controller.
 * The indexes rely on this order of calls, and an entry can be null, which `setBeforeState` and
 * `stateName` check for.
 */
#include "plugin/common/base/app/BaseHistoryComparisonList.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/DirectoryIterator.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "gui/Application.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/filtering/filterModule/BaseFilterModuleSerializer.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;
using Modules = ApplicationController::ModuleList;

// Compares the text after the last dot without regard to case: "a.lp" gives "LP" and passes,
// "a.lp.bak" gives "BAK" and fails, and a path with no dot fails.
bool hasPresetExtension(const String& path) {
    const std::string text(path.data(), path.length());
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string ext = text.substr(dot + 1);
    // Taken as unsigned char because `toupper` is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext == "LP";
}

BaseHistoryComparisonList::State serialized(ApplicationController& app, bool withControlPoints) {
    // Without a serializer the state is null; the recording methods still store it, so the entry
    // keeps its index.
    if (!app.filterModuleSerializer) {
        return BaseHistoryComparisonList::State();
    }
    return app.filterModuleSerializer
        ->serializeModuleList(app.filterModuleList.get(), withControlPoints)
        .dynamic_cast_to<FilterModuleXMLConfiguration>();
}

}  // namespace

BaseHistoryComparisonList::BaseHistoryComparisonList() {
    try {
        const String folder =
            filesystem::pathJoin(gui::application() ? gui::application()->resourcePath() : String(),
                                 String("comparisonStatePresets"));
        // By file name, so that every machine lists the states alike whatever order its file
        // system gives.
        std::vector<std::string> presets;
        for (filesystem::DirectoryIterator it(folder), end; it != end; ++it) {
            const String path = it.path();
            if (!filesystem::isDirectory(path) && hasPresetExtension(path)) {
                presets.emplace_back(path.data(), path.length());
            }
        }
        std::sort(presets.begin(), presets.end());
        for (const std::string& path : presets) {
            State state(new FilterModuleXMLConfiguration);
            state->loadFromFile(String(path));
            // Added only after the load succeeded, so a file that throws leaves no entry. The
            // exception also ends the loop: earlier presets stay, later ones are not listed.
            _filterModuleStates.push_back(state);
        }
    } catch (const std::exception& e) {
        LUMO_LOGF(WARNING, "Could not find the resource directory 'comparisonStatePresets' (%*).") %
            String(e.what(), text::MrmCopy);
    }
    if (_filterModuleStates.empty()) {
        _filterModuleStates.emplace_back(new FilterModuleXMLConfiguration);
    }
    // Fixed from here on: with two presets it is 2, and the initial state belongs at index 2.
    _numberOfStaticEntries = _filterModuleStates.size();
}

void BaseHistoryComparisonList::initFirstEntry() {
    if (!recordFirstState()) {
        return;
    }
    // Needs no second test: `recordFirstState` returns true only after finding a controller and a
    // non-empty module list, which also makes `front()` valid below.
    const util::SharedPtr<ApplicationController> app = ApplicationController::getInstance();
    if (app->startStateLabel.get().empty()) {
        app->startStateLabel.set(app->filterModuleList.get().front()->name().displayName);
    }
}

bool BaseHistoryComparisonList::recordFirstState() {
    const util::SharedPtr<ApplicationController> app = ApplicationController::getInstance();
    if (!app || app->filterModuleList.get().empty()) {
        return false;
    }
    const State state = serialized(*app, false);
    const size_t n = _filterModuleStates.size(), s = _numberOfStaticEntries;
    if (n == s) {
        _filterModuleStates.push_back(state);
    } else if (n > s) {
        LUMO_FAIL_MSG("false",
                      "\"initFirstEntry should be called exactly ONCE after setting \" \"the "
                      "initial appctrl->filterModuleList state. Coming here \" \"means you called "
                      "it multiple times.\"");
        // A repeated call replaces the initial state in place, so the command states after it keep
        // their indexes.
        _filterModuleStates[s] = state;
    } else {
        LUMO_FAIL_MSG("false",
                      "\"If there are less entries in _filterModuleStates than \" "
                      "\"_numberOfStaticEntries, you did something wrong during \" "
                      "\"initialization of the static entries.\"");
        return false;
    }
    return true;
}

void BaseHistoryComparisonList::recordState() {
    const util::SharedPtr<ApplicationController> app = ApplicationController::getInstance();
    if (!app || !app->commandManager.get()) {
        return;
    }
    // Drops entries beyond the current command count before the new one is appended. With 2 static
    // entries and 3 commands the list is sized to 5 and the new state lands at index 5: 0 and 1
    // are static, 2 is the initial state, 3 and 4 belong to the earlier commands. If the list was
    // shorter, the gap is filled with null states.
    _filterModuleStates.resize(app->commandManager.get()->numCommands() + _numberOfStaticEntries);
    if (app->filterModuleList.get().empty()) {
        // The empty configuration still takes the command's index, so states recorded later stay
        // aligned with the command count.
        _filterModuleStates.emplace_back(new FilterModuleXMLConfiguration);
        LUMO_FAIL("0");
        return;
    }
    _filterModuleStates.push_back(serialized(*app, true));
}

void BaseHistoryComparisonList::setBeforeState(int index) {
    if (_filterModuleStates.empty()) {
        return;
    }
    if (index < 0 || index >= static_cast<int>(_filterModuleStates.size())) {
        LUMO_FAIL("i >= 0 && i < (int)_filterModuleStates.size()");
        return;
    }
    const State& state = _filterModuleStates[static_cast<size_t>(index)];
    const util::SharedPtr<ApplicationController> app = ApplicationController::getInstance();
    if (!state || !app || !app->filterModuleSerializer) {
        return;
    }
    BaseFilterModuleSerializer& serializer = *app->filterModuleSerializer;
    const Modules fresh = serializer.deserializeModuleList(state, true);
    const Modules current = app->comparisonFilterModules.get();
    bool sameModules = !current.empty() && current.size() == fresh.size();
    for (size_t i = 0; sameModules && i < current.size(); ++i) {
        sameModules = current[i]->name().identifier == fresh[i]->name().identifier;
    }
    // With the same identifiers in the same order, the existing module objects take over the
    // values and the controller's list is not set anew.
    if (sameModules) {
        bool applied = true;
        for (const auto& module : current) {
            // The call stands before `&& applied`, so each module is tried even after one has
            // failed. One failure is enough to fall through to the fresh list below.
            applied = serializer.deserializeModule(module, *state, true, false) && applied;
        }
        if (applied) {
            return;
        }
    }
    app->comparisonFilterModules.set(fresh);
}

text::FastString<char> BaseHistoryComparisonList::stateName(size_t index) const {
    if (index >= _filterModuleStates.size()) {
        LUMO_FAIL("index < _filterModuleStates.size()");
        return String();
    }
    const State& state = _filterModuleStates[index];
    return state ? state->settingsName() : String();
}

}  // namespace lumo::plugin_common
