#include <functional>
#include <set>
#include <vector>

#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/HyperlinkCtrl.h"
#include "gui/widgets/tests/WidgetRenderFixture.h"

namespace skin_states_test {

using namespace widgets_render_testing;
using lumo::gui::HyperlinkCtrl;
using lumo::gui::ToggleButton;
using SkinStatesTest = WidgetRenderTest;

// Whether the skin draws the part in that state with a look of its own rather than the
// missing-state fallback (a solid red fill).
bool drawnBySkin(lumo::gui::Style& style, const String& part, const String& state) {
    lumo::gui::testing::RecordingCanvas canvas;
    style.drawPart(canvas, Widget::Rect(0, 0, 84, 20), part, state, literal("Caption"));
    for (const auto& call : canvas.calls) {
        for (const auto& colour : call.colors) {
            if (colour == lumo::gui::CanvasColor(1.0f, 0.0f, 0.0f, 1.0f)) {
                return false;
            }
        }
    }
    return !canvas.calls.empty();
}

// Every widget that takes its look from the test skin is driven through every combination of
// input a user can give it — checked or not, enabled or not, focused, under the mouse,
// pressed — and each state it then reports has a look in the skin.
TEST_F(SkinStatesTest, EveryStateAWidgetReachesHasALook) {
    struct Kind {
        const char* part;
        bool checkable;
        std::function<Pusher*()> make;
    };
    const Kind kinds[] = {
        {"PushButton", false,
         [] { return new Button(literal("Push"), literal("PushButton"), true); }},
        {"CheckBox", true,
         [] {
             return new Checkbox(literal("Box"), literal("CheckBox"), literal("Checkbox"), true);
         }},
        {"Link", false,
         [] { return new HyperlinkCtrl(literal("Link"), literal("Link"), literal("Link")); }},
        {"SegLeft", true,
         [] {
             return new ToggleButton(literal("L"), literal("SegLeft"), literal("Segment"), true);
         }},
        {"SegCenter", true,
         [] {
             return new ToggleButton(literal("C"), literal("SegCenter"), literal("Segment"), true);
         }},
        {"SegRight", true,
         [] {
             return new ToggleButton(literal("R"), literal("SegRight"), literal("Segment"), true);
         }},
    };
    for (const Kind& kind : kinds) {
        std::set<std::string> reached;
        for (int input = 0; input < 32; ++input) {
            const bool checked = input & 1, disabled = input & 2, focused = input & 4,
                       hover = input & 8, pressed = input & 16;
            if (checked && !kind.checkable) {
                continue;
            }
            Pusher* w = place(kind.make(), 6, 6);
            if (checked) {
                w->onMouseDown(at(5, 5));
                w->onMouseUp(at(5, 5));
                w->onMouseLeave();
            }
            if (focused) {
                viewport->focus = w;
                w->onFocusIn();
            }
            if (hover) {
                w->onMouseEnter(at(5, 5));
            }
            if (pressed) {
                w->onMouseDown(at(5, 5));
            }
            if (disabled) {
                w->setEnabled(false);
            }
            const String state = w->styleState();
            reached.insert(std::string(state.c_str(), state.length()));
            EXPECT_TRUE(drawnBySkin(*viewport->currentStyle, literal(kind.part), state))
                << kind.part << " in state " << state.c_str();
            viewport->focus = nullptr;
        }
        EXPECT_GE(reached.size(), kind.checkable ? 10u : 5u) << kind.part;
    }
}

// The check box's box keeps its size and place at the left whatever the widget's width, as in
// a message box's wide "do not show again" row: only the caption moves with the width.
TEST_F(SkinStatesTest, TheCheckBoxsBoxDoesNotGrowWithTheWidget) {
    for (const char* state : {"normal", "activated", "activated.pressed.hover"}) {
        std::vector<lumo::gui::testing::RecordingCanvas::Call> drawn[2];
        for (int i = 0; i < 2; ++i) {
            lumo::gui::testing::RecordingCanvas canvas;
            viewport->currentStyle->drawPart(canvas, Widget::Rect(0, 0, i == 0 ? 84 : 360, 20),
                                             literal("CheckBox"), literal(state), String());
            drawn[i] = canvas.calls;
        }
        ASSERT_EQ(drawn[0].size(), drawn[1].size()) << state;
        ASSERT_FALSE(drawn[0].empty()) << state;
        for (size_t c = 0; c < drawn[0].size(); ++c) {
            EXPECT_EQ(drawn[0][c].points, drawn[1][c].points) << state << " call " << c;
            // A picture's call holds its source rectangle first, then where it goes.
            const auto& points = drawn[1][c].points;
            const size_t first = drawn[1][c].what == "drawTexture" ? 2 : 0;
            for (size_t i = first; i < points.size(); ++i) {
                EXPECT_LE(points[i].x, 20.0) << state << ": the box reaches into the caption";
            }
        }
    }
}

}  // namespace skin_states_test
