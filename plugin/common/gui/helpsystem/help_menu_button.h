#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "gui/widgets/Button.h"

namespace lumo::filtermodule {
class PluginComboBoxMenu;
class PluginComboBoxMenuItem;
}  // namespace lumo::filtermodule

namespace lumo::plugin_common {

class HelpTourManager;

// The bottom bar's HELP button. Its menu offers the web help, one entry per help tour (greyed
// while the tour cannot start) and, when switched on, an entry that opens or closes instant
// help; with the menu disabled a click only opens the web help.
class HelpMenuButton : public gui::Pusher {
public:
    using String = text::FastString<char>;
    using Item = filtermodule::PluginComboBoxMenuItem;

    explicit HelpMenuButton(const String& styleClass);
    ~HelpMenuButton() override;

    // Builds the menu over the manager's tours; false, logged, for a null manager. The manager
    // is not owned and must outlive the button.
    bool initialize(HelpTourManager* manager);
    void setMenuEnabled(bool enabled) { _menuEnabled = enabled; }
    void setInstantHelpEntryShown(bool shown);

    bool isInitialized() const { return _initialized; }
    filtermodule::PluginComboBoxMenu* menu() const { return _menu.get(); }
    Item* instantHelpItem() const { return _helppanelItem; }
    const std::vector<std::pair<Item*, String>>& tourItems() const { return _tourItems; }

    void viewportChanged(gui::GenericViewport* viewport) override;
    void styleChanged() override;

protected:
    void click(int clickCount) override;

private:
    void buildMenu();
    void updateEntries();
    void moveMenuInto(gui::GenericViewport* viewport);

    String _styleClass;
    std::unique_ptr<filtermodule::PluginComboBoxMenu> _menu;
    HelpTourManager* _helptourManager = nullptr;
    Item* _helppanelItem = nullptr;
    std::vector<std::pair<Item*, String>> _tourItems;
    bool _menuEnabled = true;
    bool _instantHelpEntryShown = false;
    bool _initialized = false;
};

}  // namespace lumo::plugin_common
