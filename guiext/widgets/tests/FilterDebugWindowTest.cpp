#include <string>
#include <vector>

#include "gui/Widget.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "guiext/widgets/FilterDebugWindow.h"
#include "guiext/widgets/tests/GraphSources.h"

namespace filter_debug_window_test {

using namespace widgets_testing;
using namespace graph_sources;
using lumo::guiext::FilterDebugWindow;

// The test application makes no toolkit window: the window's content is hosted by the test's
// root widget, which stands for the window's own.
class FilterDebugWindowTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        becomeGuiThread();
        debug.reset(new FilterDebugWindow(nullptr));
        root->addChild(&debug->content());
        debug->content().resize(400, 300);
        debug->content().updateStyleStateRecursive();
    }
    void TearDown() override {
        debug.reset();
        WidgetsTest::TearDown();
    }
    std::vector<SourcePtr> listed() {
        std::vector<SourcePtr> out;
        for (const auto& row : debug->sourceList().items()) {
            out.push_back(FilterDebugWindow::sourceOf(row));
        }
        return out;
    }
    size_t selected() { return debug->sourceList().selectedIndex(); }
    static void jobsFor(const SourcePtr& s) {
        lumo::thread::DependentJobList jobs;
        jobs.insert(jobOf(s));
        ImageSource::jobsCreatedSignal().emit(s, jobs);
    }

    std::unique_ptr<FilterDebugWindow> debug;
};

TEST_F(FilterDebugWindowTest, ListsSourcesInTheOrderTheyFirstShowAndDropsThoseThatWent) {
    SourcePtr a = GraphSource::create(64, 32);
    SourcePtr b = GraphSource::create(64, 32);
    SourcePtr c = GraphSource::create(10, 20);
    debug->showSource(a);
    debug->showSource(b);
    debug->showSource(c);
    EXPECT_EQ(listed(), (std::vector<SourcePtr>{a, b, c}));
    EXPECT_EQ(selected(), 2u);
    EXPECT_EQ(debug->graphView().pane().root(), c);
    // Shown again: no second row, its row selected.
    debug->showSource(a);
    EXPECT_EQ(listed(), (std::vector<SourcePtr>{a, b, c}));
    EXPECT_EQ(selected(), 0u);
    // Equal sizes give equal texts; the type name is that of the base.
    const auto& items = debug->sourceList().items();
    EXPECT_EQ(std::string(items[0].text.c_str()), std::string(items[1].text.c_str()));
    EXPECT_EQ(std::string(items[2].text.c_str()).rfind("10x20 ", 0), 0u);
    // Selecting the row of a source that went changes neither list nor graph.
    b = SourcePtr();
    debug->onSourceSelected(items[1]);
    EXPECT_EQ(debug->graphView().pane().root(), a);
    EXPECT_EQ(debug->sourceList().items().size(), 3u);
    // The next rebuild drops it, and the shown source's row is the selected one.
    debug->showSource(c);
    EXPECT_EQ(listed(), (std::vector<SourcePtr>{a, c}));
    EXPECT_EQ(selected(), 1u);
    // Picking a row shows its source.
    debug->sourceList().pane().setCurrentIndex(0);
    EXPECT_EQ(debug->graphView().pane().root(), a);
}

TEST_F(FilterDebugWindowTest, JobCreationOnAnEngineThreadGoesOnWithoutTheGuiThread) {
    SourcePtr a = GraphSource::create();
    SourcePtr b = GraphSource::create();
    // A GUI thread that waits for a tile (here: runs no posted work) must not hold up the
    // engine threads that report jobs.
    EXPECT_TRUE(emitReturnsWithoutTheGuiThread([&] {
        jobsFor(a);
        jobsFor(b);
        jobsFor(a);
    })) << "the jobs signal waited for the GUI thread";
    EXPECT_TRUE(listed().empty());
    runPostedWork();
    EXPECT_EQ(listed(), (std::vector<SourcePtr>{a, b}));
    EXPECT_EQ(debug->graphView().pane().root(), a) << "the source that last received jobs";
    // While the window is hidden, job creation does nothing.
    SourcePtr c = GraphSource::create();
    debug->content().hide();
    jobsFor(c);
    runPostedWork();
    EXPECT_EQ(listed().size(), 2u);
}

TEST_F(FilterDebugWindowTest, AReportUnderWayWhenTheWindowGoesIsDropped) {
    SourcePtr a = GraphSource::create();
    EXPECT_TRUE(emitReturnsWithoutTheGuiThread([&] { jobsFor(a); }));
    debug.reset();
    runPostedWork();
    jobsFor(a);
    runPostedWork();
}

}  // namespace filter_debug_window_test
