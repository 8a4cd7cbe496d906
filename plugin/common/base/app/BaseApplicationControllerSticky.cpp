/*
 * Carries user interface state and the last filter state from one session to the next through the
 * global configuration, and passes interface state between the controller and registered elements
 * as UiStateFlags. Loading reads the sticky values, lets the general settings override colour and
 * preview mode, and sets the controller's properties; saving writes these properties back to the
 * sticky section. The filter state is kept separately as one serialized text and is applied to the
 * first module of the current stack. Without a global configuration the loading and storing
 * methods do nothing.
 */
#include <cstring>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "plugin/common/base/app/BaseApplicationController.h"
#include "plugin/common/filtering/filterModule/BaseFilterModuleSerializer.h"
#include "plugin/common/gui/PreviewMode.h"
#include "plugin/common/gui/helpsystem/help_tour_manager.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using String = ApplicationController::String;

// Loading and saving find their values by these names, so changing one leaves everything stored
// under the old name unread.
const String kStickyUi("Sticky UI States", text::MrmStatic);
const String kGeneralSettings("General Settings", text::MrmStatic);
const String kStickyFilter("Sticky Filter State", text::MrmStatic);
const String kFilterConfig("filterConfig", text::MrmStatic);
const String kHelpSystem("HelpSystem", text::MrmStatic);

// The settings dialog's options in their order; an unknown name is the last, LAST_SETTING.
constexpr int kLastSetting = 3;
// The position in the array is used as the preview mode category, so the order must not change.
const char* const kPreviewOptions[] = {"SINGLE_VIEW", "SPLIT_VIEW", "SIDE_BY_SIDE_VIEW",
                                       "LAST_SETTING"};
const char* const kBackgroundOptions[] = {"WHITE", "GRAY", "BLACK", "LAST_SETTING"};

// Exact, case-sensitive comparison; the names are far shorter than 80 characters, so whole names
// are compared. "SPLIT_VIEW" gives 1, while "LAST_SETTING" and unknown names both give 3. The
// array type fixes the length at 4, so another option needs changes here and in kLastSetting.
int optionNumber(const String& name, const char* const (&options)[4]) {
    for (int i = 0; i < 4; ++i) {
        if (std::strncmp(name.c_str(), options[i], 80) == 0) {
            return i;
        }
    }
    return kLastSetting;
}

// The position of an option is not the value of the enum, so it has to be translated. Everything
// except 0 and 2 becomes Gray.
ApplicationController::BackgroundColor backgroundOfOption(int option) {
    return option == 0   ? ApplicationController::White
           : option == 2 ? ApplicationController::Black
                         : ApplicationController::Gray;
}

// fromCategory needs an existing mode to start from, so the default mode steps in when none is
// set.
util::SharedPtr<PreviewMode> previewModeNumbered(const util::SharedPtr<PreviewMode>& current,
                                                 int number) {
    const util::SharedPtr<PreviewMode> from = current ? current : PreviewMode::defaultPreviewMode();
    return PreviewMode::fromCategory(*from, number);
}

// A missing mode counts as 0, which is also the default when loadStickyState finds no stored
// number.
int previewModeNumber(const util::SharedPtr<PreviewMode>& mode) {
    return mode ? mode->category() : 0;
}

const char* yesNo(bool value) {
    return value ? "yes" : "no";
}

}  // namespace

void BaseApplicationController::loadStickyState() {
    const util::SharedPtr<Configuration> settings = GlobalConfiguration::getInstance();
    if (!settings) {
        return;
    }
    int color = settings->getPropertyAsInt(kStickyUi, String("backgroundColorMode"), Gray);
    // The number comes from a stored file and may be anything; values other than White and Black
    // become Gray, so the cast below yields a known colour.
    color = color == White || color == Black ? color : Gray;
    const int backgroundOption = optionNumber(
        settings->getPropertyAsString(kGeneralSettings, String("def_backgroundColorMode"),
                                      String("LAST_SETTING")),
        kBackgroundOptions);
    // A colour chosen in the general settings wins over the last one used: with White stored and
    // "BLACK" set, option 2 gives Black. LAST_SETTING keeps the stored colour.
    if (backgroundOption != kLastSetting) {
        color = backgroundOfOption(backgroundOption);
    }
    backgroundColor.set(static_cast<BackgroundColor>(color));

    const int stored = settings->getPropertyAsInt(kStickyUi, String("previewMode"), 0);
    const int previewOption =
        optionNumber(settings->getPropertyAsString(kGeneralSettings, String("def_preview_mode"),
                                                   String("LAST_SETTING")),
                     kPreviewOptions);
    // The same precedence as for the colour: a stored 1 is used with "LAST_SETTING", but
    // "SIDE_BY_SIDE_VIEW" gives 2.
    previewMode.set(previewModeNumbered(previewMode.get(),
                                        previewOption == kLastSetting ? stored : previewOption));

    // On a first start, with nothing stored, both side panels are open and the help panel is
    // shown.
    rightPanelCollapsed.set(
        settings->getPropertyAsBool(kStickyUi, String("rightSidePanel"), false));
    leftPanelCollapsed.set(settings->getPropertyAsBool(kStickyUi, String("leftSidePanel"), false));
    helpPanelShown.set(settings->getPropertyAsBool(kStickyUi, String("showHelpPanel"), true));
}

// Writes the sticky section only. The defaults in the general settings are left alone and still
// take precedence at the next load. Keys and value types must match those in loadStickyState.
void BaseApplicationController::saveStickyState() {
    const util::SharedPtr<Configuration> settings = GlobalConfiguration::getInstance();
    if (!settings) {
        return;
    }
    settings->setProperty(kStickyUi, String("backgroundColorMode"),
                          static_cast<int>(backgroundColor.get()), true);
    settings->setProperty(kStickyUi, String("previewMode"), previewModeNumber(previewMode.get()),
                          true);
    settings->setProperty(kStickyUi, String("rightSidePanel"), rightPanelCollapsed.get(), true);
    settings->setProperty(kStickyUi, String("leftSidePanel"), leftPanelCollapsed.get(), true);
    settings->setProperty(kStickyUi, String("showHelpPanel"), helpPanelShown.get(), true);
}

void BaseApplicationController::storeStickyFilterState() {
    const util::SharedPtr<Configuration> settings = GlobalConfiguration::getInstance();
    const ModuleList modules = filterModuleList.get();
    // An empty stack does not erase the state stored earlier, so the last filters used remain
    // available.
    if (!settings || modules.empty() || !filterModuleSerializer) {
        return;
    }
    const util::SharedPtr<Configuration> stored =
        filterModuleSerializer->serializeModuleList(modules, true);
    if (stored) {
        // The whole configuration is nested as text under a single key; applyStickyFilterState
        // parses it back.
        settings->setProperty(kStickyFilter, kFilterConfig, stored->serialize(), true);
    }
}

void BaseApplicationController::applyStickyFilterState() {
    const util::SharedPtr<Configuration> settings = GlobalConfiguration::getInstance();
    if (!settings) {
        return;
    }
    const String text = settings->getPropertyAsString(kStickyFilter, kFilterConfig, String());
    if (text.empty()) {
        return;
    }
    FilterModuleXMLConfiguration stored;
    // Parsed before the command group is opened, so unreadable text leaves neither changed modules
    // nor an open group behind.
    if (!stored.deserialize(text)) {
        LUMO_LOGF(WARNING, "The stored filter state is not readable and is left out.");
        return;
    }
    // The local pointer makes sure that the group is closed on the same manager on which it was
    // opened.
    const util::SharedPtr<util::CommandManager> commands = commandManager.get();
    if (commands) {
        commands->beginCommandGroup();
    }
    const ModuleList modules = filterModuleList.get();
    if (!modules.empty() && filterModuleSerializer) {
        // Only the first module of the stack receives the stored state; with an empty stack the
        // group is closed without changes.
        filterModuleSerializer->deserializeModule(modules.front(), stored, false, false);
    }
    if (commands) {
        // The changes made since beginCommandGroup form one group under this label, whose two
        // translated parts are separated by a tab.
        commands->endCommandGroup(i18n::translate(String("PRESET")) + String("\t") +
                                      i18n::translate(String("Last Filtered State Applied")),
                                  false);
    }
}

// Each tour has its own mark, for example HelpTour_intro_Shown for the id "intro". Without a
// configuration no tour is started, as it could not be remembered.
void BaseApplicationController::startHelpTourOnce(const String& tourId) {
    const util::SharedPtr<Configuration> settings = GlobalConfiguration::getInstance();
    if (tourId.empty() || !settings) {
        return;
    }
    const String key = String("HelpTour_") + tourId + String("_Shown");
    if (settings->getPropertyAsBool(kHelpSystem, key, false)) {
        return;
    }
    if (helpTourManager) {
        helpTourManager->startTour(tourId);
    }
    settings->setProperty(kHelpSystem, key, true, true);
}

// The set holds plain pointers and does not own the elements. An element must therefore unregister
// before it is destroyed, or the next collect or apply would call a dead object. A second
// registration of the same element is refused.
bool BaseApplicationController::registerStatefulUiElement(StatefulUiElement* element) {
    if (!element) {
        LUMO_FAIL("element");
        return false;
    }
    if (!_statefulElements.insert(element).second) {
        LUMO_FAIL_MSG("Unable to register widget as stateful ui element: ",
                      "the element was already registered before.");
        return false;
    }
    return true;
}

bool BaseApplicationController::unregisterStatefulUiElement(StatefulUiElement* element) {
    if (!element) {
        LUMO_FAIL("element");
        return false;
    }
    // The set holds a pointer at most once, so the result is 1 for a registered element and 0
    // otherwise.
    const size_t numErased = _statefulElements.erase(element);
    if (numErased != 1) {
        LUMO_FAIL("numErased == 1");
        LUMO_LOGF(ERROR,
                  "Unable to unregister stateful ui element: the given element is not currently "
                  "registered.");
        return false;
    }
    return true;
}

util::SharedPtr<UiStateFlags> BaseApplicationController::collectUiStateFlags() {
    const util::SharedPtr<UiStateFlags> flags(new UiStateFlags);
    // Stays -1 unless one of the elements fills in a zoom factor.
    flags->zoomFactor = -1;
    // The set is ordered by address, not by registration, so two elements should not fill the same
    // flag with different values.
    for (StatefulUiElement* element : _statefulElements) {
        element->fillUiState(*flags);
    }
    return flags;
}

void BaseApplicationController::applyUiStateFlags(const UiStateFlags& flags) {
    LUMO_LOGF(TRACE, "Setting up new ui state.");
    LUMO_LOGF(DEBUG, "%*") % uiStateFlagsText(flags);
    // Runs over a copy, because an element that registers or unregisters others while applying its
    // state would otherwise disturb the iteration. An element removed meanwhile is still called
    // and has to live until the loop ends.
    for (StatefulUiElement* element : std::set<StatefulUiElement*>(_statefulElements)) {
        element->applyUiState(flags);
    }
}

// Fills the controller's own share of the flags; the rest are left as they are for the elements
// that know them. applyUiState reads back the same five.
void BaseApplicationController::fillUiState(UiStateFlags& flags) {
    flags.collapseLeftPanel = leftPanelCollapsed.get();
    flags.collapseRightPanel = rightPanelCollapsed.get();
    flags.showHelpPanel = helpPanelShown.get();
    flags.backgroundColorMode = backgroundColor.get();
    flags.previewMode = previewModeNumber(previewMode.get());
}

void BaseApplicationController::applyUiState(const UiStateFlags& flags) {
    leftPanelCollapsed.set(flags.collapseLeftPanel);
    rightPanelCollapsed.set(flags.collapseRightPanel);
    helpPanelShown.set(flags.showHelpPanel);
    // The number is turned into a mode starting from the current one, as in loadStickyState.
    previewMode.set(previewModeNumbered(previewMode.get(), flags.previewMode));
    backgroundColor.set(backgroundColorFromNumber(flags.backgroundColorMode));
}

// Makes the text for the debug log, with one line for each flag, such as "show help panel: yes". A
// new flag has to be added here by hand to appear in the log.
ApplicationController::String uiStateFlagsText(const UiStateFlags& flags) {
    std::string text = "= Begin UI State Flags =";
    // The line break goes in front, so it also separates the first entry from the heading and none
    // is left at the end.
    const auto line = [&text](const char* label, const std::string& value) {
        text += std::string("\n") + label + ": " + value;
    };
    line("collapse left panel", yesNo(flags.collapseLeftPanel));
    line("collapse right panel", yesNo(flags.collapseRightPanel));
    // The cast to an unsigned type means that an index of -1 would appear as 18446744073709551615.
    line("selected left panel index",
         std::to_string(static_cast<uint64_t>(flags.selectedLeftPanelIndex)));
    line("selected filter category", flags.selectedFilterCategory.c_str());
    line("selected preset tag index",
         std::to_string(static_cast<uint64_t>(flags.selectedPresetTagIndex)));
    line("zoom factor", std::to_string(flags.zoomFactor));
    line("show help panel", yesNo(flags.showHelpPanel));
    line("collapse loupe", yesNo(flags.collapseLoupe));
    line("preview mode", std::to_string(flags.previewMode));
    line("background color mode", std::to_string(flags.backgroundColorMode));
    line("loup histogram mode", flags.loupeOrHistogramMode ? "show histogram" : "show loupe");
    line("active histogram channel", std::to_string(flags.activeHistogramChannel));
    line("show preset category page", yesNo(flags.showPresetCategoryPage));
    line("orlen camera kit active", yesNo(flags.productFlag));
    text += "\n= End UI State Flags=";
    return String(text);
}

}  // namespace lumo::plugin_common
