#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/panel.h>

#include <vector>

// A column of quick-save slots: an optional default slot on top and custom
// slots 1 to n below, each custom slot with a small set button at its right
// end. Rows are 15 pixels high. The panel keeps only the names and the hover
// and pushed state; a release over a slot queues a wxEVT_COMMAND_ENTER event to
// the parent whose text says what to do ("QSS_UseDefaultSlot",
// "QSS_UseCustomSlot", "QSS_SetCustomSlot") and whose integer is the slot.
class QuickSaveSlotPanel : public wxPanel {
public:
    enum Hit { HitNothing = 0, HitDefaultSlot = 1, HitSlot = 2, HitSetButton = 3 };
    static constexpr int kRowHeight = 15;

    QuickSaveSlotPanel(wxWindow* parent, int id, int slotCount, bool showSlotNumbers,
                       const wxPoint& pos, const wxSize& size, long style, const wxString& name,
                       bool showDefaultSlot, const wxString& defaultSlotLabel,
                       const wxString& emptySlotText, const wxString& setButtonLabel);

    void SetSlotCount(int n);
    int GetSlotCount() const { return int(_names.size()); }
    // Slots count from 1; a slot outside the list is refused (the name reads empty).
    void SetSlotName(int slot, const wxString& name);
    wxString GetSlotName(int slot) const;

    void PushSlot(int slot);
    void ReleaseSlot() { PushSlot(-1); }
    int GetPushedSlot() const { return _pushedSlot; }
    int GetHoveredSlot() const { return _hoveredSlot; }

    void DisplayDefaultSlot(bool show);
    void DisplaySlotNumbers(bool show);

    // False when `name` is the default slot's label, the empty-slot text or the
    // name of a custom slot other than `slot`.
    bool ValidateSlotName(const wxString& name, int slot) const;
    // What lies at `pos` (client coordinates); `slot` gets 0 for the default
    // slot and 1 to n for a custom one.
    int HitTest(wxPoint pos, int& slot) const;

    wxSize GetMinSize() const override { return DoGetBestSize(); }
    wxSize GetMaxSize() const override { return DoGetBestSize(); }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // Paints the panel on `dc` as it shows (building the set buttons first).
    void Render(wxDC& dc);
    bool HasButtonBitmaps() const { return _buttonNormal.IsOk(); }
    const wxBitmap& SetButtonBitmap() const { return _buttonNormal; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void BuildButtonBitmaps();
    wxBitmap BuildButton(const char* const* left, const char* const* middle,
                         const char* const* right) const;
    int PaintSlot(wxDC& dc, int slot, int y);
    void DrawShadowed(wxDC& dc, const wxString& text, int x, int y);
    wxString Shortened(wxDC& dc, const wxString& label, int room) const;
    void Send(const wxString& text, int value);
    void OnPaint(wxPaintEvent& event);
    void OnErase(wxEraseEvent&) {}
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnMouseLeave(wxMouseEvent& event);

    std::vector<wxString> _names;
    int _pushedSlot = -1;
    int _hoveredSlot = -1;
    bool _onSetButton = false;
    bool _leftDown = false;
    bool _showDefaultSlot;
    bool _showSlotNumbers;
    wxString _defaultSlotLabel;
    wxString _emptySlotText;
    wxString _setButtonLabel;
    wxFont _nameFont;
    wxFont _emptyFont;
    wxFont _buttonFont;
    wxBitmap _buttonNormal;
    wxBitmap _buttonHover;
    wxBitmap _buttonPressed;
    int _labelWidth = 0;
    int _labelHeight = 0;

    wxDECLARE_EVENT_TABLE();
};
