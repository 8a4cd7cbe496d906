/*
 * Shows an int parameter's entries as grids of icon buttons and keeps the selected icon and the
 * parameter's value in step. Entry indexes tie everything together: an icon's place in its grid
 * plus the grid's start gives the entry, and the value mapping turns that entry into the
 * parameter's value. A click runs from the button through its list item and grid to
 * onEntrySelected, which sets the value. The value's change signal then leads to selectValue,
 * which also serves undo and changes made elsewhere. With groups, each grid sits on its own page
 * and a combo box turns the pages.
 */
#include "plugin/sorrel/src/common/gui/texture_select_view.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::sorrel {

namespace {

using String = TextureSelectView::String;

String literal(const char* s) {
    return String(s, text::MrmStatic);
}

constexpr int kColumns = 3;
constexpr unsigned kListFlags = 11;
// A row of a captioned grid: the caption band above 38 + 4 pixel icons.
constexpr double kCaptionRowHeight = 72;
constexpr double kCaptionBandHeight = 16;

// Turns \"tex_icon_2\" into \"tex-icon-2\". Unlike literal(), it does not mark the text as static,
// since the buffer is a local that ends with the call.
String hyphenated(const String& part) {
    std::string s(part.c_str(), part.length());
    std::replace(s.begin(), s.end(), '_', '-');
    return String(s.c_str());
}

}  // namespace

TextureButtonListItem::TextureButtonListItem()
    : _button(String(), literal("TextureSelectButton"), literal("TextureSelectButton"), false) {
    // The new checked state is ignored: a click that unchecks the selected icon also ends in
    // select(), which checks it again, so the choice cannot be clicked away.
    _button.OnUserChecked.connect([this](const bool&) { select(); });
}

void TextureButtonListItem::select() {
    _button.setChecked(true);
    ListViewItem::select();
}

void TextureButtonListItem::deselect() {
    _button.setChecked(false);
}

void TextureButtonListItem::setIcon(const String& part) {
    _button.setIcon(part, gui::Pusher::IconLeft, 0);
}

void TextureButtonListItem::setToolTip(const String& text) {
    _button.setToolTip(text);
}

TextureButtonListView::TextureButtonListView() : ListView(false, true, kListFlags, 68, 68) {
    setAutoResize(true);
}

TextureButtonListView::~TextureButtonListView() = default;

// The list owns the label and also has it as a child. A label's row is its position in _rowLabels,
// so captions must be added from the top row down.
void TextureButtonListView::addRowLabel(const String& text) {
    auto label = std::make_unique<gui::Label>();
    label->setCaption(text);
    label->setFontName(literal("BsSliderLabelFont"));
    label->setStylePart(literal("BsSliderLabel"));
    label->setWrapMode(4);
    addChild(label.get());
    _rowLabels.push_back(std::move(label));
    layoutItems();
}

// The base class places the icons first, because the captions take their left edge from the first
// icon. With no icons they start at 2.
void TextureButtonListView::layoutItems() {
    ListView::layoutItems();
    const ItemRef first = itemAt(0);
    const double x = first ? first->widget()->position().x + 2 : 2;
    for (size_t r = 0; r < _rowLabels.size(); ++r) {
        // The band above the row, as wide as the grid: a label sized to its text would be
        // sized before the grid has a style, and so have no size at all.
        _rowLabels[r]->setGeometry(x, double(r) * kCaptionRowHeight + 4,
                                   std::max(0.0, width() - 2 * x), kCaptionBandHeight);
    }
}

TextureSelectView::TextureSelectView(filtermodule::Parameter<int>* parameter,
                                     const std::vector<String>& iconParts,
                                     const std::vector<Group>& groups,
                                     const std::vector<RowLabel>& rowLabels,
                                     const std::vector<int>& valueMapping)
    : gui::FrameLayout(false, true),
      _iconParts(iconParts),
      _groups(groups),
      _rowLabels(rowLabels),
      _valueMapping(valueMapping),
      _commandName{literal("Default"), literal("Default")} {
    LUMO_ASSERT(_valueMapping.size() == _iconParts.size());
    LUMO_ASSERT(parameter);
    setAutoResize(true);
    // A view without a parameter stays empty: it has no grids, no combo box and no connections.
    if (!parameter) {
        return;
    }
    _binding.bind(parameter);
    // Without groups the parameter's own entry count sizes the single grid; with groups their
    // counts decide, and the parameter's entries are not counted.
    if (_groups.empty()) {
        const int entries = static_cast<int>(parameter->uiinfo().entries.size());
        util::SharedPtr<TextureButtonListView> grid = createGrid(0, entries);
        grid->setSpacing(Vec(0, 0));
        grid->setItemSize(68, 68);
        grid->setColumns(kColumns);
        grid->setAlignmentFlags(kListFlags);
        setClientWidget(grid.get(), 0, 0, 0, 0, 0);
    } else {
        buildGroups();
    }
    // Shows the current value once by hand, since the signal connected next reports only later
    // changes.
    selectValue(parameter->value()->get());
    _binding.keep(
        parameter->value()->valueChanged().connect([this](const int& v) { selectValue(v); }));
    updateAutoSize();
}

// The parameter's connections go first; every child leaves its parent as it goes.
TextureSelectView::~TextureSelectView() {
    _binding.release();
}

// Makes a grid for entries start to start + count - 1 and adds it to _listViews, whose order must
// match _groups because selectValue pairs them by index.
util::SharedPtr<TextureButtonListView> TextureSelectView::createGrid(int start, int count) {
    util::SharedPtr<TextureButtonListView> grid(new TextureButtonListView);
    const bool tips = plugin_common::GlobalConfiguration::isDeveloperBuild();
    for (int e = start; e < start + count; ++e) {
        // Entries run upwards, so the ones skipped here are at the grid's end. The icons before
        // them keep their places, and start + index still names the right entry.
        if (e >= static_cast<int>(_iconParts.size())) {
            LUMO_LOGF(WARNING,
                      "Unable to add entry with index %* to texture select view: List of icon "
                      "draw parts exceeded.") %
                e;
            continue;
        }
        util::SharedPtr<TextureButtonListItem> item(new TextureButtonListItem);
        const String icon = hyphenated(_iconParts[size_t(e)]);
        item->setIcon(icon);
        if (tips) {
            item->setToolTip(icon);
        }
        grid->addItem(item);
    }
    // The start is captured by value, so each grid keeps its own offset into the entries.
    grid->selectionChanged.connect([this, start](const int& i) { onEntrySelected(start, i); });
    _listViews.push_back(grid);
    return grid;
}

// Adds one combo item, one grid and one page per group in the same order, so a single index serves
// all three.
void TextureSelectView::buildGroups() {
    _groupCombo = util::SharedPtr<filtermodule::PluginComboBox>(
        new filtermodule::PluginComboBox(literal("BsComboBoxDarkBig"), literal("Button")));
    _groupCombo->setAutoResize(true);
    _groupCombo->setMinimumSize(Vec(100, 22));
    _groupPages = util::SharedPtr<gui::StackedLayout>(new gui::StackedLayout);
    // Not reset between groups: the captions form one list that runs on from grid to grid.
    size_t label = 0;
    int start = 0;
    for (const Group& group : _groups) {
        _groupCombo->addItem(group.name, String(), String(), 2, 0);
        util::SharedPtr<TextureButtonListView> grid = createGrid(start, group.count);
        util::SharedPtr<gui::FrameLayout> page(new gui::FrameLayout(false, true));
        if (_rowLabels.empty()) {
            grid->setSpacing(Vec(0, 0));
            grid->setItemSize(68, 68);
        } else {
            // Rounds up to full rows of kColumns icons: 4 icons make 2 rows, 3 make 1. It counts
            // the icons really added, not the group's nominal count.
            const size_t rows = (grid->size() + 2) / 3;
            // Stops when the captions run out, which leaves the remaining rows without one.
            for (size_t r = 0; r < rows && label < _rowLabels.size(); ++r, ++label) {
                grid->addRowLabel(_rowLabels[label].text);
            }
            grid->setMargins(0, 0, 20, 5);
            grid->setItemSize(52, 42);
            grid->setSpacing(Vec(16, 30));
        }
        grid->setColumns(kColumns);
        grid->setAlignmentFlags(kListFlags);
        page->setClientWidget(grid.get(), 0, 0, 0, 0, 0);
        _groupPages->addChild(page.get());
        _pages.push_back(page);
        start += group.count;
    }
    _groupPages->setAutoResize(true);
    addWidget(_groupCombo.get(), gui::FrameLayout::Top, 0, 0, 0, 20, 15);
    setClientWidget(_groupPages.get(), 0, 0, 0, 0, 0);
    _groupCombo->selectionChanged.connect([this](const uint64_t& g) { onGroupChosen(g); });
}

// Also switches on the undo grouping for choices; before this call a choice sets the value
// directly.
void TextureSelectView::setCommandName(const filtermodule::ModuleName& name) {
    _commandName = name;
    _undoable = true;
}

// Turns a grid position into an entry and then a value: icon 0 of a grid starting at 18 is entry
// 18, which selects the mapping's element 18.
void TextureSelectView::onEntrySelected(int start, int index) {
    filtermodule::Parameter<int>* p = parameter();
    if (!p) {
        return;
    }
    const int e = start + index;
    // Set before the command group closes, because the group's text reads it back.
    p->setValueText(entryText(e));
    if (e < 0 || size_t(e) >= _valueMapping.size()) {
        LUMO_FAIL("parameter_value < index_to_value_mapping_.size()");
        return;
    }
    const int value = _valueMapping[size_t(e)];
    const util::SharedPtr<plugin_common::ApplicationController> controller =
        plugin_common::ApplicationController::getInstance();
    const util::SharedPtr<util::CommandManager> history =
        _undoable && controller ? controller->commandManager.get()
                                : util::SharedPtr<util::CommandManager>();
    // Reached when no command name was given, no controller is installed or the controller has no
    // history; the value is still set.
    if (!history) {
        p->value()->set(value);
        return;
    }
    history->beginCommandGroup();
    p->value()->set(value);
    // The text is the command label, the parameter's label and the entry's text, split by tabs, as
    // in LIGHT LEAKS, Texture, 1.
    history->endCommandGroup(commandLabel() + "\t" + p->label() + "\t" + p->valueText(), false);
}

// Finds the entry for a value; if the mapping holds the value twice, the first one wins. An
// unknown value is reported and leaves e at -1, which lies in no group's range, so every grid ends
// up with no selection.
void TextureSelectView::selectValue(int value) {
    const auto found = std::find(_valueMapping.begin(), _valueMapping.end(), value);
    int e = -1;
    if (found == _valueMapping.end()) {
        LUMO_FAIL("internal_value != -1");
    } else {
        e = static_cast<int>(found - _valueMapping.begin());
    }
    if (_groups.empty()) {
        if (!_listViews.empty()) {
            _listViews.front()->selectIndex(e);
        }
        return;
    }
    int start = 0;
    for (size_t g = 0; g < _groups.size() && g < _listViews.size(); ++g) {
        TextureButtonListView& grid = *_listViews[g];
        // Each grid keeps its own selection, so the old icon has to be cleared in the groups that
        // do not hold the new value.
        grid.selectIndex(-1);
        // The end is exclusive, so an entry falls into one group at most and an empty group never
        // matches.
        if (start <= e && e < start + _groups[g].count) {
            _groupCombo->setCurrentIndex(static_cast<int64_t>(g));
            _groupPages->setCurrentIndex(g, nullptr);
            grid.selectIndex(e - start);
        }
        start += _groups[g].count;
    }
}

void TextureSelectView::onGroupChosen(uint64_t group) {
    _groupPages->setCurrentIndex(static_cast<size_t>(group), nullptr);
}

// Control info, when the parameter has it, takes the place of the parameter's own entries. There
// is no falling back: info of another kind than a combo box, or an index outside its items, is
// reported and gives an empty text.
String TextureSelectView::entryText(int entry) const {
    const filtermodule::Parameter<int>* p = parameter();
    if (!p) {
        return String();
    }
    if (const filtermodule::ParameterControlInfo* info = p->controlInfo()) {
        const auto* combo = dynamic_cast<const filtermodule::ComboBoxControlInfo*>(info);
        if (!combo) {
            LUMO_FAIL("combo_info");
            return String();
        }
        if (entry < 0 || size_t(entry) >= combo->items.size()) {
            LUMO_FAIL("false");
            return String();
        }
        return combo->items[size_t(entry)].label;
    }
    const auto& entries = p->uiinfo().entries;
    if (entry < 0 || size_t(entry) >= entries.size()) {
        LUMO_FAIL("false");
        return String();
    }
    return entries[size_t(entry)].label;
}

String TextureSelectView::commandLabel() const {
    const filtermodule::Parameter<int>* p = parameter();
    const filtermodule::ParameterControlInfo* info = p ? p->controlInfo() : nullptr;
    // The name given to setCommandName is used only when the control info is absent or has an
    // empty label.
    const String label = info && info->label.length() != 0 ? info->label : _commandName.displayName;
    return text::upcase(label);
}

}  // namespace lumo::sorrel
