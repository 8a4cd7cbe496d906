#pragma once

#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "classic/controls/DynamicControlInterface.h"
#include "classic/panels/FoldPanelType.h"
#include "classic/panels/ScrollPanel.h"

class FoldPanelArea;
class FoldPanelButton;

// The one window a fold panel scrolls: it holds the stack of headers and
// frames in its sizer and scrolls by moving that sizer, never itself.
class FoldPanelContWin : public wxPanel {
public:
    explicit FoldPanelContWin(ScrollPanel* panel);

    bool Layout() override;
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;

protected:
    wxSize DoGetVirtualSize() const override;
    wxSize DoGetBestSize() const override;
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    ScrollPanel* _scrollPanel;
};

// A side panel of sections stacked from top to bottom, each a header that opens
// and closes a framed content window, scrolled by a drawn bar. The owner gets,
// under the panel's id: wxEVT_COMMAND_BUTTON_CLICKED (empty string) after a
// section opened or closed (sizes already up to date) and after SetState;
// the same with "reset." + the section name for a reset click; and
// wxEVT_COMMAND_CHECKBOX_CLICKED with the state and "effect." + the name.
// The operations without a window act on the section added last; before the
// first section they do nothing and report closed.
class FoldPanel : public ScrollPanel, public DynamicControlInterface {
public:
    FoldPanel() = default;
    FoldPanel(wxWindow* parent, FoldPanelType type, bool fitContent);

    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                const wxString& name, FoldPanelType type, bool fitContent);
    void AddContent(const wxString& label, wxWindow* content, bool foldable, int top, int left,
                    int right, int bottom, wxWindow* fixedWindow, wxImage* image, bool hideHeader,
                    bool hasCheckBox, bool hasReset, wxString checkBoxToolTip,
                    wxString resetToolTip, wxString effectName);
    void AddContent(const wxString& label, wxWindow* content, bool foldable, int margin,
                    wxWindow* fixedWindow, wxImage* image, bool hideHeader);
    void AddContent(const wxString& label, wxWindow* content, bool foldable, wxWindow* fixedWindow,
                    const char* const* xpm, bool hideHeader);
    void SetFooter(wxWindow* window);
    void SetLabel(const wxString& label) override;
    void SetLabel(wxWindow* window, const wxString& label);
    bool GetState() const;
    bool GetState(wxWindow* window) const;
    void SetState(bool open);
    void SetState(wxWindow* window, bool open);
    void DoChangeState();
    FoldPanelContWin* GetContWin() const { return _contWin; }
    // The header of the section of `window` (the first section for null).
    FoldPanelButton* FindHeader(wxWindow* window) const;

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    bool GetDynamicValue(const wxString&, int, void*) override { return false; }
    void DynamicControlEnable(bool enable) override { Enable(enable); }

    // Paints the space below the stack on `dc`, as a paint does.
    void Render(wxDC& dc);

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;
    void VirtualSizeUpdated(const wxSize& oldSize, const wxSize& newSize) override;

private:
    wxSize BarHints() const;
    void ApplyMinSize();
    void ChangeState(FoldPanelButton* header, bool open);
    void Relay(wxEventType type, int value, const wxString& text);

    void OnPaint(wxPaintEvent&);
    void OnButtonToggled(wxCommandEvent& event);
    void OnCheckboxClicked(wxCommandEvent& event);

    FoldPanelType _type = FoldPanelDark;
    FoldPanelContWin* _contWin = nullptr;
    wxBoxSizer* _sizer = nullptr;
    FoldPanelArea* _footer = nullptr;
    int _footerHeight = 0;
    bool _fitContent = false;
    FoldPanelButton* _lastButton = nullptr;

    wxDECLARE_DYNAMIC_CLASS(FoldPanel);
    wxDECLARE_EVENT_TABLE();
};
