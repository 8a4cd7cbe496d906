// Draws the scenes of the image widgets and the developer views into windows of the desktop
// back end and writes what the X server shows as PNG files for a person to look at:
// orvane-guiext-gallery [FOLDER]. The image scene of the window tests (a gamma-filtered lazy
// image under a control-point overlay with two points, a parameter panel, the curve editor) in
// each scale mode; a thread-record chart of three threads; the filter debug window with the
// graph of a filtered image behind a proxy.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "gui/mac/WindowMac.h"
#include "gui/mac/testing/SkinnedGallery.h"
#include "gui/mac/testing/WindowScene.h"
#include "guiext/widgets/FilterDebugWindow.h"
#include "guiext/widgets/ThreadRecordView.h"
#include "guiext/widgets/tests/window/ImageScene.h"
#include "imaging/ImageProxy.h"

namespace {

namespace gui = lumo::gui;
using image_scene::ImageScene;
using lumo::guiext::ThreadRecord;
using Vec2i = lumo::math::Vec2i;

// The loop's passes until `done` holds, at most 10 s; each pass issues the lazy image's
// queued requests (when there is one) and runs posted OpenGL work.
bool pumpUntil(const std::function<bool()>& done, ImageScene* scene = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        if (scene) {
            scene->lazy->requestTrigger.emit();
        }
        lumo::thread::JobDispatcher::getDefault()->processGLJobs(5);
        lumo::eos::RunLoop::current().runOnce(0.02);
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
    }
}

// A few passes, for what has no pixel to wait for.
void settle(ImageScene* scene = nullptr) {
    int passes = 0;
    pumpUntil([&] { return ++passes == 25; }, scene);
}

using gui::testing::writeWindowPng;

std::unique_ptr<gui::WindowMac> openWindow(const char* title, const Vec2i& size) {
    std::unique_ptr<gui::WindowMac> w(
        static_cast<gui::WindowMac*>(gui::application()->createWindow(0x1F, nullptr)));
    w->setTitle(gui::Window::String(title));
    w->setPosition(Vec2i(100, 80));
    w->setSize(size, true);
    w->show(false);
    pumpUntil([&] { return w->viewport().view()->windowSize() == size; });
    return w;
}

bool snapshotImageScene(const std::string& folder) {
    std::unique_ptr<gui::WindowMac> w =
        openWindow("image scene", Vec2i(ImageScene::kWidth, ImageScene::kHeight));
    bool ok = true;
    {
        ImageScene scene(w->viewport().rootWidget());
        for (const auto& at : {std::make_pair(0.3, 0.4), std::make_pair(0.75, 0.7)}) {
            const auto p = scene.points->addControlPoint();
            p->setCenter(at.first, at.second);
        }
        scene.curveData->setGamma(0.4f);
        struct Mode {
            int mode;
            int w, h;
            const char* name;
        };
        const Mode modes[] = {
            {lumo::guiext::ImageWidget::Stretch, 240, 180, "image-scene-stretch.png"},
            {lumo::guiext::ImageWidget::FitInside, 240, 260, "image-scene-fit-inside.png"},
            {lumo::guiext::ImageWidget::Cover, 160, 180, "image-scene-cover.png"},
        };
        for (const Mode& m : modes) {
            scene.image->setScaleMode(m.mode);
            scene.image->resize(m.w, m.h);
            scene.image->repaint();
            settle(&scene);
            ok = writeWindowPng(*w, folder + "/" + m.name) && ok;
        }
    }
    w->hide(false);
    return ok;
}

// Three threads over two seconds: one sleeping twice, one running a task, one waiting for a
// lock, with notes between.
lumo::util::SharedPtr<ThreadRecord::ThreadTable> sampleRecord(lumo::time::Timestamp t) {
    struct E {
        int32_t thread, at, kind, step;
    };
    const E es[] = {{1, 0, 1, 100},    {1, 200, 5, 1},    {1, 700, 6, -1},   {1, 900, 4, 0},
                    {1, 1100, 5, 1},   {1, 1500, 7, -1},  {1, 1900, 2, 100}, {2, 100, 1, 100},
                    {2, 300, 10, 1},   {2, 1200, 11, -1}, {2, 1300, 12, 0},  {2, 1400, 13, 1},
                    {2, 1700, 14, -1}, {3, 400, 1, 100},  {3, 600, 8, 1},    {3, 1000, 9, -1},
                    {3, 1200, 17, 1},  {3, 1600, 18, -1}, {3, 1800, 19, 0}};
    std::vector<ThreadRecord::Event> events;
    for (const E& e : es) {
        ThreadRecord::Event event;
        event.thread = e.thread;
        event.time = t + e.at;
        event.kind = e.kind;
        event.step = e.step;
        events.push_back(event);
    }
    return ThreadRecord::buildThreadTable(events);
}

bool snapshotThreadRecord(const std::string& folder) {
    const Vec2i size(640, 200);
    std::unique_ptr<gui::WindowMac> w = openWindow("thread record", size);
    bool ok;
    {
        lumo::guiext::ThreadRecordView view(false, true);
        w->viewport().rootWidget()->addChild(&view);
        view.updateStyle();
        view.resize(size.x, size.y);
        const lumo::time::Timestamp t = lumo::time::Timestamp::now() - 60000;
        view.setRecord(sampleRecord(t));
        view.setInterval(t - 100, t + 2100);
        settle();
        ok = writeWindowPng(*w, folder + "/thread-record.png");
        w->viewport().rootWidget()->removeChild(&view);
    }
    w->hide(false);
    return ok;
}

bool snapshotFilterDebugWindow(const std::string& folder) {
    lumo::guiext::FilterDebugWindow debug(nullptr);
    auto* w = dynamic_cast<gui::WindowMac*>(debug.window());
    if (!w) {
        std::fprintf(stderr, "the filter debug window has no window\n");
        return false;
    }
    const Vec2i size(760, 420);
    w->setTitle(gui::Window::String("filter debug"));
    w->setSize(size, true);
    debug.content().resize(size.x, size.y);
    w->show(false);
    pumpUntil([&] { return w->viewport().view()->windowSize() == size; });
    // A picture behind a caching proxy, gamma-filtered twice.
    const auto picture =
        lumo::filtering::kit::toImage<lumo::imaging::PfRGBA8>(image_scene::picture(240, 180), 64);
    const auto proxy = lumo::imaging::ImageProxy::create(picture, true);
    const auto gamma = lumo::filtering::Filter::makeSharedFilter(
        new lumo::filtering::GammaFilter(lumo::imaging::PfRGBA8, true));
    const auto once = gamma->writeLock()->createResultImage(
        {lumo::imaging::Image::create(lumo::util::SharedPtr<lumo::imaging::ImageSource>(proxy))});
    const auto twice = gamma->writeLock()->createResultImage({once});
    debug.showSource(picture->source());
    debug.showSource(twice->source());
    settle();
    const bool ok = writeWindowPng(*w, folder + "/filter-debug-window.png");
    w->hide(false);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return gui::testing::runSkinnedGallery(argc, argv, "guiext-gallery", ORVANE_PLUGIN_SKIN,
                                           [](const std::string& folder) {
                                               bool ok = snapshotImageScene(folder);
                                               ok = snapshotThreadRecord(folder) && ok;
                                               return snapshotFilterDebugWindow(folder) && ok;
                                           });
}
