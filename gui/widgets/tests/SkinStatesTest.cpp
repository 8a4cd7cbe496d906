#include <functional>
#include <set>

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

}  // namespace skin_states_test
