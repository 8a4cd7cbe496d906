#pragma once

#include <wx/hashmap.h>
#include <wx/image.h>
#include <wx/panel.h>

class CheckBox;
class DialogButton;
class SizerPosition;

// One control of a dialog's button row, as the owner asks for it.
class DialogButtonPanelItem {
public:
    enum ButtonType {
        OK = 0,
        Cancel = 1,
        Help = 2,
        Prefs = 3,
        Brush = 4,
        SizeGrip = 5,
        Close = 8,
        Yes = 9,
        No = 10,
        NotAgain = 11,
        Prev = 12,
        Next = 13,
        PrevNextText = 14
    };

    DialogButtonPanelItem(ButtonType type, int id, const wxString& label, const wxString& toolTip,
                          bool enabled)
        : type(type), id(id), label(label), toolTip(toolTip), enabled(enabled) {}

    ButtonType type;
    int id;
    wxString label;
    wxString toolTip;
    bool enabled;
};

WX_DECLARE_HASH_MAP(int, DialogButtonPanelItem*, wxIntegerHash, wxIntegerEqual,
                    DialogButtonPanelItemList);

// The strip of buttons along the bottom of the classic dialogs, built in a
// fixed order from the items the owner asks for, over a dark gradient. With
// its check box ticked, an OK or Yes click reaches the dialog as 5113.
class DialogButtonPanel : public wxPanel {
public:
    static constexpr int kNotAgainResult = 5113;
    // Style bit of the palette's row: a tighter Prev/Next group (4 pixels apart where the
    // classic row leaves 24), a multi-line check box, and Prev/Next updates that act only when
    // both buttons are there.
    static constexpr int PaletteRow = 4;

    DialogButtonPanel(wxWindow* parent, DialogButtonPanelItemList* items, int style);

    // Selects, for the process, the stand-alone editor's row: the Prev/Next pair directly in
    // the button row (4 pixels after Prev, the image-number text's width plus 4 before Next),
    // Prev/Next updates that act only when both buttons are there, and the image-number text
    // drawn in a font of the row's own, 13-pixel "Arial".
    static void SetEditorRow(bool editor) { _editorRow = editor; }
    const wxFont& GetPanelFont() const { return _panelFont; }

    void ShowPrevNext(bool show);
    void UpdatePrevNext(bool enablePrev, bool enableNext, const wxString& text);
    void UpdateButton(const wxString& name, const wxString& label, const wxString& toolTip,
                      bool enable);
    void EnableButton(const wxString& name, bool enable);
    bool AcceptsFocus() const override { return false; }
    CheckBox* GetCheckBox() const { return _checkBox; }
    void Render(wxDC& dc);

private:
    // The palette's row touches its Prev/Next group only when both buttons exist.
    bool PrevNextUsable() const;
    void OnPaint(wxPaintEvent& event);
    void OnErase(wxEraseEvent&) {}
    void OnOK(wxCommandEvent& event);
    void SetupFont();

    wxFont _panelFont;
    wxImage _background;
    CheckBox* _checkBox = nullptr;
    DialogButton* _prevButton = nullptr;
    DialogButton* _nextButton = nullptr;
    wxString _prevNextText;
    SizerPosition* _prevNextMarker = nullptr;
    int _markerWidth = 0;
    bool _prevNextVisible = true;
    bool _paletteRow = false;
    bool _editorForm = false;

    static inline bool _editorRow = false;

    wxDECLARE_EVENT_TABLE();
};
