/*
 * Has each scene drawn into a window and compares the screenshot with a stored image. The tests
 * differ only in size, golden name and scene function; one helper does the drawing and comparing.
 * The fixture sets up the run loop, the shared context, the application and the main thread caller
 * in that order, and takes them down in reverse.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "eos/src/Mac/RunLoopGlfw.h"
#include "gui/gpu/testing/Scenes.h"
#include "gui/mac/testing/FontTestSupport.h"
#include "gui/mac/testing/TextScene.h"
#include "gui/mac/testing/WindowScene.h"
#include "gui/testing/GoldenImage.h"
#include "gui/testing/TestApplication.h"
#include "gui/testing/WindowFixture.h"

namespace window_scenes_test {

using lumo::gui::testing::Screenshot;
using lumo::gui::testing::SharedContext;
using lumo::math::Vec2i;

// The scenes of the render tests drawn through the screen canvas into a shown GLFW window
// (GLX on Mesa), compared with the same golden images as read back from the X server.
class WindowScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!lumo::gui::testing::hasDisplay()) {
            // A skip could go unnoticed in an automated run, so there a missing display is a
            // failure. Only the exact value "true" counts; with CI unset or set to something else
            // the test is skipped.
            const char* ci = std::getenv("CI");
            if (ci && std::strcmp(ci, "true") == 0) {
                FAIL() << "no X display: run the window tests under xvfb-run";
            }
            GTEST_SKIP() << "no X display";
        }
        std::unique_ptr<lumo::eos::RunLoopGlfw> loop = lumo::eos::RunLoopGlfw::create();
        ASSERT_TRUE(loop);
        lumo::eos::RunLoop::setCurrent(std::move(loop));
        // Noted only once the loop is in place, so that TearDown after a skip or an early failure
        // leaves the current loop alone.
        loopSet = true;
        std::string error;
        shared = SharedContext::create(&error);
        ASSERT_TRUE(shared) << error;
        lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
        lumo::eos::mainThreadCaller();
    }
    void TearDown() override {
        // Also reached when SetUp stopped half way, so each step copes with what was never made;
        // resetting an empty `shared` does nothing.
        if (lumo::gui::hasApplication()) {
            lumo::eos::releaseMainThreadCaller();
            lumo::gui::releaseApplication();
        }
        shared.reset();
        if (loopSet) {
            lumo::eos::RunLoop::setCurrent(nullptr);
        }
    }

    // Draws one frame of `scene` into a window of `size` and compares the screenshot.
    void expectWindowShows(const Vec2i& size, const std::string& golden,
                           const lumo::gui::testing::Scene& scene) {
        // The callback lets go of the fonts during the call. Otherwise they would last until the
        // fixture is destroyed, which is after TearDown has reset the shared context. Tests
        // without fonts reset an empty pointer, which does nothing.
        const Screenshot shot =
            lumo::gui::testing::drawSceneInWindow(*shared, size, scene, [this] { fonts.reset(); });
        // Stops before the golden comparison, so a missing window is reported as such and not as a
        // difference between images.
        ASSERT_EQ(shot.width, size.x) << "no window or no renderer";
        lumo::gui::testing::expectMatchesGolden(lumo::gui::testing::toImageFile(shot),
                                                ORVANE_GOLDEN_DIR, golden,
                                                lumo::gui::testing::failureFolder() + "/window");
    }

    bool loopSet = false;
    std::unique_ptr<SharedContext> shared;
    // Released with the renderer: its glyphs live in textures.
    std::unique_ptr<lumo::gui::FontManagerMac> fonts;
};

TEST_F(WindowScenesTest, ShapesClipsAndImagesUnderTransforms) {
    expectWindowShows(Vec2i(160, 120), "canvas-shapes",
                      [](lumo::gui::Canvas& canvas, lumo::gpu::Renderer& gl) {
                          lumo::gui::testing::drawShapesScene(canvas, gl);
                      });
}

TEST_F(WindowScenesTest, TextsAtThreeSizesWithKerningAndElision) {
    // Called before the font manager is constructed, so that the manager is made with this
    // configuration in place.
    lumo::gui::testing::usePrivateFontConfig();
    fonts.reset(new lumo::gui::FontManagerMac());
    ASSERT_TRUE(fonts->includeFontFile(
        lumo::text::FastString<char>(lumo::gui::testing::dejaVuFile("DejaVuSans.ttf"))));
    expectWindowShows(Vec2i(220, 140), "text-sizes",
                      [this](lumo::gui::Canvas& canvas, lumo::gpu::Renderer&) {
                          // `fonts` is looked up when the scene is drawn, not when the lambda is
                          // made, so it must still be set at that time.
                          lumo::gui::testing::drawTextScene(canvas, *fonts);
                      });
}

TEST_F(WindowScenesTest, LazyImageWithHalfItsTilesComputed) {
    expectWindowShows(Vec2i(96, 96), "lazy-image-half-computed",
                      [](lumo::gui::Canvas& canvas, lumo::gpu::Renderer&) {
                          lumo::gui::testing::drawLazyImageScene(canvas);
                      });
}

}  // namespace window_scenes_test
