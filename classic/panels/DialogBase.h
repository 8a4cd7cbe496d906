#pragma once

#include <wx/dialog.h>

#include <vector>

class wxConfigBase;

// The base of the classic framework's own dialogs: a fixed dialog font, a copy
// of the outer rectangle kept on every move and resize, a paint hook for the
// client area, and the saving and restoring of the rectangle in a configuration
// object, adapted to a changed display arrangement.
class DialogBase : public wxDialog {
public:
    enum DialogType { TypeMain = 0, TypeChild = 1 };

    // The displays a restored rectangle is fitted to.
    struct Displays {
        wxSize main;                // the main display's size
        std::vector<wxRect> all;    // the full bounds of every online display
        static Displays Current();  // as the system reports them
    };

    DialogBase() = default;
    DialogBase(wxWindow* parent, int id, const wxBitmap& titleBitmap, const wxString& title,
               DialogType type, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);

    bool Create(wxWindow* parent, int id, const wxBitmap& titleBitmap, const wxString& title,
                DialogType type, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    virtual void OnPaint(wxPaintEvent& event);
    virtual void DrawClientArea(wxDC& dc, const wxRect& clientRect);
    void GetBorders(int* left, int* top, int* right, int* bottom) const;

    void SavePosition(wxConfigBase* config, const wxString& prefix);
    // What SavePosition writes, for any window's rectangle.
    static void SaveRect(wxConfigBase* config, const wxString& prefix, const wxRect& rect);
    void ReadPosition(wxConfigBase* config, const wxString& prefix, const wxSize& minSize,
                      double defaultWidth, double defaultHeight, int* x, int* y, int* width,
                      int* height);
    // The placement ReadPosition computes, for given displays. With `iconizedSize`, a
    // rectangle saved while the dialog was shrunk to its title bar ("DialogState" true)
    // takes the size saved before shrinking ("DialogOWidth", "DialogOHeight").
    static wxRect PlaceRect(wxConfigBase* config, const wxString& prefix, const wxSize& minSize,
                            double defaultWidth, double defaultHeight, const Displays& displays,
                            bool iconizedSize = false);

    wxRect GetCachedRect() const { return wxRect(_x, _y, _width, _height); }

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    void CacheRect();
    void OnErase(wxEraseEvent&) {}
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnPaintEvent(wxPaintEvent& event) { OnPaint(event); }

    int _x = 0;
    int _y = 0;
    int _width = 0;
    int _height = 0;

    wxDECLARE_EVENT_TABLE();
};

// The same construction and paint hook, without tracking or persistence.
class DialogBaseNative : public wxDialog {
public:
    enum DialogType { TypeMain = 0, TypeChild = 1 };

    DialogBaseNative() = default;
    DialogBaseNative(wxWindow* parent, int id, const wxBitmap& titleBitmap, const wxString& title,
                     DialogType type, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, int id, const wxBitmap& titleBitmap, const wxString& title,
                DialogType type, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    virtual void DrawClientArea(wxDC& dc, const wxRect& clientRect);
    void GetBorders(int* left, int* top, int* right, int* bottom) const;

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnErase(wxEraseEvent&) {}

    int _x = 0;
    int _y = 0;
    int _width = 0;
    int _height = 0;

    wxDECLARE_EVENT_TABLE();
};
