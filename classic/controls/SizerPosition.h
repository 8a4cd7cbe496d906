#pragma once

#include <wx/control.h>

// An invisible marker that keeps a place in a sizer for something its parent
// paints itself; when the sizer moves it, the parent repaints the area it left
// and the area it reached.
class SizerPosition : public wxControl {
public:
    SizerPosition(wxWindow* parent, const wxSize& size, bool horizontal);

    wxSize GetUpdateSize() const { return _updateSize; }
    bool AcceptsFocus() const override { return false; }

protected:
    void DoSetSize(int x, int y, int width, int height, int flags) override;

private:
    void OnPaint(wxPaintEvent& event);

    wxSize _updateSize;
    bool _horizontal;

    wxDECLARE_EVENT_TABLE();
};
