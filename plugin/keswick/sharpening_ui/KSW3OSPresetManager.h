#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/font.h>
#include <wx/image.h>

#include <vector>

// The owner-drawn list of output-sharpening presets: a "no preset" row on top, one 18-pixel
// row per preset, and an add row below them while there are fewer than 20. The selected
// preset is drawn in bold orange; the row under the pointer offers a remove icon, and the
// selected row an Update button. Every action leaves as a wxEVT_COMMAND_ENTER event whose
// text names it ("use", "delete", "add", "update") and whose integer is a preset id.
//
// A preset whose settings were changed after it was chosen is marked out of date; the mark
// is a flag shown as a "*" after the name and never becomes part of the name, so names that
// hold a "*" of their own stay whole.
class KSW3OSPresetManager : public wxControl {
public:
    static constexpr int kRowHeight = 18;
    static constexpr int kRowWidth = 250;
    static constexpr int kMaxPresets = 20;
    // Ids of the rows that are no preset.
    static constexpr int kNone = -1;
    static constexpr int kAddRow = -2;

    KSW3OSPresetManager(wxWindow* parent, int id, const wxPoint& position, const wxSize& size,
                        long style);

    // Appends a preset and selects it (the one selected so far loses its mark); answers its
    // position.
    int AddPreset(int id, const wxString& name);
    // Removes the preset with `id` and clears the selection; answers the position it had, or
    // -1 when there is none.
    int DeletePreset(int id);
    // The smallest id from 1 up that no preset uses.
    int GetFreePresetID() const;
    // Marks the selected preset out of date; answers the selected id (nothing is marked when
    // it is 0 or less).
    int SetPresetOutofDate();
    void RemoveOutofDate(int id);

    int GetPresetCount() const { return int(_presets.size()); }
    // The preset at a position: its id (kNone past the end), its name and the text shown.
    int GetPresetID(int position) const;
    wxString GetPresetName(int position) const;
    wxString GetShownName(int position) const;
    bool IsOutofDate(int id) const;
    int GetSelectedID() const { return _selected; }
    int GetHoveredID() const { return _hovered; }
    bool IsUpdateShown() const { return _updateShown; }
    bool IsUpdatePressed() const { return _updatePressed; }
    const wxRect& GetUpdateRect() const { return _updateRect; }
    const wxRect& GetRemoveRect() const { return _removeRect; }
    const wxRect& GetAddRect() const { return _addRect; }
    wxRect GetNameRect(int position) const;

    void SendCommandEvent(wxEventType type, int value, const wxString& text);
    wxSize GetMinSize() const override { return DoGetBestSize(); }

    // Paints the control on `dc` as it shows.
    void Render(wxDC& dc);

protected:
    wxSize DoGetBestSize() const override;

private:
    struct Preset {
        wxString name;
        int id;
        bool outOfDate;
        wxRect row, nameRect;
    };
    // One look of the Update button: caps as bitmaps, the middle strip as an image.
    struct ButtonLook {
        wxBitmap left, right;
        wxImage middle;
    };

    void SetupFont();
    void CalcGeometry();
    Preset* Find(int id);
    const Preset* Find(int id) const;
    void HideUpdate() { _updateShown = false; }
    void OnMouse(wxMouseEvent& event);
    // Answers whether the pointer lies over a preset's name.
    bool OnMotion(const wxPoint& pos);
    void OnLeftDown(const wxPoint& pos);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBg(wxEraseEvent& event);
    void DrawUpdateButton(wxDC& dc);

    wxFont _font;
    std::vector<Preset> _presets;
    int _selected = kNone;
    int _hovered = kNone;
    bool _updateShown = false;
    bool _updateHovered = false;
    bool _updatePressed = false;
    wxRect _updateRect;
    wxString _updateLabel;
    ButtonLook _looks[3];  // normal, hover, down
    wxBitmap _removeIcon, _addIcon;
    wxRect _noPresetRect, _addRect, _removeRect{-1, -1, -1, -1};

    wxDECLARE_EVENT_TABLE();
};
