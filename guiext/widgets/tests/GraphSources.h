#pragma once

#include <chrono>
#include <future>
#include <vector>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "imaging/ImageSource.h"
#include "imaging/ImageSourceJobs.h"
#include "imaging/TileLayout.h"

namespace graph_sources {

using lumo::imaging::ImageSource;
using SourcePtr = lumo::util::SharedPtr<ImageSource>;

// A source of a given size whose inputs the test names; it computes nothing.
class GraphSource : public ImageSource {
public:
    static lumo::util::SharedPtr<GraphSource> create(int w = 64, int h = 32) {
        auto* s = new GraphSource(w, h);
        return s->selfRef().static_cast_to<GraphSource>();
    }
    lumo::imaging::TileLayout tileLayout() const override { return _layout; }
    void collectInputSources(lumo::imaging::ImageSourceList& inputs) override {
        inputs.insert(inputs.end(), this->inputs.begin(), this->inputs.end());
    }

    std::vector<SourcePtr> inputs;

private:
    GraphSource(int w, int h)
        : ImageSource({w, h}, lumo::imaging::PfRGBA8), _layout({w, h}, {32, 32}, {0, 0}, {w, h}) {}
    lumo::imaging::TileLayout _layout;
};

// A tile job of `source` that waits for `dependencies`.
inline lumo::util::SharedPtr<lumo::thread::DependentJob> jobOf(
    const SourcePtr& source,
    const std::vector<lumo::util::SharedPtr<lumo::thread::DependentJob>>& dependencies = {}) {
    auto* job = new lumo::imaging::TileComputationJob;
    job->sourceImage = source;
    for (const auto& d : dependencies) {
        job->addDependency(d);
    }
    return lumo::util::SharedPtr<lumo::thread::DependentJob>(job);
}

// Runs `emit` on an engine thread, as a tile request would, and answers whether that thread
// went on within a second while this (the GUI) thread ran no posted work. The thread is
// released and joined either way.
template <class F>
bool emitReturnsWithoutTheGuiThread(F emit) {
    std::future<void> done = std::async(std::launch::async, emit);
    const bool returned = done.wait_for(std::chrono::seconds(1)) == std::future_status::ready;
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        lumo::thread::JobDispatcher::getDefault()->processGLJobs(0);
    }
    return returned;
}

// This thread becomes the dispatcher's OpenGL thread, as the application's GUI thread is.
inline void becomeGuiThread() {
    lumo::thread::JobDispatcher::getDefault()->registerGLThread();
}

inline void runPostedWork() {
    lumo::thread::JobDispatcher::getDefault()->processGLJobs(0);
}

}  // namespace graph_sources
