#include "plugin/common/gui/leftpanel/LeftPanel.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "gui/Application.h"
#include "gui/GenericViewport.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/MultiSnapPanel.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/UiStateFlags.h"
#include "plugin/common/base/app/BaseApplicationController.h"
#include "plugin/common/gui/SeparatorLine.h"
#include "plugin/common/gui/SpecialLayouts.h"
#include "plugin/common/gui/helpsystem/help_panel.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/common/stylebrowser/PresetDialogs.h"
#include "plugin/common/stylebrowser/PresetTagList.h"

namespace lumo::plugin_common {

namespace {

using String = LeftPanel::String;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

String caption(const char* title) {
    return text::upcase(i18n::translate(text(title)));
}

const String& stickyGroup() {
    static const String group = text("Sticky UI States");
    return group;
}

constexpr double kPanelWidth = 252;
constexpr unsigned kShiftModifier = 32;
// Shadow sides of the section frames: none at first, top and bottom on the preset lists.
constexpr uint32_t kNoShadows = 16;
constexpr uint32_t kListShadows = 12;
constexpr int kListScrollShadows = 16;

// A section of the stack: its header bar holds the button that opens it, its client is the
// section's content.
class SnapPart : public ShadowsFrameLayout {
public:
    SnapPart(const String& title, const String& headerStyle)
        : ShadowsFrameLayout(kNoShadows, text("SidePanelShadow"), text("SidePanelShadowBottom"),
                             String(), String()),
          headerButton(title, headerStyle, text("Button"), true),
          headerBar(false, false) {}
    ~SnapPart() override { headerBar.removeAllChildren(); }

    virtual Vec headerButtonSize() const { return Vec(kPanelWidth, 24); }

    void finish() {
        setStylePart(text("PresetBrowserBackgroundDark"));
        headerButton.setAutoResize(false);
        headerButton.resize(headerButtonSize());
        headerBar.setAutoResize(true);
        headerBar.setStylePart(text("TwirlerLeftPanelBackGroundPart"));
        headerBar.addWidget(&headerButton, Left, 0, 0, 0, 0, 0);
    }

    gui::Pusher headerButton;
    gui::FrameLayout headerBar;
};

// The section of a preset list, with its add button in the header.
class SnapPartPlus : public SnapPart {
public:
    SnapPartPlus(const String& title, const String& headerStyle, const String& addToolTip)
        : SnapPart(title, headerStyle),
          addButton(String(), text("AddPresetButtonGray"), text("Button"), true) {
        addButton.setToolTip(i18n::translate(addToolTip));
        if (title == caption("Custom")) {
            registrations.registerWidget(&addButton, text("CommonAddPreset"));
        } else if (title == caption("Imported")) {
            registrations.registerWidget(&addButton, text("CommonImportPreset"));
        }
        addButton.setAutoResize(false);
        addButton.resize(24, 17);
    }
    ~SnapPartPlus() override { registrations.unregisterAll(); }

    Vec headerButtonSize() const override { return Vec(kPanelWidth - addButton.width() - 9, 24); }

    gui::Pusher addButton;
    WidgetIdContainer registrations;
};

struct SectionTexts {
    const char* title;
    const char* headerStyle;
    const char* addToolTip;
    const char* exportToolTip;
    const char* id;
    const char* addId;
    const char* exportId;
};

const SectionTexts kCustomSection{
    "Custom",
    "StyleHeaderButtonDrawStyle",
    "Create a new custom preset based off of the state of the current photo.",
    "Export all custom presets to a folder on your computer.",
    "CommonCustomPresetBrowser",
    "CommonAddPreset",
    "CommonExportCustomPresets"};
const SectionTexts kImportedSection{"Imported",
                                    "ImportedHeaderButtonDrawStyle",
                                    "Import a preset from your computer.",
                                    "Export all imported presets to a folder on your computer.",
                                    "CommonImportedPresetBrowser",
                                    "CommonImportPreset",
                                    "CommonExportImportedPresets"};

PresetDataController* presetData() {
    const auto application = ApplicationController::getInstance();
    return application ? application->presetDataController.get() : nullptr;
}

}  // namespace

util::SharedPtr<LeftPanel> LeftPanel::create(std::unique_ptr<LeftPanelBrowsers> browsers) {
    util::SharedPtr<LeftPanel> panel(new LeftPanel(std::move(browsers)));
    panel->createContents();
    return panel;
}

LeftPanel::LeftPanel(std::unique_ptr<LeftPanelBrowsers> browsers)
    : gui::SnapPanel(0, text("StyleBrowserBackgroundLight"), text("EditSnapPanelHeader"),
                     text("SnapPanelWithoutButton")),
      _browsers(std::move(browsers)),
      _sectionStack(new gui::MultiSnapPanel(2, false, text("StyleBrowserBackgroundLight"),
                                            text("EditSnapPanelHeader"),
                                            text("LeftSnapPanelClient"), text("DragLinePart"))),
      _helpPanel(new HelpPanel(text("HelpPanel"))),
      _frame(false, true),
      _alive(std::make_shared<char>()) {
    LUMO_ASSERT(_browsers);
    if (_browsers) {
        _historyBrowser = _browsers->createHistoryBrowser();
    }
    _frame.setAutoResize(true);
    _frame.setMaximumSize(Vec(kPanelWidth, _frame.maximumSize().y));
    setClient(&_frame);
    if (const auto application = ApplicationController::getInstance()) {
        application->registerStatefulUiElement(this);
    }
}

LeftPanel::~LeftPanel() {
    // The controller collects state from its registered elements: it must not reach this one
    // once it is gone.
    if (const auto application = ApplicationController::getInstance()) {
        application->unregisterStatefulUiElement(this);
    }
    _alive.reset();
    _connections.clear();
    _registrations.unregisterAll();
    setClient(nullptr);
    _frame.removeAllChildren();
    _sections.clear();
    _sectionStack = util::SharedPtr<gui::MultiSnapPanel>();
    _customList.reset();
    _importedList.reset();
    _presetLibrary.reset();
    _tagList = util::SharedPtr<PresetTagList>();
    _historyBrowser.reset();
    _restoreButton.reset();
    _ownedWidgets.clear();
}

std::unique_ptr<gui::Widget> LeftPanel::separator(float grey) {
    return std::unique_ptr<gui::Widget>(new SeparatorLine(gui::CanvasColor(grey, grey, grey, 1)));
}

void LeftPanel::createContents() {
    if (!_browsers) {
        return;
    }
    _tagList = createTagList();
    _presetLibrary = _browsers->createPresetLibrary(_tagList);
    _customList = _browsers->createPresetList();
    _importedList = _browsers->createPresetList();

    if (const auto application = ApplicationController::getInstance()) {
        ApplicationController* controller = application.get();
        _connections.push_back(scoped(controller->leftPanelCollapsed.valueChanged().connect(
            [this](bool collapsed) { collapsed ? collapse() : expand(); })));
        _connections.push_back(
            scoped(controller->createPresetRequested.connect([this] { onNewPresetRequested(); })));
    }
    if (PresetDataController* data = presetData()) {
        _connections.push_back(
            scoped(data->presetsChanged.connect([this] { reloadPresetLists(); })));
    }

    for (const float grey : {0.23f, 0.11f}) {
        _ownedWidgets.push_back(separator(grey));
        _frame.addWidget(_ownedWidgets.back().get(), gui::FrameLayout::Top, 0, 0, 0, 0, 0);
    }

    createSections();

    _sectionStack->resize(kPanelWidth, 500);
    _sectionStack->expandPanel(0);
    _frame.setClientWidget(_sectionStack.get(), 0, 0, 0, 0, 0);
    reloadPresetLists();
}

util::SharedPtr<PresetTagList> LeftPanel::createTagList() {
    return util::SharedPtr<PresetTagList>(new PresetTagList(15, 1, kPanelWidth, 34));
}

void LeftPanel::createSections() {
    addSection(caption("Preset Library"), text("FilterHeaderButtonDrawStyle"), _presetLibrary.get(),
               nullptr, text("CommonPresetBrowserArea"));
    addListAndHistorySections();
}

void LeftPanel::addListAndHistorySections() {
    for (const SectionTexts* texts : {&kCustomSection, &kImportedSection}) {
        LeftPanelBrowsers::PresetList* list =
            texts == &kCustomSection ? _customList.get() : _importedList.get();
        addSection(caption(texts->title), text(texts->headerStyle), list ? list->widget() : nullptr,
                   list, text(texts->id));
    }
    addHistorySection();
}

LeftPanel::SectionParts LeftPanel::addSection(const String& title, const String& headerStyle,
                                              gui::Widget* content,
                                              LeftPanelBrowsers::PresetList* list,
                                              const String& id) {
    SectionParts parts;
    const SectionTexts* texts = nullptr;
    SnapPart* part = nullptr;
    if (list) {
        texts = title == caption("Imported") ? &kImportedSection : &kCustomSection;
        auto* plus = new SnapPartPlus(title, headerStyle, text(texts->addToolTip));
        parts.add = &plus->addButton;
        part = plus;
    } else {
        part = new SnapPart(title, headerStyle);
    }
    parts.part = part;
    parts.header = &part->headerButton;
    if (content) {
        part->setClientWidget(content, 0, 0, 0, 0, 0);
    }
    const util::SharedPtr<gui::DraggableSnapPanel> section = _sectionStack->addPanel();
    const size_t index = _sectionStack->panelCount() - 1;
    part->finish();
    section->setOwnedClient(part);
    section->setHeader(&part->headerBar);
    _connections.push_back(
        scoped(part->headerButton.OnClick.connect([this, index](int) { openSection(index); })));
    _registrations.registerWidget(part, id);

    if (list) {
        auto* plus = static_cast<SnapPartPlus*>(part);
        plus->headerBar.addWidget(&plus->addButton, gui::FrameLayout::Right, 4, 5, 4, 3, 0);
        plus->setShadows(kListShadows, text("SidePanelShadow"), text("SidePanelShadowBottom"),
                         String(), String());
        list->setScrollShadows(kListScrollShadows);

        auto* exportAll =
            new gui::Pusher(i18n::translate(text("Export All")), text("PresetlistShadowTextButton"),
                            text("FlatButton"), true);
        exportAll->setToolTip(i18n::translate(text(texts->exportToolTip)));
        exportAll->setAutoResize(true);
        part->addOwnedWidget(separator(0.11f).release(), gui::FrameLayout::Bottom, 0, 0, 0, 0, 0);
        part->addOwnedWidget(exportAll, gui::FrameLayout::Bottom, 0, 0, 3, 2, 15);
        part->addOwnedWidget(separator(0.23f).release(), gui::FrameLayout::Bottom, 0, 0, 0, 0, 0);
        part->addOwnedWidget(separator(0.11f).release(), gui::FrameLayout::Bottom, 0, 0, 0, 0, 0);
        _registrations.registerWidget(exportAll, text(texts->exportId));
        _connections.push_back(
            scoped(exportAll->OnClick.connect([list](int) { list->exportAllPresets(); })));
        parts.exportAll = exportAll;

        if (texts == &kCustomSection) {
            _connections.push_back(scoped(plus->addButton.OnClick.connect([](int) {
                // Run after the click, outside the button's event handling: the dialog it
                // opens runs a loop of its own.
                gui::callInGuiThread([] {
                    if (const auto application = ApplicationController::getInstance()) {
                        application->createPresetRequested.emit();
                    }
                });
            })));
        } else {
            const std::weak_ptr<char> alive = _alive;
            _connections.push_back(scoped(plus->addButton.OnClick.connect([this, alive](int) {
                gui::callInGuiThread([this, alive] {
                    if (alive.lock()) {
                        importPresets();
                    }
                });
            })));
        }
    }
    _sections.push_back(parts);
    return parts;
}

void LeftPanel::addHistorySection() {
    const SectionParts parts =
        addSection(text("HISTORY"), text("HistoryHeaderButtonDrawStyle"), _historyBrowser.get(),
                   nullptr, text("CommonHistoryListArea"));
    if (_showRestoreButton) {
        makeRestoreButton(*parts.part);
    }
}

void LeftPanel::makeRestoreButton(ShadowsFrameLayout& section) {
    if (_restoreButton) {
        section.removeChild(_restoreButton.get());
    }
    _restoreButton.reset(new gui::Pusher(i18n::translate(text("Last Filtered State")),
                                         text("PresetlistShadowTextButton"), text("FlatButton"),
                                         true));
    _restoreButton->setAutoResize(true);
    _restoreButton->setEnabled(false);
    const auto configuration = GlobalConfiguration::Instance().lock();
    if (!configuration.isNull() && configuration->getGroupIndex(text("Sticky Filter State")) >= 0) {
        _restoreButton->setEnabled(true);
        _connections.push_back(scoped(_restoreButton->OnClick.connect([](int) {
            const auto application = ApplicationController::getInstance();
            auto* controller = application.dynamic_cast_to<BaseApplicationController>().get();
            if (!controller) {
                LUMO_FAIL("app_controller");
                return;
            }
            controller->applyStickyFilterState();
        })));
    }
    section.addOwnedWidget(separator(0.23f).release(), gui::FrameLayout::Bottom, 0, 0, 0, 0, 0);
    section.addOwnedWidget(separator(0.11f).release(), gui::FrameLayout::Bottom, 0, 0, 0, 0, 0);
    section.addWidget(_restoreButton.get(), gui::FrameLayout::Bottom, 0, 0, 3, 2, 15);
    section.addOwnedWidget(separator(0.23f).release(), gui::FrameLayout::Bottom, 0, 0, 0, 0, 0);
    section.addOwnedWidget(separator(0.11f).release(), gui::FrameLayout::Bottom, 0, 0, 0, 0, 0);
}

void LeftPanel::addInstantHelpPanel(HelpPanelFollows follows) {
    _frame.setStylePart(text("TwirlerButtonBackground"));
    _frame.addWidget(_helpPanel.get(), gui::FrameLayout::Bottom, 0, 0, 0, 0, 8);
    if (const auto application = ApplicationController::getInstance()) {
        util::Value<bool>& value = follows == HelpPanelFollows::InstantHelpOpen
                                       ? application->instantHelpOpen
                                       : application->helpPanelShown;
        auto follow = [this](bool shown) { shown ? _helpPanel->expand() : _helpPanel->collapse(); };
        _connections.push_back(scoped(value.valueChanged().connect(follow)));
        follow(value.get());
    }
    _registrations.registerWidget(_helpPanel.get(), text("CommonInstantHelpPanel"));
}

size_t LeftPanel::openSection() const {
    const size_t index = _sectionStack->currentIndex();
    return index == gui::MultiSnapPanel::kNone ? 0 : index;
}

void LeftPanel::openSection(size_t index) {
    _sectionStack->expandPanel(index);
}

gui::Pusher* LeftPanel::headerButton(size_t section) const {
    return section < _sections.size() ? _sections[section].header : nullptr;
}

gui::Pusher* LeftPanel::addButton(size_t section) const {
    return section < _sections.size() ? _sections[section].add : nullptr;
}

gui::Pusher* LeftPanel::exportButton(size_t section) const {
    return section < _sections.size() ? _sections[section].exportAll : nullptr;
}

void LeftPanel::loadStickyState() {
    const auto configuration = GlobalConfiguration::Instance().lock();
    if (configuration.isNull()) {
        return;
    }
    // An index outside the stack, or a negative one left in the file, opens the first section.
    const int index =
        configuration->getGroupIndex(stickyGroup()) < 0
            ? 0
            : configuration->getPropertyAsInt(stickyGroup(), text("selectedPanel"), 0);
    openSection(index < 0 ? 0 : size_t(index));
}

void LeftPanel::saveStickyState() {
    const auto configuration = GlobalConfiguration::Instance().lock();
    if (configuration.isNull()) {
        return;
    }
    configuration->setProperty(stickyGroup(), text("selectedPanel"), int(openSection()), true);
}

void LeftPanel::applyUiState(const UiStateFlags& flags) {
    const int64_t index = flags.selectedLeftPanelIndex;
    openSection(index < 0 ? 0 : size_t(index));
}

void LeftPanel::fillUiState(UiStateFlags& flags) {
    flags.selectedLeftPanelIndex = int64_t(openSection());
}

void LeftPanel::reloadPresetLists() {
    const auto application = ApplicationController::getInstance();
    if (!application) {
        LUMO_FAIL("apctrl");
        return;
    }
    PresetDataController* data = application->presetDataController.get();
    if (!data) {
        LUMO_FAIL("presetDataCtrl");
        return;
    }
    if (_customList) {
        _customList->showTag(data->tagByName(text("Custom")));
    }
    if (_importedList) {
        _importedList->showTag(data->tagByName(text("Imported")));
    }
}

void LeftPanel::onNewPresetRequested() {
    const gui::GenericViewport* port = viewport();
    const bool shift = port && port->currentModifiers() == kShiftModifier;
    const Preset::Ptr preset = createPresetFromCurrentState(presetNameDialogTexts(), shift);
    if (preset && openSection() != Custom) {
        openSection(Custom);
    }
}

void LeftPanel::importPresets() {
    if (importPresetsWithDialog() && openSection() != Imported) {
        openSection(Imported);
    }
}

}  // namespace lumo::plugin_common
