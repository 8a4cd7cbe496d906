#pragma once

#include <cstdint>
#include <functional>
#include <set>

#include "common/libs/stdlib/thread/DependentJob.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "gui/Widget.h"
#include "imaging/ImageSource.h"

namespace lumo::guiext {

// One box of the filter-graph view: an image source (with the sources of the proxies it
// wraps), its tile layout and pixel format, the state of the jobs computing its tiles, two
// squares for OpenGL and CPU work and a map of its tiles by availability. A node owns the
// nodes of its inputs and knows its consumers weakly; its level is the longest distance from
// the root. GUI thread only.
class FilterGraphNode : public lumo::gui::Widget {
public:
    // Weak references by identity, which outlives the object.
    struct WeakOrder {
        template <class T>
        bool operator()(const lumo::util::WeakSharedPtr<T>& a,
                        const lumo::util::WeakSharedPtr<T>& b) const {
            return std::less<const void*>()(a.count(), b.count());
        }
    };

    using Ptr = lumo::util::SharedPtr<FilterGraphNode>;
    using Weak = lumo::util::WeakSharedPtr<FilterGraphNode>;
    using Job = lumo::thread::DependentJob;

    // Counts of the jobs by state, the bar's segments in order.
    enum JobCategory : int {
        Unevaluated = 0,
        OpenGLWaiting = 1,
        CpuWaiting = 2,
        OpenGLRunning = 3,
        CpuRunning = 4,
        Trivial = 5,
        Done = 6,
        Gone = 7,
        CategoryCount = 8
    };
    struct JobCounts {
        int count[CategoryCount] = {};
        uint64_t memoryBytes = 0;
        // False when a job's state fits no category.
        bool valid = true;
    };

    explicit FilterGraphNode(const lumo::util::SharedPtr<lumo::imaging::ImageSource>& source);

    void setSelf(const Ptr& self) { _self = self; }
    void addJob(const lumo::util::SharedPtr<Job>& job);
    void clearJobs();
    // Links this node below `consumer`, carrying a deeper level down to its inputs.
    void addConsumer(const Ptr& consumer);
    String label() const;
    uint64_t level() const { return _level; }
    const lumo::util::SharedPtr<lumo::imaging::ImageSource>& source() const { return _source; }
    const std::set<Ptr>& inputs() const { return _inputs; }
    const std::set<Weak, WeakOrder>& consumers() const { return _consumers; }
    size_t jobCount() const { return _jobs.size(); }
    JobCounts countJobs() const;

    // The readable class of a source, shader filters with their shader's name.
    static String sourceName(const lumo::imaging::ImageSource& source);
    // The category of a live job by its precondition result and state; -1 for none.
    static int categoryOf(int runMode, int status);

    Vec preferredSize() override;
    void paint(lumo::gui::Canvas& canvas) override;

private:
    void paintJobs(lumo::gui::Canvas& canvas, const JobCounts& counts, int& gl, int& cpu);
    void paintTileMap(lumo::gui::Canvas& canvas);

    Weak _self;
    lumo::util::SharedPtr<lumo::imaging::ImageSource> _source;
    std::set<lumo::util::WeakSharedPtr<Job>, WeakOrder> _jobs;
    std::set<Weak, WeakOrder> _consumers;
    std::set<Ptr> _inputs;
    uint64_t _level = 0;
};

}  // namespace lumo::guiext
