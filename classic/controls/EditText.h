#pragma once

#include <wx/dcmemory.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/timer.h>
#include <wx/window.h>

class EditText;

// Changes the text that is about to be inserted (typed or pasted).
class EditTextCharFilter {
public:
    virtual ~EditTextCharFilter() = default;
    virtual void Filter(wxString& text, EditText* editor) = 0;
};

// Character classes of the editor's keys and words.
bool IsPrintableKC(int keyCode);
bool IsPrintable(wchar_t c);
bool IsDelimiter(char c);

// A one-line text editor that lives inside an owner window: the owner pushes it
// onto its handler stack, gives it a box of its client area, lets it draw there
// and forwards focus changes. It keeps a fixed prefix and suffix around the
// text, a caret, a selection, insert or overwrite mode and a scroll offset, and
// reports edits (wxEVT_COMMAND_TEXT_UPDATED with its id) and focus moves
// (wxEVT_NAVIGATION_KEY at the owner's parent).
class EditText : public wxEvtHandler {
public:
    enum Style : unsigned int {
        ET_NO_CLIPBOARD = 0x001,
        ET_ALIGN_RIGHT = 0x002,
        ET_ALIGN_CENTRE = 0x004,
        ET_NAVIGATION = 0x008,
        ET_DIGIT_HEIGHT = 0x010,
        ET_PASS_RETURN = 0x020,
        ET_TAB_NAVIGATION = 0x040,
        ET_NO_AUTO_ADVANCE = 0x080,
        ET_BACKSPACE_BACK = 0x100
    };
    static constexpr int kTimerId = 1000;

    EditText(wxWindow* owner, int id, const wxString& text, int maxLength, const wxRect& box,
             const wxFont& font, unsigned int style, const wxString& prefix, const wxString& suffix,
             bool reserved);
    ~EditText() override;

    void SetValue(const wxString& text);
    wxString GetText() const { return _text; }
    wxString GetSelectedText() const;
    void GetSelection(long* from, long* to) const;
    void SetInsertionPos(long pos);
    long GetInsertionPos() const { return _caret; }
    int Input(const wxString& text);
    int Input(wchar_t c) { return Input(wxString(c)); }
    void SetSuffix(const wxString& suffix);
    void SetFilter(EditTextCharFilter* filter) { _filter = filter; }
    void SetFont(const wxFont& font);
    void SetRect(const wxRect& box);
    const wxRect& GetRect() const { return _box; }
    void SetColours(const wxColour& inactiveText, const wxColour& activeText,
                    const wxColour& background, const wxColour& selection, const wxColour& caret);
    void SetBGCol(const wxColour& colour) { _colours[2] = colour; }
    void SetTxtCol(const wxColour& colour) { _colours[0] = colour; }
    void SetFocus(bool selectAll);
    void FocusLost();
    void DisableCaret() { _caretRect.width = _caretRect.height = 0; }
    // Whether the caret is also drawn while the owner is disabled (off by
    // default); for every editor of the process.
    static void SetCaretWhileDisabled(bool on) { _caretWhileDisabled = on; }
    // Whether a press starts editing also while the owner is disabled (off by
    // default); for every editor of the process.
    static void SetPressEditsWhileDisabled(bool on) { _pressEditsWhileDisabled = on; }
    void InitCaret(wxDC& dc);
    void UpdateCaret(wxDC& dc);
    void UpdateVisibleStart();
    void UpdateSelection();
    void Refresh();
    void Draw(wxDC& dc, bool drawText);
    wxSize GetTextExtent(const wxString& text) const;
    void GetTextExtent(int* width, int* height, const wxString& text) const;
    int GetMouseTxtPos(const wxPoint& point, bool clip) const;
    int FirstVisiblePos() const;
    int LastVisiblePos() const;
    void SendNavigationEvent(bool forward, bool fromTab, bool fromReturn);
    void SendTextChangeEvent();

    bool IsActive() const { return _active; }
    bool IsInsertMode() const { return _insertMode; }
    int GetScrollOffset() const { return _offset; }
    const wxRect& GetCaretRect() const { return _caretRect; }
    bool IsTimerRunning() const { return _timer->IsRunning(); }
    int GetScrollStep() const { return _scrollStep; }

    // One tick of the auto-scroll timer.
    void OnTimer(wxTimerEvent& event);

private:
    static inline bool _caretWhileDisabled = false;
    static inline bool _pressEditsWhileDisabled = false;

    void RebuildDisplay() { _display = _prefix + _text + _suffix; }
    bool HasSelection() const { return _anchor != -1; }
    void ClearSelection() { _anchor = _selStart = _selEnd = -1; }
    void SelectAll();
    // Moves the caret to `pos`, extending the selection from where it was.
    void SelectTo(long pos);
    void DeleteSelection();
    void ActivateCaret();
    int DisplayWidth(size_t chars) const;
    int CharWidth(long pos) const;
    static bool IsWordChar(wxUniChar c);
    // The character at `pos` exists and belongs to a word.
    bool WordAt(long pos) const;

    void OnChar(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

    wxString _text;
    wxString _prefix;
    wxString _suffix;
    wxString _display;
    long _caret = 0;
    int _offset = -1;
    long _anchor = -1;
    long _selStart = -1;
    long _selEnd = -1;
    bool _insertMode = true;
    bool _reserved;
    wxRect _box;
    int _mWidth = 0;
    wxFont _font;
    wxWindow* _owner;
    wxBitmap _measureBitmap;
    wxMemoryDC _measureDC;
    wxTimer* _timer;
    int _maxLength;
    wxRect _caretRect;
    bool _captured = false;
    int _scrollStep = 0;
    wxColour _colours[5];
    unsigned int _style;
    bool _clipboard;
    bool _tabNavigation;
    bool _active = false;
    int _id;
    EditTextCharFilter* _filter = nullptr;

    wxDECLARE_EVENT_TABLE();
};
