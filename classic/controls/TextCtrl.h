#pragma once

#include <wx/control.h>

class EditText;

// The classic dialogs' one-line text field: a thin two-tone frame and a band
// around an in-place editor that takes the keys and the mouse.
class TextCtrl : public wxControl {
public:
    enum ColourScheme { Dark = 0, Light = 1 };

    TextCtrl();
    TextCtrl(wxWindow* parent, int id, const wxString& value, int maxLength, const wxPoint& pos,
             const wxSize& size, unsigned int style);
    ~TextCtrl() override;

    bool Create(wxWindow* parent, int id, const wxString& value, int maxLength, const wxPoint& pos,
                const wxSize& size, unsigned int style);

    wxString GetValue() const;
    void SetValue(const wxString& text);
    void Clear();
    int Input(const wxString& text);
    void SetInsertionPos(long pos);
    void GetSelection(long* from, long* to) const;
    wxString GetSelectedText() const;
    void SetColours(ColourScheme scheme);
    void SetColours(const wxColour& text, const wxColour& background, const wxColour& topLeft,
                    const wxColour& bottomRight, const wxColour& selection, const wxColour& caret);
    void SetMaxSize(const wxSize& size) override;
    wxSize GetMaxSize() const override;
    // Whether every field of the process leaves its maximum size to the toolkit's
    // window and never bounds its best size by it (off by default).
    static void SetKeepsNoMaxSize(bool on) { _keepsNoMaxSize = on; }
    // Whether every field of the process takes the focus on a left or right press, acts
    // on SetFocus also while focused, and can be disabled (off by default).
    static void SetFocusOnPress(bool on) { _focusOnPress = on; }
    bool SetFont(const wxFont& font) override;
    // The field cannot be disabled, unless it takes the focus on a press: it always
    // enables itself.
    bool Enable(bool enable = true) override;
    void SetFocus() override;
    void SetFocusFromKbd() override;
    EditText* GetEditor() const { return _editor; }
    void Render(wxDC& dc);

protected:
    wxSize DoGetBestSize() const override;
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    void Init();
    void OnPaint(wxPaintEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnMouseClick(wxMouseEvent& event);

    int _borderX = 1;
    int _borderY = 1;
    wxColour _band;
    wxColour _topLeft;
    wxColour _bottomRight;
    EditText* _editor = nullptr;
    wxRect _editorBox;
    wxSize _maxSize = wxSize(-1, -1);
    static inline bool _keepsNoMaxSize = false;
    static inline bool _focusOnPress = false;

    wxDECLARE_DYNAMIC_CLASS(TextCtrl);
    wxDECLARE_EVENT_TABLE();
};
