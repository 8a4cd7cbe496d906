/*
 * Hands constructed key events straight to the preview application's FilterEvent, without starting
 * the application. The tests compare the modifier word kept by the application with the words that
 * the registered handler was told, since the two need not change together.
 */
#include <vector>

#include <gtest/gtest.h>

#include "classic/plugin/LumoApp.h"

namespace lumoapp_test {

// Keeps the words in the order they arrived, so repeated or missing calls show up.
struct Recorder : ModifierKeyHandler {
    std::vector<long> told;
    void HandleModifierKey(long modifiers) override { told.push_back(modifiers); }
};

wxKeyEvent Key(wxEventType type, int code, bool shift = false, bool control = false) {
    wxKeyEvent event(type);
    event.m_keyCode = code;
    event.m_shiftDown = shift;
    event.m_controlDown = control;
    return event;
}

TEST(LumoAppTest, SpaceBarNotifiesOnceWhileHeld) {
    lumoAppPreview app;
    Recorder preview;
    app.SetPreview(&preview);
    // Three presses without a release, as a held key repeats: the word stays the same and only the
    // first is told. The answer -1 lets wxWidgets go on processing the event.
    for (wxKeyEvent event : {Key(wxEVT_KEY_DOWN, WXK_SPACE), Key(wxEVT_KEY_DOWN, WXK_SPACE),
                             Key(wxEVT_KEY_DOWN, WXK_SPACE)}) {
        EXPECT_EQ(app.FilterEvent(event), -1);
        EXPECT_EQ(app.GetModifierKeys(), lumoAppPreview::kSpace);
    }
    wxKeyEvent up = Key(wxEVT_KEY_UP, WXK_SPACE);
    app.FilterEvent(up);
    EXPECT_EQ(app.GetModifierKeys(), 0);
    EXPECT_EQ(preview.told, (std::vector<long>{lumoAppPreview::kSpace, 0}));
}

TEST(LumoAppTest, ModifierKeysNotifyOtherKeysOnlyUpdate) {
    lumoAppPreview app;
    Recorder preview;
    app.SetPreview(&preview);
    wxKeyEvent shift = Key(wxEVT_KEY_DOWN, WXK_SHIFT, true);
    app.FilterEvent(shift);
    // The letter brings the word to 2 + 4 = 6, but the handler does not hear of it.
    wxKeyEvent letter = Key(wxEVT_KEY_DOWN, 'A', true, true);
    app.FilterEvent(letter);
    EXPECT_EQ(app.GetModifierKeys(), lumoAppPreview::kShift | lumoAppPreview::kCommand);
    // Control is the Command key here, and notifies as Command.
    wxKeyEvent control = Key(wxEVT_KEY_DOWN, WXK_CONTROL, false, true);
    app.FilterEvent(control);
    EXPECT_EQ(preview.told, (std::vector<long>{lumoAppPreview::kShift, lumoAppPreview::kCommand}));
}

TEST(LumoAppTest, NoPreviewLeavesTheWordAlone) {
    lumoAppPreview app;
    wxKeyEvent shift = Key(wxEVT_KEY_DOWN, WXK_SHIFT, true);
    // Without a handler the word stays 0 even though Shift is down.
    EXPECT_EQ(app.FilterEvent(shift), -1);
    EXPECT_EQ(app.GetModifierKeys(), 0);
}

}  // namespace lumoapp_test
