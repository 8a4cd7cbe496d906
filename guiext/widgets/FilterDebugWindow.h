#pragma once

#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "gui/Window.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/ListCtrl.h"
#include "guiext/widgets/FilterGraphView.h"
#include "guiext/widgets/GuiInbox.h"
#include "guiext/widgets/ThreadRecordView.h"
#include "imaging/ImageSource.h"

namespace lumo::guiext {

// A top-level window for the developers of the filters: the image sources that received tile
// jobs while it was visible, in the order they first did, and the filter graph of the
// selected one. Job creation on any engine thread only queues the source; the list and the
// graph are rebuilt on the GUI thread, and a report still under way when the window goes is
// dropped. The list holds its sources weakly; rows of sources that have gone drop out at the
// next rebuild.
class FilterDebugWindow {
public:
    using SourcePtr = lumo::util::SharedPtr<lumo::imaging::ImageSource>;
    using WeakSource = lumo::util::WeakSharedPtr<lumo::imaging::ImageSource>;

    explicit FilterDebugWindow(lumo::gui::Window* parent);
    ~FilterDebugWindow();
    FilterDebugWindow(const FilterDebugWindow&) = delete;
    FilterDebugWindow& operator=(const FilterDebugWindow&) = delete;

    // Lists the source if it is not yet, selects its row and shows its graph.
    void showSource(const SourcePtr& source);
    // Any thread: the slot on the process-wide jobs signal.
    void onAnySourceJobsCreated(const SourcePtr& source,
                                const lumo::thread::DependentJobList& jobs);
    void onSourceSelected(const lumo::gui::ListItem& row);

    // The toolkit window; null where the application makes none.
    lumo::gui::Window* window() const { return _window; }
    // What the window shows; hosted by the window's root widget when there is a window.
    lumo::gui::FrameLayout& content() { return _layout; }
    lumo::gui::ListCtrl& sourceList() { return _sourceList; }
    FilterGraphView& graphView() { return _graphView; }
    // The source of a row, or null when it has gone.
    static SourcePtr sourceOf(const lumo::gui::ListItem& row);

private:
    void showSources(const std::vector<WeakSource>& sources);
    void freeRows();

    bool _updating = false;
    lumo::gui::Window* _window = nullptr;
    lumo::gui::FrameLayout _layout;
    FilterGraphView _graphView;
    ThreadRecordViewControl _threadView;
    lumo::gui::ListCtrl _sourceList;
    lumo::util::SharedPtr<GuiInbox<WeakSource>> _inbox;
    lumo::util::Connection _jobsConnection;
    lumo::util::Connection _selectionConnection;
};

}  // namespace lumo::guiext
