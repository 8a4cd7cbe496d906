#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/SnapPanel.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/base/StatefulUiElement.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/common/gui/leftpanel/LeftPanelBrowsers.h"
#include "plugin/common/io/IStickyness.h"

namespace lumo::gui {
class MultiSnapPanel;
class Pusher;
}  // namespace lumo::gui

namespace lumo::plugin_common {

class HelpPanel;
class PresetTagList;
class ShadowsFrameLayout;

// The collapsible panel on the left of the product window. It stacks four sections of which
// one is open at a time: the preset library, the user's own presets ("Custom"), the imported
// presets ("Imported") and the edit history. It follows the controller's left-panel value,
// shows the custom and imported tags again whenever the presets change, and keeps the open
// section between runs and in the window's user-interface states. Products derive from it.
class LeftPanel : public IStickyness, public StatefulUiElement, public gui::SnapPanel {
public:
    using String = text::FastString<char>;

    enum Section : size_t { PresetLibrary = 0, Custom = 1, Imported = 2, History = 3 };

    // A panel over `browsers` with its contents made.
    static util::SharedPtr<LeftPanel> create(std::unique_ptr<LeftPanelBrowsers> browsers);

    explicit LeftPanel(std::unique_ptr<LeftPanelBrowsers> browsers);
    ~LeftPanel() override;

    // Products that offer the last filtered state set this before `createContents`.
    void setShowRestoreButton(bool show) { _showRestoreButton = show; }

    void loadStickyState() override;
    void saveStickyState() override;
    void applyUiState(const UiStateFlags& flags) override;
    void fillUiState(UiStateFlags& flags) override;

    virtual void createContents();
    virtual util::SharedPtr<PresetTagList> createTagList();
    virtual void createSections();
    // Which of the controller's values opens the instant-help panel: the sticky help-panel
    // value, or the one the help menu and the panel's close button set.
    enum class HelpPanelFollows { ShowHelpPanel, InstantHelpOpen };
    // The instant-help panel at the panel's foot, following the controller's value.
    void addInstantHelpPanel(HelpPanelFollows follows = HelpPanelFollows::ShowHelpPanel);

    // The open section; the preset library when none is.
    size_t openSection() const;
    void openSection(size_t index);

    gui::MultiSnapPanel& sectionStack() { return *_sectionStack; }
    gui::Pusher* headerButton(size_t section) const;
    gui::Pusher* addButton(size_t section) const;
    gui::Pusher* exportButton(size_t section) const;
    gui::Pusher* restoreButton() const { return _restoreButton.get(); }
    HelpPanel& helpPanel() { return *_helpPanel; }
    gui::Widget* presetLibrary() const { return _presetLibrary.get(); }
    LeftPanelBrowsers::PresetList* customList() const { return _customList.get(); }
    LeftPanelBrowsers::PresetList* importedList() const { return _importedList.get(); }

protected:
    // The parts of one section, kept for its buttons.
    struct SectionParts {
        ShadowsFrameLayout* part = nullptr;
        gui::Pusher* header = nullptr;
        gui::Pusher* add = nullptr;
        gui::Pusher* exportAll = nullptr;
    };
    // Appends a section showing `content` under a header button of the translated title.
    // `list` gives it the add and "Export All" buttons of a preset list section.
    SectionParts addSection(const String& title, const String& headerStyle, gui::Widget* content,
                            LeftPanelBrowsers::PresetList* list, const String& id);

    LeftPanelBrowsers& browsers() { return *_browsers; }
    // The "Custom", "Imported" and history sections that follow the library.
    void addListAndHistorySections();

private:
    void addHistorySection();
    void makeRestoreButton(ShadowsFrameLayout& section);
    void reloadPresetLists();
    void onNewPresetRequested();
    void importPresets();
    std::unique_ptr<gui::Widget> separator(float grey);

    std::unique_ptr<LeftPanelBrowsers> _browsers;
    std::unique_ptr<gui::Widget> _historyBrowser;
    std::unique_ptr<gui::Widget> _presetLibrary;
    util::SharedPtr<PresetTagList> _tagList;
    std::unique_ptr<LeftPanelBrowsers::PresetList> _customList;
    std::unique_ptr<LeftPanelBrowsers::PresetList> _importedList;
    util::SharedPtr<gui::MultiSnapPanel> _sectionStack;
    std::unique_ptr<HelpPanel> _helpPanel;
    gui::FrameLayout _frame;
    std::vector<std::unique_ptr<gui::Widget>> _ownedWidgets;
    std::vector<ScopedConnection> _connections;
    WidgetIdContainer _registrations;
    std::vector<SectionParts> _sections;
    bool _showRestoreButton = false;
    std::unique_ptr<gui::Pusher> _restoreButton;
    // Alive as long as the panel; posted calls check it.
    std::shared_ptr<char> _alive;
};

}  // namespace lumo::plugin_common
