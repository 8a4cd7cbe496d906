/*
 * Checks which signal a key press raises, and whether the layer reports the key as handled. One
 * test calls onKeyDown directly from a table of key and modifier pairs; the other emits keys from
 * a viewport to check when a layer listens. Both read the result from counters connected to the
 * layer's signals.
 */
#include <gtest/gtest.h>

#include "gui/Event.h"
#include "gui/Widget.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "plugin/sorrel/src/common/gui/keyboard_interaction_layer.h"

namespace film_keys_test {

using lumo::gui::KeyEvent;
using lumo::sorrel::OrlenKeyboardInteractionLayer;

constexpr unsigned kOption = lumo::gui::ModAlt;
constexpr unsigned kShift = lumo::gui::ModShift;
constexpr unsigned kCommand = lumo::gui::ModCommand;
// Used to show that one extra modifier bit is enough to stop a shortcut from matching.
constexpr unsigned kControl = 8;

// Counts what each of the layer's signals emits.
struct Counts {
    // The connected lambdas hold this object's address, so a Counts must stay where it was built
    // and not be copied while its layer can still emit.
    explicit Counts(OrlenKeyboardInteractionLayer& layer) {
        layer.command1Pressed.connect([this] { ++command1; });
        layer.commandShiftOptionBPressed.connect([this] { ++commandShiftOptionB; });
        layer.bPressed.connect([this] { ++b; });
        layer.kPressed.connect([this] { ++k; });
    }
    int command1 = 0;
    int commandShiftOptionB = 0;
    int b = 0;
    int k = 0;
};

TEST(FilmKeyboardLayer, EachShortcutMatchesItsExactModifiers) {
    struct Case {
        int key;
        unsigned modifiers;
        // What onKeyDown returns. It is separate from the counts: K raises its signal and still
        // comes back unhandled.
        bool handled;
        int command1, commandShiftOptionB, b, k;
    };
    const Case cases[] = {
        {'1', kCommand, true, 1, 0, 0, 0},
        {'1', 0, false, 0, 0, 0, 0},
        {'1', kCommand | kShift, false, 0, 0, 0, 0},
        {'1', kControl, false, 0, 0, 0, 0},
        {'B', kCommand | kShift | kOption, true, 0, 1, 0, 0},
        {'B', kCommand | kShift | kOption | kControl, false, 0, 0, 0, 0},
        {'B', kCommand | kShift, false, 0, 0, 0, 0},
        // B alone keeps the framework's meaning.
        {'B', 0, true, 0, 0, 1, 0},
        // K reaches the framework's signal, which the application turns into the Camera Kit.
        {'K', 0, false, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // A new layer and new counters for each row keep one case's signals out of the next.
        OrlenKeyboardInteractionLayer layer(nullptr);
        Counts counts(layer);
        SCOPED_TRACE(testing::Message() << char(c.key) << " with " << c.modifiers);
        EXPECT_EQ(layer.onKeyDown(KeyEvent(c.key, c.modifiers, false)), c.handled);
        EXPECT_EQ(counts.command1, c.command1);
        EXPECT_EQ(counts.commandShiftOptionB, c.commandShiftOptionB);
        EXPECT_EQ(counts.b, c.b);
        EXPECT_EQ(counts.k, c.k);
    }
}

class FilmKeyboardLayerTest : public widgets_testing::WidgetsTest {};

// The pressed counter is declared outside the inner block, so it is still there to show that the
// second key press reached nobody.
TEST_F(FilmKeyboardLayerTest, HearsTheViewportItWasMadeOnUntilItGoes) {
    OrlenKeyboardInteractionLayer unattached(nullptr);
    Counts away(unattached);
    int pressed = 0;
    {
        OrlenKeyboardInteractionLayer layer(&viewport);
        layer.command1Pressed.connect([&pressed] { ++pressed; });
        viewport.OnKeyDown.emit(KeyEvent('1', kCommand, false));
        EXPECT_EQ(pressed, 1);
    }
    // The gone layer's connection went with it; the unattached layer never heard a key.
    viewport.OnKeyDown.emit(KeyEvent('1', kCommand, false));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(away.command1, 0);
}

}  // namespace film_keys_test
