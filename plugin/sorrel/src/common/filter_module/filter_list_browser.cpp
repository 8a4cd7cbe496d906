/*
 * Shows a scrollable list of filters and turns clicks on it into changes of the camera's filter
 * stack. Rows follow the application state: a click goes to the list controller or the active
 * section, and their change signals make each row read the stack again. The order in which rows
 * are built is recorded in _listIds and decides where a ticked filter is inserted. Rows, separator
 * lines and content are owned by the browser itself, so the destructor has to detach them in a set
 * order.
 */
#include "plugin/sorrel/src/common/filter_module/filter_list_browser.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/FilterModuleManager.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/app/FilterModuleListControllerBase.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"
#include "plugin/sorrel/src/common/filter_module/module_random.h"
#include "plugin/sorrel/src/common/filter_module_ui/filter_item_name_store.h"

namespace lumo::sorrel {

namespace {

using String = gui::Widget::String;
using Module = filtermodule::IFilterModule::Ptr;
using ModuleList = std::vector<Module>;

String literal(const char* s) {
    return String(s, text::MrmStatic);
}

util::SharedPtr<plugin_common::ApplicationController> app() {
    return plugin_common::ApplicationController::getInstance();
}

// Returns a copy, empty without a controller. Callers can change the camera while looping over it,
// but must call again to see the result.
ModuleList stack() {
    const auto a = app();
    return a ? a->filterModuleList.get() : ModuleList();
}

bool imageReady() {
    const auto a = app();
    return a && a->imageAvailable.get();
}

// Position of a filter in list order, or -1 when it isn't listed.
int rankOf(const std::vector<String>& listIds, const String& id) {
    for (size_t i = 0; i < listIds.size(); ++i) {
        if (listIds[i] == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The text tells what the next click will do, so it has to be renewed whenever the check mark
// changes.
void updateTip(gui::Checkbox& box) {
    box.setToolTip(i18n::translate(
        literal(box.isChecked() ? "Click to remove this filter from the current camera"
                                : "Click to add this filter to the current camera")));
}

}  // namespace

FilterListRow::FilterListRow(const String& id, const String& iconPart)
    : gui::FrameLayout(false, true),
      _id(id),
      _iconPart(iconPart),
      _icon(iconPart),
      _checkbox(String(), literal("TaCheckboxDarkFlat"), literal("Checkbox"), true) {
    _icon.setAutoResize(true);
    addWidget(&_icon, Left, 10, 5, 0, 0, 12);
    _checkbox.resize(24, 17);
    addWidget(&_checkbox, Right, 5, 10, 5, 5, 0);
    setMinimumSize(Vec(200, 28));
    setAutoResize(true);
}

// The press itself does nothing; the row waits for the release to decide whether it was a click.
bool FilterListRow::onMouseDown(const gui::MouseButtonEvent&) {
    return true;
}

bool FilterListRow::onMouseUp(const gui::MouseButtonEvent& event) {
    // Only a release inside the row counts, so dragging off it cancels the click. The far edges
    // are excluded: in a row of 200 by 28, a release at (199, 27) counts and one at (200, 27)
    // doesn't.
    if (event.position.x >= 0 && event.position.x < width() && event.position.y >= 0 &&
        event.position.y < height()) {
        clicked.emit();
    }
    return true;
}

void FilterListRow::onMouseEnter(const gui::MouseEvent&) {
    entered.emit();
}

void FilterListRow::onMouseLeave() {
    left.emit();
}

// Compares positions in listIds. With the list A, B, C, D, E and the stack B, D: A gives 0, C
// gives 1 because its rank 2 lies between 1 and 3, E gives 2, and D gives -1 because it is already
// there.
int filterListInsertionIndex(const std::vector<String>& listIds, const ModuleList& stack,
                             const String& id) {
    const int a = rankOf(listIds, id);
    if (a == -1) {
        LUMO_FAIL("moduleListIndex != -1");
    }
    const int n = static_cast<int>(stack.size());
    if (n == 0) {
        return 0;
    }
    const auto rank = [&](int i) { return rankOf(listIds, stack[size_t(i)]->name().identifier); };
    const int first = rank(0);
    const int last = rank(n - 1);
    if (a < first) {
        return 0;
    }
    if (a == first) {
        return a > last ? n : -1;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const int ri = rank(i);
        const int rj = rank(i + 1);
        // A pair that doesn't rise has no gap to fit into; it is reported and the remaining pairs
        // are still tried.
        if (ri >= rj) {
            LUMO_FAIL("smallBlind < bigBlind");
            continue;
        }
        // Strict on both sides, so a filter equal to one of the neighbours finds no gap and isn't
        // added twice.
        if (ri < a && a < rj) {
            return i + 1;
        }
    }
    // Beyond the last filter means appending; otherwise there is no place.
    return a > last ? n : -1;
}

FilterListBrowser::FilterListBrowser()
    : gui::FrameLayout(false, true),
      _scrollArea(new plugin_common::ShadowsScrollArea(
          false, true, literal("ScrollBarHDR"), literal("VScrollBarBTDown"),
          literal("VScrollBarBTUp"), literal("VScrollBarBTBack"),
          literal("VScrollBarThumbDrawPart"), literal("VScrollBarBackgroundPart"),
          literal("HScrollBarButtonRight"), literal("HScrollBarButtonLeft"),
          literal("HScrollBarBack"), literal("HScrollBarThumb"), literal("HScrollBarBackground"),
          12, literal("SidePanelShadow"), literal("SidePanelShadowBottom"), String(), String())),
      _content(false, true) {
    setAutoResize(true);
    _content.setAutoResize(true);
    _scrollArea->setAutoResize(true);
    _scrollArea->setFitClientToView(true, false);
    _scrollArea->setClientWidget(&_content);
    setClientWidget(_scrollArea.get(), 0, 0, 0, 0, 0);
    buildRows();
    // A controller of another type makes the cast null; the list then works without the random
    // selection.
    const auto controller = app() ? util::dynamicPointerCast<FilterModuleListController>(
                                        app()->filterModuleListController)
                                  : util::SharedPtr<FilterModuleListController>();
    if (controller) {
        _connections.push_back(plugin_common::scoped(
            controller->varyFilterSelection.connect([this] { drawRandomSelection(); })));
    }
}

FilterListBrowser::~FilterListBrowser() {
    // Connections go first so that no signal reaches a row during teardown. Names are unregistered
    // while the rows they point to still exist.
    _connections.clear();
    _rowConnections.clear();
    if (const auto registry = plugin_common::widgetRegistry()) {
        for (const String& name : _registeredNames) {
            registry->unregisterWidget(name);
        }
    }
    // _content is declared after _scrollArea and so is destroyed before it; without this the
    // scroll area would be left holding a pointer to a destroyed widget.
    _scrollArea->setClientWidget(nullptr);
}

// Creates rows, separators and connections in one pass. One light line comes first and each row
// adds a dark and a light one, so 3 rows make 7 lines.
void FilterListBrowser::buildRows() {
    const gui::CanvasColor light{0.19f, 0.19f, 0.19f, 1.0f};
    const gui::CanvasColor dark{0.09f, 0.09f, 0.09f, 1.0f};
    const auto line = [this](const gui::CanvasColor& color) {
        _lines.emplace_back(new plugin_common::SeparatorLine(color));
        _content.addWidget(_lines.back().get(), Top, 0, 0, 0, 0, 0);
    };
    line(light);
    const auto a = app();
    const auto registry = plugin_common::widgetRegistry();
    for (const FilterItemNameStore::ItemWithIcon& entry :
         FilterItemNameStore::filterNamesWithIcons()) {
        // Skipped entries get no id in _listIds either, so rows and ids stay in step.
        if (!entry.first || entry.first->isHidden()) {
            continue;
        }
        const String id = entry.first->name();
        _listIds.push_back(id);
        _rows.emplace_back(new FilterListRow(id, entry.second));
        // The row lives on the heap behind a unique_ptr, so this reference, which the lambdas
        // below capture, stays valid when _rows grows.
        FilterListRow& row = *_rows.back();
        gui::Checkbox& box = row.checkbox();
        updateTip(box);
        // Two signals are kept apart: any change of the mark renews the tip, while only
        // OnUserChecked leads to a change of the camera.
        _rowConnections.push_back(plugin_common::scoped(
            box.OnCheckedChanged.connect([&box](const bool&) { updateTip(box); })));
        _rowConnections.push_back(plugin_common::scoped(box.OnUserChecked.connect(
            [this, &row](const bool& checked) { onCheckboxClicked(row, checked); })));
        row.setToolTip(entry.first->uiName());
        _rowConnections.push_back(
            plugin_common::scoped(row.clicked.connect([this, &row] { onRowClicked(row); })));
        _rowConnections.push_back(
            plugin_common::scoped(row.entered.connect([this, &row] { refresh(row, true); })));
        _rowConnections.push_back(
            plugin_common::scoped(row.left.connect([this, &row] { refresh(row, false); })));
        if (a) {
            _rowConnections.push_back(plugin_common::scoped(
                a->filterModuleList.changed().connect([this, &row] { onStackChanged(row); })));
            // A new active filter can alter the look of two rows, the old and the new one, so each
            // row listens.
            _rowConnections.push_back(plugin_common::scoped(
                a->expandedFilterSection.changed().connect([this, &row] { refresh(row, false); })));
        }
        _content.addWidget(&row, Top, 0, 0, 0, 0, 0);
        if (registry) {
            const String name = id + "_filterlist_item";
            registry->registerWidget(&row, name);
            _registeredNames.push_back(name);
        }
        refresh(row, false);
        line(dark);
        line(light);
    }
    _content.resizeToPreferredSize();
}

// Works out the whole look of a row from stack, active section and pointer. It can tick the box
// but does not untick it. The blocks below run from weak to strong: a later one overrides the
// style and icon of an earlier one.
void FilterListBrowser::refresh(FilterListRow& row, bool hover) {
    gui::Checkbox& box = row.checkbox();
    box.setForcedState(literal("disabled"));
    box.setEnabled(true);
    const ModuleList modules = stack();
    const int active = app() ? app()->expandedFilterSection.get() : -1;
    bool member = false;
    bool isActive = false;
    for (size_t i = 0; i < modules.size(); ++i) {
        if (!modules[i] || modules[i]->name().identifier != row.id()) {
            continue;
        }
        member = true;
        // Without a controller active is -1, which matches no index.
        isActive = isActive || static_cast<int>(i) == active;
        box.setChecked(true, true);
        // The camera's only filter can't be unticked, so the camera isn't emptied through its
        // check box.
        if (modules.size() < 2) {
            box.setEnabled(false);
        } else if (hover) {
            box.setForcedState(literal("activated"));
        }
    }
    String state = literal("normal");
    String suffix = literal("-default");
    if (hover) {
        if (!box.isChecked()) {
            box.setForcedState(literal("normal"));
        }
        state = literal("normal.hover");
        suffix = literal("-active");
    }
    // Overrides hover: in a camera of three filters, a row outside it looks disabled even under
    // the pointer. With a single filter it keeps its normal look, because a click on it would
    // replace that filter.
    if (!box.isChecked() && modules.size() >= 2) {
        state = literal("disabled");
        suffix = literal("-inactive");
    }
    // Comes last so that the active filter's look wins over all others.
    if (member && isActive) {
        state = literal("activated");
        suffix = literal("-hover");
    }
    row.setStyleState(state);
    row.icon().setIconName(row.iconPart() + suffix);
    row.repaint();
}

void FilterListBrowser::onStackChanged(FilterListRow& row) {
    // refresh only sets the mark, so it is cleared first; otherwise a filter taken out of the
    // camera would stay ticked.
    row.checkbox().setChecked(false, true);
    row.checkbox().setForcedState(literal("disabled"));
    refresh(row, false);
}

int FilterListBrowser::insertionIndex(const String& id) const {
    const int index = filterListInsertionIndex(_listIds, stack(), id);
    if (index > static_cast<int>(stack().size())) {
        LUMO_FAIL("itemIndex <= static_cast<int>(modules_size)");
    }
    return index;
}

void FilterListBrowser::onCheckboxClicked(FilterListRow& row, bool checked) {
    const auto a = app();
    if (!a) {
        LUMO_FAIL("apctrl");
        return;
    }
    if (!imageReady() || !a->filterModuleListController) {
        return;
    }
    if (checked) {
        const int index = insertionIndex(row.id());
        // -1 means that the filter is in the stack already or has no place, and nothing is
        // inserted.
        if (index >= 0) {
            a->filterModuleListController->insertFilterModuleByName(row.id(), index);
        }
    } else {
        a->filterModuleListController->removeFilterModulesByName(row.id());
    }
}

// A ticked row makes its filter active. An unticked one replaces the filter of a camera that has
// exactly one; with two or more the click has no effect.
void FilterListBrowser::onRowClicked(FilterListRow& row) {
    const auto a = app();
    if (!a || !imageReady()) {
        return;
    }
    const ModuleList modules = stack();
    if (row.checkbox().isChecked()) {
        for (size_t i = 0; i < modules.size(); ++i) {
            if (modules[i] && modules[i]->name().identifier == row.id()) {
                a->expandedFilterSection.set(static_cast<int>(i));
            }
        }
    } else if (modules.size() == 1 && a->filterModuleManager && a->filterModuleListController) {
        // The module is created before the camera is touched, so a failed creation leaves the
        // present filter in place.
        if (const Module fresh = a->filterModuleManager->createModule(row.id())) {
            a->filterModuleListController->setFilterModules({fresh}, false);
        }
    }
}

void FilterListBrowser::drawRandomSelection() {
    const auto a = app();
    if (!a || !a->filterModuleListController) {
        LUMO_FAIL("tapctrl");
        return;
    }
    // Clears the camera first. The loop runs over the copy from stack(), so removing modules
    // doesn't disturb it.
    for (const Module& module : stack()) {
        a->filterModuleListController->removeFilterModule(module);
    }
    if (!imageReady()) {
        return;
    }
    for (const std::unique_ptr<FilterListRow>& row : _rows) {
        // ModuleRandom gives 0 to 2^31 - 1: a filter is taken just under half of the time.
        if (ModuleRandom::next() > 1073741822u) {
            a->filterModuleListController->removeFilterModulesByName(row->id());
            continue;
        }
        // Worked out anew for each row, since earlier insertions shift the places. If A and C are
        // drawn from A, B, C, A goes to 0 in the empty stack and C, ranked after A, to 1.
        const int index = insertionIndex(row->id());
        if (index >= 0) {
            a->filterModuleListController->insertFilterModuleByName(row->id(), index);
        }
    }
}

}  // namespace lumo::sorrel
