/*
 * Builds the column of tag buttons and keeps it in step with the preset data controller. A click
 * runs the item's select(), the list view reports the item, and onItemSelected() hands its tag to
 * selectTag(), which records the name and emits tagSelected. The controller's tagsChanged refills
 * the list through rebuild(), while presetsChanged goes through reload(), which also announces the
 * tag again. The choice is held as a name and turned into an index when sticky or UI state is
 * written; state that is read arrives as an index and takes effect in a rebuild.
 */
#include "plugin/common/stylebrowser/PresetTagList.h"

#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ScrollArea.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/UiStateFlags.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/stylebrowser/PresetDataController.h"

namespace lumo::plugin_common {

namespace {

using String = PresetTagList::String;

// Callers here pass string literals, directly or through the loop in tags(), so the characters
// outlive any String made from them.
String text(const char* s) {
    return String(s, text::MrmStatic);
}

const String& stickyGroup() {
    static const String group = text("Sticky UI States");
    return group;
}

const String& stickyKey() {
    static const String key = text("tagListIndex");
    return key;
}

// Null when there is no application or it has no data controller. The application keeps the
// ownership, so callers fetch the pointer anew and do not store it.
PresetDataController* dataController() {
    const auto application = ApplicationController::getInstance();
    return application ? application->presetDataController.get() : nullptr;
}

}  // namespace

PresetTagListItem::Ptr PresetTagListItem::create(const PresetTag::Ptr& tag,
                                                 const String& stylePart) {
    return Ptr(new PresetTagListItem(tag, stylePart));
}

PresetTagListItem::PresetTagListItem(const PresetTag::Ptr& tag, const String& stylePart)
    : _tag(tag), _button(new gui::ToggleButton(tagCaption(tag), stylePart, text("Button"), true)) {
    _button->setAutoResize(false);
    // The lambdas capture this, so the connections must not outlive the item; the destructor drops
    // them before the button and the tag go.
    _tagConnections.push_back(scoped(_button->OnClick.connect([this](int) { select(); })));
    if (_tag) {
        _tagConnections.push_back(
            scoped(_tag->presetCountChanged.connect([this](int) { updateCaption(); })));
    }
}

PresetTagListItem::~PresetTagListItem() {
    _tagConnections.clear();
}

String PresetTagListItem::tagCaption(const PresetTag::Ptr& tag) {
    if (!tag) {
        return String();
    }
    const String name = text::upcase(i18n::translate(tag->name()));
    // Compares the untranslated name, so the exception holds in every language. "Custom" with 3
    // presets becomes "CUSTOM (3)" where the translation leaves the name as it is.
    if (tag->name() == text("RecentlyUsed")) {
        return name;
    }
    const std::string caption =
        std::string(name.c_str()) + " (" + std::to_string(tag->presetCount()) + ")";
    return String(caption.c_str());
}

// Asks the tag for its count again instead of using the number sent with presetCountChanged.
void PresetTagListItem::updateCaption() {
    _button->setCaption(tagCaption(_tag));
}

gui::Widget* PresetTagListItem::widget() {
    return _button.get();
}

void PresetTagListItem::select() {
    _button->check();
    ListViewItem::select();
}

void PresetTagListItem::deselect() {
    _button->uncheck();
}

// Nests the list view in the content frame, the frame in the scroll area and that in this layout.
// The rebuild() below runs this class's own tags() and addTag(), since overrides of a derived
// class are not reached during construction.
PresetTagList::PresetTagList(int alignmentFlags, int columns, double itemWidth, double itemHeight)
    : gui::FrameLayout(false, true),
      _columns(columns),
      _listView(new ListView(false, true, alignmentFlags, itemWidth, itemHeight)),
      _scrollArea(new gui::ScrollArea(
          false, true, text("ScrollBarHDR"), text("VScrollBarBTDown"), text("VScrollBarBTUp"),
          text("VScrollBarBTBack"), text("VScrollBarThumbDrawPart"),
          text("VScrollBarBackgroundPart"), text("HScrollBarButtonRight"),
          text("HScrollBarButtonLeft"), text("HScrollBarBack"), text("HScrollBarThumb"),
          text("HScrollBarBackground"))),
      _contentFrame(false, true) {
    _listView->setColumns(_columns);

    _listView->setAutoResize(true);
    if (_columns == 1) {
        _listView->setAutoItemWidth();
    }
    _contentFrame.setClientWidget(_listView.get(), 0, 0, 0, 0, 0);
    _contentFrame.setStylePart(text("PresetBrowserBackgroundDark"));
    _contentFrame.setAutoResize(true);
    _scrollArea->setAutoResize(true);
    _scrollArea->setFitClientToView(true, false);
    _scrollArea->setClientWidget(&_contentFrame);
    setClientWidget(_scrollArea.get(), 0, 0, 0, 0, 0);

    if (PresetDataController* data = dataController()) {
        _controllerConnections.push_back(scoped(data->tagsChanged.connect([this] { rebuild(); })));
        _controllerConnections.push_back(
            scoped(data->presetsChanged.connect([this] { reload(); })));
        rebuild();
    } else {
        LUMO_ASSERT(dataController());
    }

    // Connected after the first rebuild(), so the selection made there does not emit tagSelected.
    _listConnections.push_back(scoped(_listView->itemSelected.connect(
        [this](const ListView::ItemRef& item) { onItemSelected(item); })));

    if (const auto application = ApplicationController::getInstance()) {
        application->registerStatefulUiElement(this);
    }
}

// Leaves the application's stateful elements and cuts the signals first, so neither can call into
// the list while it is emptied. The children are detached before the members owning them are
// destroyed.
PresetTagList::~PresetTagList() {
    if (const auto application = ApplicationController::getInstance()) {
        application->unregisterStatefulUiElement(this);
    }
    _listConnections.clear();
    _controllerConnections.clear();
    _listView->clear();
    removeAllChildren();
}

PresetTagList::Tags PresetTagList::tags() {
    PresetDataController* data = dataController();
    if (!data) {
        return Tags();
    }
    TagNameSorter sorter;
    // The order of these names decides the positions, and the saved state is a position: changing
    // it makes a stored index mean another tag.
    for (const char* name : {"All", "Custom", "Imported", "Favorites"}) {
        sorter.addName(text(name));
    }
    return data->sortedTags(sorter);
}

void PresetTagList::addTag(const PresetTag::Ptr& tag) {
    addListItem(PresetTagListItem::create(tag, text("PresetTagButton")));
}

void PresetTagList::selectTag(const PresetTag::Ptr& tag) {
    if (!tag) {
        LUMO_ASSERT(false);
        return;
    }
    // Set before the signal, so a listener that asks selectedName() already gets the new tag.
    _selectedName = tag->name();
    tagSelected.emit(tag);
}

void PresetTagList::rebuild() {
    _listView->clear();
    const Tags all = tags();
    for (const PresetTag::Ptr& tag : all) {
        addTag(tag);
    }
    if (_listView->size() > 0) {
        // The remembered index may come from a run with more tags: 7 with only 5 tags falls back
        // to 0.
        if (_selectedIndex >= all.size()) {
            _selectedIndex = 0;
        }
        _listView->selectIndex(int(_selectedIndex));
        // Takes the name straight from the item, because during construction no itemSelected
        // connection exists yet to record it.
        if (const ListView::ItemRef item = _listView->itemAt(int(_selectedIndex))) {
            if (auto* tagItem = dynamic_cast<PresetTagListItem*>(item.get())) {
                _selectedName = tagItem->tag()->name();
            }
        }
    }
    _contentFrame.resizeToPreferredSize();
    _scrollArea->resizeToPreferredSize();
}

void PresetTagList::reload() {
    rebuild();
    const Tags all = tags();
    if (!all.empty() && _selectedIndex < all.size()) {
        // Emits tagSelected even if the tag is the same as before, so listeners can refresh their
        // presets. The check above keeps the cast within range.
        selectTag(all[size_t(_selectedIndex)]);
    }
}

uint64_t PresetTagList::indexOfTag(const String& name) {
    const Tags all = tags();
    uint64_t index = 0;
    // Runs to the end without a break, so the last match wins. With "All", "Custom", "Imported"
    // and "Favorites" present, "Favorites" gives 3.
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] && all[i]->name() == name) {
            index = i;
        }
    }
    return index;
}

int PresetTagList::addListItem(const ListView::ItemRef& item) {
    return _listView->addItem(item);
}

void PresetTagList::setColumns(int columns) {
    _listView->setColumns(columns);
}

void PresetTagList::onItemSelected(const ListView::ItemRef& item) {
    // Items added through addListItem() may be of another kind; they are asserted on and choose no
    // tag.
    auto* tagItem = dynamic_cast<PresetTagListItem*>(item.get());
    if (!tagItem) {
        LUMO_ASSERT(false);
        return;
    }
    selectTag(tagItem->tag());
}

void PresetTagList::saveStickyState() {
    const auto configuration = GlobalConfiguration::Instance().lock();
    if (configuration.isNull()) {
        return;
    }
    // Looks the name up among the present tags, so the index is right even if tags came or went
    // since the choice.
    configuration->setProperty(stickyGroup(), stickyKey(), int(indexOfTag(_selectedName)), true);
}

// Sets the index without touching the list; the next rebuild() applies it and resets it if it is
// too large.
void PresetTagList::loadStickyState() {
    const auto configuration = GlobalConfiguration::Instance().lock();
    if (configuration.isNull()) {
        return;
    }
    if (configuration->getGroupIndex(stickyGroup()) < 0) {
        _selectedIndex = 0;
        return;
    }
    // A negative index left in the file counts as the first tag.
    const int index = configuration->getPropertyAsInt(stickyGroup(), stickyKey(), 0);
    _selectedIndex = index < 0 ? 0 : uint64_t(index);
}

// Takes effect at once, unlike loadStickyState(): the reload selects the tag and emits
// tagSelected.
void PresetTagList::applyUiState(const UiStateFlags& flags) {
    _selectedIndex = flags.selectedPresetTagIndex < 0 ? 0 : uint64_t(flags.selectedPresetTagIndex);
    reload();
}

void PresetTagList::fillUiState(UiStateFlags& flags) {
    flags.selectedPresetTagIndex = int64_t(indexOfTag(_selectedName));
}

}  // namespace lumo::plugin_common
