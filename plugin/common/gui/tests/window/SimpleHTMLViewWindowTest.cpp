/*
 * Shows an HTML view in a real X window and checks what arrives on the screen. The fixture adds
 * the view to the window's root widget and removes it again before the window goes. The test sets
 * a styled document, waits for it to be drawn, then checks the stacking of the labels, the pixels
 * of the heading and the cursor over the link. Waiting is done by pumping events, since drawing
 * and pointer moves reach the window through the event queue.
 */
#include <chrono>

#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "plugin/common/gui/SimpleHTMLView.h"

namespace simple_html_window_test {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
using String = gui::Widget::String;
using Rect = gui::Widget::Rect;

constexpr int kWidth = 480;
constexpr int kHeight = 360;

class SimpleHtmlWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    SimpleHtmlWindowTest() : WidgetWindowTest(ORVANE_PLUGIN_SKIN, "html", {kWidth, kHeight}) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        // A fatal failure in the base SetUp() returns only from that function, so it has to be
        // asked for here. The view then stays null, which TearDown() allows for.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        view.reset(new pc::SimpleHTMLView);
        window->viewport().rootWidget()->addChild(view.get());
        view->resize(kWidth, kHeight);
    }
    void TearDown() override {
        if (view) {
            view->parent()->removeChild(view.get());
            view.reset();
        }
        WidgetWindowTest::TearDown();
    }
    void settle(int ms) {
        // XSync waits until the server has handled the requests sent so far; the loop then keeps
        // processing events for the given time instead of sleeping through them.
        XSync(client->display, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    }

    std::unique_ptr<pc::SimpleHTMLView> view;
};

// A heading, a paragraph with a bold word and a link, drawn in DejaVu Sans at their sizes,
// stacked from the top; the pointer over the link becomes the pointing hand.
TEST_F(SimpleHtmlWindowTest, TheDocumentShowsAsStackedLabelsAndTheLinkTakesThePointingHand) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(view->setHtml(String(
        "<html><head><style>body { padding: 12px } h1 { font-family: \"DejaVu Sans\"; "
        "font-size: 18pt; padding: 4px 0px } p { font-family: \"DejaVu Sans\"; color: #303030; "
        "padding: 6px 0px } a { font-family: \"DejaVu Sans\"; color: #2040C0 }</style></head>"
        "<body><h1>What&apos;s new</h1><p>Presets now carry <b>tags</b> &amp; counts.</p>"
        "<p><a href=\"https://example.invalid/notes\">Read the notes</a></p></body></html>")));
    // Any screenshot is accepted here; the time for the document to be drawn is given by settle()
    // below.
    showAndWait([](const gui::testing::Screenshot&) { return true; });
    ASSERT_FALSE(HasFatalFailure());
    settle(300);
    const auto s = shot();
    keep(s, "simple-html-view");

    // The bold word splits its paragraph into three labels, so the entries are the heading,
    // "Presets now carry ", "tags", the rest with the ampersand, and the link at index 4.
    const auto docked = view->content()->entries();
    // The heading, the paragraph's three texts and the link.
    ASSERT_EQ(docked.size(), 5u);
    double lastBottom = 0;
    for (const auto& entry : docked) {
        const Rect r = entry.widget->viewportRect();
        EXPECT_GE(r.mins.y, lastBottom) << "stacked from the top";
        EXPECT_GT(r.maxs.y - r.mins.y, 8.0);
        EXPECT_LE(r.maxs.y, kHeight);
        lastBottom = r.maxs.y;
    }
    EXPECT_GT(docked[0].widget->height(), docked[1].widget->height()) << "the heading is larger";

    // Text pixels: some of the label's area is far brighter than the background.
    const Rect heading = docked[0].widget->viewportRect();
    int bright = 0;
    for (int y = int(heading.mins.y); y < int(heading.maxs.y); ++y) {
        for (int x = int(heading.mins.x); x < int(heading.maxs.x) && x < kWidth; ++x) {
            // Adds one for each pixel whose first channel is below 60, which is how the dark
            // glyphs are counted. The loop stops at the window's width, since a label may reach
            // further than the screenshot.
            bright += s.at(x, y)[0] < 60;
        }
    }
    EXPECT_GT(bright, 20) << "the heading's black text is drawn";

    gui::Widget* link = docked[4].widget;
    const Rect r = link->viewportRect();
    moveTo(int(r.mins.x) + 4, int((r.mins.y + r.maxs.y) / 2));
    settle(100);
    // The second move ends two pixels further on, so that another motion event arrives while the
    // pointer is already over the link.
    moveTo(int(r.mins.x) + 6, int((r.mins.y + r.maxs.y) / 2));
    ASSERT_TRUE(pumpUntil([&] { return link->cursorId() == 6u; }));
}

}  // namespace simple_html_window_test
