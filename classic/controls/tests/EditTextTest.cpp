// Typing, limits, keys, words, navigation and scrolling of the in-place editor.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/EditText.h"
#include "classic/controls/testing/GuiTesting.h"

namespace edit_text_test {

// An owner window in a panel that records the navigation events it is sent.
struct Owner {
    explicit Owner(unsigned int style, const wxString& text = "", int maxLength = 0,
                   const wxString& suffix = "") {
        frame.Show();
        owner = new wxWindow(panel, wxID_ANY, wxPoint(10, 10), wxSize(100, 20));
        editor = new EditText(owner, 7, text, maxLength, wxRect(0, 0, 100, 20), owner->GetFont(),
                              style, "", suffix, false);
        owner->PushEventHandler(editor);
        panel->Bind(wxEVT_NAVIGATION_KEY, [this](wxNavigationKeyEvent& e) {
            navigation.push_back({e.GetDirection(), static_cast<int>(e.GetId())});
        });
        owner->Bind(wxEVT_COMMAND_TEXT_UPDATED, [this](wxCommandEvent& e) {
            EXPECT_EQ(e.GetId(), 7);
            ++changes;
        });
        editor->SetFocus(false);
        editor->SetInsertionPos(text.length());
    }
    ~Owner() {
        owner->PopEventHandler(false);
        delete editor;
    }
    void Key(int code, int modifiers = 0, wchar_t unicode = 0) {
        for (wxEventType type : {wxEVT_KEY_DOWN, wxEVT_CHAR}) {
            wxKeyEvent event(type);
            event.m_keyCode = code;
            event.m_uniChar = unicode != 0 ? unicode : static_cast<wchar_t>(code);
            event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
            event.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
            skipped = !owner->GetEventHandler()->ProcessEvent(event);
            if (type == wxEVT_KEY_DOWN && !skipped) {
                return;  // a handled key-down is followed by no char event
            }
        }
    }
    void Type(const wxString& text) {
        for (wxUniChar c : text) {
            Key(static_cast<int>(c.GetValue()), 0, static_cast<wchar_t>(c.GetValue()));
        }
    }

    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame());
    wxWindow* owner;
    EditText* editor;
    std::vector<std::pair<bool, int>> navigation;
    int changes = 0;
    bool skipped = false;
};

TEST(EditText, CharacterClasses) {
    for (int code : {0, 31, 301, 312, 323, 340, 367, 371, 385, 393, 396}) {
        EXPECT_FALSE(IsPrintableKC(code)) << code;
    }
    for (int code : {32, 127, 300, 324, 339, 368, 370, 386, 392, 397, -5}) {
        EXPECT_TRUE(IsPrintableKC(code)) << code;
    }
    EXPECT_TRUE(IsPrintable(L' '));
    EXPECT_FALSE(IsPrintable(L'\t'));
    EXPECT_FALSE(IsDelimiter('q'));
    EXPECT_TRUE(IsDelimiter('-'));
}

TEST(EditText, MaximumLengthCountsNoLeadingSignAndFullFieldsMoveOn) {
    struct Case {
        const char* text;
        bool selectAll;
        const char* typed;
        const char* result;
        size_t forwardEvents;
    };
    const Case cases[] = {
        {"12", false, "3", "123", 1},
        {"12", false, "34", "123", 2},   // still full after the refused 4
        {"-12", false, "3", "-123", 0},  // four characters: the caret is not at the limit
        {"123", true, "9", "9", 0},
    };
    for (const Case& c : cases) {
        Owner o(EditText::ET_NAVIGATION, c.text, 3);
        if (c.selectAll) {
            o.editor->SetFocus(true);
        }
        o.Type(c.typed);
        EXPECT_EQ(o.editor->GetText(), c.result) << c.text << "+" << c.typed;
        EXPECT_EQ(o.navigation.size(), c.forwardEvents) << c.text;
        EXPECT_EQ(o.changes, static_cast<int>(strlen(c.typed)));
        if (c.forwardEvents > 0) {
            EXPECT_TRUE(o.navigation[0].first);
            EXPECT_EQ(o.navigation[0].second, 0);
        }
    }
    Owner full(0, "123", 3);
    EXPECT_EQ(full.editor->Input("4"), 0);
    EXPECT_EQ(full.changes, 1);  // still reported
    EXPECT_TRUE(full.navigation.empty());
}

TEST(EditText, OverwriteModeAndControlCharacters) {
    Owner o(0, "abc");
    o.Key(WXK_INSERT);
    EXPECT_FALSE(o.editor->IsInsertMode());
    o.editor->SetInsertionPos(1);
    o.Type("X");
    EXPECT_EQ(o.editor->GetText(), "aXc");
    EXPECT_EQ(o.editor->GetInsertionPos(), 2);
    o.editor->SetInsertionPos(99);
    o.Type("d");
    EXPECT_EQ(o.editor->GetText(), "aXcd");
    EXPECT_EQ(o.editor->Input("e\tf\ng"), 3);
    EXPECT_EQ(o.editor->GetText(), "aXcdefg");
    o.editor->SetValue("a");
    EXPECT_EQ(o.editor->GetInsertionPos(), 1);
}

TEST(EditText, BackspaceAtTheStartOfAnEmptyField) {
    struct Case {
        unsigned int style;
        size_t events;
        bool skipped;
    };
    const Case cases[] = {
        {EditText::ET_BACKSPACE_BACK | EditText::ET_NAVIGATION, 1, false},
        {EditText::ET_BACKSPACE_BACK, 0, false},
        {0, 0, true},
    };
    for (const Case& c : cases) {
        Owner o(c.style);
        o.Key(WXK_BACK);
        EXPECT_EQ(o.navigation.size(), c.events) << c.style;
        EXPECT_EQ(o.skipped, c.skipped) << c.style;
        if (c.events > 0) {
            EXPECT_FALSE(o.navigation[0].first);
        }
    }
}

TEST(EditText, WordMovesWithTheCommandKey) {
    Owner o(0, "abc  def");
    std::vector<long> left;
    for (int i = 0; i < 3; ++i) {
        o.Key(WXK_LEFT, wxMOD_CMD);
        left.push_back(o.editor->GetInsertionPos());
    }
    EXPECT_EQ(left, (std::vector<long>{5, 3, 0}));
    std::vector<long> right;
    for (int i = 0; i < 3; ++i) {
        o.Key(WXK_RIGHT, wxMOD_CMD);
        right.push_back(o.editor->GetInsertionPos());
    }
    EXPECT_EQ(right, (std::vector<long>{3, 5, 8}));
    o.Key(WXK_HOME, wxMOD_SHIFT);
    EXPECT_EQ(o.editor->GetSelectedText(), "abc  def");
    o.Key(WXK_DELETE);
    EXPECT_EQ(o.editor->GetText(), "");
}

TEST(EditText, TabReturnAndMouse) {
    Owner o(EditText::ET_TAB_NAVIGATION, "hello");
    o.Key(WXK_TAB, wxMOD_SHIFT);
    o.Key(WXK_RETURN);
    ASSERT_EQ(o.navigation.size(), 2u);
    EXPECT_EQ(o.navigation[0], std::make_pair(false, 1));
    EXPECT_EQ(o.navigation[1], std::make_pair(true, 2));

    Owner pass(EditText::ET_PASS_RETURN, "x");
    pass.Key(WXK_RETURN);
    EXPECT_TRUE(pass.skipped);
    EXPECT_TRUE(pass.navigation.empty());

    // A double click selects everything; a click outside the box goes on to the owner.
    lumo::guitest::SendMouse(o.owner, wxEVT_LEFT_DCLICK, 5, 5);
    EXPECT_EQ(o.editor->GetSelectedText(), "hello");
    o.editor->FocusLost();
    bool reached = false;
    o.owner->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { reached = true; });
    o.editor->SetRect(wxRect(0, 0, 50, 20));
    lumo::guitest::SendMouse(o.owner, wxEVT_LEFT_DOWN, 80, 5);
    EXPECT_TRUE(reached);
    EXPECT_TRUE(o.editor->IsActive());
    EXPECT_FALSE(o.owner->HasCapture());
}

TEST(EditText, AlignsNarrowTextAndScrollsWhileDraggingPastTheEdge) {
    Owner right(EditText::ET_ALIGN_RIGHT, "12");
    right.editor->UpdateVisibleStart();
    const int w = right.editor->GetTextExtent("").x;
    EXPECT_EQ(right.editor->GetScrollOffset(), w - 100);

    Owner o(0, wxString('w', 60));
    o.editor->SetInsertionPos(0);
    o.editor->UpdateVisibleStart();
    o.editor->SetValue(o.editor->GetText());
    lumo::guitest::SendMouse(o.owner, wxEVT_LEFT_DOWN, 50, 5);
    ASSERT_TRUE(o.owner->HasCapture());
    lumo::guitest::SendMouse(o.owner, wxEVT_MOTION, 145, 5);
    EXPECT_TRUE(o.editor->IsTimerRunning());
    EXPECT_EQ(o.editor->GetScrollStep(), 3);  // 1 + 45 / 20
    const int before = o.editor->GetScrollOffset();
    wxTimerEvent tick;
    o.editor->OnTimer(tick);
    EXPECT_EQ(o.editor->GetScrollOffset(), before + 3);
    lumo::guitest::SendMouse(o.owner, wxEVT_LEFT_UP, 145, 5);
    EXPECT_FALSE(o.editor->IsTimerRunning());
    EXPECT_FALSE(o.owner->HasCapture());
    long from = 0;
    long to = 0;
    o.editor->GetSelection(&from, &to);
    EXPECT_LT(from, to);
}

}  // namespace edit_text_test
