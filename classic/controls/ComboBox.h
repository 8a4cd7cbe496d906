#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/odcombo.h>

#include <functional>
#include <vector>

#include "classic/controls/NotebookInterface.h"

// The classic products' read-only drop-down choice, drawn entirely by itself
// from built-in pictures and a colour table chosen by a scheme. Items may be
// disabled (drawn in their own colour, never chosen), an empty item is a
// separator line, and fixed-width boxes show an alternative string per item as
// the tool tip of the row under the mouse. In label mode (SchemeMenuButton) the
// closed control always shows its window name. It can serve a notebook as its
// page selector.
//
// Its list (ComboBoxPopup) posts wxEVT_COMMAND_COMBOBOX_SELECTED with the
// control's id and the item index for a choice and, when asked for, for every
// newly highlighted row and for the unchanged choice when the list closes
// without one.
class ComboBox : public wxOwnerDrawnComboBox, public NotebookControlInterface {
public:
    enum Scheme { SchemeDark = 0, SchemeLight = 1, SchemeMenuButton = 2, SchemeShadowed = 3 };

    // The roles of the colour table.
    enum ColourRole {
        ListBackground,
        HighlightBackground,
        ItemText,
        HighlightItemText,
        DisabledItemText,
        ControlText,
        ControlTextActive,
        ControlTextDisabled,
        SeparatorUpper,
        SeparatorLower,
        ListBorder,
        ControlShadow,
        ControlShadowActive,
        RoleCount
    };

    ComboBox();
    ComboBox(wxWindow* parent, int id, const wxString& value, int n, const wxString choices[],
             Scheme scheme, bool fixedWidth, const wxPoint& pos, const wxSize& size, wxString name,
             bool sendHighlightEvents = false);
    ComboBox(wxWindow* parent, int id, const wxString& value, const wxArrayString& choices,
             Scheme scheme, bool fixedWidth, const wxPoint& pos, const wxSize& size, wxString name,
             bool sendHighlightEvents);
    ComboBox(wxWindow* parent, int id, const wxString& value, const wxArrayString& choices,
             const wxArrayString& altStrings, Scheme scheme, bool fixedWidth, const wxPoint& pos,
             const wxSize& size, wxString name, bool sendHighlightEvents);
    ~ComboBox() override;

    // Selects, for the process, boxes that keep the font they inherit, take their hot
    // look from the drop button's state that the base keeps (no pointer tracking of
    // their own, and a child's focus goes on to the parents), and announce highlighted
    // rows unless a constructor's last argument turns that off.
    static void SetStandAloneForm(bool on) { _standAloneForm = on; }

    // Loads the look of `scheme` and forgets the best width and the notebook.
    void Init(Scheme scheme);
    void SetupFont();

    void Select(int n) override;
    virtual void Delete(unsigned int n);
    void SetState(int n, bool enabled);
    bool GetState(int n) const;
    void SetAltString(int n, const wxString& s);
    wxString GetAltString(int n) const;
    bool HasAltStrings() const { return _hasAltStrings; }
    bool HasFixedWidth() const { return _fixedWidth; }
    bool IsLabel() const { return _label; }
    void SetBestWidth(int w);
    int GetMaxWidth();
    wxColour GetBGCol() const;
    const wxColour& GetColour(ColourRole role) const { return _colours[role]; }
    bool IsHovered() const;

    void NBCtrlISelectPage(int n) override;
    void NBCtrlIAddPage(const wxString& label) override;
    void NBCtrlISetNotebook(NotebookInterface* notebook) override;

    // Draws the closed control on `dc`, as a paint would.
    void Render(wxDC& dc);

    bool AcceptsFocusFromKeyboard() const override { return false; }
    bool IsKeyPopupToggle(const wxKeyEvent& event) const override;

    // The drawing and measuring the list calls for its rows and the closed control.
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;
    wxCoord OnMeasureItemWidth(size_t item) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;

protected:
    wxSize DoGetBestSize() const override;
    void DoSetPopupControl(wxComboPopup* popup) override;
    // New items may widen the best size.
    int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                      wxClientDataType type) override;

    // For boxes with taller rows: every face piece re-cut, the middle strips by
    // `middle`, the caps and buttons by `piece`.
    void ReshapeFaces(const std::function<void(wxImage&)>& middle,
                      const std::function<void(wxBitmap&)>& piece);
    int ButtonWidth() const { return _faces[FaceNormal].button.GetWidth(); }
    int MiddleHeight() const { return _faces[FaceNormal].middle.GetHeight(); }
    int HighlightedRow() const;

private:
    struct Face {
        wxBitmap left;
        wxBitmap button;
        wxImage middle;
    };
    enum FaceIndex { FaceNormal, FaceHover, FaceOpen, FaceOpenHover, FaceDisabled, FaceCount };

    void Build(Scheme scheme, bool fixedWidth, bool sendHighlightEvents);
    bool CreateWindow(wxWindow* parent, int id, const wxString& value, const wxArrayString& choices,
                      const wxPoint& pos, const wxSize& size, const wxString& name);
    bool IsOpen() const;
    int TextWidth(const wxString& text) const;
    void DrawControlBackground(wxDC& dc, const wxRect& rect) const;
    void DrawControlItem(wxDC& dc, const wxRect& rect, int item) const;
    void RowGeometry(const wxRect& rect, int item, int& top, int& height) const;

    void OnMouseEnter(wxMouseEvent&);
    void OnMouseLeave(wxMouseEvent&);
    void OnPaint(wxPaintEvent&);
    void OnChildFocus(wxChildFocusEvent& event);

    Face _faces[FaceCount];
    wxColour _colours[RoleCount];
    bool _fixedWidth = true;
    bool _label = false;
    bool _hover = false;
    bool _hasAltStrings = false;
    wxArrayString _altStrings;
    std::vector<short> _states;
    int _bestWidth = 0;
    bool _sendHighlightEvents = false;
    NotebookInterface* _notebook = nullptr;
    static inline bool _standAloneForm = false;

    wxDECLARE_DYNAMIC_CLASS(ComboBox);
    wxDECLARE_EVENT_TABLE();
};
