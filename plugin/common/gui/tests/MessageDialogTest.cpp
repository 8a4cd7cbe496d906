/*
 * Checks the message dialogs: which buttons, box and text field each kind gets, which window style
 * is asked for, and which result every way of closing produces. The dialogs get their windows from
 * a factory, and the fixture supplies one that makes recording windows. Those collect the title,
 * size and results instead of closing anything, so one dialog can be answered several times in a
 * test.
 */
#include "plugin/common/gui/MessageDialog.h"

#include <memory>

#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/LineEdit.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace message_dialog_test {

using namespace gui_test_kit;
using pc::MessageDialog;

class MessageDialogTest : public PanelTest {
protected:
    // The returned function captures the fixture and may be used only while the test runs. It
    // notes each window it makes, and the window is given the shared style list as well.
    pc::WindowFactory factory() {
        return [this](int style) -> gui::Window* {
            windows.push_back(new RecordingWindow(style, &styles));
            return windows.back();
        };
    }
    // The cast holds only for dialogs whose window came from a factory of recording windows, such
    // as the one above.
    RecordingWindow& window(MessageDialog& d) { return *static_cast<RecordingWindow*>(d.window()); }
    std::vector<RecordingWindow*> windows;
    std::vector<int> styles;
};

TEST_F(MessageDialogTest, EveryKindHasItsButtonsBoxAndMinimumSize) {
    // Only "Yes" gets a translation, so the table below shows both paths: "Ja" is looked up and
    // then put in capitals as JA, while the untranslated "No" becomes NO.
    lumo::i18n::addTranslation(L("Yes"), String(), L("Ja"));
    struct Case {
        int kind;
        const char* first;
        const char* second;  // null: no second button
        bool box;
        int minimumWidth;
    };
    // Kinds 1, 3 and 5 are kinds 0, 2 and 4 with the check box added, and the box raises the
    // minimum width from 280 to 350. Kind 6 has the buttons of kind 2 plus a text field.
    const Case cases[] = {
        {0, "OK", nullptr, false, 280},  {1, "OK", nullptr, true, 350},
        {2, "OK", "CANCEL", false, 280}, {3, "OK", "CANCEL", true, 350},
        {4, "JA", "NO", false, 280},     {5, "JA", "NO", true, 350},
        {6, "OK", "CANCEL", false, 280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<MessageDialog> d(
            MessageDialog::create(factory(), L("Warning"), L("Message"), c.kind));
        ASSERT_TRUE(d);
        EXPECT_EQ(str(d->okButton().caption()), c.first);
        ASSERT_EQ(d->secondButton() != nullptr, c.second != nullptr);
        if (c.second) {
            EXPECT_EQ(str(d->secondButton()->caption()), c.second);
        }
        EXPECT_EQ(d->doNotShowAgainBox() != nullptr, c.box);
        EXPECT_EQ(d->lineEdit() != nullptr, c.kind == 6);
        EXPECT_EQ(d->dialogMinimumSize().x, c.minimumWidth);
        EXPECT_EQ(str(window(*d).title()), "Warning");
        // A lower bound only, since the window may grow beyond the minimum to hold its contents.
        EXPECT_GE(window(*d).clientSize.x, c.minimumWidth);
        EXPECT_GE(window(*d).clientSize.y, 155);
    }
    // Outside the kinds nothing is made.
    for (int kind : {-1, 7}) {
        // The values tried lie directly below and above the valid range of 0 to 6, and both give
        // null instead of a dialog.
        EXPECT_EQ(MessageDialog::create(factory(), L("t"), L("m"), kind), nullptr);
    }
    // The captions of createTwoButton are taken as they are.
    std::unique_ptr<MessageDialog> d(
        MessageDialog::createTwoButton(factory(), L("t"), L("m"), L("Replace"), L("keep")));
    EXPECT_EQ(str(d->okButton().caption()), "Replace");
    EXPECT_EQ(str(d->secondButton()->caption()), "keep");
    // Translations are kept outside the fixture, so they have to be released here or later tests
    // would find JA in place of YES.
    lumo::i18n::releaseTranslations();
}

TEST_F(MessageDialogTest, TheWindowStyleFollowsTheHost) {
    for (bool photoshop : {false, true}) {
        // Set before the dialog is made, because the style is passed to the factory while the
        // window is being created. The two values differ by the single bit 256.
        constants->photoshop = photoshop;
        std::unique_ptr<MessageDialog> d(MessageDialog::create(factory(), L("t"), L("m"), 0));
        EXPECT_EQ(styles.back(), photoshop ? 408 : 152);
    }
}

TEST_F(MessageDialogTest, KeysButtonsAndTheCloseBoxGiveTheirResults) {
    std::unique_ptr<MessageDialog> d(MessageDialog::create(factory(), L("t"), L("m"), 3));
    RecordingWindow& w = window(*d);
    EXPECT_TRUE(d->onKeyDown(gui::KeyEvent(gui::KcReturn, 0, false)));
    EXPECT_TRUE(d->onKeyDown(gui::KeyEvent(gui::KcEscape, 0, false)));
    EXPECT_FALSE(d->onKeyDown(gui::KeyEvent('A', 0, false)));
    d->okButton().OnClick.emit(1);
    d->secondButton()->OnClick.emit(1);
    w.closeRequested.emit();
    // In order: Return, Escape, OK button, second button, close box. The letter key adds nothing
    // and is reported as not handled, and the close box counts as the second button.
    EXPECT_EQ(w.results, (std::vector<int>{1, 2, 1, 2, 2}));
}

TEST_F(MessageDialogTest, TheInputDialogWantsTextAndHandsItBackWhateverTheAnswer) {
    std::unique_ptr<MessageDialog> d(MessageDialog::create(factory(), L("t"), L("name?"), 6));
    RecordingWindow& w = window(*d);
    // Calling closeDialog() directly shows that the check for empty text sits in the dialog and
    // not just in the look of the button.
    d->closeDialog(1);
    EXPECT_TRUE(w.results.empty()) << "OK is disabled while the text is empty";
    d->lineEdit()->setText(L("x"), true);
    d->lineEdit()->OnReturn.emit();
    d->lineEdit()->setText(L(""), true);
    d->lineEdit()->OnReturn.emit();
    d->lineEdit()->OnEscape.emit();
    // The 1 comes from Return with "x" in the field. Return on the emptied field is ignored,
    // whereas Escape gives 2 with or without text.
    EXPECT_EQ(w.results, (std::vector<int>{1, 2}));

    // The run answers what the window ended with; the text comes back either way.
    pc::WindowFactory escaping = [this](int style) -> gui::Window* {
        auto* window = new RecordingWindow(style, &styles);
        // The result is there before the run starts, which stands for a user who cancels.
        window->results.push_back(2);
        return window;
    };
    // The text goes in as the initial content and is written back through the same variable, so
    // cancelling must return it unchanged.
    String text = L("Preset 1");
    EXPECT_EQ(MessageDialog::runInputDialog(escaping, L("t"), L("m"), text), 2);
    EXPECT_EQ(str(text), "Preset 1");
}

TEST_F(MessageDialogTest, OnlyATickedBoxIsStored) {
    struct Case {
        int kind;
        bool tick;
        const char* stored;  // "missing", "false"
    };
    const Case cases[] = {
        {1, true, "false"}, {3, false, "missing"}, {5, true, "false"}, {0, false, "missing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        configuration->clearAll();
        std::unique_ptr<MessageDialog> d(MessageDialog::create(factory(), L("t"), L("m"), c.kind));
        if (c.tick) {
            d->doNotShowAgainBox()->setChecked(true, true);
        }
        d->storeDoNotShowAgain(L("ShowAgainDeletePreset"));
        // The default is true, so false can come only from a stored value. That is how a missing
        // entry is told apart from a stored one.
        const bool present = configuration->getPropertyAsBool(
                                 L("Sticky UI States"), L("ShowAgainDeletePreset"), true) == false;
        EXPECT_EQ(present ? "false" : "missing", std::string(c.stored));
    }
    // Without a configuration nothing happens.
    configuration = lumo::util::SharedPtr<pc::Configuration>();
    std::unique_ptr<MessageDialog> d(MessageDialog::create(factory(), L("t"), L("m"), 1));
    // The box is ticked so that there is something to store; an unticked one would be skipped
    // anyway and prove nothing about the missing configuration.
    d->doNotShowAgainBox()->setChecked(true, true);
    d->storeDoNotShowAgain(L("k"));
}

TEST_F(MessageDialogTest, LongAndBrokenMessagesStillMakeADialog) {
    // One word without any space, so there is no natural place to break the line.
    const std::string longText(100000, 'w');
    // Not valid UTF-8: c3 announces a second byte that does not follow, and ff and fe never occur
    // in that encoding.
    const std::string broken = "caf\xc3 \xff\xfe end";
    for (const std::string& message : {longText, broken}) {
        std::unique_ptr<MessageDialog> d(
            MessageDialog::create(factory(), L("t"), String(message.c_str()), 2));
        ASSERT_TRUE(d);
        d->secondButton()->OnClick.emit(1);
        EXPECT_EQ(window(*d).results, std::vector<int>{2});
    }
}

}  // namespace message_dialog_test
