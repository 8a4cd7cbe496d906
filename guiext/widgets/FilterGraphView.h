#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "common/libs/stdlib/thread/DependentJob.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/TimerHandleObj.h"
#include "gui/Widget.h"
#include "gui/widgets/ScrollArea.h"
#include "guiext/widgets/FilterGraphNode.h"
#include "guiext/widgets/GuiInbox.h"
#include "imaging/ImageSource.h"

namespace lumo::guiext {

// The graph of image sources behind one root source: one node per source (proxies folded into
// the node of the source they stand in for), rows by distance from the root, curves to the
// inputs. While visible it repaints every 0.05 s and reports the tile cache's figures to the
// thread debug unit. The jobs the root's requests create are attributed to the nodes on the
// GUI thread; the engine thread that reports them only queues them and goes on.
class FilterGraphViewPane : public lumo::gui::Widget {
public:
    using SourcePtr = lumo::util::SharedPtr<lumo::imaging::ImageSource>;

    FilterGraphViewPane();
    ~FilterGraphViewPane() override;

    // Rebuilds the graph of `root`, stopping at the inputs of `boundary` when one is given.
    void setSource(const SourcePtr& root, const SourcePtr& boundary);
    const SourcePtr& root() const { return _root; }
    // Any thread: the jobs of the root's latest request, attributed on the GUI thread.
    void onJobsCreated(const lumo::thread::DependentJobList& jobs);
    // GUI thread: clears the nodes' jobs and hands them the jobs of `jobs` and their
    // dependencies.
    void attributeJobs(const lumo::thread::DependentJobList& jobs);
    void layoutNodes();
    void onRepaintTimer();
    bool repaintTimerActive() const;

    const std::set<FilterGraphNode::Ptr>& nodes() const { return _nodes; }
    FilterGraphNode::Ptr nodeOf(const lumo::imaging::ImageSource* source) const;

    Vec preferredSize() override { return _layoutSize; }
    void paint(lumo::gui::Canvas& canvas) override;
    void onVisibilityChanged(bool visible) override;
    void styleChanged() override;

private:
    FilterGraphNode::Ptr createNode(const SourcePtr& source,
                                    const std::set<lumo::imaging::ImageSource*>& stop);
    void assignJob(const lumo::util::SharedPtr<lumo::thread::DependentJob>& job,
                   std::set<lumo::thread::DependentJob*>& visited);
    void cancelRepaintTimer();
    void disconnectJobs();

    SourcePtr _root;
    std::map<const lumo::imaging::ImageSource*, FilterGraphNode::Ptr> _nodeBySource;
    std::set<FilterGraphNode::Ptr> _nodes;
    Vec _layoutSize{0, 0};
    lumo::util::SharedPtr<lumo::gui::TimerHandleObj> _repaintTimer;
    lumo::util::Connection _jobConnection;
    lumo::util::SharedPtr<GuiInbox<lumo::thread::DependentJobList>> _jobInbox;
};

// Shows a filter-graph pane in a scroll area that pans when the user drags.
class FilterGraphView : public lumo::gui::ScrollArea {
public:
    FilterGraphView();
    ~FilterGraphView() override;

    FilterGraphViewPane& pane() { return _pane; }

    Vec preferredSize() override { return _pane.preferredSize(); }
    bool onDragStart(const lumo::gui::MouseEvent& event) override;
    bool onDrag(const lumo::gui::MouseEvent& event) override;
    bool onDragEnd(const lumo::gui::MouseEvent& event) override;

private:
    FilterGraphViewPane _pane;
    Vec _dragScrollStart{0, 0};
};

}  // namespace lumo::guiext
