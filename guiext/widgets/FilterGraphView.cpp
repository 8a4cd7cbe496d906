/*
 * Builds and draws the graph of filters that feed one image source, and lets the user drag it
 * around. setSource creates the nodes from the root down, lays them out and connects to the root's
 * jobs signal. Job lists then come through the inbox to attributeJobs, which follows dependencies
 * and gives each job to the node of its source. Job and tile states are read only while painting,
 * so a timer that renews itself repaints the pane while it is shown. The scroll view around the
 * pane turns drags into scrolling.
 */
#include "guiext/widgets/FilterGraphView.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/debug/ThreadDebugUnit.h"
#include "gui/Canvas.h"
#include "gui/Event.h"
#include "gui/GenericViewport.h"
#include "imaging/ImageProxy.h"
#include "imaging/ImageSourceJobs.h"
#include "imaging/TileCache.h"

namespace lumo::guiext {

namespace {

using lumo::gui::Canvas;
using lumo::gui::CanvasColor;
using lumo::gui::CanvasPoint;
using lumo::imaging::ImageSource;
using String = lumo::gui::Widget::String;
using Vec = lumo::gui::Widget::Vec;

constexpr double kRowGap = 60;
constexpr double kNodeGap = 20;
constexpr double kRepaintSeconds = 0.05;

String part(const char* s) {
    return String(s, lumo::text::MrmStatic);
}

double distance(const Vec& a, const Vec& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

FilterGraphViewPane::FilterGraphViewPane() : Widget(false, true) {
    setAutoResize(true);
    _jobInbox = GuiInbox<lumo::thread::DependentJobList>::create(
        GuiInbox<lumo::thread::DependentJobList>::Handler(
            [this](const std::vector<lumo::thread::DependentJobList>& lists) {
                // Only the newest list counts, because attributeJobs starts by clearing what
                // earlier lists set. A batch that arrives while hidden is dropped.
                if (visible()) {
                    attributeJobs(lists.back());
                }
            }),
        true);
}

// The inbox handler and the timer callback both capture this, so both are stopped before the
// members go. The nodes are held by shared pointers here, so they leave the widget tree before
// those are released.
FilterGraphViewPane::~FilterGraphViewPane() {
    disconnectJobs();
    _jobInbox->close();
    cancelRepaintTimer();
    removeAllChildren();
}

void FilterGraphViewPane::disconnectJobs() {
    if (_jobConnection.connected()) {
        _jobConnection.disconnect();
    }
}

void FilterGraphViewPane::cancelRepaintTimer() {
    if (_repaintTimer) {
        _repaintTimer->cancel();
        _repaintTimer = lumo::util::SharedPtr<lumo::gui::TimerHandleObj>();
    }
}

bool FilterGraphViewPane::repaintTimerActive() const {
    return _repaintTimer && _repaintTimer->isActive();
}

FilterGraphNode::Ptr FilterGraphViewPane::nodeOf(const ImageSource* source) const {
    const auto found = _nodeBySource.find(source);
    return found == _nodeBySource.end() ? FilterGraphNode::Ptr() : found->second;
}

// The same root without a boundary keeps the present graph and its jobs. With a boundary the graph
// is rebuilt on every call and leaves out the boundary's own inputs, so it ends at the boundary.
void FilterGraphViewPane::setSource(const SourcePtr& root, const SourcePtr& boundary) {
    if (root == _root && !boundary) {
        return;
    }
    _root = root;
    disconnectJobs();
    std::set<ImageSource*> stop;
    if (boundary) {
        lumo::imaging::ImageSourceList inputs;
        boundary->collectInputSources(inputs);
        for (const SourcePtr& s : inputs) {
            stop.insert(s.get());
        }
    }
    // Children go first: they were added as raw pointers, and clearing _nodes and the map releases
    // the shared pointers that keep them alive.
    removeAllChildren();
    _nodes.clear();
    _nodeBySource.clear();
    if (!_root) {
        _layoutSize = Vec(0, 0);
        resizeToPreferredSize();
        return;
    }
    createNode(_root, stop);
    layoutNodes();
    resizeToPreferredSize();
    // The slot holds the inbox, not the pane: a call under way when the pane goes only
    // queues into a closed inbox.
    const lumo::util::SharedPtr<GuiInbox<lumo::thread::DependentJobList>> inbox = _jobInbox;
    _jobConnection =
        _root->jobsCreated().connect(lumo::util::Function1<void, lumo::thread::DependentJobList>(
            [inbox](const lumo::thread::DependentJobList& jobs) { inbox->post(jobs); }));
}

// Works depth first and returns the existing node for a source met before, so an input shared by
// two filters gets one box with two consumers. A null source or one in stop gives null, and the
// caller then makes no link.
FilterGraphNode::Ptr FilterGraphViewPane::createNode(const SourcePtr& source,
                                                     const std::set<ImageSource*>& stop) {
    if (!source || stop.count(source.get()) != 0) {
        return FilterGraphNode::Ptr();
    }
    FilterGraphNode::Ptr node = nodeOf(source.get());
    if (node) {
        return node;
    }
    node = FilterGraphNode::Ptr(new FilterGraphNode(source));
    node->setSelf(node);
    addChild(node.get());
    node->updateStyle();
    _nodes.insert(node);
    _nodeBySource[source.get()] = node;
    SourcePtr inner = source;
    // Each wrapped source maps to the same node, so its jobs land in this box, and the innermost
    // one supplies the inputs. If P wraps Q and Q wraps F, all three lead to P's node, and F's
    // inputs go below it. A proxy without an image sends the search back to the outer source, so
    // inner is not null afterwards.
    while (const auto* proxy = dynamic_cast<const lumo::imaging::ImageProxy*>(inner.get())) {
        const lumo::imaging::Image::Ptr image = proxy->embedded();
        inner = image ? image->source() : SourcePtr();
        if (!inner) {
            inner = source;
            break;
        }
        _nodeBySource[inner.get()] = node;
    }
    lumo::imaging::ImageSourceList inputs;
    inner->collectInputSources(inputs);
    for (const SourcePtr& input : inputs) {
        if (const FilterGraphNode::Ptr child = createNode(input, stop)) {
            child->addConsumer(node);
        }
    }
    return node;
}

// Each row holds the nodes of one level. A node's level is greater than that of each of its
// consumers, so filling rows from the top gives consumers their places before their inputs measure
// the distance to them. Each round takes the unplaced node with the smallest mean distance and
// puts it at the left or right end of the row.
void FilterGraphViewPane::layoutNodes() {
    struct Row {
        double y = 0;
        double height = 0;
        std::vector<FilterGraphNode*> nodes;
    };
    std::vector<Row> rows;
    for (const FilterGraphNode::Ptr& node : _nodes) {
        const size_t level = static_cast<size_t>(node->level());
        if (rows.size() <= level) {
            rows.resize(level + 1);
        }
        node->resizeToPreferredSize();
        rows[level].height = std::max(rows[level].height, node->height());
        rows[level].nodes.push_back(node.get());
    }
    for (size_t i = 1; i < rows.size(); ++i) {
        // With row heights 40 and 50, the first three rows start at 0, 100 and 210.
        rows[i].y = rows[i - 1].y + rows[i - 1].height + kRowGap;
    }
    Vec low(0, 0);
    Vec high(0, 0);
    for (Row& row : rows) {
        // The next node would end at L or start at R, gap included; the two are equal only before
        // the first node is placed. A first node 100 wide is centred on 0 and spans -50 to 50,
        // giving L = -70 and R = 70. A node 80 wide then starts at -150 or at 70.
        double L = 0;
        double R = 0;
        std::vector<bool> placed(row.nodes.size(), false);
        for (size_t round = 0; round < row.nodes.size(); ++round) {
            size_t choice = row.nodes.size();
            double bestCost = 0;
            double bestX = 0;
            for (size_t k = 0; k < row.nodes.size(); ++k) {
                if (placed[k]) {
                    continue;
                }
                FilterGraphNode* node = row.nodes[k];
                const double hw = node->width() / 2;
                const Vec left(L == R ? L : L - hw, row.y);
                const Vec right(L == R ? L : R + hw, row.y);
                double sumLeft = 0;
                double sumRight = 0;
                for (const FilterGraphNode::Weak& weak : node->consumers()) {
                    const FilterGraphNode::Ptr consumer = weak.lock();
                    if (!consumer) {
                        LUMO_FAIL("p");
                        continue;
                    }
                    const Rect r = consumer->rectInParent();
                    const Vec q((r.mins.x + r.maxs.x) / 2, r.maxs.y);
                    sumLeft += distance(left, q);
                    sumRight += distance(right, q);
                }
                // The root has no consumers; the minimum of 1 avoids dividing by zero and leaves
                // its cost at 0.
                const double n = std::max<double>(1, node->consumers().size());
                const double avgLeft = sumLeft / n;
                const double avgRight = sumRight / n;
                const double cost = std::min(avgLeft, avgRight);
                if (choice == row.nodes.size() || cost < bestCost) {
                    choice = k;
                    bestCost = cost;
                    // The transform places the left edge, so the left end needs the full width
                    // taken off L. Equal distances go right.
                    bestX = L == R ? L - hw : avgRight > avgLeft ? L - node->width() : R;
                }
            }
            FilterGraphNode* node = row.nodes[choice];
            node->setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(bestX, row.y)));
            placed[choice] = true;
            const Rect r = node->rectInParent();
            if (L > r.mins.x) {
                L = r.mins.x - kNodeGap;
            }
            if (r.maxs.x > R) {
                R = r.maxs.x + kNodeGap;
            }
            low = Vec(std::min(low.x, r.mins.x), std::min(low.y, r.mins.y));
            high = Vec(std::max(high.x, r.maxs.x), std::max(high.y, r.maxs.y));
        }
    }
    _layoutSize = Vec(high.x - low.x, high.y - low.y);
    for (const FilterGraphNode::Ptr& node : _nodes) {
        // Moves the top left corner of the bounds to the origin: with low.x at -150, a node at -50
        // ends up at 100.
        node->setTransform(lumo::gui::GuiTransform::fromTranslation(node->position() - low));
    }
}

void FilterGraphViewPane::onJobsCreated(const lumo::thread::DependentJobList& jobs) {
    _jobInbox->post(jobs);
}

void FilterGraphViewPane::attributeJobs(const lumo::thread::DependentJobList& jobs) {
    for (const FilterGraphNode::Ptr& node : _nodes) {
        node->clearJobs();
    }
    std::set<lumo::thread::DependentJob*> visited;
    for (const auto& job : jobs) {
        assignJob(job, visited);
    }
}

// The visited set spans the whole job list, so a dependency shared by several jobs is handled
// once. A job of another type, or for a source without a node, is not recorded, but its
// dependencies are still followed.
void FilterGraphViewPane::assignJob(const lumo::util::SharedPtr<lumo::thread::DependentJob>& job,
                                    std::set<lumo::thread::DependentJob*>& visited) {
    if (!job || !visited.insert(job.get()).second) {
        return;
    }
    if (const auto* sourceJob = dynamic_cast<const lumo::imaging::ImageSourceJob*>(job.get())) {
        const ImageSource* source =
            sourceJob->sourceImage ? sourceJob->sourceImage.get() : sourceJob->targetImage.get();
        if (const FilterGraphNode::Ptr node = nodeOf(source)) {
            node->addJob(job);
        }
    }
    for (const auto& dependency : job->dependencies()) {
        assignJob(dependency, visited);
    }
}

void FilterGraphViewPane::paint(Canvas& canvas) {
    const double W = width();
    const double H = height();
    const CanvasColor white(1, 1, 1, 1);
    canvas.fillRectGradient(Rect(0, 0, W, H), {white, white, white, white});
    canvas.drawRect(Rect(0, 0, W, H), lumo::gui::Pen());
    uint64_t deepest = 0;
    for (const FilterGraphNode::Ptr& node : _nodes) {
        deepest = std::max(deepest, node->level());
    }
    for (const FilterGraphNode::Ptr& node : _nodes) {
        // Runs from 0 at the root to 1 at the deepest level. With it the lines thin from 4 units
        // towards 1, and the hue moves from red at 0 to green at about a third.
        const float g =
            deepest == 0 ? 0.0f : static_cast<float>(node->level()) / static_cast<float>(deepest);
        lumo::gui::Pen pen;
        const float twoPi = 6.2831853f;
        pen.color = CanvasColor(0.5f + 0.5f * std::cos(twoPi * g),
                                0.5f + 0.5f * std::cos(twoPi * (g - 0.333f)),
                                0.5f + 0.5f * std::cos(twoPi * (g + 0.333f)), 1);
        pen.width = (1 - g) * 3 + 1;
        const Rect from = node->rectInParent();
        const CanvasPoint p0((from.mins.x + from.maxs.x) / 2, from.maxs.y);
        for (const FilterGraphNode::Ptr& input : node->inputs()) {
            const Rect to = input->rectInParent();
            const CanvasPoint p1((to.mins.x + to.maxs.x) / 2, to.mins.y);
            // About one point per two units of distance, and at least two so that n - 1 is not
            // zero: 100 units give 50 points.
            const int n = std::max(2, static_cast<int>(std::floor(distance(p0, p1) / 2)));
            lumo::gui::CanvasPoints points;
            points.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                const double t = static_cast<double>(i) / (n - 1);
                // y moves evenly while x eases in and out, so the curve leaves and arrives
                // vertically; a quarter of the way down, x has covered about 15 percent.
                points.emplace_back(p0.x + (p1.x - p0.x) * (0.5 - 0.5 * std::cos(M_PI * t)),
                                    p0.y + (p1.y - p0.y) * t);
            }
            canvas.drawPolyline(points, pen);
        }
    }
}

// Each tick starts the next timer, so with a viewport the pane repaints up to about 20 times a
// second. Without one the chain ends here.
void FilterGraphViewPane::onRepaintTimer() {
    lumo::imaging::TileCacheStatistics statistics;
    lumo::imaging::TileCache::statistics(statistics);
    if (ThreadDebugUnit* unit = ThreadDebugUnit::instance()) {
        const double mib = 1024.0 * 1024.0;
        unit->reportValue(part("CacheLogical"), statistics.cacheLogical / mib);
        unit->reportValue(part("CacheReal"), statistics.cacheReal / mib);
        unit->reportValue(part("WeakLogical"), statistics.weakLogical / mib);
        unit->reportValue(part("WeakReal"), statistics.weakReal / mib);
    }
    if (viewport()) {
        _repaintTimer = viewport()->startTimer(
            lumo::util::Function0<void>([this] { onRepaintTimer(); }), kRepaintSeconds);
    }
    repaint();
}

void FilterGraphViewPane::onVisibilityChanged(bool shown) {
    if (shown) {
        // A timer still running would keep a second chain of repaints going beside the new one.
        if (repaintTimerActive()) {
            LUMO_FAIL("!_repaintTimer");
            cancelRepaintTimer();
        }
        onRepaintTimer();
    } else {
        if (!repaintTimerActive()) {
            LUMO_FAIL("_repaintTimer");
        }
        cancelRepaintTimer();
    }
}

void FilterGraphViewPane::styleChanged() {
    // Node sizes come from the label's font, so a new style needs a new layout.
    if (style()) {
        layoutNodes();
    }
}

FilterGraphView::FilterGraphView()
    : ScrollArea(false, false, part("ScrollBar"), part("VScrollBarButtonDown"),
                 part("VScrollBarButtonUp"), part("VScrollBarBack"), part("VScrollBarThumb"),
                 part("VScrollBarBackground"), part("HScrollBarButtonRight"),
                 part("HScrollBarButtonLeft"), part("HScrollBarBack"), part("HScrollBarThumb"),
                 part("HScrollBarBackground")) {
    setFitClientToView(false, false);
    setClientWidget(&_pane);
}

FilterGraphView::~FilterGraphView() {
    // The base class is destroyed after the member _pane, so the pane is taken out while it still
    // exists.
    setClientWidget(nullptr);
}

bool FilterGraphView::onDragStart(const lumo::gui::MouseEvent&) {
    _dragScrollStart = scrollPosition();
    return true;
}

// Scrolls by the whole distance since the press, measured from the stored start, not from the last
// event. Starting at 300, a drag of 40 to the right scrolls to 260, so the content follows the
// pointer.
bool FilterGraphView::onDrag(const lumo::gui::MouseEvent& event) {
    const Vec moved = event.position - event.pressPosition;
    scrollTo(false, _dragScrollStart.x - moved.x, _dragScrollStart.y - moved.y);
    return true;
}

bool FilterGraphView::onDragEnd(const lumo::gui::MouseEvent&) {
    return true;
}

}  // namespace lumo::guiext
