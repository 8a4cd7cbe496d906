#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/RendererGL.h"
#include "gui/FontManager.h"
#include "gui/LogicalImage.h"
#include "gui/Widget.h"
#include "gui/XmlStyle.h"
#include "gui/mac/ApplicationMac.h"
#include "gui/mac/ColorDialogMac.h"
#include "gui/mac/CursorMac.h"
#include "gui/mac/FileList.h"
#include "gui/mac/FileOpenDialogMac.h"
#include "gui/mac/FilePanel.h"
#include "gui/mac/FontMac.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/MenuBar.h"
#include "gui/mac/MenuMac.h"
#include "gui/mac/MessageBoxMac.h"
#include "gui/mac/OpenGLViewMac.h"
#include "gui/mac/RecentDocuments.h"
#include "gui/mac/ToolTipWindow.h"
#include "gui/mac/WindowMac.h"
#include "gui/mac/testing/FontTestSupport.h"
#include "gui/mac/tests/DesktopTestFixture.h"
#include "gui/testing/WindowFixture.h"
#include "imaging/Image.h"
#include "imaging/ImageData.h"

// Last: Xlib's macros would clash with names of ours; the second client undefines them.
#include <X11/extensions/Xfixes.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xutil.h>

#include "gui/mac/tests/SecondXClient.h"

namespace back_end_window_test {

namespace gui = lumo::gui;
namespace fs = std::filesystem;
using second_x_client::SecondXClient;
using Vec2i = lumo::math::GenVec<int, 2>;
using String = lumo::text::FastString<char>;

String s(const std::string& text) {
    return String(text);
}

// Presses and releases a key a few milliseconds after what was sent before: GLFW takes a
// press of a key at the very time of its last one for a repeat the input method already had.
void press(SecondXClient& client, KeySym key) {
    const KeyCode code = XKeysymToKeycode(client.display, key);
    XTestFakeKeyEvent(client.display, code, 1, 5);
    XTestFakeKeyEvent(client.display, code, 0, 5);
    XFlush(client.display);
}

// Presses the keys that type the text: lower-case letters, digits, '.', '/' and '-'.
void type(SecondXClient& client, const std::string& text) {
    for (const char c : text) {
        KeySym key = NoSymbol;
        if (c >= 'a' && c <= 'z') {
            key = XK_a + (c - 'a');
        } else if (c >= '0' && c <= '9') {
            key = XK_0 + (c - '0');
        } else if (c == '.') {
            key = XK_period;
        } else if (c == '/') {
            key = XK_slash;
        } else if (c == '-') {
            key = XK_minus;
        }
        press(client, key);
    }
}

void backspaces(SecondXClient& client, int count) {
    for (int i = 0; i < count; ++i) {
        press(client, XK_BackSpace);
    }
}

void click(SecondXClient& client, int x, int y) {
    XTestFakeMotionEvent(client.display, -1, x, y, 0);
    XTestFakeButtonEvent(client.display, 1, 1, 0);
    XTestFakeButtonEvent(client.display, 1, 0, 0);
    XFlush(client.display);
}

// The window's pixels from (0, 0) to (width, height) as that client reads them; null while
// the window is not shown at least that large (reading outside it is an X error).
XImage* windowImage(SecondXClient& client, ::Window window, int x, int y, int width, int height) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(client.display, window, &attributes) ||
        attributes.map_state != IsViewable || attributes.width < x + width ||
        attributes.height < y + height) {
        return nullptr;
    }
    return XGetImage(client.display, window, x, y, width, height, AllPlanes, ZPixmap);
}

// Whether pixel (x, y) of the window, read by that client, is near the colour.
bool pixelNear(SecondXClient& client, ::Window window, int x, int y, int r, int g, int b) {
    XImage* image = windowImage(client, window, x, y, 1, 1);
    if (!image) {
        return false;
    }
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    const int pr = int((p >> 16) & 0xFF);
    const int pg = int((p >> 8) & 0xFF);
    const int pb = int(p & 0xFF);
    return std::abs(pr - r) <= 3 && std::abs(pg - g) <= 3 && std::abs(pb - b) <= 3;
}

// How many pixels of the window's rectangle are dark, as that client reads them; -1 while the
// window is not shown that large.
int darkPixels(SecondXClient& client, ::Window window, int x, int y, int width, int height) {
    XImage* image = windowImage(client, window, x, y, width, height);
    if (!image) {
        return -1;
    }
    int dark = 0;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            dark += ((XGetPixel(image, i, j) >> 16) & 0xFF) < 100 ? 1 : 0;
        }
    }
    XDestroyImage(image);
    return dark;
}

// A 16 by 16 image of one colour.
lumo::util::SharedPtr<gui::LogicalImage> solidImage(uint8_t r, uint8_t g, uint8_t b) {
    const auto data = lumo::imaging::ImageData<uint8_t, 4>::create(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = data->pixel(x, y);
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
        }
    }
    return gui::SimpleLogicalImage::create(lumo::imaging::Image::create(data), Vec2i(16, 16));
}

// The opacity a compositing manager would give the window (its _NET_WM_WINDOW_OPACITY), 1
// without the property.
float opacityOf(SecondXClient& client, ::Window window) {
    const Atom property = XInternAtom(client.display, "_NET_WM_WINDOW_OPACITY", 0);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    float opacity = 1.0f;
    if (XGetWindowProperty(client.display, window, property, 0, 1, 0, AnyPropertyType, &type,
                           &format, &count, &after, &data) == 0 &&
        data && count == 1 && format == 32) {
        // Format 32 comes as a long, sign-extended.
        opacity =
            float(double(*reinterpret_cast<unsigned long*>(data) & 0xFFFFFFFFul) / 4294967295.0);
    }
    if (data) {
        XFree(data);
    }
    return opacity;
}

// Where the window's top left lies on the screen.
Vec2i originOf(SecondXClient& client, ::Window window) {
    int x = 0;
    int y = 0;
    ::Window child = 0;
    XTranslateCoordinates(client.display, window, DefaultRootWindow(client.display), 0, 0, &x, &y,
                          &child);
    return Vec2i(x, y);
}

// A widget covering its parent that keeps where it was pressed.
struct PressRecorder : gui::Widget {
    PressRecorder() : gui::Widget(false, true) {}
    bool onMouseDown(const gui::MouseButtonEvent& event) override {
        presses.push_back(event.position);
        return true;
    }
    std::vector<gui::Widget::Vec> presses;
};

// A fresh folder of the test's own.
struct Folder {
    Folder() : path(own.path()) { fs::create_directories(path / "sub"); }
    std::string file(const std::string& name) const {
        const std::string p = (path / name).string();
        std::ofstream(p) << "x";
        return p;
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    TempFolder own;
    fs::path path;
};

// The application with the renderer, the test fonts and the widget skin, so that the back
// end's own windows draw as a user sees them.
class BackEndWindowTest : public desktop_test_fixture::DesktopTest {
protected:
    void SetUp() override {
        setenv("NO_AT_BRIDGE", "1", 1);
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        lumo::gpu::RendererGL::install();
        ASSERT_TRUE(app->createViewContainer());
        gui::testing::usePrivateFontConfig();
        gui::releaseFontManager();
        gui::installFontBackEnd();
        ASSERT_TRUE(gui::fontManager()->includeFontFile(
            String(gui::testing::dejaVuFile("DejaVuSans.ttf"))));
        gui::GenericViewport::setStyleLoader([](const String&, const String&) {
            return gui::loadStyleSheet(String(ORVANE_WIDGETS_SKIN));
        });
    }
    void TearDown() override {
        gui::GenericViewport::setStyleLoader(gui::StyleLoader());
        if (gui::hasApplication()) {
            gui::releaseFontManager();
            gui::setFontManagerFactory(lumo::util::Function0<gui::FontManager*>());
            lumo::gpu::releaseRenderer();
            lumo::eos::releaseMainThreadCaller();
        }
        DesktopTest::TearDown();
    }

    std::unique_ptr<gui::WindowMac> shownWindow(const std::string& title) {
        std::unique_ptr<gui::WindowMac> w(
            static_cast<gui::WindowMac*>(app->createWindow(0x1F, nullptr)));
        w->setTitle(s(title));
        w->setPosition(Vec2i(100, 80));
        w->setSize(Vec2i(300, 200), true);
        w->viewport();
        w->show(false);
        SecondXClient client;
        EXPECT_TRUE(pumpUntil([&] { return client.focusedWindowTitled(title) != 0; }));
        return w;
    }

    // Serves the loop for a while, whatever happens.
    void pumpFor(double seconds) {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (std::chrono::steady_clock::now() < end) {
            lumo::eos::RunLoop::current().runOnce(0.01);
        }
    }

    // Runs `run` (a modal run) while a second client acts once a window of that title has the
    // keyboard focus; false when it never had.
    bool answered(const std::string& title,
                  const std::function<void(SecondXClient&, ::Window)>& act,
                  const std::function<void()>& run) {
        std::atomic<bool> acted{false};
        std::thread user([&] {
            SecondXClient client;
            ::Window window = 0;
            if (SecondXClient::waitFor(
                    [&] { return (window = client.focusedWindowTitled(title)); })) {
                act(client, window);
                acted = true;
            }
        });
        run();
        user.join();
        return acted;
    }
};

TEST_F(BackEndWindowTest, ToolTipShowsAndHidesWithoutTakingTheFocusAndFollowsTheNextWidget) {
    std::unique_ptr<gui::WindowMac> w = shownWindow("tips");
    gui::GenericViewportMac& viewport = w->viewport();
    gui::OpenGLViewMac* view = viewport.view();
    SecondXClient client;
    XTestFakeMotionEvent(client.display, -1, 100 + 40, 80 + 50, 0);
    XFlush(client.display);
    viewport.showToolTip(s("Sharpens the edges of the picture"));
    EXPECT_FALSE(view->toolTipVisible()) << "the first tip waits for the pointer to rest";
    ASSERT_TRUE(pumpUntil([&] { return view->toolTipVisible(); }));
    gui::ToolTipWindow* tip = view->toolTipWindow();
    EXPECT_EQ(std::string(tip->toolTip().c_str()), "Sharpens the edges of the picture");
    EXPECT_EQ(tip->frame().mins.x, 140);
    EXPECT_GT(tip->frame().mins.y, 130) << "below the pointer";
    EXPECT_NE(client.focusedWindowTitled("tips"), 0u) << "the tip took the focus";
    const Vec2i size = tip->frame().maxs - tip->frame().mins;
    // Its pale yellow face, and dark text on it.
    ASSERT_TRUE(pumpUntil([&] {
        const gui::testing::Screenshot shot =
            gui::testing::screenshotOf(tip->window().glfwWindow(), size.x, size.y);
        if (shot.width != size.x || !shot.is(1, 1, 253, 254, 200)) {
            return false;
        }
        int dark = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                dark += shot.at(x, y)[0] < 128 ? 1 : 0;
            }
        }
        return dark > 20;
    })) << "the tip's face and text are not shown";

    // It is kept with its window and lets the pointer through: a click on it reaches the
    // widget below.
    const ::Window tipWindow = glfwGetX11Window(tip->window().glfwWindow());
    ::Window owner = 0;
    EXPECT_TRUE(XGetTransientForHint(client.display, tipWindow, &owner));
    EXPECT_EQ(owner, glfwGetX11Window(w->glfwWindow()));
    PressRecorder below;
    viewport.rootWidget()->addChild(&below);
    const Vec2i onTip = tip->frame().mins + Vec2i(3, 3);
    click(client, onTip.x, onTip.y);
    EXPECT_TRUE(pumpUntil([&] { return !below.presses.empty(); })) << "the tip took the click";
    if (!below.presses.empty()) {
        EXPECT_EQ(below.presses[0], gui::Widget::Vec(onTip.x - 100, onTip.y - 80));
    }
    viewport.rootWidget()->removeChild(&below);
    // The click moved nothing: the tip is still up.
    ASSERT_TRUE(pumpUntil([&] { return view->toolTipVisible(); }));

    // A tip asked for while one is shown comes at once and moves the same window.
    viewport.showToolTip(s("Second"));
    ASSERT_TRUE(pumpUntil([&] { return tip->toolTip() == String("Second"); }));
    EXPECT_EQ(view->toolTipWindow(), tip);
    EXPECT_TRUE(view->toolTipVisible());

    // Hiding waits 0.3 s; a tip asked for meanwhile keeps the window up.
    viewport.hideToolTip();
    viewport.showToolTip(s("Third"));
    pumpFor(0.5);
    EXPECT_TRUE(view->toolTipVisible());
    // Hidden, it fades out before it goes, and shows opaque next time.
    viewport.hideToolTip();
    std::vector<float> opacities;
    ASSERT_TRUE(pumpUntil([&] {
        const float alpha = opacityOf(client, tipWindow);
        if (opacities.empty() || opacities.back() != alpha) {
            opacities.push_back(alpha);
        }
        return !view->toolTipVisible();
    }));
    EXPECT_GE(std::count_if(opacities.begin(), opacities.end(),
                            [](float a) { return a > 0.05f && a < 0.95f; }),
              3)
        << "it did not fade";
    EXPECT_TRUE(std::is_sorted(opacities.rbegin(), opacities.rend()));
    EXPECT_NE(client.focusedWindowTitled("tips"), 0u);
    viewport.showToolTip(s("Back"));
    ASSERT_TRUE(pumpUntil([&] { return view->toolTipVisible(); }));
    EXPECT_EQ(opacityOf(client, tipWindow), 1.0f);
    w->hide(false);
}

TEST_F(BackEndWindowTest, PendingToolTipOfAWindowHiddenOrDestroyedIsNeverShown) {
    std::unique_ptr<gui::WindowMac> hidden = shownWindow("hidden tip");
    hidden->viewport().showToolTip(s("never"));
    hidden->hide(false);
    pumpFor(2.0);
    EXPECT_EQ(hidden->viewport().view()->toolTipWindow(), nullptr);

    std::unique_ptr<gui::WindowMac> destroyed = shownWindow("destroyed tip");
    destroyed->viewport().showToolTip(s("never either"));
    destroyed.reset();
    pumpFor(2.0);
    // A tip that was shown goes with its window too.
    std::unique_ptr<gui::WindowMac> shown = shownWindow("shown tip");
    shown->viewport().showToolTip(s("shown"));
    ASSERT_TRUE(pumpUntil([&] { return shown->viewport().view()->toolTipVisible(); }));
    shown->viewport().hideToolTip();
    shown.reset();
    pumpFor(0.5);
}

TEST_F(BackEndWindowTest, PopUpMenuPicksTheClickedItemAndEscapeGivesNone) {
    std::unique_ptr<gui::WindowMac> w = shownWindow("menu owner");
    std::unique_ptr<gui::Menu> menu(w->viewport().createMenu());
    auto* mac = dynamic_cast<gui::MenuMac*>(menu.get());
    ASSERT_NE(mac, nullptr);
    gui::MenuItem* open = menu->addItem(s("Open"), gui::KeyShortcut{});
    menu->addSeparator();
    gui::MenuItem* save = menu->addItem(s("Save"), gui::KeyShortcut{gui::ModCommand, 'S'});
    gui::MenuItem* gone = menu->addItem(s("Gone"), gui::KeyShortcut{});
    gone->setEnabled(false);
    save->setCheckState(1);
    const Vec2i at(200, 150);
    // Row r of the pop-up at `at`, in screen pixels.
    auto row = [&](int r) { return Vec2i(at.x + 40, at.y + 4 + r * gui::MenuMac::kRowHeight + 9); };

    gui::MenuItem* picked = open;
    EXPECT_TRUE(answered(
        "menu", [&](SecondXClient& c, ::Window) { click(c, row(2).x, row(2).y); },
        [&] { picked = mac->run(at); }));
    EXPECT_EQ(picked, save);

    // The disabled row and the separator cannot be picked; Escape then ends it with none.
    EXPECT_TRUE(answered(
        "menu",
        [&](SecondXClient& c, ::Window) {
            click(c, row(3).x, row(3).y);
            click(c, row(1).x, row(1).y);
            c.key(XK_Escape);
        },
        [&] { picked = mac->run(at); }));
    EXPECT_EQ(picked, nullptr);

    // `popup` says the menu opens, runs the chosen item's action, then says it has closed.
    std::vector<std::string> seen;
    open->OnActivated.connect([&](const gui::MenuEvent&) { seen.push_back("open"); });
    menu->OnOpened.connect([&](const gui::Event&) { seen.push_back("menu"); });
    gui::Widget anchor(false, false);
    w->viewport().rootWidget()->addChild(&anchor);
    anchor.setGeometry(20, 30, 10, 10);
    // (5, 5) in the anchor is window pixel (25, 35): screen (125, 115).
    EXPECT_TRUE(answered(
        "menu", [&](SecondXClient& c, ::Window) { click(c, 125 + 40, 115 + 4 + 9); },
        [&] { menu->popup(&anchor, gui::Menu::Vec(5, 5)); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"menu", "open", "menu"}));
    w->viewport().rootWidget()->removeChild(&anchor);
    w->hide(false);
}

TEST_F(BackEndWindowTest, MenuBarOpensItsMenusByMouseAndKeysAndAnswersKeyEquivalents) {
    Folder folder;
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    const std::string older = folder.file("older.png");
    const std::string latest = folder.file("latest.png");
    ASSERT_TRUE(app->recentDocuments().add(s(older)));
    ASSERT_TRUE(app->recentDocuments().add(s(latest)));
    // Files picked from the menu are opened at once only after the launch.
    app->quit(0);
    app->run();
    std::vector<std::string> opened;
    app->onOpenFiles().connect([&](const std::vector<String>& files) {
        for (const String& f : files) {
            opened.emplace_back(f.c_str());
        }
    });

    std::unique_ptr<gui::WindowMac> w = shownWindow("menu bar");
    gui::MenuMac bar(true);
    std::vector<std::string> picked;
    auto record = [&](gui::MenuItem* item, const std::string& name) {
        item->OnActivated.connect(
            [&picked, name](const gui::MenuEvent&) { picked.push_back(name); });
        return item;
    };
    gui::MenuItem* file = bar.addItem(s("File"), gui::KeyShortcut{});
    record(file->addItem(s("Open"), gui::KeyShortcut{gui::ModCommand, 'O'}), "open");
    record(file->addItem(s("Save"), gui::KeyShortcut{gui::ModCommand, 'S'}), "save")
        ->setImage(solidImage(255, 0, 0));
    record(file->addItem(s("Close"), gui::KeyShortcut{gui::ModCommand, 'W'}), "close")
        ->setEnabled(false);
    record(bar.addItem(s("Edit"), gui::KeyShortcut{})->addItem(s("Undo"), gui::KeyShortcut{}),
           "undo");
    gui::MenuItem* help = bar.addItem(s("Help"), gui::KeyShortcut{});
    record(help->addItem(s("Search"), gui::KeyShortcut{}), "search");
    record(help->addItem(s("Web Help"), gui::KeyShortcut{}), "web help");
    help->makeHelpMenu();
    ASSERT_NE(bar.setupRecentDocumentsMenu(String(), String(), String()), nullptr);
    EXPECT_EQ(bar.setupRecentDocumentsMenu(s("Image"), String(), String()), nullptr);
    w->viewport().setMenuBar(&bar);
    gui::MenuBar* shown = w->viewport().menuBar();
    ASSERT_NE(shown, nullptr);
    std::vector<int> keys;
    w->viewport().OnKeyDown.connect([&](const gui::KeyEvent& e) { keys.push_back(e.keyCode); });

    SecondXClient client;
    const ::Window main = client.focusedWindowTitled("menu bar");
    ASSERT_NE(main, 0u);
    // The bar's face across the top with "File" at the left and the help menu at the right.
    ASSERT_TRUE(pumpUntil([&] { return pixelNear(client, main, 150, 3, 242, 242, 245); }));
    const gui::Widget::Rect helpTitle = shown->titleRect(2);
    EXPECT_GT(helpTitle.mins.x, 220);
    EXPECT_GT(darkPixels(client, main, 4, 2, 40, 18), 20) << "no title at the left";
    EXPECT_GT(darkPixels(client, main, int(helpTitle.mins.x), 2, 40, 18), 20)
        << "no help title at the right";

    // Key equivalents: Ctrl+S saves, the disabled item's Ctrl+W goes on to the widgets.
    client.key(XK_s, XK_Control_L);
    ASSERT_TRUE(pumpUntil([&] { return !picked.empty(); }));
    client.key(XK_w, XK_Control_L);
    ASSERT_TRUE(pumpUntil(
        [&] { return std::find(keys.begin(), keys.end(), int(gui::KcW)) != keys.end(); }));
    EXPECT_EQ(picked, (std::vector<std::string>{"save"}));
    EXPECT_EQ(std::find(keys.begin(), keys.end(), int(gui::KcS)), keys.end())
        << "a key equivalent also reached the widgets";

    // Row r of a pop-up whose top left is `at` (screen pixels).
    auto row = [](const Vec2i& at, int r) {
        return Vec2i(at.x + 50, at.y + 4 + r * gui::MenuMac::kRowHeight + 9);
    };
    const Vec2i fileMenu(100 + int(shown->titleRect(0).mins.x), 80 + gui::MenuBar::kHeight);
    // The user clicks a title, looks at the menu below it and acts on it; then the pop-up
    // of the picked item's own items, when it has them.
    struct Seen {
        int shortcutInk = -1;
        bool icon = false;
        bool lit = false;
    } seen;
    auto openAndAct = [&](int title, const std::function<void(SecondXClient&, ::Window)>& act,
                          const std::function<bool()>& done) {
        std::thread user([&] {
            SecondXClient c;
            const gui::Widget::Rect r = shown->titleRect(title);
            click(c, 100 + int(r.mins.x) + 10, 80 + 10);
            ::Window menu = 0;
            if (SecondXClient::waitFor([&] { return (menu = c.focusedWindowTitled("menu")); })) {
                act(c, menu);
            }
        });
        const bool finished = pumpUntil(done);
        user.join();
        return finished;
    };
    picked.clear();
    EXPECT_TRUE(openAndAct(
        0,
        [&](SecondXClient& c, ::Window menu) {
            // The title shows its menu open; the menu shows "Ctrl+O" at the right of its row
            // and Save's red icon.
            SecondXClient::waitFor([&] { return pixelNear(c, menu, 28, 4 + 19 + 9, 255, 0, 0); });
            seen.icon = pixelNear(c, menu, 28, 4 + 19 + 9, 255, 0, 0);
            seen.lit = SecondXClient::waitFor([&] {
                return pixelNear(c, main, int(shown->titleRect(0).mins.x) + 2, 3, 51, 102, 217);
            });
            XWindowAttributes a;
            XGetWindowAttributes(c.display, menu, &a);
            SecondXClient::waitFor([&] {
                seen.shortcutInk = darkPixels(c, menu, a.width - 70, 4, 50, 19);
                return seen.shortcutInk > 15;
            });
            const Vec2i open = row(fileMenu, 0);
            click(c, open.x, open.y);
        },
        [&] { return !picked.empty(); }));
    EXPECT_TRUE(seen.icon) << "the item's icon is not drawn";
    EXPECT_TRUE(seen.lit) << "the open menu's title is not highlighted";
    EXPECT_GT(seen.shortcutInk, 15) << "the key equivalent is not shown";
    EXPECT_EQ(picked, (std::vector<std::string>{"open"}));
    EXPECT_EQ(shown->openIndex(), -1);

    // The help menu walked with the keys: down twice and Return picks its second item.
    picked.clear();
    EXPECT_TRUE(openAndAct(
        2,
        [&](SecondXClient& c, ::Window) {
            press(c, XK_Down);
            press(c, XK_Down);
            press(c, XK_Return);
        },
        [&] { return !picked.empty(); }));
    EXPECT_EQ(picked, (std::vector<std::string>{"web help"}));

    // "Open Recent" lists the documents latest first; picking one opens it.
    EXPECT_TRUE(openAndAct(
        0,
        [&](SecondXClient& c, ::Window first) {
            const Vec2i recent = row(fileMenu, 3);
            click(c, recent.x, recent.y);
            ::Window second = 0;
            SecondXClient::waitFor([&] {
                second = c.focusedWindowTitled("menu");
                return second && second != first;
            });
            XWindowAttributes a;
            XGetWindowAttributes(c.display, first, &a);
            const Vec2i documents(fileMenu.x + a.width, fileMenu.y + 3 * gui::MenuMac::kRowHeight);
            SecondXClient::waitFor([&] { return darkPixels(c, second, 20, 4, 60, 19) > 10; });
            click(c, row(documents, 0).x, row(documents, 0).y);
        },
        [&] { return !opened.empty(); }));
    EXPECT_EQ(opened, (std::vector<std::string>{latest}));
    w->viewport().setMenuBar(nullptr);
    EXPECT_EQ(w->viewport().menuBar(), nullptr);
    unsetenv("XDG_DATA_HOME");
    w->hide(false);
}

TEST_F(BackEndWindowTest, CursorsSetOnAWindowAreShownOverIt) {
    std::unique_ptr<gui::WindowMac> w = shownWindow("cursors");
    SecondXClient client;
    int event = 0;
    int error = 0;
    ASSERT_TRUE(XFixesQueryExtension(client.display, &event, &error));
    XTestFakeMotionEvent(client.display, -1, 100 + 150, 80 + 100, 0);
    XFlush(client.display);
    // What the X server shows now: width, height, hot spot and the centre pixel (ARGB).
    auto shown = [&](int& width, int& xhot, int& yhot, unsigned long& centre) {
        XFixesCursorImage* image = XFixesGetCursorImage(client.display);
        if (!image) {
            return false;
        }
        width = image->width;
        xhot = image->xhot;
        yhot = image->yhot;
        centre = image->pixels[(image->height / 2) * image->width + image->width / 2] & 0xFFFFFFFF;
        XFree(image);
        return true;
    };
    const auto data = lumo::imaging::ImageData<uint8_t, 4>::create(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = data->pixel(x, y);
            p[0] = 255;
            p[1] = 0;
            p[2] = 0;
            p[3] = 255;
        }
    }
    std::unique_ptr<gui::Cursor> cursor(w->viewport().createCursor());
    ASSERT_TRUE(cursor->createFromImage(lumo::imaging::Image::create(data), Vec2i(3, 4)));
    EXPECT_EQ(cursor->currentHotSpot(), Vec2i(3, 4));
    cursor->applyTo(&w->viewport());
    int width = 0;
    int xhot = 0;
    int yhot = 0;
    unsigned long centre = 0;
    EXPECT_TRUE(pumpUntil([&] {
        return shown(width, xhot, yhot, centre) && width == 16 && xhot == 3 && yhot == 4 &&
               centre == 0xFFFF0000ul;
    })) << "the image cursor is not shown: "
        << width << " " << xhot << "," << yhot;

    // The system's text cursor, then a failed load: no cursor of its own, the arrow.
    ASSERT_TRUE(cursor->load(24, String()));
    cursor->applyTo(&w->viewport());
    EXPECT_TRUE(
        pumpUntil([&] { return shown(width, xhot, yhot, centre) && centre != 0xFFFF0000ul; }));
    EXPECT_FALSE(cursor->loadFromFile(s("/no/such/cursor.png"), Vec2i(1, 1)));
    EXPECT_EQ(static_cast<gui::CursorMac*>(cursor.get())->nativeCursor(), nullptr);
    EXPECT_EQ(cursor->currentHotSpot(), Vec2i(0, 0));
    cursor->applyTo(&w->viewport());
    EXPECT_TRUE(
        pumpUntil([&] { return shown(width, xhot, yhot, centre) && centre != 0xFFFF0000ul; }));
    w->hide(false);
}

TEST_F(BackEndWindowTest, FileDialogsAnsweredByTypedPaths) {
    Folder folder;
    const std::string picture = folder.file("pic.png");
    folder.file("doc.txt");
    gui::FileOpenDialogMac dialog(nullptr);
    dialog.setTitle(s("Open a picture"));
    dialog.filters = {{s("PNG"), s("png")}};
    dialog.initialPath = s(folder.path.string());
    int result = 0;
    EXPECT_TRUE(answered(
        "Open a picture",
        [&](SecondXClient& c, ::Window) {
            type(c, "pic.png");
            c.key(XK_Return);
        },
        [&] { result = dialog.runOpenModal(); }));
    EXPECT_EQ(result, 1);
    ASSERT_EQ(dialog.paths.size(), 1u);
    EXPECT_EQ(std::string(dialog.paths[0].c_str()), picture);

    // A file of another kind is refused and the panel stays; Escape then cancels, and the
    // paths of the earlier run are gone.
    EXPECT_TRUE(answered(
        "Open a picture",
        [&](SecondXClient& c, ::Window) {
            type(c, "doc.txt");
            c.key(XK_Return);
            c.key(XK_Escape);
        },
        [&] { result = dialog.runOpenModal(); }));
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(dialog.paths.empty());

    // A save: the start file's name is edited, the first format's extension added; the
    // extra controls come back with what they showed.
    gui::FileOpenDialogMac save(nullptr);
    save.setTitle(s("Save the picture"));
    save.filters = {{s("PNG"), s("png")}, {s("TIFF"), s("tif;tiff")}};
    save.initialPath = s(folder / "old.png");
    save._controls = {
        gui::FOD_Control(gui::FOD_Control::Slider, {s("low"), s("mid"), s("high")}, s("Quality")),
        gui::FOD_Control(gui::FOD_Control::CheckBox, {}, s("Keep layers"))};
    EXPECT_TRUE(answered(
        "Save the picture",
        [&](SecondXClient& c, ::Window) {
            backspaces(c, 7);
            type(c, "new");
            c.key(XK_Return);
        },
        [&] { save.runSaveModal(); }));
    ASSERT_EQ(save.paths.size(), 1u);
    EXPECT_EQ(std::string(save.paths[0].c_str()), folder / "new.png");
    ASSERT_EQ(save._controls.size(), 2u);
    EXPECT_EQ(save._controls[0]._intValue, 0);
    EXPECT_EQ(std::string(save._controls[0]._stringValue.c_str()), "low");
    EXPECT_FALSE(save._controls[1]._boolValue);
    // Cancelled: the controls stay as they were.
    save._controls[0]._stringValue = s("kept");
    EXPECT_TRUE(answered(
        "Save the picture", [&](SecondXClient& c, ::Window) { c.key(XK_Escape); },
        [&] { save.runSaveModal(); }));
    EXPECT_TRUE(save.paths.empty());
    EXPECT_EQ(std::string(save._controls[0]._stringValue.c_str()), "kept");
}

TEST_F(BackEndWindowTest, FilePanelEntriesAreClickedWalkedWithTheKeysAndOpened) {
    Folder folder;
    const std::string a = folder.file("a.png");
    folder.file("b.png");
    const std::string c = folder.file("c.png");
    folder.file("doc.txt");
    const std::string inner = folder.file("sub/inner.png");
    gui::FileOpenDialogMac dialog(nullptr);
    dialog.filters = {{s("PNG"), s("png")}};
    dialog.initialPath = s(folder.path.string());
    dialog.multipleSelection = true;
    // The user acts on the panel's list, whose rows start at `list` in the window.
    auto run = [&](const std::string& title,
                   const std::function<void(SecondXClient&, ::Window, const Vec2i&)>& act) {
        gui::FilePanel panel(dialog, s(title), gui::FilePanel::Open, false);
        const gui::Widget::Vec at = panel.list().mapToViewport(gui::Widget::Vec(0, 0));
        EXPECT_EQ(panel.list().entries().size(), 4u) << "the text file or the folder is missing";
        const Vec2i list(int(at.x), int(at.y));
        int result = 0;
        EXPECT_TRUE(answered(
            title,
            [&](SecondXClient& user, ::Window w) {
                act(user, w, list);
                // A panel that the act did not end is cancelled rather than left waiting.
                if (!SecondXClient::waitFor([&] { return user.focusedWindowTitled(title) != w; })) {
                    press(user, XK_Escape);
                }
            },
            [&] { result = panel.run(); }));
        std::vector<std::string> chosen;
        for (const String& path : panel.chosenPaths()) {
            chosen.emplace_back(path.c_str());
        }
        return result == 1 ? chosen : std::vector<std::string>{"cancelled"};
    };
    // The middle of row `row` on the screen.
    auto rowOnScreen = [](SecondXClient& user, ::Window w, const Vec2i& list, int row) {
        return originOf(user, w) + Vec2i(list.x + 30, list.y + row * gui::FileList::kRowHeight + 9);
    };

    // Clicked and Ctrl-clicked: both come back.
    EXPECT_EQ(
        run("Open pictures",
            [&](SecondXClient& user, ::Window w, const Vec2i& list) {
                const Vec2i first = rowOnScreen(user, w, list, 0);
                click(user, first.x, first.y);
                // The clicked row shows chosen.
                SecondXClient::waitFor(
                    [&] { return pixelNear(user, w, list.x + 3, list.y + 9, 51, 102, 217); });
                const Vec2i third = rowOnScreen(user, w, list, 2);
                XTestFakeKeyEvent(user.display, XKeysymToKeycode(user.display, XK_Control_L), 1, 0);
                click(user, third.x, third.y);
                XTestFakeKeyEvent(user.display, XKeysymToKeycode(user.display, XK_Control_L), 0, 0);
                XFlush(user.display);
                press(user, XK_Return);
            }),
        (std::vector<std::string>{a, c}));

    // Walked with the keys: down to the folder, Return opens it, down to its picture and
    // Return chooses that.
    EXPECT_EQ(run("Open pictures",
                  [&](SecondXClient& user, ::Window w, const Vec2i& list) {
                      for (int i = 0; i < 4; ++i) {
                          press(user, XK_Down);
                      }
                      SecondXClient::waitFor([&] {
                          return pixelNear(user, w, list.x + 3, list.y + 3 * 18 + 9, 51, 102, 217);
                      });
                      press(user, XK_Return);
                      // The folder's one entry, not yet chosen.
                      SecondXClient::waitFor([&] {
                          return !pixelNear(user, w, list.x + 3, list.y + 3 * 18 + 9, 51, 102,
                                            217) &&
                                 darkPixels(user, w, list.x + 2, list.y + 2, 80, 14) > 10;
                      });
                      press(user, XK_Down);
                      press(user, XK_Return);
                  }),
              (std::vector<std::string>{inner}));

    // Double-clicked: the folder opens, the picture is chosen.
    EXPECT_EQ(run("Open pictures",
                  [&](SecondXClient& user, ::Window w, const Vec2i& list) {
                      const Vec2i sub = rowOnScreen(user, w, list, 3);
                      click(user, sub.x, sub.y);
                      click(user, sub.x, sub.y);
                      SecondXClient::waitFor([&] {
                          return darkPixels(user, w, list.x + 2, list.y + 20, 80, 14) == 0;
                      });
                      const Vec2i picture = rowOnScreen(user, w, list, 0);
                      click(user, picture.x, picture.y);
                      click(user, picture.x, picture.y);
                  }),
              (std::vector<std::string>{inner}));

    // One path only where the dialog allows one: Shift+Down selects the next row alone.
    dialog.multipleSelection = false;
    EXPECT_EQ(run("Open one picture",
                  [&](SecondXClient& user, ::Window, const Vec2i&) {
                      press(user, XK_Down);
                      user.key(XK_Down, XK_Shift_L);
                      press(user, XK_Return);
                  }),
              (std::vector<std::string>{folder / "b.png"}));
}

TEST_F(BackEndWindowTest, SavePanelControlsAreDrawnAndSetByTheMouseAtAnyWidth) {
    Folder folder;
    gui::FileOpenDialogMac save(nullptr);
    save.initialPath = s(folder / "picture.png");
    save._controls = {
        gui::FOD_Control(gui::FOD_Control::Slider, {s("low"), s("mid"), s("high")}, s("Quality")),
        gui::FOD_Control(gui::FOD_Control::CheckBox, {}, s("Keep layers"))};
    gui::FilePanel panel(save, s("Save with options"), gui::FilePanel::Save, true);
    auto placeOf = [&](size_t index) {
        gui::Widget* w = panel.controlWidget(index);
        const gui::Widget::Vec at = w->mapToViewport(gui::Widget::Vec(0, 0));
        return std::array<int, 4>{int(at.x), int(at.y), int(w->width()), int(w->height())};
    };
    const std::array<int, 4> slider = placeOf(0);
    const std::array<int, 4> box = placeOf(1);
    ASSERT_GT(box[2], 200) << "the check box is not given the row's width";
    int labelInk = -1;
    int labelArea = 0;
    bool ticked = false;
    bool thumbMoved = false;
    int result = 0;
    EXPECT_TRUE(answered(
        "Save with options",
        [&](SecondXClient& c, ::Window window) {
            const Vec2i at = originOf(c, window);
            // The slider's thumb starts at the left end, over the track's grey.
            SecondXClient::waitFor(
                [&] { return pixelNear(c, window, slider[0] + 5, slider[1] + 7, 247, 247, 247); });
            click(c, at.x + slider[0] + slider[2] - 2, at.y + slider[1] + slider[3] / 2);
            thumbMoved = SecondXClient::waitFor([&] {
                return pixelNear(c, window, slider[0] + slider[2] - 5, slider[1] + 7, 247, 247,
                                 247);
            });
            click(c, at.x + box[0] + 8, at.y + box[1] + box[3] / 2);
            ticked = SecondXClient::waitFor([&] {
                return pixelNear(c, window, box[0] + 5, box[1] + box[3] / 2 - 3, 26, 26, 38);
            });
            // Its label stays a label: some ink on the panel's face, no bar over it.
            labelArea = 100 * (box[3] - 4);
            labelInk = darkPixels(c, window, box[0] + 24, box[1] + 2, 100, box[3] - 4);
            press(c, XK_Return);
        },
        [&] { result = panel.run(); }));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(thumbMoved) << "the slider's thumb did not move to its end";
    EXPECT_TRUE(ticked) << "the box does not show ticked";
    EXPECT_GT(labelInk, 10) << "no label is drawn";
    EXPECT_LT(labelInk, labelArea / 3) << "the label is covered";
    const std::vector<gui::FOD_Control> controls = panel.controls();
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0]._intValue, 2);
    EXPECT_EQ(std::string(controls[0]._stringValue.c_str()), "high");
    EXPECT_TRUE(controls[1]._boolValue);
}

TEST_F(BackEndWindowTest, FilePanelListsAFolderOfAHundredThousandEntriesAndReachesItsEnd) {
    Folder folder;
    for (int i = 0; i < 100000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "f%06d.png", i);
        std::ofstream((folder.path / name).string());
    }
    gui::FileOpenDialogMac dialog(nullptr);
    dialog.initialPath = s(folder.path.string());
    const auto start = std::chrono::steady_clock::now();
    gui::FilePanel panel(dialog, s("Open from many"), gui::FilePanel::Open, false);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("listing 100,000 entries: %.3f s\n", seconds);
    ASSERT_EQ(panel.list().entries().size(), 100001u);
    int result = 0;
    EXPECT_TRUE(answered(
        "Open from many",
        [&](SecondXClient& user, ::Window) {
            // The folder "sub" is last; the picture before it.
            press(user, XK_End);
            press(user, XK_Up);
            press(user, XK_Return);
        },
        [&] { result = panel.run(); }));
    EXPECT_EQ(result, 1);
    ASSERT_EQ(panel.chosenPaths().size(), 1u);
    EXPECT_EQ(std::string(panel.chosenPaths()[0].c_str()), folder / "f099999.png");
    EXPECT_EQ(panel.list().topRow(), 100001 - 10);

    // A folder that cannot be read lists nothing, and the panel still answers.
    gui::FileOpenDialogMac missing(nullptr);
    missing.initialPath = s(folder / "gone/picture.png");
    gui::FilePanel nowhere(missing, s("Open from nowhere"), gui::FilePanel::Open, false);
    EXPECT_TRUE(nowhere.list().entries().empty());
    EXPECT_TRUE(answered(
        "Open from nowhere", [&](SecondXClient& user, ::Window) { press(user, XK_Escape); },
        [&] { result = nowhere.run(); }));
    EXPECT_EQ(result, 2);
}

TEST_F(BackEndWindowTest, SheetKeepsItsOwnCopyOfTheCallBackUntilItEnds) {
    Folder folder;
    const std::string picture = folder.file("pic.png");
    std::unique_ptr<gui::WindowMac> owner = shownWindow("sheet owner");
    auto* dialog = new gui::FileOpenDialogMac(owner.get());
    dialog->setTitle(s("Open beside"));
    dialog->initialPath = s(folder.path.string());
    std::vector<std::string> calls;
    {
        // The caller's call-back and what it holds go before the sheet ends.
        const std::string tag(200, 't');
        dialog->beginOpen(
            [&calls, tag](int* r, std::vector<String>* p, std::vector<gui::FOD_Control>*) {
                calls.push_back(std::to_string(*r) + " " + (p->empty() ? "" : p->front().c_str()) +
                                " " + std::to_string(tag.size()));
            });
    }
    // The dialog object may go as well: the sheet copied what it needs.
    EXPECT_TRUE(dialog->paths.empty());
    delete dialog;
    EXPECT_TRUE(calls.empty()) << "a sheet answers later";
    std::thread user([&] {
        SecondXClient client;
        if (SecondXClient::waitFor(
                [&] { return client.focusedWindowTitled("Open beside") != 0; })) {
            type(client, "pic.png");
            client.key(XK_Return);
        }
    });
    const bool called = pumpUntil([&] { return !calls.empty(); });
    user.join();
    ASSERT_TRUE(called);
    EXPECT_EQ(calls, (std::vector<std::string>{"1 " + picture + " 200"}));

    // Without a parent window nothing is shown and the call-back never runs.
    gui::FileOpenDialogMac orphan(nullptr);
    orphan.beginOpen([&calls](int*, std::vector<String>*, std::vector<gui::FOD_Control>*) {
        calls.push_back("orphan");
    });
    pumpFor(0.3);
    EXPECT_EQ(calls.size(), 1u);
    owner->hide(false);
}

TEST_F(BackEndWindowTest, ColourDialogReturnsTheColourShownWhenItEnds) {
    std::unique_ptr<gui::ColorDialog> dialog(app->createColorDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->color(), gui::ColorDialog::Color(0, 0, 0, 0));
    dialog->setColor(gui::ColorDialog::Color(1, 0, 0, 1));
    int result = 0;
    bool thumbFollowed = false;
    EXPECT_TRUE(answered(
        "Colors",
        [&](SecondXClient& c, ::Window window) {
            // The swatch shows the colour it starts with.
            SecondXClient::waitFor([&] { return pixelNear(c, window, 30, 30, 255, 0, 0); });
            backspaces(c, 9);
            type(c, "336699");
            SecondXClient::waitFor([&] { return pixelNear(c, window, 30, 30, 51, 102, 153); });
            // The red slider's thumb follows the typed value: a fifth along its track.
            thumbFollowed = SecondXClient::waitFor(
                [&] { return pixelNear(c, window, 198 + 32, 100, 38, 38, 46); });
            c.key(XK_Return);
        },
        [&] { result = dialog->run(); }));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dialog->color(), gui::ColorDialog::Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_TRUE(thumbFollowed) << "the slider did not follow the typed colour";
    // Closed with its close button: 1, with the colour it showed; half-typed text is no colour.
    EXPECT_TRUE(answered(
        "Colors",
        [&](SecondXClient& c, ::Window window) {
            backspaces(c, 2);
            c.requestClose(window);
        },
        [&] { result = dialog->run(); }));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dialog->color(), gui::ColorDialog::Color(0.2f, 0.4f, 0.6f, 1.0f));

    // The wheel and the sliders: the wheel's centre gives the grey of the colour's brightness,
    // the red slider's end full red, and a drag from the centre far beyond the rim on the left
    // the full cyan at the rim. A colour beyond the range comes in clamped.
    dialog->setColor(gui::ColorDialog::Color(0.2f, 0.4f, 0.6f, 7.0f));
    std::vector<bool> steps;
    EXPECT_TRUE(answered(
        "Colors",
        [&](SecondXClient& c, ::Window window) {
            const Vec2i at = originOf(c, window);
            const Vec2i centre = at + Vec2i(16 + 75, 80 + 75);
            click(c, centre.x, centre.y);
            steps.push_back(SecondXClient::waitFor(
                [&] { return pixelNear(c, window, 30, 30, 153, 153, 153); }));
            click(c, at.x + 198 + 165, at.y + 100);
            steps.push_back(SecondXClient::waitFor(
                [&] { return pixelNear(c, window, 30, 30, 255, 153, 153); }));
            XTestFakeMotionEvent(c.display, -1, centre.x, centre.y, 0);
            XTestFakeButtonEvent(c.display, 1, 1, 0);
            for (int dx = 5; dx <= 150; dx += 5) {
                XTestFakeMotionEvent(c.display, -1, centre.x - dx, centre.y, 10);
            }
            XTestFakeButtonEvent(c.display, 1, 0, 10);
            XFlush(c.display);
            steps.push_back(
                SecondXClient::waitFor([&] { return pixelNear(c, window, 30, 30, 0, 255, 255); }));
            press(c, XK_Return);
        },
        [&] { result = dialog->run(); }));
    EXPECT_EQ(steps, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(dialog->color(), gui::ColorDialog::Color(0.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(BackEndWindowTest, TextInputBoxAnswersTheFieldOrNothing) {
    String answer;
    EXPECT_TRUE(answered(
        "Name of the preset",
        [&](SecondXClient& c, ::Window) {
            type(c, "-2");
            c.key(XK_Return);
        },
        [&] { answer = app->textInputBox(s("Name of the preset"), s("100% sure"), s("draft")); }));
    EXPECT_EQ(std::string(answer.c_str()), "draft-2");
    EXPECT_TRUE(answered(
        "Name of the preset",
        [&](SecondXClient& c, ::Window) {
            type(c, "x");
            c.key(XK_Escape);
        },
        [&] { answer = app->textInputBox(s("Name of the preset"), String(), s("draft")); }));
    EXPECT_TRUE(answer.empty());
    EXPECT_TRUE(answered(
        "Name of the preset", [&](SecondXClient& c, ::Window w) { c.requestClose(w); },
        [&] { answer = app->textInputBox(s("Name of the preset"), String(), s("draft")); }));
    EXPECT_TRUE(answer.empty());
}

TEST_F(BackEndWindowTest, MessageBoxDrawsItsTextAndItsDoNotShowAgainBoxCanBeTicked) {
    gui::MessageBoxMac box(nullptr, s("Overwrite the file?"), s("It exists already."), 1,
                           gui::MbbOkCancel);
    box.setShowDoNotShowAgain(true);
    gui::MessageBoxResult result = gui::MbrCancel;
    int darkInText = 0;
    bool ticked = false;
    int top = -1;
    EXPECT_TRUE(answered(
        "Overwrite the file?",
        [&](SecondXClient& c, ::Window window) {
            // The message's dark glyphs on the informational face, in its first rows.
            SecondXClient::waitFor([&] { return pixelNear(c, window, 2, 2, 237, 237, 237); });
            SecondXClient::waitFor([&] {
                XImage* image = windowImage(c, window, 0, 0, 360, 40);
                if (!image) {
                    return false;
                }
                darkInText = 0;
                for (int y = 0; y < 40; ++y) {
                    for (int x = 0; x < 360; ++x) {
                        darkInText += ((XGetPixel(image, x, y) >> 16) & 0xFF) < 100 ? 1 : 0;
                    }
                }
                XDestroyImage(image);
                return darkInText > 50;
            });
            // The box's outline, the first dark pixel down its column below the texts, clicked.
            SecondXClient::waitFor([&] {
                XImage* column = windowImage(c, window, 24, 0, 1, 120);
                for (int y = 40; column && y < 120 && top < 0; ++y) {
                    if (((XGetPixel(column, 0, y) >> 16) & 0xFF) < 200) {
                        top = y;
                    }
                }
                if (column) {
                    XDestroyImage(column);
                }
                return top >= 0;
            });
            if (top >= 0) {
                int x = 0;
                int y = 0;
                ::Window child = 0;
                XTranslateCoordinates(c.display, window, DefaultRootWindow(c.display), 0, 0, &x, &y,
                                      &child);
                click(c, x + 24, y + top + 5);
                // Away from the box, which then shows checked without the hover colour.
                XTestFakeMotionEvent(c.display, -1, x + 355, y + 5, 0);
                XFlush(c.display);
                ticked = SecondXClient::waitFor(
                    [&] { return pixelNear(c, window, 24, top + 5, 26, 26, 38); });
            }
            c.key(XK_Return);
        },
        [&] { result = box.run(); }));
    EXPECT_GT(darkInText, 50) << "no text is drawn";
    EXPECT_TRUE(ticked) << "the box does not show ticked (its outline from row " << top << ")";
    EXPECT_EQ(result, gui::MbrOk);
    EXPECT_FALSE(box.showAgain());
}

}  // namespace back_end_window_test
