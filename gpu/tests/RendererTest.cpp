/*
 * Checks the renderer's life cycle, both through the global load and release functions and on
 * local objects. The fixture installs a factory that makes a RecordingRenderer, whose
 * implementation steps append their names to the running test's vector, so call order is compared
 * as a list of strings. Misuse and failures are observed through captured log lines. The settings
 * of RecordingRenderer are static because loadRenderer() creates and starts the object in one go,
 * so they must be in place before the load.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gpu/tests/StubRenderer.h"

namespace lumo {
namespace gpu {
namespace {

// A renderer whose implementation steps only record that they ran.
class RecordingRenderer : public StubRenderer {
public:
    // Null switches recording off. Otherwise it points into the running fixture, which sets it in
    // SetUp and clears it in TearDown.
    static std::vector<std::string>* calls;
    static bool startupResult;
    static bool throwOnStartup;

protected:
    bool startupImpl() override {
        // Recorded before the throw and the result, so a failed startup leaves "startup" in the
        // list too.
        record("startup");
        if (throwOnStartup) {
            throw std::runtime_error("no context");
        }
        return startupResult;
    }
    void shutdownImpl() override { record("shutdown"); }
    void pauseImpl() override { record("pause"); }
    bool resumeImpl() override {
        record("resume");
        return false;  // the base resumes whatever the implementation answers
    }

private:
    static void record(const char* what) {
        if (calls) {
            calls->push_back(what);
        }
    }
};

std::vector<std::string>* RecordingRenderer::calls = nullptr;
bool RecordingRenderer::startupResult = true;
bool RecordingRenderer::throwOnStartup = false;

// Tells completed loads apart from others: it stays 0 when startup fails and stays 1 when a second
// load finds a renderer already there.
int g_loadedHookCalls = 0;
Renderer* createRecording(const GLContextType&) {
    return new RecordingRenderer();
}
void onLoaded() {
    ++g_loadedHookCalls;
}

// Level and whole text must both match; a line that merely contains the text doesn't count.
bool logged(const LogCapture& capture, debug::LogLevel level, const std::string& text) {
    for (const auto& line : capture.lines) {
        if (line.level == level && line.text == text) {
            return true;
        }
    }
    return false;
}

// Searches critical lines for the expression in double quotes, so the tests don't depend on the
// rest of the report's wording.
bool reported(const LogCapture& capture, const std::string& expression) {
    for (const auto& line : capture.lines) {
        if (line.level == debug::CRITICAL &&
            line.text.find("\"" + expression + "\"") != std::string::npos) {
            return true;
        }
    }
    return false;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        RecordingRenderer::calls = &calls;
        // Static values outlive a test, so each one starts by putting them back.
        RecordingRenderer::startupResult = true;
        RecordingRenderer::throwOnStartup = false;
        g_loadedHookCalls = 0;
        setRendererFactory(&createRecording, &onLoaded);
    }
    void TearDown() override {
        // Releasing without a renderer logs a report, hence the check. The pointer to `calls` is
        // cleared last because this release still records into the fixture's vector.
        if (renderer()) {
            releaseRenderer();
        }
        setRendererFactory(nullptr);
        RecordingRenderer::calls = nullptr;
    }

    std::vector<std::string> calls;
};

TEST_F(RendererTest, LoadStartsRunsAndRegistersOnce) {
    ASSERT_TRUE(loadRenderer(GLContextType()));
    // This second reference keeps the object alive past releaseRenderer(), so that its state can
    // still be read at the end.
    util::SharedPtr<Renderer> first = renderer();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->state(), Renderer::Running);
    EXPECT_EQ(calls, (std::vector<std::string>{"startup", "resume"}));
    EXPECT_EQ(g_loadedHookCalls, 1);

    LogCapture capture;
    // A second load answers true but reports the misuse, keeps the first object and doesn't call
    // the hook again.
    EXPECT_TRUE(loadRenderer(GLContextType()));
    EXPECT_TRUE(reported(capture, "!s_renderer"));
    EXPECT_EQ(renderer().get(), first.get());
    EXPECT_EQ(g_loadedHookCalls, 1);

    calls.clear();
    releaseRenderer();
    EXPECT_FALSE(renderer());
    // A running renderer is paused before its implementation shuts down.
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "shutdown"}));
    EXPECT_EQ(first->state(), Renderer::NotStarted);
}

TEST_F(RendererTest, FailedOrThrowingStartupLeavesNoRenderer) {
    RecordingRenderer::startupResult = false;
    {
        LogCapture capture;
        EXPECT_FALSE(loadRenderer(GLContextType()));
        EXPECT_TRUE(logged(capture, debug::ERROR, "Subclass startup failed!"));
    }
    EXPECT_FALSE(renderer());

    // startupResult is still false, but startupImpl() throws before it gets to return it, so this
    // load tests the exception path. The exception's text ends up in the log line.
    RecordingRenderer::throwOnStartup = true;
    {
        LogCapture capture;
        EXPECT_FALSE(loadRenderer(GLContextType()));
        EXPECT_TRUE(logged(capture, debug::ERROR, "Failed to load GL renderer: no context"));
    }
    EXPECT_FALSE(renderer());
    EXPECT_EQ(g_loadedHookCalls, 0);

    // Without a factory there is nothing to create a renderer with, so the load answers false.
    setRendererFactory(nullptr);
    EXPECT_FALSE(loadRenderer(GLContextType()));
}

// The tiled filters ask for the largest texture from their own threads while the renderer is
// loaded and released: they see either no renderer or a live one.
TEST_F(RendererTest, TheLargestTextureSizeIsAskedSafelyWhileTheRendererComesAndGoes) {
    RecordingRenderer::calls = nullptr;
    std::atomic<bool> done{false};
    std::atomic<int> answered{0};
    std::atomic<int> wrong{0};
    std::thread asker([&] {
        while (!done) {
            // The stub answers (0, 0), so a call that returned true without filling in `size`
            // would leave (-1, -1) and be counted as wrong.
            math::Vec2i size(-1, -1);
            if (rendererMaxTextureSize(size)) {
                ++answered;
                wrong += size != math::Vec2i(0, 0);
            }
        }
    });
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(loadRenderer(GLContextType()));
        releaseRenderer();
    }
    // The asker may miss all 300 short-lived renderers, so one more stays loaded until it has
    // answered once. The deadline turns a missing answer into a failed expectation after 60
    // seconds instead of an endless wait.
    ASSERT_TRUE(loadRenderer(GLContextType()));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (answered == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    done = true;
    asker.join();
    EXPECT_GT(answered, 0);
    EXPECT_EQ(wrong, 0);
    releaseRenderer();
    math::Vec2i size;
    EXPECT_FALSE(rendererMaxTextureSize(size));
}

TEST_F(RendererTest, ReleaseWithoutRendererOnlyReports) {
    LogCapture capture;
    releaseRenderer();
    EXPECT_TRUE(reported(capture, "s_renderer"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(RendererTest, StateMachineRefusesCallsInTheWrongState) {
    // A local object, not the registered one, so the state machine is driven without factory or
    // hook.
    RecordingRenderer r;
    LogCapture capture;
    // The numbers in the expected messages are state values: 0 before startup, 2 after it and 3
    // once paused.
    EXPECT_FALSE(r.pause());
    EXPECT_TRUE(logged(capture, debug::ERROR, "Invalid state: 0 when pausing!"));
    r.shutdown();
    EXPECT_TRUE(logged(capture, debug::ERROR, "Trying to shutdown a not started renderer!"));
    EXPECT_TRUE(calls.empty());

    ASSERT_TRUE(r.startup());
    EXPECT_FALSE(r.startup());
    EXPECT_TRUE(logged(capture, debug::ERROR, "Trying to startup an already started renderer!"));
    // startup() has already brought the renderer to running, so a separate resume() is refused.
    EXPECT_FALSE(r.resume());
    EXPECT_TRUE(logged(capture, debug::ERROR, "Invalid state: 2 when resuming!"));

    EXPECT_TRUE(r.pause());
    EXPECT_EQ(r.state(), Renderer::Paused);
    EXPECT_FALSE(r.pause());
    EXPECT_TRUE(logged(capture, debug::ERROR, "Invalid state: 3 when pausing!"));
    EXPECT_TRUE(r.resume());
    EXPECT_EQ(r.state(), Renderer::Running);

    calls.clear();
    r.pause();
    r.shutdown();
    // A paused renderer is not paused again.
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "shutdown"}));
    EXPECT_EQ(r.state(), Renderer::NotStarted);
}

TEST_F(RendererTest, FailedRendererCannotStartAgainButShutsDown) {
    RecordingRenderer::startupResult = false;
    RecordingRenderer r;
    // A failed startup leads to Failed and not back to NotStarted, so the next attempt is refused
    // with the same message a running renderer gives. shutdown() is the way back to NotStarted,
    // and as the renderer never ran, no "pause" is recorded before it.
    EXPECT_FALSE(r.startup());
    EXPECT_EQ(r.state(), Renderer::Failed);
    LogCapture capture;
    EXPECT_FALSE(r.startup());
    EXPECT_TRUE(logged(capture, debug::ERROR, "Trying to startup an already started renderer!"));
    calls.clear();
    r.shutdown();
    EXPECT_EQ(calls, std::vector<std::string>{"shutdown"});
    EXPECT_EQ(r.state(), Renderer::NotStarted);
}

TEST_F(RendererTest, ShaderSearchPathsKeepFirstOrderWithoutDuplicates) {
    RecordingRenderer r;
    r.addShaderSearchPath(Renderer::String("/a", text::MrmCopy));
    r.addShaderSearchPath(Renderer::String("/b", text::MrmCopy));
    // The repeated path is dropped and keeps its first place, so the result is "/a", "/b".
    r.addShaderSearchPath(Renderer::String("/a", text::MrmCopy));
    std::vector<Renderer::String> paths = r.shaderSearchPaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_TRUE(paths[0] == "/a");
    EXPECT_TRUE(paths[1] == "/b");

    // Too long a path is reported and still kept.
    LogCapture capture;
    // 1000 is the shortest length that fails the check, as 999 is still below the limit.
    r.addShaderSearchPath(Renderer::String(std::string(1000, 'x')));
    EXPECT_TRUE(reported(capture, "path.length() < 1000"));
    EXPECT_EQ(r.shaderSearchPaths().size(), 3u);
}

TEST_F(RendererTest, SwitchesChangeEvenWhenSetTooLate) {
    ASSERT_TRUE(loadRenderer(GLContextType()));
    LogCapture capture;
    Renderer::enableTextureCache(false);
    EXPECT_TRUE(reported(capture, "!s_renderer"));
    EXPECT_TRUE(logged(capture, debug::DEBUG, "Renderer::enableTextureCache(false)"));
    EXPECT_FALSE(Renderer::isTextureCacheEnabled());
    Renderer::enforceReadbackAfterTextureDataUpload(true);
    EXPECT_TRUE(Renderer::isReadbackAfterTextureDataUploadEnforced());
    // The switches are static and would carry over into later tests, so they are set to on and off
    // here.
    Renderer::enableTextureCache(true);
    Renderer::enforceReadbackAfterTextureDataUpload(false);
}

TEST_F(RendererTest, CapabilityLogNamesEveryBitInOrder) {
    LogCapture capture;
    Renderer::logSystemInfo(0x2003, Renderer::TextureRedFormat | Renderer::Red16_RenderTarget);
    std::vector<std::string> info;
    for (const auto& line : capture.lines) {
        if (line.level == debug::INFO) {
            info.push_back(line.text);
        }
    }
    // Two headings, 23 system bits and 13 texture bits make 38 lines; the texture bits start at
    // index 25, after the second heading.
    ASSERT_EQ(info.size(), 2u + 23u + 13u);
    EXPECT_EQ(info[0], "***** System information bits ***");
    EXPECT_EQ(info[1], "bit HwAccelerated is ON ");
    EXPECT_EQ(info[2], "bit FrameBufferObjectBit is ON ");
    EXPECT_EQ(info[3], "bit BlendFunctionSeparateBit is OFF ");
    EXPECT_EQ(info[14], "bit HalfFloatPixelBit is ON ");
    EXPECT_EQ(info[23], "bit FragmentShaderHighpSupport is OFF ");
    EXPECT_EQ(info[24], "***** Texture capabilities ***");
    EXPECT_EQ(info[25], "bit TextureFloatFormat is OFF ");
    EXPECT_EQ(info[27], "bit TextureRedFormat is ON ");
    EXPECT_EQ(info[37], "bit Red16_RenderTarget is ON ");
    int on = 0;
    for (const auto& text : info) {
        on += text.find(" is ON ") != std::string::npos;
    }
    // Three system bits and two texture bits were passed in.
    EXPECT_EQ(on, 5);
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
