/*
 * Lists the image sources that are receiving jobs and shows the filter graph of the selected one.
 * The jobs signal posts a weak reference to the inbox, whose handler passes each batch to
 * showSources and so to showSource for every source still alive. Selecting a row reaches the same
 * showSource through onSourceSelected. Each row owns a heap-allocated weak reference in userData,
 * so freeRows has to run before the rows are cleared or the window goes.
 */
#include "guiext/widgets/FilterDebugWindow.h"

#include <typeinfo>

#include "common/libs/stdlib/debug/StackTrace.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "gui/Application.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/WindowMac.h"

namespace lumo::guiext {

namespace {

using String = lumo::gui::Widget::String;

String part(const char* s) {
    return String(s, lumo::text::MrmStatic);
}

// Title bar, close box, minimise box and resizing.
constexpr int kWindowStyle = 159;

}  // namespace

FilterDebugWindow::FilterDebugWindow(lumo::gui::Window* parent)
    : _layout(false, true), _sourceList(true, part("ListCtrl"), part("ToolbarButton")) {
    if (lumo::gui::hasApplication()) {
        _window = lumo::gui::application()->createWindow(kWindowStyle, parent);
    }
    // Without an application _window stays null and the cast fails, so the layout has no host but
    // can still be reached through content().
    if (auto* w = dynamic_cast<lumo::gui::WindowMac*>(_window)) {
        w->viewport().rootWidget()->addChild(&_layout);
        w->setMinimumSize(lumo::math::GenVec<int, 2>(100, 100));
        const lumo::math::GenVec<int, 2> s = w->size();
        _layout.resize(s.x, s.y);
    }
    _inbox = GuiInbox<WeakSource>::create(
        GuiInbox<WeakSource>::Handler([this](const std::vector<WeakSource>& sources) {
            // Job creation counts only while the window shows.
            if (_layout.visible()) {
                showSources(sources);
            }
        }),
        false);
    // The slot holds the inbox alone: it never waits for the GUI thread and never reaches
    // the window, so an engine thread that reports while the GUI thread waits for its tile
    // goes on, and a report under way while the window goes is dropped.
    const lumo::util::SharedPtr<GuiInbox<WeakSource>> inbox = _inbox;
    _jobsConnection = lumo::imaging::ImageSource::jobsCreatedSignal().connect(
        lumo::util::Function2<void, SourcePtr, lumo::thread::DependentJobList>(
            [inbox](const SourcePtr& source, const lumo::thread::DependentJobList&) {
                inbox->post(WeakSource(source));
            }));
    _selectionConnection = _sourceList.OnSelectionChanged.connect(
        lumo::util::Function1<void, const lumo::gui::ListItem&>(
            [this](const lumo::gui::ListItem& row) { onSourceSelected(row); }));
    _sourceList.resize(200, 200);
    _layout.setClientWidget(&_graphView, 0, 0, 0, 0, 0);
    _layout.addWidget(&_sourceList, lumo::gui::FrameLayout::Left, 0, 0, 0, 0, 0);
}

// Reports are cut off first. The layout then leaves its parent before the window is deleted,
// because it is a member here and not the window's to destroy. The list and the graph are declared
// after the layout and die before it, so they are taken out of it while all three still exist.
FilterDebugWindow::~FilterDebugWindow() {
    _jobsConnection.disconnect();
    _inbox->close();
    if (_window) {
        _window->hide(false);
    }
    if (_layout.parent()) {
        _layout.parent()->removeChild(&_layout);
    }
    delete _window;
    _selectionConnection.disconnect();
    freeRows();
    _layout.removeAllChildren();
}

void FilterDebugWindow::onAnySourceJobsCreated(const SourcePtr& source,
                                               const lumo::thread::DependentJobList&) {
    _inbox->post(WeakSource(source));
}

FilterDebugWindow::SourcePtr FilterDebugWindow::sourceOf(const lumo::gui::ListItem& row) {
    const auto* weak = static_cast<const WeakSource*>(row.userData);
    return weak ? weak->lock() : SourcePtr();
}

void FilterDebugWindow::onSourceSelected(const lumo::gui::ListItem& row) {
    // The strong reference is taken before showSource frees the weak one stored in this row.
    if (const SourcePtr source = sourceOf(row)) {
        showSource(source);
    }
}

void FilterDebugWindow::showSources(const std::vector<WeakSource>& sources) {
    for (const WeakSource& weak : sources) {
        if (const SourcePtr source = weak.lock()) {
            showSource(source);
        }
    }
}

void FilterDebugWindow::freeRows() {
    for (lumo::gui::ListItem& row : _sourceList.items()) {
        delete static_cast<WeakSource*>(row.userData);
        row.userData = nullptr;
    }
}

void FilterDebugWindow::showSource(const SourcePtr& source) {
    // Selecting a row below may raise the selection signal, which leads back here through
    // onSourceSelected; the flag stops a second rebuild inside the first.
    if (_updating || !source) {
        return;
    }
    _updating = true;
    // Strong references keep the surviving sources alive until their new rows exist. The index
    // counts survivors, not old rows: with A, a gone source and C in the list, showing C gives
    // position 1, not 2.
    std::vector<SourcePtr> live;
    size_t position = 0;
    bool found = false;
    for (const lumo::gui::ListItem& row : _sourceList.items()) {
        if (const SourcePtr s = sourceOf(row)) {
            if (s == source) {
                position = live.size();
                found = true;
            }
            live.push_back(s);
        }
    }
    freeRows();
    if (!found) {
        position = live.size();
        live.push_back(source);
    }
    _sourceList.clear();
    const String typeName(
        lumo::debug::readableSymbolName(typeid(lumo::imaging::ImageSource*).name()));
    for (const SourcePtr& s : live) {
        lumo::gui::ListItem row;
        row.text =
            (lumo::text::FormatStream("%*x%* %*") % s->size().x % s->size().y % typeName).string();
        row.userData = new WeakSource(s);
        _sourceList.addItem(row);
    }
    _sourceList.pane().setCurrentIndex(position);
    // The null boundary lets the pane keep its present graph when the root is unchanged.
    _graphView.pane().setSource(source, SourcePtr());
    _updating = false;
}

}  // namespace lumo::guiext
