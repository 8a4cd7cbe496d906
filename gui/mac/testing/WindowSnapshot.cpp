// Paints windows the way the window tests do and writes what the X server shows as PNG files
// for a person to look at: orvane-window-snapshot [FOLDER]. The first window is painted from
// worker threads through the main-thread caller; the others show the scenes of the render
// tests drawn through the screen canvas. Then come the scenes of the desktop back end, each in
// a window of its own: the moved-widget scene of the window tests, a widget tree on the tests'
// skin, before and after the move; the widget panel of the widget window tests, its check box
// checked and its combo box showing its second entry, closed and with its drawn menu open; the
// panels scene of the widget window tests (a slider, a long list and a snap panel), as shown and
// changed; the line edit of the widget window tests with a selection; the menu bar of a window,
// with its "File" menu open; the file panel with an entry chosen and the colour dialog.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "eos/src/Mac/RunLoopGlfw.h"
#include "gpu/gl2/RendererGL.h"
#include "gui/GenericViewport.h"
#include "gui/LogicalImage.h"
#include "gui/XmlStyle.h"
#include "gui/gpu/testing/Scenes.h"
#include "gui/mac/ApplicationMac.h"
#include "gui/mac/ColorDialogMac.h"
#include "gui/mac/FileOpenDialogMac.h"
#include "gui/mac/FontMac.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/MenuBar.h"
#include "gui/mac/MenuMac.h"
#include "gui/mac/WindowMac.h"
#include "gui/mac/testing/FontTestSupport.h"
#include "gui/mac/testing/SkinScene.h"
#include "gui/mac/testing/TextScene.h"
#include "gui/mac/testing/WindowScene.h"
#include "gui/testing/TestApplication.h"
#include "gui/testing/WindowFixture.h"
#include "gui/widgets/GenericMenu.h"
#include "gui/widgets/LineEdit.h"
#include "gui/widgets/tests/window/PanelsScene.h"
#include "gui/widgets/tests/window/WidgetPanel.h"
#include "imaging/Image.h"
#include "imaging/ImageData.h"
#include "platform/imagefile/ImageFile.h"

// Last: Xlib's macros clash with names of ours.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using lumo::gui::testing::Screenshot;
using lumo::gui::testing::SharedContext;

bool write(const Screenshot& shot, const std::string& path) {
    if (shot.width == 0) {
        std::fprintf(stderr, "%s: no window\n", path.c_str());
        return false;
    }
    try {
        orvane::imagefile::writeImageFile(lumo::gui::testing::toImageFile(shot), path);
        std::printf("%s\n", path.c_str());
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
}

Screenshot paintFromWorkers(SharedContext& shared, lumo::gui::testing::TestApplication& app) {
    lumo::gui::testing::TestWindow window(shared, 320, 200);
    bool done = false;
    std::thread worker([&] {
        lumo::gui::callInGuiThreadAndWait([&] {
            window.clear(0.1f, 0.2f, 0.6f);
            window.fillRect(80, 50, 160, 100, 1.0f, 0.8f, 0.0f);
            window.present();
        });
        lumo::gui::callInGuiThread([&] { done = true; });
    });
    while (!done) {
        app.loop().runOnce(-1);
    }
    worker.join();
    return window.screenshot();
}

// The window fixture painted from worker threads and the render tests' scenes drawn through
// the screen canvas, on a shared context with the test application.
bool snapshotRenderScenes(const std::string& folder) {
    std::string error;
    std::unique_ptr<SharedContext> shared = SharedContext::create(&error);
    if (!shared) {
        std::fprintf(stderr, "no shared context: %s\n", error.c_str());
        return false;
    }
    auto* app = new lumo::gui::testing::TestApplication;
    lumo::gui::setApplication(app);
    lumo::eos::mainThreadCaller();
    bool ok = write(paintFromWorkers(*shared, *app), folder + "/window-fixture.png");
    ok = write(lumo::gui::testing::drawSceneInWindow(
                   *shared, lumo::math::Vec2i(160, 120),
                   [](lumo::gui::Canvas& canvas, lumo::gpu::Renderer& gl) {
                       lumo::gui::testing::drawShapesScene(canvas, gl);
                   }),
               folder + "/canvas-shapes.png") &&
         ok;
    lumo::gui::testing::usePrivateFontConfig();
    std::unique_ptr<lumo::gui::FontManagerMac> fonts(new lumo::gui::FontManagerMac());
    if (!fonts->includeFontFile(
            lumo::text::FastString<char>(lumo::gui::testing::dejaVuFile("DejaVuSans.ttf")))) {
        std::fprintf(stderr, "DejaVu Sans is missing (fonts-dejavu-core)\n");
        ok = false;
    }
    ok = write(lumo::gui::testing::drawSceneInWindow(
                   *shared, lumo::math::Vec2i(220, 140),
                   [&fonts](lumo::gui::Canvas& canvas, lumo::gpu::Renderer&) {
                       lumo::gui::testing::drawTextScene(canvas, *fonts);
                   },
                   [&fonts] { fonts.reset(); }),
               folder + "/text-sizes.png") &&
         ok;
    ok = write(lumo::gui::testing::drawSceneInWindow(
                   *shared, lumo::math::Vec2i(96, 96),
                   [](lumo::gui::Canvas& canvas, lumo::gpu::Renderer&) {
                       lumo::gui::testing::drawLazyImageScene(canvas);
                   }),
               folder + "/lazy-image-half-computed.png") &&
         ok;
    lumo::eos::releaseMainThreadCaller();
    lumo::gui::releaseApplication();
    return ok;
}

namespace gui = lumo::gui;

using Vec2i = lumo::math::Vec2i;

// Whether the window's pixel is within 2 of the colour on every channel.
bool shows(gui::WindowMac& window, const Vec2i& size, int x, int y, int r, int g, int b) {
    const Screenshot shot = gui::testing::screenshotOf(window.glfwWindow(), size.x, size.y);
    if (shot.width != size.x || shot.height != size.y) {
        return false;
    }
    const uint8_t* p = shot.at(x, y);
    return std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2;
}

bool pumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        lumo::eos::RunLoop::current().runOnce(0.01);
    }
    return true;
}

// The desktop back end for one scene: the application, the main-thread caller, the OpenGL
// renderer and the viewports' skin, released again when the scene is done.
class DesktopScene {
public:
    explicit DesktopScene(const char* skin) : _app(new gui::ApplicationMac) {
        gui::setApplication(_app);
        lumo::eos::mainThreadCaller();
        lumo::gpu::RendererGL::install();
        const gui::Window::String path(skin);
        gui::GenericViewport::setStyleLoader(
            [path](const gui::Window::String&, const gui::Window::String&) {
                return gui::loadStyleSheet(path);
            });
        _ready = _app->createViewContainer();
    }
    ~DesktopScene() {
        gui::GenericViewport::setStyleLoader(gui::StyleLoader());
        lumo::gpu::releaseRenderer();
        lumo::eos::releaseMainThreadCaller();
        gui::releaseApplication();
    }
    DesktopScene(const DesktopScene&) = delete;
    DesktopScene& operator=(const DesktopScene&) = delete;

    bool ready() const { return _ready; }

    // A titled window at (100, 80) of that inside size, not shown yet.
    std::unique_ptr<gui::WindowMac> window(const char* title, const Vec2i& size) {
        std::unique_ptr<gui::WindowMac> w(
            static_cast<gui::WindowMac*>(_app->createWindow(0x1F, nullptr)));
        w->setTitle(gui::Window::String(title));
        w->setPosition(Vec2i(100, 80));
        w->setSize(size, true);
        return w;
    }

private:
    gui::ApplicationMac* _app;
    bool _ready = false;
};

bool writeWindow(gui::WindowMac& window, const Vec2i& size, const std::string& path) {
    return write(gui::testing::screenshotOf(window.glfwWindow(), size.x, size.y), path);
}

// The moved-widget scene of the window tests in a desktop window with the tests' skin, before
// and after the move.
bool snapshotMovedWidget(const std::string& folder) {
    DesktopScene desktop(ORVANE_TEST_SKIN);
    const Vec2i size(240, 140);
    bool ok = desktop.ready();
    if (ok) {
        std::unique_ptr<gui::WindowMac> w = desktop.window("moved widget", size);
        {
            gui::testing::MovedWidgetScene scene(w->viewport().rootWidget());
            w->show(false);
            ok = pumpUntil([&] { return shows(*w, size, 110, 20, 51, 102, 204); });
            ok = ok && writeWindow(*w, size, folder + "/moved-widget-before.png");
            scene.moveToItsNewPlace();
            ok = ok && pumpUntil([&] { return shows(*w, size, 150, 90, 51, 102, 204); });
            ok = ok && writeWindow(*w, size, folder + "/moved-widget.png");
        }
        w->hide(false);
    }
    if (!ok) {
        std::fprintf(stderr, "the moved-widget scene was not shown\n");
    }
    return ok;
}

// The widget scenes' text: DejaVu Sans through a private font configuration.
bool useDejaVuSans() {
    gui::testing::usePrivateFontConfig();
    gui::releaseFontManager();
    gui::installFontBackEnd();
    if (!gui::fontManager()->includeFontFile(
            gui::Window::String(gui::testing::dejaVuFile("DejaVuSans.ttf")))) {
        std::fprintf(stderr, "DejaVu Sans is missing (fonts-dejavu-core)\n");
        return false;
    }
    return true;
}

void releaseFonts() {
    gui::releaseFontManager();
    gui::setFontManagerFactory(lumo::util::Function0<gui::FontManager*>());
}

// The widget panel of the widget window tests on the skin of the widget render tests, its text
// in DejaVu Sans: closed, then with the combo box's drawn menu opened by a click.
bool snapshotWidgetPanel(const std::string& folder) {
    using widget_panel::WidgetPanel;
    DesktopScene desktop(ORVANE_WIDGETS_SKIN);
    const Vec2i size(WidgetPanel::kWidth, WidgetPanel::kHeight);
    bool ok = desktop.ready() && useDejaVuSans();
    if (ok) {
        std::unique_ptr<gui::WindowMac> w = desktop.window("widget panel", size);
        {
            WidgetPanel widgets(w->viewport().rootWidget());
            widgets.box->check();
            widgets.combo->select(1);
            w->show(false);
            // The panel's white background and the push button's rest face.
            ok = pumpUntil([&] {
                return shows(*w, size, 395, 5, 255, 255, 255) &&
                       shows(*w, size, 10, 12, 235, 235, 240);
            });
            const Screenshot closed = gui::testing::screenshotOf(w->glfwWindow(), size.x, size.y);
            ok = ok && write(closed, folder + "/widget-panel.png");
            gui::MouseButtonEvent press({0, 0}, 0, 1, 1);
            press.position = gui::Widget::Vec(10, 10);
            press.pressPosition = press.position;
            widgets.combo->onMouseDown(press);
            widgets.combo->onMouseUp(press);
            gui::GenericMenu* menu = widgets.combo->genericMenu();
            ok = ok && menu && menu->visible() && pumpUntil([&] {
                     const Screenshot open =
                         gui::testing::screenshotOf(w->glfwWindow(), size.x, size.y);
                     return open.rgb.size() == closed.rgb.size() && open.rgb != closed.rgb;
                 });
            ok = ok && writeWindow(*w, size, folder + "/widget-panel-combo-open.png");
            if (menu) {
                menu->close();
            }
        }
        w->hide(false);
    }
    if (!ok) {
        std::fprintf(stderr, "the widget panel was not shown\n");
    }
    releaseFonts();
    return ok;
}

// The panels scene of the widget window tests on the panel skin: a slider, a list of 1,000
// rows and a snap panel; as shown, then with the slider moved, the list scrolled and the panel
// collapsed.
bool snapshotPanels(const std::string& folder) {
    using panels_scene::PanelsScene;
    DesktopScene desktop(ORVANE_PANELS_SKIN);
    const Vec2i size(PanelsScene::kWidth, PanelsScene::kHeight);
    bool ok = desktop.ready() && useDejaVuSans();
    if (ok) {
        std::unique_ptr<gui::WindowMac> w = desktop.window("panels", size);
        {
            PanelsScene scene(w->viewport().rootWidget());
            w->show(false);
            // The slider's thumb and the expanded header's colour.
            ok = pumpUntil([&] {
                return shows(*w, size, 20, 20, 204, 51, 51) &&
                       shows(*w, size, 300, 20, 77, 102, 166);
            });
            ok = ok && writeWindow(*w, size, folder + "/panels.png");
            scene.slider->setValue(60, true);
            scene.list->pane().setCurrentIndex(12);
            scene.panel->collapse();
            ok = ok && pumpUntil([&] {
                     return !scene.panel->isAnimating() && shows(*w, size, 300, 80, 255, 255, 255);
                 });
            ok = ok && writeWindow(*w, size, folder + "/panels-changed.png");
        }
        w->hide(false);
    }
    if (!ok) {
        std::fprintf(stderr, "the panels scene was not shown\n");
    }
    releaseFonts();
    return ok;
}

// A line edit of the widget window tests on its skin, holding a text with part of it selected
// and the keyboard focus, as typed into in the window test.
bool snapshotLineEdit(const std::string& folder) {
    DesktopScene desktop(ORVANE_LINEEDIT_SKIN);
    const Vec2i size(300, 50);
    bool ok = desktop.ready() && useDejaVuSans();
    if (ok) {
        std::unique_ptr<gui::WindowMac> w = desktop.window("line edit", size);
        {
            gui::Widget panel(false, false);
            panel.setStylePart(gui::Window::String("Background"));
            w->viewport().rootWidget()->addChild(&panel);
            gui::LineEdit edit(gui::Window::String("LineEdit"), gui::Window::String(),
                               gui::Window::String("Default"), gui::Window::String("DialogText"),
                               gui::Window::String(), false);
            panel.addChild(&edit);
            edit.updateStyle();
            edit.setGeometry(10, 10, 200, 24);
            edit.setText(gui::Window::String("Caf\xC3\xA9 au lait, 2 sugars"), false);
            w->show(false);
            edit.setFocus();
            edit.select(5, 12);
            // The white background right of the field.
            ok = pumpUntil([&] { return shows(*w, size, 290, 45, 255, 255, 255); });
            ok = ok && writeWindow(*w, size, folder + "/line-edit.png");
        }
        w->hide(false);
    }
    if (!ok) {
        std::fprintf(stderr, "the line edit was not shown\n");
    }
    releaseFonts();
    return ok;
}

// What the screen shows in a rectangle, as a second X client reads it.
Screenshot screenArea(Display* display, int x, int y, int width, int height) {
    Screenshot shot;
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
    if (!image) {
        return shot;
    }
    shot.width = width;
    shot.height = height;
    shot.rgb.resize(size_t(width) * height * 3);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const unsigned long p = XGetPixel(image, i, j);
            uint8_t* out = &shot.rgb[(size_t(j) * width + i) * 3];
            out[0] = uint8_t((p >> 16) & 0xFF);
            out[1] = uint8_t((p >> 8) & 0xFF);
            out[2] = uint8_t(p & 0xFF);
        }
    }
    XDestroyImage(image);
    return shot;
}

// A user at the screen, on a connection of its own, while the program runs `run` (a modal
// run, or nothing) and then serves the windows that answer until the user is done.
void actAsUser(const std::function<void(Display*)>& act, const std::function<void()>& run) {
    std::atomic<bool> done{false};
    std::thread user([&] {
        if (Display* display = XOpenDisplay(nullptr)) {
            act(display);
            XCloseDisplay(display);
        }
        done = true;
    });
    if (run) {
        run();
    }
    pumpUntil([&] { return done.load(); });
    user.join();
}

void clickAt(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
}

void pressKey(Display* display, KeySym key) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, 0);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, 0);
    XFlush(display);
}

// The window that has the keyboard focus once one titled so has it, as a screen rectangle
// (x, y, width, height); empty after a few seconds without one.
std::array<int, 4> focusedWindow(Display* display, const std::string& title) {
    for (int i = 0; i < 500; ++i) {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        char* name = nullptr;
        if (focus != None && focus != PointerRoot && XFetchName(display, focus, &name) && name) {
            const bool match = title == name;
            XFree(name);
            XWindowAttributes a;
            if (match && XGetWindowAttributes(display, focus, &a) && a.map_state == IsViewable) {
                int x = 0;
                int y = 0;
                ::Window child = 0;
                XTranslateCoordinates(display, focus, DefaultRootWindow(display), 0, 0, &x, &y,
                                      &child);
                return {x, y, a.width, a.height};
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {0, 0, 0, 0};
}

// The application's menu bar across the top of a window, with its "File" menu opened by a
// click: key equivalents at the right of the rows, an item's icon, a disabled item, the
// recent documents' item, and the help menu at the right end of the bar.
bool snapshotMenuBar(const std::string& folder) {
    DesktopScene desktop(ORVANE_WIDGETS_SKIN);
    const Vec2i size(360, 200);
    bool ok = desktop.ready() && useDejaVuSans();
    if (ok) {
        using gui::KeyShortcut;
        using String = gui::Window::String;
        std::unique_ptr<gui::WindowMac> w = desktop.window("menu bar", size);
        gui::MenuMac bar(true);
        gui::MenuItem* file = bar.addItem(String("File"), KeyShortcut{});
        file->addItem(String("Open..."), KeyShortcut{gui::ModCommand, 'O'});
        gui::MenuItem* save = file->addItem(String("Save"), KeyShortcut{gui::ModCommand, 'S'});
        file->addItem(String("Save As..."), KeyShortcut{gui::ModCommand | gui::ModShift, 'S'});
        file->addSeparator();
        file->addItem(String("Close"), KeyShortcut{gui::ModCommand, 'W'})->setEnabled(false);
        const auto data = lumo::imaging::ImageData<uint8_t, 4>::create(16, 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                uint8_t* p = data->pixel(x, y);
                const bool edge = x < 2 || y < 2 || x > 13 || y > 13;
                p[0] = edge ? 30 : 70;
                p[1] = edge ? 60 : 130;
                p[2] = edge ? 140 : 220;
                p[3] = 255;
            }
        }
        save->setImage(
            gui::SimpleLogicalImage::create(lumo::imaging::Image::create(data), Vec2i(16, 16)));
        bar.setupRecentDocumentsMenu(String(), String(), String());
        bar.addItem(String("Edit"), KeyShortcut{})->addItem(String("Undo"), KeyShortcut{});
        gui::MenuItem* help = bar.addItem(String("Help"), KeyShortcut{});
        help->addItem(String("Web Help"), KeyShortcut{});
        help->makeHelpMenu();
        gui::Widget face(false, false);
        face.setStylePart(String("Background"));
        w->viewport().rootWidget()->addChild(&face);
        w->viewport().setMenuBar(&bar);
        w->show(false);
        ok = pumpUntil([&] { return shows(*w, size, 200, 3, 242, 242, 245); });
        ok = ok && writeWindow(*w, size, folder + "/menu-bar.png");
        const gui::Widget::Rect title = w->viewport().menuBar()->titleRect(0);
        bool written = false;
        actAsUser(
            [&](Display* display) {
                clickAt(display, 100 + int(title.mins.x) + 10, 80 + 10);
                focusedWindow(display, "menu");
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                written = write(screenArea(display, 100, 80, size.x, size.y),
                                folder + "/menu-bar-file-open.png");
                pressKey(display, XK_Escape);
            },
            nullptr);
        ok = ok && written;
        w->viewport().setMenuBar(nullptr);
        w->viewport().rootWidget()->removeChild(&face);
        w->hide(false);
    }
    if (!ok) {
        std::fprintf(stderr, "the menu bar was not shown\n");
    }
    releaseFonts();
    return ok;
}

// The file panel of an open dialog over a folder of pictures, its second entry chosen by a
// click, and the colour dialog after a click on its wheel.
bool snapshotDialogs(const std::string& folder) {
    DesktopScene desktop(ORVANE_WIDGETS_SKIN);
    bool ok = desktop.ready() && useDejaVuSans();
    const std::filesystem::path pictures = std::filesystem::path(folder) / "file-panel-folder";
    std::filesystem::create_directories(pictures / "holiday");
    for (const char* name : {"beach.png", "harbour.png", "market.tif", "notes.txt"}) {
        std::FILE* f = std::fopen((pictures / name).c_str(), "w");
        if (f) {
            std::fclose(f);
        }
    }
    if (ok) {
        gui::FileOpenDialogMac dialog(nullptr);
        dialog.setTitle(gui::Window::String("Open pictures"));
        dialog.filters = {{gui::Window::String("Pictures"), gui::Window::String("png;tif")}};
        dialog.initialPath = gui::Window::String(pictures.string());
        dialog.multipleSelection = true;
        bool written = false;
        actAsUser(
            [&](Display* display) {
                const std::array<int, 4> panel = focusedWindow(display, "Open pictures");
                // The list's second row lies under the title and the path field.
                clickAt(display, panel[0] + 60, panel[1] + 73 + 18 + 9);
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                written = write(screenArea(display, panel[0], panel[1], panel[2], panel[3]),
                                folder + "/file-panel.png");
                pressKey(display, XK_Escape);
            },
            [&] { dialog.runOpenModal(); });
        std::unique_ptr<gui::ColorDialog> colours(gui::application()->createColorDialog());
        colours->setColor(gui::ColorDialog::Color(0.8f, 0.3f, 0.2f, 1.0f));
        bool shown = false;
        actAsUser(
            [&](Display* display) {
                const std::array<int, 4> panel = focusedWindow(display, "Colors");
                // A pick in the wheel's blue part.
                clickAt(display, panel[0] + 16 + 75 - 20, panel[1] + 80 + 75 + 45);
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                shown = write(screenArea(display, panel[0], panel[1], panel[2], panel[3]),
                              folder + "/colour-dialog.png");
                pressKey(display, XK_Return);
            },
            [&] { colours->run(); });
        ok = written && shown;
        if (!ok) {
            std::fprintf(stderr, "the dialogs were not shown\n");
        }
    }
    releaseFonts();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    std::unique_ptr<lumo::eos::RunLoopGlfw> loop = lumo::eos::RunLoopGlfw::create();
    if (!loop) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    lumo::eos::RunLoop::setCurrent(std::move(loop));
    std::filesystem::create_directories(folder);
    int status = 0;
    for (bool (*scene)(const std::string&) :
         {snapshotRenderScenes, snapshotMovedWidget, snapshotWidgetPanel, snapshotPanels,
          snapshotLineEdit, snapshotMenuBar, snapshotDialogs}) {
        if (!scene(folder)) {
            status = 1;
        }
    }
    lumo::eos::RunLoop::setCurrent(nullptr);
    return status;
}
