/*
 * Checks how widgets take up, hold and let go of the viewport's style, and how the base widget
 * paints its style parts. A test puts a style into the fake viewport's currentStyle, and the
 * widgets below root get it when they are attached or when root's updateStyle runs. Style and
 * widgets write into one shared journal, so the order of its entries is the order of events.
 * Widgets that a test creates on the stack are gone before TearDown deletes root and then releases
 * the application.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/Style.h"
#include "gui/Widget.h"
#include "gui/testing/FakeViewport.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/testing/StubStyle.h"
#include "gui/testing/TestApplication.h"

namespace widget_style_test {

using lumo::gui::Canvas;
using lumo::gui::Margins;
using lumo::gui::Style;
using lumo::gui::Widget;
using lumo::gui::testing::FakeViewport;
using lumo::gui::testing::RecordingCanvas;
using lumo::util::SharedPtr;
using String = Style::String;

// Records the parts it is asked to draw; knows only the part "known", every other part is
// painted as the fallback. Counts the styles alive.
class JournalStyle : public lumo::gui::testing::StubStyle {
public:
    JournalStyle(std::vector<std::string>* journal, int* alive) : _journal(journal), _alive(alive) {
        ++*_alive;
    }
    ~JournalStyle() override { --*_alive; }

    // The part name alone decides the path. A known part leaves "part:state" in the journal and
    // nothing on the canvas, while other parts go to the base class and show up on the canvas but
    // not in the journal.
    void drawPart(Canvas& canvas, const Rect& rect, const String& part, const String& state,
                  const String& text) override {
        if (part == "known") {
            _journal->push_back(std::string(part.c_str()) + ":" + state.c_str());
        } else {
            StubStyle::drawPart(canvas, rect, part, state, text);
        }
    }

private:
    std::vector<std::string>* _journal;
    int* _alive;
};

// Logs when it is told about a new style.
class Reader : public Widget {
public:
    Reader(const char* name, std::vector<std::string>* journal)
        : Widget(false, true), _name(name), _journal(journal) {}
    void styleChanged() override { _journal->push_back(_name + " restyled"); }

private:
    std::string _name;
    std::vector<std::string>* _journal;
};

String text(const char* s) {
    return String(s, lumo::text::MrmCopy);
}

class WidgetStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
        // Root lives on the heap because a plain member would be destroyed only after TearDown,
        // when the application has already been released.
        root = new Widget(&viewport);
        root->resize(100, 100);
    }
    void TearDown() override {
        delete root;
        lumo::gui::releaseApplication();
    }

    FakeViewport viewport;
    Widget* root = nullptr;
    std::vector<std::string> journal;
    int alive = 0;
};

TEST_F(WidgetStyleTest, WidgetsKeepTheStyleTheyPaintWithAlive) {
    viewport.currentStyle = SharedPtr<Style>(new JournalStyle(&journal, &alive));
    Reader parent("parent", &journal), child("child", &journal);
    // The child joins while its parent is still outside the viewport, so this causes no notice.
    // Attaching the parent below then brings the style to both, the child first.
    parent.addChild(&child);
    root->addChild(&parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"child restyled", "parent restyled"}));
    // Kept only to compare identities; it does not hold the style alive.
    const Style* first = parent.style().get();

    // The viewport drops its style (a reload that failed): the widgets keep theirs.
    viewport.currentStyle = SharedPtr<Style>();
    // The viewport has nothing to offer, so the one style still counted is held by the widgets
    // alone.
    root->updateStyle();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(child.style().get(), first);

    // A new style reaches every widget once and frees the old one.
    journal.clear();
    viewport.currentStyle = SharedPtr<Style>(new JournalStyle(&journal, &alive));
    root->updateStyle();
    // The second call finds the style already in use and must add nothing to the journal.
    root->updateStyle();
    EXPECT_EQ(journal, (std::vector<std::string>{"child restyled", "parent restyled"}));
    EXPECT_EQ(alive, 1);
    // The new style was built while the widgets still held the old one, so the two cannot share an
    // address and the comparison is reliable.
    EXPECT_NE(child.style().get(), first);

    // Detaching keeps the style the widget holds.
    viewport.currentStyle = SharedPtr<Style>();
    root->removeChild(&parent);
    EXPECT_TRUE(static_cast<bool>(child.style()));
}

TEST_F(WidgetStyleTest, BasePaintDrawsThePartsInTheStyleStateAndFallsBackToRed) {
    viewport.currentStyle = SharedPtr<Style>(new JournalStyle(&journal, &alive));
    Widget w(false, true), inner(false, true);
    root->addChild(&w);
    w.addChild(&inner);
    w.setGeometry(0, 0, 50, 50);
    inner.setGeometry(0, 0, 10, 10);
    // Part and overlay use the same known name, so one paint of this widget gives two identical
    // journal entries.
    w.setStylePart(text("known"));
    w.setOverlayStylePart(text("known"));
    inner.setStylePart(text("missing"));
    w.disable();
    // Only the outer widget was disabled; the inner one takes on that state through its parent.
    EXPECT_EQ(inner.styleState(), "disabled");
    inner.setStyleState(text("pressed.hover"));

    RecordingCanvas canvas;
    canvas.setClipRect(lumo::math::Recti(0, 0, 100, 100));
    LogCapture log;
    root->paintTree(canvas);
    EXPECT_EQ(journal, (std::vector<std::string>{"known:disabled", "known:disabled"}));
    // The single canvas call comes from the inner widget's unknown part. Root has no style part
    // and adds no call, and the outer widget's two parts went to the journal.
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].what, "fillRectGradient");
    EXPECT_EQ(canvas.calls[0].points, (lumo::gui::CanvasPoints{lumo::gui::CanvasPoint(0, 0),
                                                               lumo::gui::CanvasPoint(10, 10)}));
    for (const lumo::gui::CanvasColor& c : canvas.calls[0].colors) {
        EXPECT_EQ(c, lumo::gui::CanvasColor(1.0f, 0.0f, 0.0f, 1.0f));
    }
    EXPECT_TRUE(log.contains("\"0\""));
    w.removeChild(&inner);
}

}  // namespace widget_style_test
