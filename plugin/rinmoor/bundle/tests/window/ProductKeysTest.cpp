// The dialog's tool keys and view section through the product's own application
// object: keys typed through XTEST reach the application's key filter, which
// tells the dialog the modifiers.
#include <gtest/gtest.h>

#include <initializer_list>

#include "classic/panels/FoldPanel.h"
#include "classic/panels/FoldPanelButton.h"
#include "classic/preview/PreviewChildObject.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/control/Preview.h"
#include "plugin/rinmoor/bundle/Rinmoor2App.h"
#include "plugin/rinmoor/dialog/tests/DialogTesting.h"

// After the toolkit's headers, which Xlib's macros (None, Status) would upset.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

namespace rinmoor_product_keys {

using namespace rinmoor_dialog_testing;

const char kVelm[] = "Rinmoor_2_0.Ctrl.NR.rmv.Velm";

// A second X client that types into this process's top-level window.
class Keyboard {
public:
    // XOpenDisplay(nullptr) takes the display from the DISPLAY variable and returns null on
    // failure. The other methods use the connection unchecked, so a test has to ask ok() first.
    Keyboard() : _display(XOpenDisplay(nullptr)) {}
    ~Keyboard() {
        if (_display) {
            XCloseDisplay(_display);
        }
    }
    // A copy would close the same connection a second time.
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Gives the keyboard focus to the shown top-level window of this process.
    bool FocusOwnWindow() {
        // True asks only for an atom that already exists. If no client has created it yet the
        // result is 0, the search is skipped, and the function returns false so that the caller
        // can try again.
        const Atom pid = XInternAtom(_display, "_NET_WM_PID", True);
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (pid &&
            XQueryTree(_display, DefaultRootWindow(_display), &root, &parent, &children, &count)) {
            // XQueryTree lists children from the bottom of the stack to the top, so counting down
            // finds the topmost window first. With three children the loop visits 2, 1 and 0; the
            // decrement inside the condition keeps the unsigned index from wrapping within the
            // body.
            for (unsigned int i = count; i-- > 0 && !found;) {
                XWindowAttributes attributes;
                Atom type = 0;
                int format = 0;
                unsigned long n = 0, after = 0;
                unsigned char* data = nullptr;
                // The window must be viewable, because XSetInputFocus raises an X error on one
                // that is not. Xlib returns 32-bit properties as an array of long, even where long
                // has 64 bits, hence the cast to unsigned long for the process id.
                if (XGetWindowAttributes(_display, children[i], &attributes) &&
                    attributes.map_state == IsViewable &&
                    XGetWindowProperty(_display, children[i], pid, 0, 1, False, XA_CARDINAL, &type,
                                       &format, &n, &after, &data) == Success &&
                    data && n == 1 &&
                    static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == getpid()) {
                    found = children[i];
                }
                // Each property read allocates its own block, so it is released inside the loop,
                // whether or not the window matched.
                if (data) {
                    XFree(data);
                }
            }
            XFree(children);
        }
        if (found) {
            XSetInputFocus(_display, found, RevertToParent, CurrentTime);
            XSync(_display, False);
        }
        return found != 0;
    }
    // Presses the modifiers, taps the key, releases the modifiers.
    void Type(std::initializer_list<KeySym> modifiers, KeySym key) {
        // The closing Hold also sends the key events on their way: it ends in XSync even when the
        // list of modifiers is empty.
        Hold(modifiers, true);
        Press(key, true);
        Press(key, false);
        Hold(modifiers, false);
    }
    void Hold(std::initializer_list<KeySym> keys, bool down) {
        for (KeySym key : keys) {
            Press(key, down);
        }
        // Xlib buffers requests. XSync sends them and waits until the server has handled them, but
        // not until this application has processed the resulting events; tests have to wait for
        // those themselves.
        XSync(_display, False);
    }
    bool ok() const { return _display != nullptr; }

private:
    void Press(KeySym key, bool down) {
        // The server is given a physical key and not a character, so a keysym that needs Shift
        // must be typed with Shift among the modifiers. CurrentTime is 0 and stands here as the
        // delay, so the event happens at once.
        XTestFakeKeyEvent(_display, XKeysymToKeycode(_display, key), down, CurrentTime);
    }
    Display* _display;
};

class ProductKeysTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the environment comes before the
    // session, and the dialog goes away before the session that opened it.
    Environment env{"AutoLoad=0\nShowWarningDelCP=0\n"};
    Session run;
    std::unique_ptr<Rinmoor2Dialog> dialog = run.Open();
    Keyboard keyboard;
};

int Selected(Rinmoor2Dialog& dialog) {
    int selected = 0;
    for (PreviewChildObject* object : *dialog.GetCPList()) {
        selected += object->IsSelected();
    }
    return selected;
}

// The whole scenario runs inside the callback of the modal dialog and only records flags, which
// are checked after it has closed. A fatal assertion inside the callback would return from it
// before EndModal and leave the dialog open.
TEST_F(ProductKeysTest, ToolKeysReadTheModifiersOfTheApplicationsKeyFilter) {
    ASSERT_NE(dynamic_cast<Rinmoor2App*>(wxTheApp), nullptr);
    ASSERT_TRUE(keyboard.ok());
    const wxString addTool = wxString(kVelm) + ".Add.100";
    FoldPanelButton* header = dialog->GetViewPanel()->FindHeader(nullptr);
    ASSERT_NE(header, nullptr);
    bool focused = false, armed = false, all = false, hand = false, navigator = false,
         loupe = false, heldBoth = false, filterAdds = false, heldCommand = false,
         filterSelects = false, released = false, arrow = false, leftAddTool = false;
    RunModal(*dialog, [&] {
        // The window may not be visible yet when the callback starts, so the focus is tried
        // repeatedly.
        focused = lumo::guitest::WaitFor([&] { return keyboard.FocusOwnWindow(); });
        // Two points, as the add tool places them on the preview.
        for (int x : {20, 60}) {
            // The events carry the address of this local point. That works because ProcessEvent
            // handles them before it returns; a queued event would outlive the point.
            wxPoint at(x, 40);
            for (int kind : {4, 6}) {
                wxCommandEvent event(wxEVT_COMMAND_ENTER, Rinmoor2Dialog::IdPreview);
                event.SetInt(kind);
                event.SetExtraLong(1);
                event.SetClientData(&at);
                event.SetString(addTool);
                dialog->GetEventHandler()->ProcessEvent(event);
            }
        }
        lumo::guitest::Flush();

        keyboard.Type({XK_Control_L, XK_Shift_L}, XK_a);
        armed =
            lumo::guitest::WaitFor([&] { return dialog->GetPreview()->GetToolName() == addTool; });
        // Two points were placed above, so a count of 2 means that all are selected.
        keyboard.Type({XK_Control_L}, XK_a);
        all = lumo::guitest::WaitFor([&] { return Selected(*dialog) == 2; });
        // The A entry of the keyboard table with the modifiers the application's
        // key filter saw go down: Command and Shift add an effect point, Command
        // alone selects every point, none takes the arrow.
        auto toolA = [&] {
            // The menu event itself carries no modifiers, so what the dialog does with it depends
            // on the state the application's key filter has recorded.
            wxCommandEvent event(wxEVT_COMMAND_MENU_SELECTED, 1010);
            dialog->GetEventHandler()->ProcessEvent(event);
        };
        auto modifiers = [&](long keys) {
            // Key events arrive some time after they are sent, so the state is awaited before
            // toolA reads it. The comparison is exact: a further modifier still held makes the
            // wait fail.
            return lumo::guitest::WaitFor([&] { return wxGetApp().GetModifierKeys() == keys; });
        };
        toolA();
        leftAddTool = !dialog->GetPreview()->IsInMouseModeTool();
        // Clears the selection left by Command+A, so that the later count of 2 can only come from
        // toolA.
        dialog->GetCPList()->DeselectAll();
        keyboard.Hold({XK_Control_L, XK_Shift_L}, true);
        heldBoth = modifiers(lumoAppPreview::kCommand | lumoAppPreview::kShift);
        toolA();
        filterAdds = dialog->GetPreview()->IsInMouseModeTool() &&
                     dialog->GetPreview()->GetToolName() == addTool;
        // Only Shift is let go. Control stays down and is seen as kCommand, which takes the same
        // table entry from adding a point to selecting all of them.
        keyboard.Hold({XK_Shift_L}, false);
        heldCommand = modifiers(lumoAppPreview::kCommand);
        toolA();
        filterSelects = Selected(*dialog) == 2;
        keyboard.Hold({XK_Control_L}, false);
        released = modifiers(0);
        toolA();
        arrow = !dialog->GetPreview()->IsInMouseModeTool();

        keyboard.Type({}, XK_h);
        hand = lumo::guitest::WaitFor(
            [&] { return dialog->GetPreview()->GetMouseMode() == Preview::MOUSE_PAN; });
        // The two zoom keys differ only in Alt, and the section's title shows which view is
        // active. The navigator has to come first, since the second check is about the way back to
        // the loupe.
        keyboard.Type({XK_Control_L, XK_Alt_L}, XK_0);
        navigator = lumo::guitest::WaitFor([&] {
            return header->GetLabel() == Translation::GetString(Rinmoor2Dialog::kNavigatorTitle);
        });
        keyboard.Type({XK_Control_L}, XK_0);
        loupe = lumo::guitest::WaitFor([&] {
            return header->GetLabel() == Translation::GetString(Rinmoor2Dialog::kLoupeTitle);
        });
        dialog->EndModal(5101);
    });
    EXPECT_TRUE(focused);
    EXPECT_TRUE(armed) << "Command+Shift+A arms the add tool of an effect point";
    EXPECT_TRUE(all) << "Command+A selects every point";
    EXPECT_TRUE(heldBoth && heldCommand && released) << "the key filter follows the modifiers";
    EXPECT_TRUE(filterAdds) << "A with Command and Shift held arms the add tool";
    EXPECT_TRUE(filterSelects) << "A with Command held selects every point";
    EXPECT_TRUE(arrow && leftAddTool) << "A alone takes the arrow";
    EXPECT_TRUE(hand) << "H takes the hand";
    EXPECT_TRUE(navigator) << "100 % makes the view section the navigator";
    EXPECT_TRUE(loupe) << "the whole image makes it the loupe again";
}

}  // namespace rinmoor_product_keys
