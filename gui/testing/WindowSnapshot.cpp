// Paints a window the way the window test does, from worker threads through the main-thread
// caller, and writes what the X server shows as a PNG file: orvane-window-snapshot [FILE].
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "eos/src/Mac/RunLoopGlfw.h"
#include "gui/testing/TestApplication.h"
#include "gui/testing/WindowFixture.h"
#include "platform/imagefile/ImageFile.h"

// Paints one 320 by 200 window from a worker thread and saves the X server's view of it as an
// image. The run loop is set first, then the shared context, the application and the main-thread
// caller; teardown goes the other way. The worker posts its painting to this thread, which has to
// keep turning the loop until the work is done. Setup failures return 1 at once, while a failed
// write is reported and still passes through the teardown.
int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "window-snapshot.png";
    std::unique_ptr<lumo::eos::RunLoopGlfw> loop = lumo::eos::RunLoopGlfw::create();
    if (!loop) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    lumo::eos::RunLoop::setCurrent(std::move(loop));
    int status = 0;
    {
        std::string error;
        std::unique_ptr<lumo::gui::testing::SharedContext> shared =
            lumo::gui::testing::SharedContext::create(&error);
        if (!shared) {
            std::fprintf(stderr, "no shared context: %s\n", error.c_str());
            return 1;
        }
        auto* app = new lumo::gui::testing::TestApplication;
        lumo::gui::setApplication(app);
        lumo::eos::mainThreadCaller();
        {
            // The inner block destroys the window before the application is released and before
            // the shared context goes.
            lumo::gui::testing::TestWindow window(*shared, 320, 200);
            // A plain bool is enough: the posted job that sets it runs on this thread, inside
            // runOnce.
            bool done = false;
            std::thread worker([&] {
                lumo::gui::callInGuiThreadAndWait([&] {
                    window.clear(0.1f, 0.2f, 0.6f);
                    window.fillRect(80, 50, 160, 100, 1.0f, 0.8f, 0.0f);
                    window.present();
                });
                // Posted after the waiting call has returned, so `done` implies that the picture
                // was presented.
                lumo::gui::callInGuiThread([&] { done = true; });
            });
            // Joining the worker before this loop would deadlock, as the worker waits for a job
            // that this thread has to run.
            while (!done) {
                app->loop().runOnce(-1);
            }
            worker.join();
            lumo::gui::testing::Screenshot shot = window.screenshot();
            orvane::imagefile::ImageFile image;
            image.type = orvane::imagefile::FileType::Png;
            image.width = shot.width;
            image.height = shot.height;
            orvane::imagefile::allocateSamples(image, path);
            // Both sides hold three bytes per pixel, so the copy needs no conversion: 320 x 200 x
            // 3 = 192000 bytes.
            std::copy(shot.rgb.begin(), shot.rgb.end(), image.samples.begin());
            try {
                orvane::imagefile::writeImageFile(image, path);
                std::printf("%s\n", path.c_str());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                status = 1;
            }
        }
        lumo::eos::releaseMainThreadCaller();
        lumo::gui::releaseApplication();
    }
    lumo::eos::RunLoop::setCurrent(nullptr);
    return status;
}
