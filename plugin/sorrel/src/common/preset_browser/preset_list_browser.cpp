/*
 * Shows a tag's presets with one more entry at the end, whose click puts a random variation of the
 * first preset on the filter stack. showTag remembers the tag, lets the base class fill the list
 * and then appends a new entry linked to feelingLucky. That method reads the remembered tag again,
 * sorts it as the list does, and works on modules deserialized afresh, so the preset itself stays
 * as it was. Its checks come before the history group is opened, so an early return leaves no
 * group open.
 */
#include "plugin/sorrel/src/common/preset_browser/preset_list_browser.h"

#include <algorithm>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/filtering/filterModule/BaseFilterModuleSerializer.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"

namespace lumo::sorrel {

namespace {

using String = plugin_common::PresetListBrowser::String;
using plugin_common::Preset;
using plugin_common::PresetTag;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

String luckyCaption() {
    return i18n::translate(text("I'm feeling lucky..."));
}

constexpr int kBackEllipsis = 4;

// The list's last entry: a button over its caption. Selecting it leaves no selected look.
class ShuffleButton : public plugin_common::ListViewItem {
public:
    ShuffleButton() : button(String(), text("FeelingLuckyButton"), true) {
        // The button lives as long as this entry, and with it the connection.
        button.OnClick.connect([this](int) { clicked.emit(); });
        label.setCaption(luckyCaption());
        label.setWrapMode(kBackEllipsis);
        label.setFontName(text("Arial10PBold"));
        label.setColorName(text("SubTitelColor"));
        frame.setClientWidget(&button, 2, 2, 2, 0, 0);
        frame.addWidget(&label, gui::FrameLayout::Bottom, 0, 0, 5, 3, 15);
    }
    // Button and label are members and are destroyed before the frame, so the frame has to let go
    // of them first.
    ~ShuffleButton() override { frame.removeAllChildren(); }

    gui::Widget* widget() override { return &frame; }
    void deselect() override {}

    // Carries the click out of the entry; showTag links it to feelingLucky.
    util::Signal0 clicked;
    gui::FrameLayout frame{false, true};
    gui::Button button;
    gui::Label label;
};

// The tag's presets in the order the list shows them.
std::vector<Preset::Ptr> presetsInOrder(const PresetTag& tag) {
    // A copy, so sorting does not disturb the tag's own order.
    std::vector<Preset::Ptr> presets = tag.presets();
    // This tag keeps the order it is stored in. Any other is sorted, and equal presets stay in
    // stored order: "Z Toy" added before "A Toy" still gives "A Toy" first.
    if (tag.name() != text("RecentlyUsed")) {
        std::stable_sort(presets.begin(), presets.end(), plugin_common::PresetLess());
    }
    return presets;
}

}  // namespace

PresetListBrowser::PresetListBrowser(const plugin_common::PresetImageCalculator::Ptr& calculator,
                                     bool recipeWording, bool favoriteButtons)
    : plugin_common::PresetListBrowser(calculator, recipeWording, favoriteButtons) {
    setMode(0);
}

void PresetListBrowser::showTag(const PresetTag::Ptr& tag) {
    // Set for an empty tag too, so feelingLucky never works on the tag shown before.
    _currentTag = tag;
    plugin_common::PresetListBrowser::showTag(tag);
    if (!tag) {
        return;
    }
    // Made after the base class has filled the list, so it comes last; for a tag without presets
    // it is the sole entry.
    util::SharedPtr<ShuffleButton> shuffle(new ShuffleButton);
    // The list owns the entry, which owns the signal: the link lasts as long as both.
    shuffle->clicked.connect([this] { feelingLucky(); });
    listView().addItem(shuffle);
}

void PresetListBrowser::feelingLucky() {
    // No tag counts as a tag without presets, and both end in the report below.
    const std::vector<Preset::Ptr> presets =
        _currentTag ? presetsInOrder(*_currentTag) : std::vector<Preset::Ptr>();
    if (presets.empty()) {
        LUMO_FAIL("false");
        return;
    }
    const auto application = plugin_common::ApplicationController::getInstance();
    if (!application || !application->filterModuleSerializer) {
        return;
    }
    // `presets` holds the preset to the end of the method, so the reference stays valid while the
    // list and the stack change.
    const util::SharedPtr<plugin_common::Configuration>& configuration =
        presets.front()->configuration();
    // New modules at each press: the variation starts from the recipe, not from the result of the
    // press before.
    const plugin_common::ApplicationController::ModuleList modules =
        application->filterModuleSerializer->deserializeModuleList(configuration, true);
    // A recipe without filters ends here quietly, with the stack and the history untouched.
    if (modules.empty() || !modules.front()) {
        return;
    }
    // The application knows just the general list controller; vary and replaceFilterModules are
    // called on the product's own type.
    auto* lists =
        dynamic_cast<FilterModuleListController*>(application->filterModuleListController.get());
    if (!lists) {
        return;
    }
    // Varied before they reach the stack, so the modules arrive there with their final settings.
    lists->vary(FilterModuleListController::VaryChoices, modules);

    const util::SharedPtr<util::CommandManager> commands = application->commandManager.get();
    // Without a command manager the stack is still replaced, just without a group around it.
    if (commands) {
        commands->beginCommandGroup();
    }
    // The varied stack is no longer any preset of the list, so none stays selected.
    listView().setSelectedIndex(-1);
    // A new list, not the settings copied into the shown one: every press is a step of its own.
    lists->replaceFilterModules(modules);
    const String general = text("general"), expanded = text("expanded");
    // A recipe that stores no expanded section leaves the current one as it is.
    if (configuration && configuration->hasProperty(general, expanded)) {
        application->expandedFilterSection.set(configuration->getPropertyAsInt(
            general, expanded, application->expandedFilterSectionFor(modules)));
    }
    if (commands) {
        // The tag is set here, since without one there would have been no presets. "Toy Camera"
        // gives "TOY CAMERA", a tab and the caption.
        commands->endCommandGroup(text::upcase(i18n::translate(_currentTag->name())) + text("\t") +
                                  luckyCaption());
    }
}

}  // namespace lumo::sorrel
