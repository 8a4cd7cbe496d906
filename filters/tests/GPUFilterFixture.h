#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <map>
#include <string>
#include <thread>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "gpu/Renderer.h"
#include "gpu/TextureImageStorage.h"
#include "gpu/gl2/RendererGL.h"
#include "platform/gl/testing/HeadlessGLTest.h"

namespace lumo {
namespace filtering {
namespace gpufixture {

// Shader texts given by the test itself, looked up before the build tree's shader folder.
class InlineShaders : public lumo::gpu::ShaderSource {
public:
    bool load(const lumo::text::FastString<char>& name,
              lumo::text::FastString<char>& text) override {
        const auto found = programs.find(name.c_str());
        if (found == programs.end()) {
            return false;
        }
        text = lumo::text::FastString<char>(found->second.c_str(), lumo::text::MrmCopy);
        return true;
    }
    std::map<std::string, std::string> programs;
};

// The OpenGL renderer on a headless context current on the test's thread, which is the
// process's OpenGL thread; skipped without an EGL display.
class GPUFilterTest : public orvane::gl::HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        lumo::gpu::RendererGL::install();
        lumo::gpu::GLContextType context;
        context.handle = contextHandle();
        ASSERT_TRUE(lumo::gpu::loadRenderer(context));
        orvane::gl::registerGLThread();
        shaders = lumo::util::SharedPtr<InlineShaders>(new InlineShaders());
        lumo::gpu::renderer()->setShaderSource(shaders.static_cast_to<lumo::gpu::ShaderSource>());
        lumo::gpu::renderer()->addShaderSearchPath(
            lumo::text::FastString<char>(ORVANE_SHADER_DIR, lumo::text::MrmCopy));
    }

    void TearDown() override {
        lumo::gpu::TextureStorageCollector::collect();
        if (lumo::gpu::renderer()) {
            lumo::gpu::releaseRenderer();
        }
    }

    // Runs `request` on another thread while this one, the OpenGL thread, runs the OpenGL jobs
    // it queues (a synchronous request made here would wait without running them); rethrows
    // what `request` threw.
    template <class Fn>
    void onWorker(const Fn& request) {
        // A pool set up by the test comes with a fresh dispatcher.
        orvane::gl::registerGLThread();
        std::atomic<bool> done{false};
        std::exception_ptr failure;
        std::thread worker([&] {
            try {
                request();
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            lumo::thread::JobDispatcher::getDefault()->processGLJobs(20);
        }
        worker.join();
        if (failure) {
            std::rethrow_exception(failure);
        }
    }

    lumo::util::SharedPtr<InlineShaders> shaders;
};

}  // namespace gpufixture
}  // namespace filtering
}  // namespace lumo
