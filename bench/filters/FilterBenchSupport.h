#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "bench/BenchTiming.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/RendererGL.h"
#include "platform/gl/HeadlessContext.h"

// What the filter benchmarks share: the test pattern, the timing and the OpenGL set-up.
namespace orvane {
namespace bench {
namespace filters {

// A deterministic 16-bit pattern: smooth waves with fine detail.
inline uint16_t sampleAt(int x, int y, int c) {
    const double v = 0.5 + 0.35 * std::sin(x * 0.0031 + c) * std::cos(y * 0.0047 - c) +
                     0.1 * std::sin((x ^ y) * 0.9);
    return uint16_t(std::min(std::max(v, 0.0), 1.0) * 65535.0);
}

inline double seconds(const std::function<void()>& work, int runs = 5) {
    return medianSeconds(work, {runs, 20.0, true});
}

// Runs `work` on a worker while this thread, the OpenGL thread, runs the OpenGL jobs.
inline void withGLThread(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    while (!done) {
        lumo::thread::JobDispatcher::getDefault()->processGLJobs(20);
    }
    worker.join();
}

// Runs `work` with the OpenGL renderer on a headless context (Mesa's llvmpipe without a
// graphics card); without an EGL display it prints that `what` was skipped.
inline void withRenderer(const char* what, const char* shaderFolder,
                         const std::function<void()>& work) {
    std::string error;
    std::unique_ptr<orvane::gl::HeadlessContext> context =
        orvane::gl::HeadlessContext::create(&error);
    if (!context || !context->makeCurrent()) {
        std::printf("%-16s skipped: %s\n", what, error.c_str());
        return;
    }
    lumo::gpu::RendererGL::install();
    lumo::gpu::GLContextType handle;
    handle.handle = context->handle();
    if (!lumo::gpu::loadRenderer(handle)) {
        std::printf("%-16s skipped: no renderer\n", what);
        return;
    }
    orvane::gl::registerGLThread();
    lumo::gpu::renderer()->addShaderSearchPath(
        lumo::text::FastString<char>(shaderFolder, lumo::text::MrmCopy));
    work();
    lumo::gpu::releaseRenderer();
}

}  // namespace filters
}  // namespace bench
}  // namespace orvane
