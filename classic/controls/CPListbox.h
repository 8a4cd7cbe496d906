#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/font.h>

#include "classic/controls/CPListboxItem.h"
#include "classic/controls/DynamicControlInterface.h"

// The record behind a string-list value: the first field is not read.
struct StringListValue {
    int32_t reserved;
    int32_t count;
    const wxString* const* items;
};

// The owner-drawn list of a dialog's control points: per row an effect check
// box, a colour swatch, the name, a value column, an inking check box and a
// small reset button, under an optional header with an all-inking button.
// It keeps display state only and reports every change to its owner with
// posted command events.
class CPListbox : public wxControl, public DynamicControlInterface {
public:
    CPListbox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, int n,
              const wxString choices[], long style = 0,
              const wxValidator& validator = wxDefaultValidator,
              const wxString& name = "CPListBox");
    CPListbox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
              const wxArrayString& choices, long style = 0,
              const wxValidator& validator = wxDefaultValidator,
              const wxString& name = "CPListBox");
    CPListbox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
              const wxValidator& validator, const wxString& name, bool hasBorder, bool showColour,
              bool showReset, bool showInking, bool showHeader, bool boldSelection);
    // The list with the header, the inking column and bold selected rows.
    CPListbox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
              const wxValidator& validator, const wxString& name, bool hasBorder, bool showColour,
              bool showReset);
    ~CPListbox() override;

    // Selects, for every list of the process, sizes shown only as whole
    // percentages (off by default): a refill keeps the default size of a row
    // whose size text is no number instead of showing the text, the indexed
    // integer "size" sets a row's size, and "disableInkings" is not acted on.
    static void SetSizesAsPercentages(bool on) { _sizesAsPercentages = on; }
    // Selects, for every list of the process, grouped rows (off by default): sub rows
    // take no space and no clicks, parent rows show "Group" and their number, a text
    // height without descent, new rows named after the translated "Control Point" and
    // laid out only by the next CalcGeometry, a child's focus passed on, and control
    // points refused (logged, nothing changed).
    static void SetGroupedRows(bool on) { _groupedRows = on; }

    // Sets the list up again with the first constructors' options; keeps the rows.
    void Init();

    int Append(const wxString& label);
    int AppendItem();
    // Deletes every row; the last picture stays until the next repaint.
    void Clear();
    unsigned int GetCount() const { return static_cast<unsigned int>(_items.size()); }

    // The row setters ignore an index outside the rows and never repaint.
    void SetSizeValue(int n, int value);
    void SetFormattedSizeValue(int n, const wxString& text);
    void SetInkingValue(int n, bool on);
    void SetEffectValue(int n, bool on);
    void SetColorValue(int n, wxColour colour);
    void SetIsSubValue(int n, bool isSub);
    void SetIsParentValue(int n, bool isParent);

    // -1 unselects every row; other rows keep their state.
    void Select(int n);
    void SetSelection(int n) { Select(n); }
    void Deselect(int n);
    bool IsSelected(int n) const;
    // Appends the selected rows to `out`; answers the size `out` then has.
    int GetSelections(wxArrayInt& out) const;

    // All on unless all were on; answers whether they are now on (false with
    // no rows). No event.
    bool ToggleAllInkingCheckboxesOn();
    void HandleToggleInkingSelected();
    void HandleToggleEffectSelected();

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    bool GetDynamicValue(const wxString& name, int type, void* value) override;
    void DynamicControlEnable(bool enable) override;

    wxSize GetMinSize() const override;

    // Draws the whole list on `dc` as a paint would.
    void Render(wxDC& dc);

    // What the layout and the mouse have set, for the owner and for tests.
    const CPListboxItem* GetItem(int n) const;
    wxRect GetLabelRect(int n) const;
    wxRect GetHeaderButtonRect() const { return _headerButtonRect; }
    int GetAnchor() const { return _anchor; }
    bool IsInkingDisabled() const { return _inkingDisabled; }

    // Lays every row out again and repaints.
    void CalcGeometry();

protected:
    wxSize DoGetBestSize() const override;
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    void Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                const wxValidator& validator, const wxString& name);
    void SetOptions(bool hasBorder, bool showColour, bool showReset, bool showInking,
                    bool showHeader, bool boldSelection);
    void ResetHover();
    void AddChoice(const wxString& label);
    void Refill(const wxString* const* elements, size_t count);
    bool ValidRow(int n) const { return n >= 0 && n < static_cast<int>(_items.size()); }
    // The row named by "key[index]" when the key matches and the row exists.
    CPListboxItem* IndexedRow(const wxString& name, const wxString& key) const;
    void Post(wxEventType type, const wxString& text, int integer);
    template <typename Field>
    void ToggleSelected(Field field, const wxString& text, wxRect CPListboxItem::*rect);

    void InitBitmaps();
    void SetupFont();
    int FirstRowTop() const;
    void DrawText(wxDC& dc, const wxString& text, int x, int y, bool selected);
    void DrawCheckbox(wxDC& dc, const wxRect& box, bool hover, bool on, bool selected);

    bool HeaderButtonActive(const wxPoint& p) const;
    void OnLeftDown(const wxMouseEvent& event);
    void OnMotion(const wxMouseEvent& event);
    void ApplyRange(int row, bool command);
    void OnMouse(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBg(wxEraseEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);

    static inline bool _sizesAsPercentages = false;
    static inline bool _groupedRows = false;

    std::vector<std::unique_ptr<CPListboxItem>> _items;
    std::vector<std::unique_ptr<wxRect>> _labelRects;
    wxFont _font;
    bool _hasBorder = true;
    bool _showColour = true;
    bool _showReset = false;
    bool _showInking = true;
    bool _showHeader = true;
    bool _boldSelection = true;
    int32_t _anchor = -1;
    wxBitmap _bmpCaptionSize;
    wxBitmap _bmpCaptionShowMask;
    wxBitmap _bmpCaptionShowMaskHover;
    wxBitmap _bmpBorderL;
    wxBitmap _bmpBorderT;
    wxBitmap _bmpBorderR;
    wxBitmap _bmpBorderB;
    wxBitmap _bmpColorFrame;
    wxBitmap _bmpCheckbox;
    wxBitmap _bmpCheckboxHover;
    wxBitmap _bmpCheckmark;
    wxBitmap _bmpCheckmarkHover;
    wxBitmap _bmpCheckmarkHilight;
    wxBitmap _bmpCheckmarkHilightHover;
    wxBitmap _bmpResetStd;
    wxBitmap _bmpResetHover;
    bool _inkingDisabled = false;
    int32_t _hoverInking = -1;
    int32_t _hoverEffect = -1;
    int32_t _hoverReset = -1;
    bool _overHeader = false;
    wxRect _headerButtonRect;

    wxDECLARE_EVENT_TABLE();
};
