#pragma once

#include <wx/panel.h>

// A light-grey panel that holds one page with margins around it and draws a
// bevelled frame on its top, left and bottom edges (open on the right).
class NotebookArea : public wxPanel {
public:
    NotebookArea(wxWindow* parent, wxWindow* content, int top, int left, int right, int bottom);

    // The band to repaint after a resize from `old` to `width` x `height`:
    // where the bottom edge was (growing) or now is (shrinking); empty for none.
    static wxRect BottomBand(const wxSize& old, int width, int height);
    void Render(wxDC& dc);

protected:
    void DoSetSize(int x, int y, int width, int height, int flags) override;

private:
    void OnPaint(wxPaintEvent&);
    void OnEraseBg(wxEraseEvent&) {}

    wxDECLARE_EVENT_TABLE();
};
