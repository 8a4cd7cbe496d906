#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace pusher_test {

using lumo::gui::MouseButtonEvent;
using lumo::gui::MouseEvent;
using lumo::gui::Pusher;
using namespace widgets_testing;

class Probe : public Pusher {
public:
    Probe() : Pusher(str("OK"), str("ButtonPart"), str("Probe"), false) {}
    using Pusher::setCheckable;
};

void watch(Pusher& p, std::vector<std::string>& log) {
    p.OnPress.connect([&log](int n) { log.push_back("press" + std::to_string(n)); });
    p.OnRelease.connect([&log] { log.push_back("release"); });
    p.OnClick.connect([&log](int n) { log.push_back("click" + std::to_string(n)); });
    p.OnUserChecked.connect([&log](bool on) { log.push_back(on ? "user:on" : "user:off"); });
    p.OnCheckedChanged.connect(
        [&log](bool on) { log.push_back(on ? "checked:on" : "checked:off"); });
    p.OnMouseEnter.connect([&log] { log.push_back("enter"); });
    p.OnMouseLeave.connect([&log] { log.push_back("leave"); });
    p.OnMouseDrag.connect([&log](const Vec& d, const Vec& from) {
        log.push_back("drag" + std::to_string(int(d.x)) + "," + std::to_string(int(d.y)) + "@" +
                      std::to_string(int(from.x)));
    });
}

enum Kind { Enter, Leave, Press, Release, Drag, Focus, Disable, Force, Unforce };

struct Step {
    Kind kind;
    double x;
    double y;
    int button;
    bool handled;
    const char* state;
};

struct Row {
    const char* name;
    bool checkable;
    std::vector<Step> steps;
    std::vector<std::string> log;
};

class PusherTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        style->metrics["Probe/MinWidth"] = 40;
        style->metrics["Probe/MinHeigth"] = 20;
    }

    bool run(Probe& p, const Step& s) {
        MouseButtonEvent e({0, 0}, 0, s.button, 1);
        e.position = Vec(s.x, s.y);
        e.pressPosition = Vec(5, 5);
        switch (s.kind) {
            case Enter:
                p.onMouseEnter(e);
                return true;
            case Leave:
                p.onMouseLeave();
                return true;
            case Press:
                return p.onMouseDown(e);
            case Release:
                return p.onMouseUp(e);
            case Drag:
                return p.onDrag(e);
            case Focus:
                viewport.focus = &p;
                p.onFocusIn();
                return true;
            case Disable:
                p.setEnabled(false);
                return true;
            case Force:
                p.setForcedState(str("special"));
                return true;
            case Unforce:
                p.setForcedState(String());
                return true;
        }
        return false;
    }
};

TEST_F(PusherTest, StateMachine) {
    const Row rows[] = {
        {"click inside",
         false,
         {{Enter, 5, 5, 1, true, "normal.hover"},
          {Press, 5, 5, 1, true, "normal.pressed.hover"},
          {Release, 5, 5, 1, true, "normal.hover"}},
         {"enter", "press1", "release", "click1"}},
        {"release on the right edge is outside",
         false,
         {{Press, 5, 5, 1, true, "normal.pressed"}, {Release, 40, 5, 1, true, "normal"}},
         {"press1", "release"}},
        {"release on the bottom edge is outside",
         false,
         {{Press, 5, 5, 1, true, "normal.pressed"}, {Release, 5, 20, 1, true, "normal"}},
         {"press1", "release"}},
        {"release at the origin is inside",
         false,
         {{Press, 5, 5, 1, true, "normal.pressed"}, {Release, 0, 0, 1, true, "normal"}},
         {"press1", "release", "click1"}},
        {"drag out and release outside",
         false,
         {{Enter, 5, 5, 1, true, "normal.hover"},
          {Press, 5, 5, 1, true, "normal.pressed.hover"},
          {Drag, 50, 5, 1, true, "normal.pressed"},
          {Release, 50, 5, 1, true, "normal"}},
         {"enter", "press1", "drag45,0@5", "release"}},
        {"drag out and back in",
         false,
         {{Press, 5, 5, 1, true, "normal.pressed"},
          {Drag, 50, 5, 1, true, "normal.pressed"},
          {Drag, 10, 12, 1, true, "normal.pressed.hover"},
          {Release, 10, 12, 1, true, "normal.hover"}},
         {"press1", "drag45,0@5", "drag5,7@5", "release", "click1"}},
        {"secondary button is left to the parent",
         false,
         {{Press, 5, 5, 2, false, "normal"}, {Release, 5, 5, 2, false, "normal"}},
         {}},
        {"release without a press", false, {{Release, 5, 5, 1, false, "normal"}}, {}},
        {"focus, hover and press",
         false,
         {{Focus, 0, 0, 1, true, "normal.focused"},
          {Enter, 5, 5, 1, true, "normal.focused.hover"},
          {Press, 5, 5, 1, true, "normal.pressed.hover"},
          {Leave, 0, 0, 1, true, "normal.pressed"}},
         {"enter", "press1", "leave"}},
        {"disabled ignores hover, press and focus in its look",
         true,
         {{Disable, 0, 0, 1, true, "normal.disabled"},
          {Focus, 0, 0, 1, true, "normal.disabled"},
          {Enter, 5, 5, 1, true, "normal.disabled"},
          {Press, 5, 5, 1, true, "normal.disabled"},
          {Release, 5, 5, 1, true, "activated.disabled"}},
         {"enter", "press1", "release", "user:on", "checked:on", "click1"}},
        {"checkable click toggles, in order",
         true,
         {{Press, 5, 5, 1, true, "normal.pressed"},
          {Release, 5, 5, 1, true, "activated"},
          {Press, 5, 5, 1, true, "activated.pressed"},
          {Release, 5, 5, 1, true, "normal"}},
         {"press1", "release", "user:on", "checked:on", "click1", "press1", "release", "user:off",
          "checked:off", "click1"}},
        {"checkable released outside keeps its state",
         true,
         {{Press, 5, 5, 1, true, "normal.pressed"},
          {Drag, -1, 5, 1, true, "normal.pressed"},
          {Release, -1, 5, 1, true, "normal"}},
         {"press1", "drag-6,0@5", "release"}},
        {"forced state wins until cleared",
         false,
         {{Force, 0, 0, 1, true, "special"},
          {Enter, 5, 5, 1, true, "special"},
          {Press, 5, 5, 1, true, "special"},
          {Unforce, 0, 0, 1, true, "normal.pressed.hover"}},
         {"enter", "press1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Probe p;
        p.setCheckable(row.checkable);
        root->addChild(&p);
        ASSERT_EQ(p.size(), Vec(40, 20));
        std::vector<std::string> log;
        watch(p, log);
        LogCapture capture;
        for (size_t i = 0; i < row.steps.size(); ++i) {
            const Step& s = row.steps[i];
            EXPECT_EQ(run(p, s), s.handled) << "step " << i;
            EXPECT_EQ(text(p.styleState()), s.state) << "step " << i;
        }
        EXPECT_EQ(log, row.log);
        const bool unpairedRelease = row.steps.size() == 1 && row.steps[0].kind == Release;
        EXPECT_EQ(capture.count("\"_pressed\""), unpairedRelease ? 1 : 0);
        viewport.focus = nullptr;
        root->removeChild(&p);
    }
}

TEST_F(PusherTest, PressTakesTheFocusOnlyWhenBuiltForIt) {
    Pusher takes(str("a"), str("P"), str("Probe"), true);
    Probe keeps;
    root->addChild(&takes);
    root->addChild(&keeps);
    MouseButtonEvent e({5, 5}, 0, 1, 1);
    keeps.onMouseDown(e);
    EXPECT_EQ(viewport.focus, nullptr);
    takes.onMouseDown(e);
    EXPECT_EQ(viewport.focus, &takes);
}

TEST_F(PusherTest, StyleReadGivesMarginsMinimumAndFont) {
    style->metrics = {{"Probe/LeftMargin", 3},
                      {"Probe/RightMargin", 4},
                      {"Probe/TopMargin", 1},
                      {"Probe/BottomMargin", 2}};
    Probe p;
    EXPECT_EQ(p.preferredSize(), p.size());  // no style yet: the current size
    root->addChild(&p);
    EXPECT_EQ(p.minimumSize(), Vec(5, 5));
    ASSERT_TRUE(static_cast<bool>(p.font()));
    // "OK" is 20 x 10 in the fixed-width font, plus the margins.
    EXPECT_EQ(p.preferredSize(), Vec(27, 13));
    // A minimum once set stays, whatever the style says later.
    style->metrics["Probe/MinWidth"] = 80;
    p.setStyleName(str("Probe"));
    EXPECT_EQ(p.minimumSize(), Vec(5, 5));

    // A font the style lacks is reported; the pusher measures by its size then.
    LogCapture capture;
    style->strings["Other/FontStyle"] = "Missing";
    p.setStyleName(str("Other"));
    EXPECT_EQ(capture.count("\"_font\""), 1);
    p.resize(2, 30);
    EXPECT_EQ(p.preferredSize(), Vec(5, 30));
}

TEST_F(PusherTest, CaptionsOfAnyContentAreMeasuredWithoutHarm) {
    Probe p;
    p.setAutoResize(true);
    root->addChild(&p);
    const std::string invalid = std::string("a\xff\xfe") + "\xc3";  // broken UTF-8
    p.setCaption(String(invalid));
    EXPECT_GE(p.width(), 5);
    p.setCaption(String(std::string(5000, 'x')));
    EXPECT_EQ(p.width(), 50000);
    p.setCaption(String());
    EXPECT_EQ(p.size(), Vec(40, 20));
}

struct IconCase {
    Pusher::IconPosition position;
    Rect icon;
    Rect caption;
};

TEST_F(PusherTest, IconAndCaptionArePlacedBySideAndTinted) {
    style->icons["star"] = {8, 6};
    style->metrics = {{"Probe/LeftMargin", 2},   {"Probe/RightMargin", 3}, {"Probe/TopMargin", 1},
                      {"Probe/BottomMargin", 4}, {"Probe/MinWidth", 100},  {"Probe/MinHeigth", 50}};
    // "OK" measures 20 x 10 with its top at -8 (the ascent): placed by its top-left corner.
    const IconCase cases[] = {
        {Pusher::IconLeft, Rect(2, 22, 8, 6), Rect(14, 20, 20, 10)},
        {Pusher::IconRight, Rect(89, 22, 8, 6), Rect(65, 20, 20, 10)},
        {Pusher::IconTop, Rect(46, 1, 8, 6), Rect(40, 11, 20, 10)},
        {Pusher::IconBottom, Rect(46, 40, 8, 6), Rect(40, 26, 20, 10)},
    };
    for (const IconCase& c : cases) {
        Probe p;
        root->addChild(&p);
        p.setCaptionPart(str("Caption"));
        p.setIcon(str("star"), c.position, 4);
        p.resize(100, 50);
        style->drawn.clear();
        lumo::gui::testing::RecordingCanvas canvas;
        p.paint(canvas);
        ASSERT_EQ(style->drawn.size(), 3u) << c.position;
        EXPECT_EQ(style->drawn[0].part, "ButtonPart");
        EXPECT_EQ(style->drawn[0].text, "");  // the caption goes with its own part
        EXPECT_EQ(style->drawn[1].part, "icon:star");
        EXPECT_EQ(style->drawn[1].rect, c.icon) << c.position;
        EXPECT_EQ(style->drawn[2].part, "Caption");
        EXPECT_EQ(style->drawn[2].text, "OK");
        EXPECT_EQ(style->drawn[2].rect, c.caption) << c.position;
        root->removeChild(&p);
    }

    // The icon is dimmed while pressed over the pusher and half transparent when disabled.
    Probe p;
    p.setCaption(String());
    root->addChild(&p);
    p.setIcon(str("star"), Pusher::IconLeft, 0);
    lumo::gui::testing::RecordingCanvas canvas;
    style->iconTints.clear();
    p.paint(canvas);
    MouseButtonEvent e({5, 5}, 0, 1, 1);
    p.onMouseEnter(e);
    p.onMouseDown(e);
    p.paint(canvas);
    p.setEnabled(false);
    p.paint(canvas);
    ASSERT_EQ(style->iconTints.size(), 3u);
    EXPECT_EQ(style->iconTints[0], lumo::gui::CanvasColor(1, 1, 1, 1));
    EXPECT_EQ(style->iconTints[1], lumo::gui::CanvasColor(0.6f, 0.6f, 0.6f, 1));
    EXPECT_EQ(style->iconTints[2], lumo::gui::CanvasColor(1, 1, 1, 0.5f));
    // Without a caption part the icon is centred.
    EXPECT_EQ(style->drawn.back().rect, Rect(46, 22, 8, 6));
}

}  // namespace pusher_test
