/*
 * Checks the headless context against a real EGL implementation: rendering, its tie to one thread,
 * and GL jobs sent from other threads. Tests that need a context skip themselves where none can be
 * created. The video memory test needs no EGL and works on the environment alone.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "platform/gl/HeadlessContext.h"

namespace {

TEST(HeadlessContext, GivesACurrentCompatibilityContextThatRenders) {
    std::string error;
    auto context = orvane::gl::HeadlessContext::create(&error);
    if (!context) {
        GTEST_SKIP() << "no EGL display: " << error;
    }
    // Creating a context must not make it current.
    EXPECT_EQ(orvane::gl::currentContext(), nullptr);
    ASSERT_TRUE(context->makeCurrent());
    EXPECT_EQ(orvane::gl::currentContext(), context->handle());

    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // atoi stops at the first dot, so "4.6" counts as 4.
    EXPECT_GE(std::atoi(version), 2) << version;

    // Fixed-function clearing and read-back work on the pbuffer.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // Full red is exactly 255 because the configuration has at least 8 bits per channel.
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    context->release();
    EXPECT_EQ(orvane::gl::currentContext(), nullptr);
}

TEST(HeadlessContext, IsCurrentOnlyOnTheThreadThatMadeItCurrent) {
    std::string error;
    auto context = orvane::gl::HeadlessContext::create(&error);
    if (!context) {
        GTEST_SKIP() << "no EGL display: " << error;
    }
    ASSERT_TRUE(context->makeCurrent());
    // Starts out non-null, so that the null expected below proves the other thread wrote it.
    void* seenElsewhere = context->handle();
    std::thread([&] { seenElsewhere = orvane::gl::currentContext(); }).join();
    EXPECT_EQ(seenElsewhere, nullptr);
    EXPECT_EQ(orvane::gl::currentContext(), context->handle());
}

// The worker queues a GL job and blocks until it has run, while this thread, registered for GL,
// has to run it. Joining the worker without processing jobs first would hang both.
TEST(HeadlessContext, OpenGLJobsOfOtherThreadsRunWithTheContextCurrent) {
    std::string error;
    auto context = orvane::gl::HeadlessContext::create(&error);
    if (!context) {
        GTEST_SKIP() << "no EGL display: " << error;
    }
    ASSERT_TRUE(context->makeCurrent());
    orvane::gl::registerGLThread();
    auto dispatcher = lumo::thread::JobDispatcher::getDefault();

    void* seen = nullptr;
    // Atomic because both threads use it at once; seen can be a plain pointer, as it is read only
    // after the join.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        const int id = dispatcher->addJob([&] { seen = orvane::gl::currentContext(); },
                                          lumo::thread::JobDispatcher::OpenGLJob, {});
        dispatcher->waitForJob(id);
        done = true;
    });
    while (!done) {
        dispatcher->processGLJobs(5);
    }
    worker.join();
    EXPECT_EQ(seen, context->handle());
}

TEST(HeadlessContext, VideoMemorySettingFallsBackOnBadValues) {
    const struct {
        const char* value;
        long long bytes;
    } cases[] = {
        {nullptr, 512LL << 20}, {"", 512LL << 20},   {"256", 256LL << 20},
        {"0", 512LL << 20},     {"-4", 512LL << 20}, {"12abc", 512LL << 20},
    };
    for (const auto& c : cases) {
        // A null value stands for an unset variable, which setenv cannot express.
        if (c.value) {
            setenv("ORVANE_VIDEO_MEMORY_MB", c.value, 1);
        } else {
            unsetenv("ORVANE_VIDEO_MEMORY_MB");
        }
        EXPECT_EQ(orvane::gl::configuredVideoMemory(), c.bytes) << (c.value ? c.value : "unset");
    }
    // The environment outlives the test, so later tests must not inherit the last case.
    unsetenv("ORVANE_VIDEO_MEMORY_MB");
}

}  // namespace
