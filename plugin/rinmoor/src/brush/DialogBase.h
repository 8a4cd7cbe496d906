#pragma once

// Built with wxWidgets' GUI: include only from files compiled with it.
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/region.h>

#include <memory>

class TextLayout;
class TitleBarButton;
class wxConfigBase;

namespace brush {

// The dialog base of the brush filters and the palette: a borderless, shaped dialog that
// paints its own frame and title bar from small pictures, moves when dragged anywhere on
// its own surface, can shrink to its title bar (palette frames) and saves and restores its
// rectangle in a configuration. Derived dialogs hand their client sizer to SetSizer, which
// wraps it in the frame, and paint their client area in DrawClientArea.
class DialogBase : public wxDialog {
public:
    enum DialogType {
        TypeStandard = 0,  // standard frame with the logo in the title bar
        TypeFlat = 1,      // flat frame with the title text
        TypePalette = 2,   // palette frame with iconize, restore and close buttons
        TypePaletteBare = 3
    };

    // The command a click on the logo sends, and the title-bar buttons' ids.
    static constexpr int kAboutCommand = wxID_ABOUT;
    static constexpr int kIconizeButton = wxID_ICONIZE_FRAME;
    static constexpr int kRestoreButton = wxID_RESTORE_FRAME;
    // A window top above this on a single display row is moved down to it on release.
    static constexpr int kTitleBarTop = 22;

    DialogBase();
    DialogBase(wxWindow* parent, int id, const wxBitmap& logo, const wxString& title,
               DialogType type, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);
    ~DialogBase() override;

    void Init();
    bool Create(wxWindow* parent, int id, const wxBitmap& logo, const wxString& title,
                DialogType type, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    void SetShape(int width, int height);
    void SetShape(const wxSize& size) { SetShape(size.x, size.y); }
    // The window shape of a dialog of this type at that size.
    wxRegion ShapeOf(int width, int height) const;

    // Wraps the client sizer in the frame's title row, borders and bottom band.
    void SetSizer(wxSizer* client);

    using wxDialog::Iconize;
    // Palette frames only: shrinks the dialog to its title bar, `width` wide.
    void Iconize(int width);
    bool IsIconized() const override { return _iconized; }

    virtual void OnPaint(wxPaintEvent& event);
    // What OnPaint draws: the client area (through DrawClientArea), the frame and the title.
    void PaintFrame(wxDC& dc);
    virtual void OnMouse(wxMouseEvent& event);
    virtual void DrawClientArea(wxDC& dc, const wxRect& clientRect) {}

    void SavePosition(wxConfigBase* config, const wxString& prefix);
    void ReadPosition(wxConfigBase* config, const wxString& prefix, const wxSize& minSize,
                      double defaultWidth, double defaultHeight, int* x, int* y, int* width,
                      int* height);
    void GetBorders(int* top, int* bottom, int* left, int* right) const;

    // Where a window top comes to rest after a drag: moved down to the title-bar line when it
    // lies above it on a display arrangement whose top is 0, or within 9 pixels below the
    // top of the main display when a display lies above it.
    static int ReachableTop(int top, const wxRect& virtualDisplay);

    // The small logo offered to dialogs that show one.
    static wxBitmap LogoSmall();

    DialogType GetDialogType() const { return static_cast<DialogType>(_dialogType); }
    wxRect GetLastRect() const { return _lastRect; }
    wxSize GetSizeBeforeIconize() const { return _sizeBeforeIconize; }
    bool IsDragging() const { return _dragging; }

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

    TitleBarButton* _btnClose = nullptr;
    TitleBarButton* _btnIconize = nullptr;
    TitleBarButton* _btnRestore = nullptr;

private:
    void ChoosePieces();
    void RefreshChangedBands(const wxSize& before, const wxSize& after);
    void KeepTitleBarReachable();
    wxRect LogoRect() const;
    void FillRows(wxDC& dc, const wxImage& strip, int x, int y, int width) const;
    void FillColumns(wxDC& dc, const wxImage& strip, int x, int y, int height) const;

    void OnPaintEvent(wxPaintEvent& event) { OnPaint(event); }
    void OnMouseEvent(wxMouseEvent& event) { OnMouse(event); }
    void OnErase(wxEraseEvent&) {}
    void OnLooseMouseCapture(wxMouseCaptureLostEvent&) { _dragging = false; }
    void OnChangeMouseCapture(wxMouseCaptureChangedEvent&) { _dragging = false; }

    int _dialogType = TypeStandard;
    wxBitmap _pieceTL, _pieceTR, _pieceBL, _pieceBR;
    wxImage _stripT, _stripB, _stripL, _stripR, _stripBI;
    wxBitmap _shapeTL, _shapeTR;
    wxBitmap _logo;
    std::unique_ptr<TextLayout> _titleLayout;
    bool _dragging = false;
    wxPoint _dragMouseStart;
    wxPoint _dragWindowStart;
    bool _iconized = false;
    wxSize _sizeBeforeIconize;
    wxRect _lastRect;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace brush
