#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include <vector>

#include "classic/controls/ComboBox.h"
#include "classic/controls/DynamicControlInterface.h"

// The parameter panels' drop-down selector: a ComboBox whose list has a thin
// border, a shaded highlight under the pointer and a dot at the chosen row,
// optionally with item pictures and in a two-column grouped layout, in which
// an item whose text contains "@" heads a group and labels the group's first
// row. Header items are never chosen, highlighted or announced. Bound to an
// integer parameter; a string or string-array value replaces the items.
//
// Item pictures are borrowed: the caller keeps them alive as long as the box.
class IconicComboBox : public ComboBox, public DynamicControlInterface {
public:
    IconicComboBox(wxWindow* parent, int id, const wxString& value, const wxArrayString& choices,
                   const wxArrayString& alternativeStrings, Scheme scheme, bool fixedWidth,
                   const wxString& name);
    IconicComboBox(wxWindow* parent, int id, const wxString& value, const wxArrayString& choices,
                   Scheme scheme, bool fixedWidth, const wxString& name);
    IconicComboBox(wxWindow* parent, int id, const wxString& value, const wxArrayString& choices,
                   Scheme scheme, bool fixedWidth, const wxArrayString& labelTexts, bool twoColumn,
                   const wxString& name);
    ~IconicComboBox() override;

    int AppendItem(const wxString& text, const wxString& alternative, wxBitmap* picture);
    void SetItemBitmap(int index, wxBitmap* picture);
    wxBitmap* GetItemBitmap(int index) const;

    // Re-cuts a skin piece to `height`: the top quarter kept, the row below it
    // stretched, the rest moved to the bottom.
    static void ResizeImage(wxImage& image, int height);
    static void ResizeBitmap(wxBitmap& bitmap, int height);

    wxSize GetMinSize() const override { return DoGetBestSize(); }
    void NBCtrlISelectPage(int n) override;

    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;
    wxCoord OnMeasureItemWidth(size_t item) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    bool GetDynamicValue(const wxString& name, int type, void* value) override;
    void DynamicControlEnable(bool enable) override;

    bool IsTwoColumn() const { return _twoColumn; }
    bool IsGroupHeader(int item) const;

protected:
    wxSize DoGetBestSize() const override;
    void DoSetPopupControl(wxComboPopup* popup) override;

private:
    void Init();
    void ClassifyGroups(const wxArrayString& labelTexts);
    void ReplaceItems(const wxArrayString& items);
    // Widest text extent among the headers (true) or the other items (false).
    int WidestText(bool headers) const;
    int TextExtent(const wxString& text) const;
    void DrawPictureOnControl(wxDC& dc, const wxRect& rect, int item) const;
    void OnPaint(wxPaintEvent& event);

    wxArrayString _labelTexts;
    std::vector<int> _groupHeaderRows;
    wxBitmap _stencilLeft;
    wxImage _stencilMid;
    wxBitmap _stencilRight;
    wxBitmap _dotLight;
    wxBitmap _dotDark;
    bool _twoColumn = false;
    bool _hasPictures = false;
    int _pictureWidth = 0;
    int _pictureHeight = 0;
    int _labelColumnWidth = 0;

    wxDECLARE_EVENT_TABLE();
};
