/*
 * Checks which keys the keyboard layer turns into signals, which of them it reports as handled and
 * which a focused line edit may keep. The fixture connects to the layer's signals and notes each
 * one by name, and take() returns the names and empties the list. The first tests call the layer
 * directly; the later ones send keys through the viewport, where focus and the line edit filter
 * come into play. The last part derives a layer with a key of its own.
 */
#include "gui/Event.h"
#include "gui/widgets/LineEdit.h"
#include "plugin/common/gui/KeyboardInteractionLayer.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace keyboard_layer_test {

using namespace gui_test_kit;

constexpr unsigned Opt = gui::ModAlt, Sh = gui::ModShift, Cmd = gui::ModCommand,
                   Ctl = gui::ModControl;

// Every signal of the layer noted by name, 'P' with its state.
class KeyboardLayerTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // Needs the viewport, which the base SetUp() has just made.
        layer = std::make_unique<pc::KeyboardInteractionLayer>(viewport.get());
        record(layer.get());
    }
    void TearDown() override {
        // The layer must go before the base drops the viewport it was given. Tests that have
        // already reset it do no harm, as resetting an empty pointer does nothing.
        layer.reset();
        PanelTest::TearDown();
    }
    // Takes the layer as an argument so that a test can record a layer of its own as well. The
    // slots write into the fixture, which outlives the layers.
    void record(pc::KeyboardInteractionLayer* l) {
        const std::pair<lumo::util::Signal0*, const char*> named[] = {
            {&l->tabPressed, "tab"},
            {&l->fPressed, "F"},
            {&l->bPressed, "B"},
            {&l->kPressed, "K"},
            {&l->commandZPressed, "cmd-Z"},
            {&l->commandYPressed, "cmd-Y"},
            {&l->commandWPressed, "cmd-W"},
            {&l->commandQPressed, "cmd-Q"},
            {&l->shiftSPressed, "shift-S"},
            {&l->shiftHPressed, "shift-H"},
            {&l->commandShiftZPressed, "cmd-shift-Z"},
            {&l->commandShiftAPressed, "cmd-shift-A"},
            {&l->commandShiftOptionAPressed, "cmd-shift-opt-A"},
            {&l->escapePressed, "escape"},
            {&l->returnPressed, "return"},
        };
        for (const auto& n : named) {
            const std::string name = n.second;
            n.first->connect([this, name] { heard.push_back(name); });
        }
        // Connected apart from the table because this signal carries a bool.
        l->pKeyChanged.connect([this](bool down) { heard.push_back(down ? "P down" : "P up"); });
    }
    // Joins the names with commas in the order they came, as in "P down,P up". An empty result
    // means that no signal fired since the last call.
    std::string take() {
        std::string all;
        for (const std::string& h : heard) {
            all += (all.empty() ? "" : ",") + h;
        }
        heard.clear();
        return all;
    }
    std::unique_ptr<pc::KeyboardInteractionLayer> layer;
    std::vector<std::string> heard;
};

TEST_F(KeyboardLayerTest, KeysMatchOnTheKeyAndTheWholeModifierWord) {
    struct Case {
        int key;
        unsigned mods;
        const char* heard;
        bool handled;
    };
    // Heard and handled are separate answers: K, shift-S, shift-H and cmd-shift-opt-A fire their
    // signals and still return false, so the key can go on to others. Modifiers must match
    // exactly, so Cmd with Z fires but Cmd and Opt with Z does not; F is the exception and also
    // takes Shift. Letters are matched as capitals, so 'f' does nothing.
    const Case cases[] = {
        {gui::KcTab, 0, "tab", true},
        {gui::KcTab, Sh, "", false},
        {'F', 0, "F", true},
        {'F', Sh, "F", true},
        {'F', Cmd, "", false},
        {'B', 0, "B", true},
        {'B', Ctl, "", false},
        {'K', 0, "K", false},
        {'Z', Cmd, "cmd-Z", true},
        {'Z', Cmd | Opt, "", false},
        {'Z', Ctl, "", false},
        {'Y', Cmd, "cmd-Y", true},
        {'W', Cmd, "cmd-W", true},
        {'Q', Cmd, "cmd-Q", true},
        {'S', Sh, "shift-S", false},
        {'S', 0, "", false},
        {'H', Sh, "shift-H", false},
        {'Z', Cmd | Sh, "cmd-shift-Z", true},
        {'A', Cmd | Sh, "cmd-shift-A", true},
        {'A', Cmd | Sh | Opt, "cmd-shift-opt-A", false},
        {'A', Cmd, "", false},
        {'P', 0, "P down", true},
        {'P', Sh, "", false},
        {gui::KcEscape, 0, "escape", true},
        {gui::KcEscape, Sh, "", false},
        {gui::KcReturn, 0, "return", true},
        {'f', 0, "", false},
        {'X', 0, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layer->onKeyDown(gui::KeyEvent(c.key, c.mods, false)), c.handled)
            << c.key << " " << c.mods;
        EXPECT_EQ(take(), c.heard) << c.key << " " << c.mods;
    }
}

TEST_F(KeyboardLayerTest, PReportsItsStateOnEveryPressAndOnReleaseWithAnyModifiers) {
    struct Case {
        bool down;
        int key;
        unsigned mods;
        bool repeat;
        const char* heard;
        bool handled;
    };
    // A repeated press reports "P down" again. The release counts with any modifiers: if Shift
    // went down while P was held, a strict match would miss the release and leave listeners
    // believing that P is still down. Other keys are ignored on release.
    const Case cases[] = {
        {true, 'P', 0, false, "P down", true},
        {true, 'P', 0, true, "P down", true},
        {false, 'P', Sh, false, "P up", true},
        {false, 'P', 0, false, "P up", true},
        {false, 'B', 0, false, "", false},
        {false, gui::KcTab, 0, false, "", false},
        {false, 'P', Cmd | Opt, false, "P up", true},
    };
    for (const Case& c : cases) {
        const gui::KeyEvent e(c.key, c.mods, c.repeat);
        EXPECT_EQ(c.down ? layer->onKeyDown(e) : layer->onKeyUp(e), c.handled) << c.heard;
        EXPECT_EQ(take(), c.heard);
    }
}

TEST_F(KeyboardLayerTest, ALineEditSwallowsAllButTheEditingShortcuts) {
    struct Case {
        int key;
        unsigned mods;
        bool consumed;
    };
    // True means the field may keep the key, false leaves it to the layer. The match is again on
    // all modifiers: cmd-shift-A is let through, while cmd-A and cmd-shift-opt-A stay with the
    // field. Escape, cmd-W and cmd-Q stay there too, although the layer handles them when asked
    // directly.
    const Case cases[] = {
        {gui::KcTab, 0, false},
        {gui::KcTab, Sh, true},
        {'Y', Cmd, false},
        {'Z', Cmd, false},
        {'Z', Cmd | Sh, false},
        {'A', Cmd | Sh, false},
        {'A', Cmd, true},
        {'Y', Cmd | Sh, true},
        {'Z', 0, true},
        {'B', 0, true},
        {'W', Cmd, true},
        {'Q', Cmd, true},
        {'A', Cmd | Sh | Opt, true},
        {gui::KcEscape, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layer->lineEditMayConsume(gui::KeyEvent(c.key, c.mods, false)), c.consumed)
            << c.key << " " << c.mods;
    }
}

// Through the viewport: a key no widget takes reaches the layer. A focused line edit keeps what
// it types and leaves the Command keys to the layer's filter.
TEST_F(KeyboardLayerTest, UnhandledKeysReachTheLayerAndAFocusedLineEditKeepsTheRest) {
    // Sends a full press and release, so P yields two entries where other keys yield one at most.
    auto dispatch = [&](int key, unsigned mods) {
        viewport->dispatchKeyDown(gui::KeyEvent(key, mods, false));
        viewport->dispatchKeyUp(gui::KeyEvent(key, mods, false));
        return take();
    };
    EXPECT_EQ(dispatch('B', 0), "B");
    EXPECT_EQ(dispatch('P', 0), "P down,P up");
    gui::LineEdit field(L(""), L(""), L(""), L(""), L(""), false);
    root()->addChild(&field);
    field.resize(100, 20);
    field.setFocus();
    // Without the focus the keys below would pass the field by and the expectations would say
    // nothing about it.
    ASSERT_TRUE(field.containsFocus());
    EXPECT_EQ(dispatch('B', 0), "");
    EXPECT_EQ(dispatch('F', Sh), "");
    // The layer's filter answers false for cmd-Z and cmd-Y, so the field passes them on; for cmd-Q
    // and cmd-W it answers true and they stop at the field.
    EXPECT_EQ(dispatch('Z', Cmd), "cmd-Z");
    EXPECT_EQ(dispatch('Y', Cmd), "cmd-Y");
    EXPECT_EQ(dispatch('Q', Cmd), "");
    EXPECT_EQ(dispatch('W', Cmd), "");

    // Once the layer has gone its filter goes too: the field keeps no Command key and nothing
    // calls into the layer.
    layer.reset();
    int unhandled = 0;
    // This signal carries the keys that no widget took, so a count of 1 shows that the field let
    // go of cmd-Q, which it kept while the layer existed.
    viewport->OnKeyDown.connect([&](const gui::KeyEvent&) { ++unhandled; });
    viewport->dispatchKeyDown(gui::KeyEvent('Q', Cmd, false));
    EXPECT_EQ(unhandled, 1);
    root()->removeChild(&field);
}

// A product's layer passes no viewport, takes its own keys first and leaves the rest to the
// common ones; only one filter is in force, the newest layer's.
class ProductLayer : public pc::KeyboardInteractionLayer {
public:
    // The base gets no viewport, so the connection below is the one way in for keys. With a second
    // one from the base, B would be heard twice.
    explicit ProductLayer(gui::GenericViewport* v) : KeyboardInteractionLayer(nullptr) {
        // Only presses are connected: through the viewport this layer would report P going down
        // but not its release.
        _keys = v->OnKeyDown.connect([this](const gui::KeyEvent& e) { onKeyDown(e); });
    }
    // The slot holds `this`, so it is cut before the object goes; otherwise the viewport would
    // call into a dead layer at the next key.
    ~ProductLayer() override { _keys.disconnect(); }
    bool onKeyDown(const gui::KeyEvent& e) override {
        // Compares the whole modifier word, as the base does, so cmd-shift-1 goes on to the base.
        if (e.keyCode == '1' && e.modifiers == Cmd) {
            commandOnePressed.emit();
            return true;
        }
        return KeyboardInteractionLayer::onKeyDown(e);
    }
    lumo::util::Signal0 commandOnePressed;

private:
    lumo::util::Connection _keys;
};

TEST_F(KeyboardLayerTest, AProductLayerTakesItsOwnKeysFirst) {
    // The fixture's layer also listens to this viewport and writes to the same list. Left in
    // place, it would add a second B.
    layer.reset();
    auto product = std::make_unique<ProductLayer>(viewport.get());
    record(product.get());
    product->commandOnePressed.connect([this] { heard.push_back("cmd-1"); });
    viewport->dispatchKeyDown(gui::KeyEvent('1', Cmd, false));
    viewport->dispatchKeyDown(gui::KeyEvent('B', 0, false));
    EXPECT_EQ(take(), "cmd-1,B");
    // The inherited filter knows only the common shortcuts, so a focused line edit may keep cmd-1
    // even though the product handles it.
    EXPECT_TRUE(product->lineEditMayConsume(gui::KeyEvent('1', Cmd, false)));
    product.reset();
}

}  // namespace keyboard_layer_test
