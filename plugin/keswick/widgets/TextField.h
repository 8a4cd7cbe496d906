#pragma once

#include <wx/control.h>
#include <wx/font.h>

#include "classic/controls/DynamicControlInterface.h"

class EditText;

// A labelled whole-number entry: the label at the left and a three-character
// in-place editor at the right, in which the user types a number or steps it
// with Up and Down (Shift: by 10). Every valid number typed or stepped is
// reported to the parent as wxEVT_COMMAND_TEXT_UPDATED with the field's id and
// window name; the receiver reads GetValue(). " - " stands for no value.
class TextField : public wxControl, public DynamicControlInterface {
public:
    static constexpr int kEditorId = 2345;

    TextField(wxWindow* parent, int id, const wxString& label, const wxString& suffix,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~TextField() override;

    void SetupFont();
    wxString GetValue() const;
    void SetValue(const wxString& text);
    static wxString FormatValue(const wxString& text);
    bool HitTest(const wxPoint& point) const { return _fieldRect.Contains(point); }
    const wxRect& GetFieldRect() const { return _fieldRect; }
    EditText* GetEditor() const { return _editor; }
    bool IsHovered() const { return _hovered; }
    bool IsFieldFocused() const { return _focused; }

    wxSize GetMinSize() const override { return DoGetBestSize(); }
    void SetFocusFromKbd() override;

    // Paints the field as it shows on `dc`.
    void Render(wxDC& dc);

    void SetDynamicValue(const wxString&, int, const void*) override {}
    bool GetDynamicValue(const wxString&, int, void*) override { return false; }
    void DynamicControlEnable(bool enable) override { Enable(enable); }

protected:
    wxSize DoGetBestSize() const override;
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    void SendUpdate();
    void EndEditing();
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent&) { _pressState = -1; }
    void OnPaint(wxPaintEvent& event);
    void OnEraseBg(wxEraseEvent&) {}
    void OnEditChange(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnChar(wxKeyEvent& event);

    int _pressState = -1;
    bool _focused = false;
    bool _hovered = false;
    bool _pressedWithLeft = false;
    EditText* _editor = nullptr;
    wxRect _fieldRect;
    wxString _label;
    wxFont _font;

    wxDECLARE_EVENT_TABLE();
};
