/*
 * Checks how a graph of image sources becomes laid-out nodes and how reported jobs are counted on
 * them. Most tests link sources through their inputs, hand the root to the pane and look nodes up
 * by source. Job reports enter through a source's jobsCreated signal and reach the nodes only once
 * runPostedWork has run, so counts are read after it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "gui/Widget.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "guiext/widgets/FilterGraphView.h"
#include "guiext/widgets/tests/GraphSources.h"
#include "imaging/Image.h"
#include "imaging/ImageProxy.h"

namespace filter_graph_view_test {

using namespace widgets_testing;
using namespace graph_sources;
using lumo::guiext::FilterGraphNode;
using lumo::guiext::FilterGraphView;
using lumo::guiext::FilterGraphViewPane;

TEST(FilterGraphNodeJobs, FallIntoTheBarsCategories) {
    using Job = lumo::thread::DependentJob;
    using Task = lumo::thread::Task;
    struct Case {
        int runMode;
        int status;
        int category;
    };
    // For the two modes that do work, the status picks waiting, running or done, and Finished and
    // Cancelled both end in Done. A mode without a category, here 7, gives -1, so the result must
    // be checked before it serves as an index.
    const Case cases[] = {
        {0, Task::Deferred, FilterGraphNode::Unevaluated},
        {Job::NoRun, Task::Queued, FilterGraphNode::Trivial},
        {Job::OpenGL, Task::Queued, FilterGraphNode::OpenGLWaiting},
        {Job::OpenGL, Task::Running, FilterGraphNode::OpenGLRunning},
        {Job::ThreadPool, Task::Deferred, FilterGraphNode::CpuWaiting},
        {Job::ThreadPool, Task::Running, FilterGraphNode::CpuRunning},
        {Job::ThreadPool, Task::Finished, FilterGraphNode::Done},
        {Job::OpenGL, Task::Cancelled, FilterGraphNode::Done},
        {7, Task::Queued, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilterGraphNode::categoryOf(c.runMode, c.status), c.category)
            << c.runMode << "/" << c.status;
    }
}

class FilterGraphViewTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        becomeGuiThread();
        view = new FilterGraphView;
        root->addChild(view);
        view->resize(400, 300);
        view->updateStyle();
    }
    // A test may delete the view itself if it then sets the pointer to null, which turns this
    // delete into a no-op; otherwise the view would be deleted twice.
    void TearDown() override {
        delete view;
        WidgetsTest::TearDown();
    }
    FilterGraphViewPane& pane() { return view->pane(); }
    // Empty for a source without a node in the current graph.
    FilterGraphNode::Ptr node(const SourcePtr& s) { return pane().nodeOf(s.get()); }

    FilterGraphView* view = nullptr;
};

TEST_F(FilterGraphViewTest, ASharedSourceGetsOneNodeAtItsDeepestLevel) {
    // root reads a and b; a reads b; b reads c: b lies at depth 1 and 2, c below it.
    auto root = GraphSource::create();
    auto a = GraphSource::create();
    auto b = GraphSource::create();
    auto c = GraphSource::create();
    root->inputs = {a, b};
    a->inputs = {b};
    b->inputs = {c};
    pane().setSource(root, SourcePtr());
    EXPECT_EQ(pane().nodes().size(), 4u);
    EXPECT_EQ(node(root)->level(), 0u);
    EXPECT_EQ(node(a)->level(), 1u);
    EXPECT_EQ(node(b)->level(), 2u);
    EXPECT_EQ(node(c)->level(), 3u);
    // Both root and a count as consumers, although the level 2 comes only from the longer path
    // over a.
    EXPECT_EQ(node(b)->consumers().size(), 2u);
    // A boundary stops the walk at its inputs.
    auto boundary = GraphSource::create();
    boundary->inputs = {b};
    pane().setSource(root, boundary);
    // Only root and a are left: b is an input of the boundary, and c can be reached only through
    // b.
    EXPECT_EQ(pane().nodes().size(), 2u);
    EXPECT_FALSE(node(b));
    // A source that reads itself gets no link to itself.
    auto loop = GraphSource::create();
    loop->inputs = {loop};
    pane().setSource(loop, SourcePtr());
    EXPECT_EQ(pane().nodes().size(), 1u);
    EXPECT_TRUE(node(loop)->inputs().empty());
    // The list refers back to its own source; emptying it breaks the cycle so that the source can
    // be freed.
    loop->inputs.clear();
}

TEST_F(FilterGraphViewTest, RowsAreSpacedAndTheGraphStartsAtTheOrigin) {
    auto root = GraphSource::create();
    auto a = GraphSource::create();
    auto b = GraphSource::create();
    auto c = GraphSource::create(200, 100);
    root->inputs = {a, b, c};
    pane().setSource(root, SourcePtr());
    std::vector<Rect> row;
    for (const auto& s : {a, b, c}) {
        row.push_back(node(s)->rectInParent());
    }
    const Rect top = node(root)->rectInParent();
    // Starts from the root's edge so that the minimum covers both levels, whichever reaches
    // further left.
    double minX = top.mins.x;
    for (const Rect& r : row) {
        EXPECT_DOUBLE_EQ(r.mins.y, top.maxs.y + 60);
        minX = std::min(minX, r.mins.x);
    }
    EXPECT_DOUBLE_EQ(minX, 0);
    EXPECT_DOUBLE_EQ(top.mins.y, 0);
    // Neighbours 20 apart, none overlapping.
    std::sort(row.begin(), row.end(),
              [](const Rect& l, const Rect& r) { return l.mins.x < r.mins.x; });
    EXPECT_DOUBLE_EQ(row[1].mins.x - row[0].maxs.x, 20);
    EXPECT_DOUBLE_EQ(row[2].mins.x - row[1].maxs.x, 20);
    // The width is that of the lower row alone, which holds as long as the row is wider than the
    // root above it. The height is the row's bottom edge, since the graph starts at y = 0.
    EXPECT_EQ(pane().preferredSize(), Vec(row[2].maxs.x - row[0].mins.x, row[0].maxs.y));
    lumo::gui::testing::RecordingCanvas canvas;
    pane().paint(canvas);
    // The background, its outline and the curves to the inputs.
    EXPECT_GT(canvas.calls.size(), 2u);
}

TEST_F(FilterGraphViewTest, AProxyFoldsIntoTheNodeOfItsSource) {
    auto inner = GraphSource::create(40, 20);
    auto proxy = lumo::imaging::ImageProxy::create(lumo::imaging::Image::create(inner), false);
    auto root = GraphSource::create();
    root->inputs = {proxy};
    pane().setSource(root, SourcePtr());
    // Three sources but two nodes: the proxy and the source behind it share one, which is found
    // under either pointer and names both in its label.
    EXPECT_EQ(pane().nodes().size(), 2u);
    EXPECT_EQ(node(proxy), node(inner));
    const std::string label(node(proxy)->label().c_str());
    EXPECT_NE(label.find("ImageProxy\n"), std::string::npos) << label;
    EXPECT_NE(label.find("GraphSource\nIS: "), std::string::npos) << label;
}

TEST_F(FilterGraphViewTest, JobsAreAttributedOnTheGuiThreadWithoutHoldingTheEngineThread) {
    auto root = GraphSource::create();
    auto input = GraphSource::create();
    root->inputs = {input};
    pane().setSource(root, SourcePtr());
    lumo::thread::DependentJobList jobs;
    // Only the root's job is inserted; the input's job is passed along inside it. The count of 1
    // on the input's node below therefore shows that nested jobs are credited to their own source.
    jobs.insert(jobOf(root, {jobOf(input)}));
    // The engine thread reports and goes on while the GUI thread is busy elsewhere.
    EXPECT_TRUE(emitReturnsWithoutTheGuiThread([&] { root->jobsCreated().emit(jobs); }))
        << "the job signal waited for the GUI thread";
    runPostedWork();
    EXPECT_EQ(node(root)->jobCount(), 1u);
    EXPECT_EQ(node(input)->jobCount(), 1u);
    // Jobs are held weakly: once gone they count in the bar's last category.
    jobs.clear();
    EXPECT_EQ(node(root)->countJobs().count[FilterGraphNode::Gone], 1);
    // A hidden pane ignores reports.
    view->hide();
    lumo::thread::DependentJobList later;
    later.insert(jobOf(input));
    root->jobsCreated().emit(later);
    runPostedWork();
    // Still 1 although the first job is gone: jobCount includes expired jobs, and the report made
    // while hidden added nothing.
    EXPECT_EQ(node(input)->jobCount(), 1u);
    view->show();
}

TEST_F(FilterGraphViewTest, AReportUnderWayWhenThePaneGoesIsDropped) {
    auto root = GraphSource::create();
    view->pane().setSource(root, SourcePtr());
    lumo::thread::DependentJobList jobs;
    jobs.insert(jobOf(root));
    // The report is emitted while the pane exists, but its posted part is still pending when the
    // view is deleted.
    EXPECT_TRUE(emitReturnsWithoutTheGuiThread([&] { root->jobsCreated().emit(jobs); }));
    delete view;
    view = nullptr;
    // The posted attribution finds no pane.
    runPostedWork();
    // A second report checks that the pane's connection to the signal ended with it; a connection
    // left behind would call into a deleted object.
    root->jobsCreated().emit(jobs);
    runPostedWork();
}

TEST_F(FilterGraphViewTest, TheRepaintCycleRunsWhileThePaneIsVisible) {
    pane().onVisibilityChanged(true);
    EXPECT_TRUE(pane().repaintTimerActive());
    viewport.advanceTime(0.06);
    // Still active after time has moved on, so the cycle has to keep itself going for as long as
    // the pane is shown.
    EXPECT_TRUE(pane().repaintTimerActive());
    pane().onVisibilityChanged(false);
    EXPECT_FALSE(pane().repaintTimerActive());
    pane().onVisibilityChanged(true);
    EXPECT_TRUE(pane().repaintTimerActive());
}

TEST_F(FilterGraphViewTest, ANodeWithoutJobsIsPaleWithItsTileMapAtTheRight) {
    auto root = GraphSource::create(64, 64);
    pane().setSource(root, SourcePtr());
    FilterGraphNode& n = *node(root);
    lumo::gui::testing::RecordingCanvas canvas;
    n.paint(canvas);
    // An assertion that ends the test, because the next line reads the first call and would be out
    // of bounds on an empty list.
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls[0].colors.at(0), lumo::gui::CanvasColor(1, 1, 1, 0.25f));
    // Four tiles, none held: dark squares in the square at the right edge from the top.
    int tiles = 0;
    for (const auto& call : canvas.calls) {
        if (call.what == "fillRectGradient" &&
            call.colors.at(0) == lumo::gui::CanvasColor(0, 0, 0, 0.25f)) {
            ++tiles;
            // The tile map is a square as high as the node, so its left edge lies at width minus
            // height; the small tolerance absorbs rounding.
            EXPECT_GE(call.points[0].x, n.width() - n.height() - 1e-9);
        }
    }
    EXPECT_EQ(tiles, 4);
}

}  // namespace filter_graph_view_test
