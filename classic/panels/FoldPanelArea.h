#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <vector>

#include "classic/panels/FoldPanelType.h"

// The frame around one window of a fold panel: it holds the window inset by
// four margins and paints a recessed frame along its own edges (dark and
// light appearances) or one flat colour (palette).
class FoldPanelArea : public wxPanel {
public:
    FoldPanelArea() = default;
    FoldPanelArea(wxWindow* parent, wxWindow* content, int top, int left, int right, int bottom,
                  FoldPanelType type);

    wxWindow* GetContentWin() const { return _contentWin; }
    bool AcceptsFocus() const override { return _contentWin && _contentWin->AcceptsFocus(); }
    bool AcceptsFocusFromKeyboard() const override {
        return _contentWin && _contentWin->AcceptsFocusFromKeyboard();
    }
    // The strips that moved when the frame went from `old` to `now`.
    std::vector<wxRect> MovedStrips(const wxSize& old, const wxSize& now) const;
    void Render(wxDC& dc);

protected:
    void DoSetSize(int x, int y, int width, int height, int flags) override;

private:
    void OnPaint(wxPaintEvent&);
    void OnEraseBg(wxEraseEvent&) {}

    wxBitmap _cornerTL, _cornerTR, _cornerBL, _cornerBR;
    wxImage _edgeT, _edgeL, _edgeR, _edgeB;
    wxWindow* _contentWin = nullptr;
    FoldPanelType _type = FoldPanelDark;

    wxDECLARE_DYNAMIC_CLASS(FoldPanelArea);
    wxDECLARE_EVENT_TABLE();
};
