#pragma once

#include <wx/frame.h>

class wxConfigBase;

// The borderless top-level frame of the stand-alone applications' main window:
// the frame counterpart of the classic dialog base. It never erases its
// background, paints through DrawClientArea, keeps its outer rectangle on
// every resize of its own and saves and restores it as the dialogs do.
class FrameBase : public wxFrame {
public:
    FrameBase() = default;
    FrameBase(const wxBitmap& icon, const wxString& title, const wxPoint& pos, const wxSize& size,
              long style);

    // The frame has a fixed style and the name "frame"; icon and style are unused.
    bool Create(const wxBitmap& icon, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    virtual void DrawClientArea(wxDC& dc, const wxRect& clientRect);
    void GetBorders(int* left, int* top, int* right, int* bottom) const;
    void SavePosition(wxConfigBase* config, const wxString& prefix);
    void ReadPosition(wxConfigBase* config, const wxString& prefix, const wxSize& minSize,
                      double defaultWidth, double defaultHeight, int* x, int* y, int* width,
                      int* height);

    wxRect GetCachedRect() const { return wxRect(_x, _y, _width, _height); }

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    void CacheRect();
    void OnSize(wxSizeEvent& event);
    void OnErase(wxEraseEvent&) {}
    void OnPaint(wxPaintEvent& event);
    void OnQuit(wxCommandEvent&) { Close(true); }

    int _x = 0;
    int _y = 0;
    int _width = 0;
    int _height = 0;

    wxDECLARE_EVENT_TABLE();
};
