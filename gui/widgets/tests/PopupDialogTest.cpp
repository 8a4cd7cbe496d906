#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/PopupDialog.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace popup_dialog_test {

using namespace widgets_testing;
using lumo::gui::MouseButtonEvent;
using lumo::gui::MouseEvent;
using lumo::gui::PopupDialog;
using lumo::gui::testing::RecordingCanvas;

// A fallback-framed dialog of 300 x 200 shown at (50, 40) over a sibling widget.
class PopupDialogTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        root->resize(400, 300);
        below.reset(new Widget(false, true));
        root->addChild(below.get());
        make(true);
    }
    void TearDown() override {
        dialog.reset();
        below.reset();
        WidgetsTest::TearDown();
    }

    void make(bool closeOnOutside) {
        dialog.reset(new PopupDialog(str("Help"), closeOnOutside, String(), false));
        root->addChild(dialog.get());
        dialog->resize(300, 200);
        dialog->OnClosing.connect([this] { log.push_back("closing"); });
        dialog->OnClosed.connect([this] { log.push_back("closed"); });
        dialog->OnShown.connect([this] { log.push_back("shown"); });
        dialog->OnClosedByOutsideEvent.connect([this](Widget* w) {
            log.push_back(w == below.get() ? "outside(below)" : w ? "outside(?)" : "outside(null)");
        });
        dialog->showAt(nullptr, 49.6, 40.2);
    }

    void pressOn(Widget* receiver) {
        MouseEvent e({0, 0}, 0);
        e.targetWidget = receiver;
        e.hitWidget = receiver;
        viewport.OnMouseDown.emit(e);
    }

    std::unique_ptr<Widget> below;
    std::unique_ptr<PopupDialog> dialog;
    std::vector<std::string> log;
};

TEST_F(PopupDialogTest, ShowsOnWholePixelsInFrontOfItsSiblings) {
    EXPECT_EQ(dialog->position(), Vec(50, 40));
    EXPECT_TRUE(dialog->visible());
    EXPECT_EQ(root->lastChild(), dialog.get());
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
    dialog->close(nullptr);
    dialog->close(nullptr);
    EXPECT_FALSE(dialog->visible());
    EXPECT_EQ(dialog->parent(), root);
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "closing", "closed", "closing", "closed"}));
}

TEST_F(PopupDialogTest, OutsidePressesCloseItUnlessTheyLandOnItOrAKeptWidget) {
    Widget keep(false, true);
    Widget insideKeep(false, true);
    keep.addChild(&insideKeep);
    root->addChild(&keep);
    dialog->addKeepOpenWidget(&keep);
    Widget content(false, true);
    dialog->setClientWidget(&content, 0, 0, 0, 0, 0);
    const std::vector<Widget*> staysOpen = {dialog.get(), dialog->titleLabel(), &content, &keep,
                                            &insideKeep};
    for (Widget* w : staysOpen) {
        pressOn(w);
    }
    EXPECT_TRUE(dialog->visible());
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
    pressOn(below.get());
    EXPECT_FALSE(dialog->visible());
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "closing", "closed", "outside(below)"}));
    // Hidden, it ignores everything.
    log.clear();
    pressOn(below.get());
    dialog->onWindowResized({10, 10});
    dialog->onMenuBarOpening();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(dialog->removeKeepOpenWidget(&keep));
    EXPECT_FALSE(dialog->removeKeepOpenWidget(&keep));
    EXPECT_FALSE(dialog->removeKeepOpenWidget(nullptr));
    root->removeChild(&keep);
    dialog->removeChild(&content);
}

TEST_F(PopupDialogTest, WithoutOutsideClosingNothingOutsideClosesIt) {
    make(false);
    log.clear();
    pressOn(below.get());
    dialog->onWindowResized({10, 10});
    dialog->onMenuBarOpening();
    EXPECT_TRUE(dialog->visible());
    EXPECT_TRUE(log.empty());
    make(true);
    log.clear();
    dialog->onWindowResized({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"closing", "closed", "outside(null)"}));
}

TEST_F(PopupDialogTest, ShadowLetsPressesThroughAndContentSwallowsThem) {
    struct Case {
        Vec p;
        bool accepted;
        bool handled;
    };
    const Case cases[] = {
        {Vec(10, 10), false, false},   {Vec(30, 30), true, true},
        {Vec(29.9, 100), false, true}, {Vec(269.9, 169.9), true, true},
        {Vec(270, 100), false, true},  {Vec(280, 180), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(dialog->acceptsClicks(c.p), c.accepted);
        MouseButtonEvent e({0, 0}, 0, 1, 1);
        e.position = c.p;
        EXPECT_EQ(dialog->onMouseDown(e), c.handled);
    }
}

TEST_F(PopupDialogTest, ArrowSideFollowsWhereThePointLies) {
    struct Case {
        const char* name;
        Vec point;
        int side;
        double offset;
        Vec minimum;
    };
    // The dialog covers (50, 40)-(350, 240); the arrow rectangle is 10 inside it.
    const Case cases[] = {
        {"inside", Vec(200, 100), 4, 200, Vec(100, 100)},
        {"5 below the top edge", Vec(200, 45), 2, 150, Vec(100, 200)},
        {"below", Vec(200, 500), 3, 150, Vec(100, 200)},
        {"left", Vec(10, 100), 0, 60, Vec(200, 100)},
        {"right", Vec(900, 100), 1, 60, Vec(200, 100)},
        {"far outside the window", Vec(-5000, -5000), 2, -5050, Vec(100, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog->setArrow(4, 200);
        dialog->pointTo(c.point.x, c.point.y);
        EXPECT_EQ(dialog->arrowSide(), c.side);
        EXPECT_EQ(dialog->arrowOffset(), c.offset);
        EXPECT_EQ(dialog->minimumSize(), c.minimum);
    }
    PopupDialog orphan(String(), false, String(), false);
    LogCapture capture;
    orphan.pointTo(5, 5);
    orphan.showAt(nullptr, 3, 4);
    EXPECT_EQ(capture.count("parent()"), 2);
    EXPECT_EQ(orphan.arrowSide(), 4);
    EXPECT_EQ(orphan.position(), Vec(3, 4));
}

bool drewPoint(const RecordingCanvas& canvas, const Vec& p) {
    for (const auto& call : canvas.calls) {
        for (const auto& q : call.points) {
            if (std::abs(q.x - p.x) < 1e-9 && std::abs(q.y - p.y) < 1e-9) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(PopupDialogTest, FallbackArrowTipStaysOnTheFrameEdge) {
    struct Case {
        int side;
        double offset;
        Vec tip;
    };
    const Case cases[] = {
        {0, 5, Vec(0, 18)},    {0, 500, Vec(0, 140)}, {0, -1e9, Vec(0, 18)},
        {2, 100, Vec(100, 0)}, {2, 1e9, Vec(240, 0)}, {3, 100, Vec(100, 200)},
        {1, 80, Vec(300, 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " at " << c.offset);
        dialog->setArrow(c.side, c.offset);
        RecordingCanvas canvas;
        dialog->paint(canvas);
        EXPECT_TRUE(drewPoint(canvas, c.tip));
    }
}

TEST_F(PopupDialogTest, CloseButtonModesAndTitle) {
    struct Case {
        int mode;
        bool shown;
        Vec at;
    };
    const Case cases[] = {{2, false, Vec()}, {0, true, Vec(26, 26)}, {1, true, Vec(258, 26)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        dialog->setCloseButtonMode(c.mode);
        EXPECT_EQ(dialog->closeButton().visible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(dialog->closeButton().position(), c.at);
        }
    }
    dialog->closeButton().OnClick.emit(1);
    EXPECT_FALSE(dialog->visible());

    PopupDialog untitled(String(), false, String(), false);
    ASSERT_NE(untitled.titleLabel(), nullptr);
    EXPECT_EQ(untitled.titleLabel()->parent(), &untitled);
    untitled.setTitle(String());
    EXPECT_EQ(untitled.titleLabel()->parent(), nullptr);
    EXPECT_EQ(untitled.sizeForContent(100, 50), Vec(150, 100));
    untitled.setTitle(str("Back"));
    EXPECT_EQ(untitled.titleLabel()->parent(), &untitled);
}

}  // namespace popup_dialog_test
