/*
 * Drives the help system through a real X window: questions answered by key or close box, a knob
 * drag, hovering, a guided tour, the help menu and a link. Input travels through the X server and
 * arrives late, so the tests pump the event loop until a state or a pixel matches instead of
 * checking at once. SetUp installs configuration, controller and help system before it builds the
 * scene, and TearDown takes the scene down first. Helpers measure light pixels in screenshots,
 * which tells whether text shows, wraps or moves without depending on exact glyphs.
 */
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "filtermodule/gui/PluginComboBoxMenu.h"
#include "gui/testing/GoldenImage.h"
#include "gui/testing/StandInOpener.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "plugin/common/base/UiStateFlags.h"
#include "plugin/common/base/tests/TestController.h"
#include "plugin/common/gui/MessageDialog.h"
#include "plugin/common/gui/NotificationWidget.h"
#include "plugin/common/gui/helpsystem/tests/window/HelpScene.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace help_window_test {

using namespace help_scene;
using widget_window_fixture::near;

// Supplies the UI state flags the base controller leaves to its subclass, as a new default set on
// each call.
class Controller : public plugin_base_testing::TestController {
public:
    lumo::util::SharedPtr<pc::UiStateFlags> collectUiStateFlags() override {
        return lumo::util::SharedPtr<pc::UiStateFlags>(new pc::UiStateFlags);
    }
};

// The light text pixels of the screenshot inside the rectangle from `from` to `to`.
int inkPixels(const gui::testing::Screenshot& s, const Vec& from, const Vec& to) {
    int ink = 0;
    // The rectangle is clamped to the screenshot, and its right and bottom edges are exclusive.
    // One that lies wholly outside, or is turned inside out, counts zero.
    for (int y = std::max(0, int(from.y)); y < std::min(s.height, int(to.y)); ++y) {
        for (int x = std::max(0, int(from.x)); x < std::min(s.width, int(to.x)); ++x) {
            const uint8_t* p = s.at(x, y);
            // A pixel counts when all three channels exceed 150. Light grey text passes; the
            // bubble's own colour of 64, 69, 82 does not.
            ink += p[0] > 150 && p[1] > 150 && p[2] > 150;
        }
    }
    return ink;
}

// The bands of rows holding light ink (text lines) inside the rectangle from `from` to `to`.
int inkBands(const gui::testing::Screenshot& s, const Vec& from, const Vec& to) {
    int bands = 0;
    bool inBand = false;
    for (int y = std::max(0, int(from.y)); y < std::min(s.height, int(to.y)); ++y) {
        // Examines one row at a time, as a rectangle one pixel high.
        const bool ink = inkPixels(s, Vec(from.x, y), Vec(to.x, y + 1)) > 0;
        // Counts only the step from an empty row to an inked one. Rows of no, ink, ink, no, ink
        // give 2 bands; two lines with no empty row between them would count as one.
        bands += ink && !inBand;
        inBand = ink;
    }
    return bands;
}

std::string shotFolder() {
    // Stands beside the failure folder, so the pictures kept on every run do not mix with those of
    // failures.
    const std::string folder = lumo::gui::testing::failureFolder() + "/../help-window";
    std::filesystem::create_directories(folder);
    return folder;
}

class HelpWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    HelpWindowTest() : WidgetWindowTest(ORVANE_PLUGIN_SKIN, "help scene", {640, 480}) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here. Nothing is built then, and TearDown copes with the null members.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        configuration = pc::GlobalConfiguration::storeInstance(
            lumo::util::SharedPtr<pc::Configuration>(new pc::Configuration));
        controller = lumo::util::SharedPtr<pc::ApplicationController>(new Controller);
        // Made current before the scene is built: id containers refuse to register without a
        // controller, and the info provider sends its signals through the current one.
        pc::ApplicationController::setInstance(controller);
        pc::installHelpSystem(*controller);
        window->viewport().rootWidget()->resize(640, 480);
        scene.reset(new HelpScene(window->viewport().rootWidget(), *controller));
        // Waits for a light pixel of the image and a dark one of the background. The caption line
        // covers x 20 up to but not including 620, so the second point lies just past its right
        // edge.
        showAndWait([](const gui::testing::Screenshot& s) {
            return near(s, 200, 380, 217, 217, 217) && near(s, 620, 470, 41, 41, 43);
        });
    }
    void TearDown() override {
        // Goes first because its destructor still unregisters ids and detaches from the window's
        // root widget.
        scene.reset();
        // Null when SetUp returned early.
        if (controller) {
            controller->helpTourManager = lumo::util::SharedPtr<pc::HelpTourManager>();
            // The provider listens to the registry's removal signal, so it is released before the
            // registry.
            controller->userInfoProvider = lumo::util::SharedPtr<pc::UserInfoProvider>();
            controller->widgetRegistry = lumo::util::SharedPtr<pc::WidgetRegistryInterface>();
        }
        controller = lumo::util::SharedPtr<pc::ApplicationController>();
        configuration = lumo::util::SharedPtr<pc::Configuration>();
        WidgetWindowTest::TearDown();
    }
    void settle() {
        // Makes the X server process what the client has sent; the pumping then gives the window
        // 80 ms to take the resulting events.
        XSync(client->display, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(80);
        pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    }
    void click(int x, int y) {
        moveTo(x, y);
        // Lets the hover arrive before the press, so that the widget under the pointer is the one
        // that gets the click.
        settle();
        button1(true);
        button1(false);
        settle();
    }
    // Saves the window as it shows now and checks it for the skin's red fallback.
    void keep(const std::string& name) {
        const gui::testing::Screenshot s = shot();
        // Written before the check, so that a picture that fails it can still be looked at.
        savePng(s, shotFolder() + "/" + name + ".png");
        EXPECT_EQ(widget_window_fixture::fallbackPixels(s), 0) << name;
    }

    lumo::util::SharedPtr<pc::Configuration> configuration;
    lumo::util::SharedPtr<pc::ApplicationController> controller;
    std::unique_ptr<HelpScene> scene;
};

// Runs a question dialog while a second client answers it; `answer` gets the dialog's X window.
int askWhile(gui::Application* app, gui::WindowMac* parent,
             const std::function<void(second_x_client::SecondXClient&, ::Window)>& answer,
             bool tick) {
    // The dialog opens its window through this factory, which makes it a child of the test window.
    const pc::WindowFactory factory = [app, parent](int style) {
        return app->createWindow(style, parent);
    };
    std::unique_ptr<pc::MessageDialog> dialog(pc::MessageDialog::create(
        factory, L("Question"), L("Do you really want to delete the selected control points?"),
        pc::MessageDialog::OkCancelNotAgain));
    if (tick) {
        dialog->doNotShowAgainBox()->setChecked(true, true);
    }
    // runModal blocks this thread until the dialog is answered, so the answer has to come from
    // another one. That thread opens its own X connection and waits for the dialog to hold the
    // focus, because key presses go to the focused window.
    std::thread answering([&] {
        second_x_client::SecondXClient client;
        ::Window target = 0;
        second_x_client::SecondXClient::waitFor([&] {
            target = client.focusedWindowTitled("Question");
            return target != 0;
        });
        answer(client, target);
    });
    const int result = dialog->runModal();
    // The thread refers to locals of this function, so it must end before they do.
    answering.join();
    // Called whatever the answer was: the tick decides whether something is stored, not the
    // button.
    dialog->storeDoNotShowAgain(L("ShowAgainDeleteControlPoints"));
    return result;
}

TEST_F(HelpWindowTest, TheQuestionAnswersReturnEscapeAndTheCloseBoxAndStoresTheTick) {
    if (HasFatalFailure()) {
        return;
    }
    // Makes an answer that presses one key. The dialog's window is not needed, as the key goes to
    // the focus.
    const auto press = [](KeySym key) {
        return [key](second_x_client::SecondXClient& c, ::Window) { c.key(key); };
    };
    EXPECT_EQ(askWhile(app, window.get(), press(XK_Return), false), 1);
    // The default passed is true, so reading true here means that no value was written.
    EXPECT_TRUE(configuration->getPropertyAsBool(L("Sticky UI States"),
                                                 L("ShowAgainDeleteControlPoints"), true))
        << "an unticked box stores nothing";
    EXPECT_EQ(askWhile(app, window.get(), press(XK_Escape), false), 2);
    const auto closeBox = [](second_x_client::SecondXClient& c, ::Window w) { c.requestClose(w); };
    // Closing with the box ticked still returns the cancel answer 2, yet the tick is stored.
    // Below, false can only come from storage, since the default is true.
    EXPECT_EQ(askWhile(app, window.get(), closeBox, true), 2);
    EXPECT_FALSE(configuration->getPropertyAsBool(L("Sticky UI States"),
                                                  L("ShowAgainDeleteControlPoints"), true));
}

TEST_F(HelpWindowTest, DraggingTheKnobShowsItsLiveNotificationUntilTheRelease) {
    if (HasFatalFailure()) {
        return;
    }
    moveTo(60, 60);
    settle();
    button1(true);
    settle();
    // Moves in two steps with the button held. The knob follows the pointer, so the last point
    // gives the text "160 x 130".
    for (const Vec& p : {Vec(100, 90), Vec(160, 130)}) {
        moveTo(int(p.x), int(p.y));
        settle();
    }
    // On a loaded machine the last motion may reach the knob only after the settling pause.
    const auto shownNotification = [&] {
        // Null when nothing is shown or when the notification is of another kind.
        return dynamic_cast<pc::ParameterChangeNotification*>(scene->area->shown().get());
    };
    // The outcome is not asserted here; the expectations below report which text was actually
    // shown.
    pumpUntil([&] {
        const auto* n = shownNotification();
        return n && std::string(n->valueText().c_str()) == "160 x 130";
    });
    auto* shown = shownNotification();
    ASSERT_TRUE(shown);
    EXPECT_EQ(std::string(shown->title().c_str()), "Position");
    EXPECT_EQ(std::string(shown->valueText().c_str()), "160 x 130");
    // The heads-up box stands at the top middle of the image, darker than the light half.
    ASSERT_TRUE(pumpUntil([&] {
        const gui::testing::Screenshot s = shot();
        // The point lies on the light half of the image: below 100 means the box covers it, and
        // above 200 after the release means the image shows again.
        return s.at(240, 20)[0] < 100;
    })) << "the notification is not shown";
    keep("notification");
    button1(false);
    // The queue empties first and the window repaints later, so the two are waited for separately.
    ASSERT_TRUE(pumpUntil([&] { return scene->area->queueSize() == 0; }))
        << "the notification stays after the release";
    ASSERT_TRUE(pumpUntil([&] { return shot().at(240, 20)[0] > 200; }));
}

TEST_F(HelpWindowTest, RestingOnARegisteredButtonFillsTheInstantHelp) {
    if (HasFatalFailure()) {
        return;
    }
    // Centre of the OK button: 20 + 40 and 420 + 13. The caption expected is the installed help
    // text for its id, not the button's label.
    moveTo(60, 433);
    ASSERT_TRUE(pumpUntil([&] { return scene->helpLine.caption() == "SAVE/SAVE ALL BUTTON"; }));
    settle();
    keep("instant-help");
    moveTo(260, 433);
    ASSERT_TRUE(pumpUntil([&] { return scene->helpLine.caption() == "CANCEL BUTTON"; }));
    // A point on the image, away from the registered buttons and the link, so the line must become
    // empty.
    moveTo(500, 300);
    ASSERT_TRUE(pumpUntil([&] { return scene->helpLine.caption().empty(); }));
}

TEST_F(HelpWindowTest, TheTourPointsAtEachButtonAndTheSpaceBarAdvancesIt) {
    if (HasFatalFailure()) {
        return;
    }
    // What ended a step, for the failure message.
    std::string events;
    scene->bubble.continueClicked.connect([&] { events += "continue "; });
    scene->bubble.bubbleClosed.connect([&] { events += "closed "; });
    scene->bubble.OnClosedByOutsideEvent.connect(
        [&](gui::Widget* w) { events += w ? "outside-press " : "outside "; });
    ASSERT_TRUE(scene->tours->startTour(L("start")));
    const pc::HelpTour* tour = scene->tours->tour(L("start"));
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(tour->currentIndex(), step) << events;
        // Tour steps and buttons share one order, so the step number is also the button's index.
        gui::Pusher& button = *scene->buttons[size_t(step)];
        // Half of the 80 pixel width: 60, 160 and 260 for the three steps.
        const double centre = button.position().x + 40;
        // The bubble stands above its button, its middle over the button's when the window
        // leaves room, and its colour shows just above the button.
        ASSERT_TRUE(pumpUntil([&] {
            // The position is trusted only once the animation has ended. The bubble's lower edge
            // must then fall between 380 and 421, around the button's top at 420, and the pixel 12
            // above the button must have the bubble's colour.
            const Vec at = scene->bubble.position();
            const gui::testing::Screenshot s = shot();
            return !scene->bubble.isAnimating() && at.y + scene->bubble.height() <= 421 &&
                   at.y + scene->bubble.height() >= 380 &&
                   near(s, int(centre), 420 - 12, 64, 69, 82);
        })) << "the bubble is not beside its button";
        EXPECT_EQ(scene->bubble.sideTaken(), 2);
        EXPECT_EQ(scene->bubble.pointerTarget(), Vec(centre, 433));
        // The body's text shows inside the bubble: the body has a height and light ink in it.
        gui::Widget* body = scene->bubble.bodyWidget();
        ASSERT_NE(body, nullptr);
        // What of the body its parents (the scrolling view among them) leave visible.
        Vec from = body->mapToViewport(Vec(0, 0));
        Vec to = body->mapToViewport(body->size());
        // Cuts the body's rectangle down to each parent's in turn, stopping at the bubble. A body
        // spanning y 100 to 180 in a view spanning 100 to 150 leaves 100 to 150. If nothing is
        // left, the height turns out zero or negative and the check below fails.
        for (gui::Widget* w = body->parent(); w && w != &scene->bubble; w = w->parent()) {
            const Vec a = w->mapToViewport(Vec(0, 0));
            const Vec b = w->mapToViewport(w->size());
            from = Vec(std::max(from.x, a.x), std::max(from.y, a.y));
            to = Vec(std::min(to.x, b.x), std::min(to.y, b.y));
        }
        EXPECT_GE(to.y - from.y, 10) << "the body has no height";
        EXPECT_GT(inkPixels(shot(), from, to), 20) << "the body's text does not show";
        // Every step's text is wider than the bubble: it wraps onto a second line.
        EXPECT_GE(inkBands(shot(), from, to), 2) << "the body does not wrap";
        keep("tour-step-" + std::to_string(step + 1));
        // The key reaches the bubble through the viewport's key signal, which the scene connects.
        client->key(XK_space);
        // Without this wait the next round could still read the old index. After the third step
        // the change of index is the end of the tour.
        ASSERT_TRUE(pumpUntil([&] { return tour->currentIndex() != step; }));
    }
    EXPECT_FALSE(tour->isRunning());
    ASSERT_TRUE(pumpUntil([&] { return !scene->bubble.visible(); }));
}

// The pixels of the screenshot inside the rectangle from `from` to `to`, as one string.
std::string pixelsOf(const gui::testing::Screenshot& s, const Vec& from, const Vec& to) {
    // Joins the rows as three bytes per pixel, clamped as in inkPixels, so two shots of one area
    // compare with a plain string comparison.
    std::string out;
    for (int y = std::max(0, int(from.y)); y < std::min(s.height, int(to.y)); ++y) {
        for (int x = std::max(0, int(from.x)); x < std::min(s.width, int(to.x)); ++x) {
            out.append(reinterpret_cast<const char*>(s.at(x, y)), 3);
        }
    }
    return out;
}

TEST_F(HelpWindowTest, TheHelpMenuOpensInstantHelpWhoseLongBodyScrollsByItself) {
    if (HasFatalFailure()) {
        return;
    }
    pc::HelpPanel& panel = scene->helpPanel;
    ASSERT_TRUE(panel.isCollapsed());
    // The menu opens at the window's left above its bottom and offers the tour and the entry.
    click(160, 433);
    lumo::filtermodule::PluginComboBoxMenu* menu = scene->helpButton->menu();
    ASSERT_TRUE(pumpUntil([&] { return menu->visible() && !menu->isAnimating(); }));
    // The menu's lower edge stays 22 above the window's bottom whatever its height: one 90 high
    // would stand at y = 480 - 90 - 22 = 368.
    EXPECT_EQ(menu->position(), Vec(30, 480 - menu->height() - 22));
    std::vector<std::string> entries;
    pc::HelpMenuButton::Item* open = nullptr;
    for (unsigned i = 0; i < menu->itemCount(); ++i) {
        entries.push_back(menu->item(i)->text().c_str());
        // Found by its text; the list comparison below also fixes the order of the entries.
        if (entries.back() == "Open Instant Help") {
            open = menu->item(i);
        }
    }
    EXPECT_EQ(entries,
              (std::vector<std::string>{"Web Help", "Getting Started", "Open Instant Help"}));
    ASSERT_NE(open, nullptr);
    settle();
    keep("help-menu");
    // The entry's centre in window coordinates, which the pointer needs.
    const Vec entry = open->mapToViewport(Vec(open->width() / 2, open->height() / 2));
    click(int(entry.x), int(entry.y));
    // Two links are checked: the entry sets the controller's flag, and the scene's connection to
    // that flag unfolds the panel.
    ASSERT_TRUE(pumpUntil([&] {
        return controller->instantHelpOpen.get() && !panel.isCollapsed() && !panel.isAnimating();
    })) << "the entry did not open instant help";
    EXPECT_FALSE(menu->visible());

    // Resting on the link shows its help; the body is taller than its area.
    moveTo(380, 434);
    pc::HelpPanel::ContentContainer& body = panel.bodyContainer();
    ASSERT_TRUE(pumpUntil([&] { return body.content() != nullptr; }));
    // The clock starts when the test notices the content, slightly after it was set, so the start
    // adds nothing to the measured wait.
    const auto shownAt = std::chrono::steady_clock::now();
    settle();
    ASSERT_GT(body.height(), 20);
    // Without a clear overflow the scrolling checks below would mean nothing.
    ASSERT_GT(body.content()->height(), body.height() + 20) << "the body fits: nothing to scroll";
    const Vec from = body.mapToViewport(Vec(0, 0));
    const Vec to = body.mapToViewport(body.size());
    // Taken while the content is still at y 0, for comparison with the scrolled state.
    const gui::testing::Screenshot before = shot();
    EXPECT_GE(inkBands(before, from, to), 3) << "the body's text does not show";
    keep("instant-help-panel");
    EXPECT_EQ(body.content()->position().y, 0);

    // After the pause it moves up to its end, then stays there.
    ASSERT_TRUE(pumpUntil([&] { return body.content()->position().y < 0; }));
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - shownAt).count();
    EXPECT_GE(waited, 3.4) << "the body moved before the pause";
    // At this offset the content's lower edge meets that of its area: an area 100 high with
    // content 180 high ends at -80.
    const double end = body.height() - body.content()->height();
    ASSERT_TRUE(pumpUntil([&] { return !body.content()->isAnimating(); }));
    EXPECT_EQ(body.content()->position().y, end);
    settle();
    const gui::testing::Screenshot after = shot();
    // The position could change without a redraw, so the pixels themselves must differ.
    EXPECT_NE(pixelsOf(before, from, to), pixelsOf(after, from, to)) << "the text did not move";
    EXPECT_GE(inkBands(after, from, to), 3);
    keep("instant-help-scrolled");

    // The panel's close button closes instant help and the panel folds away.
    gui::Pusher* close = panel.closeButton();
    // A button without width would send the click below to a meaningless point.
    ASSERT_GT(close->width(), 0);
    const Vec centre = close->mapToViewport(Vec(close->width() / 2, close->height() / 2));
    click(int(centre.x), int(centre.y));
    ASSERT_TRUE(
        pumpUntil([&] { return !controller->instantHelpOpen.get() && panel.isCollapsed(); }));
}

TEST_F(HelpWindowTest, AClickOnTheLinkReachesTheDesktopOpener) {
    if (HasFatalFailure()) {
        return;
    }
    // Has to exist before the click, which makes the window start the desktop's opener.
    gui::testing::StandInOpener opener;
    click(360, 434);
    // The window takes the click on its own loop; the opener records once it ran.
    ASSERT_TRUE(pumpUntil([&] {
        for (const auto& entry : std::filesystem::directory_iterator(opener.folder.path())) {
            // Tests for the prefix "run.": rfind from position 0 can match only at the start of
            // the name.
            if (entry.path().filename().string().rfind("run.", 0) == 0) {
                return true;
            }
        }
        return false;
    })) << "the link opened nothing";
    // The link's target must be the sole argument, recorded with a line end.
    EXPECT_EQ(opener.takeArguments(), std::string(pc::homePageUrl().c_str()) + "\n");
}

}  // namespace help_window_test
