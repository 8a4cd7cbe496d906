#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>

#include <array>

#include "classic/panels/PreviewChannelList.h"
#include "classic/panels/TopPanel.h"
#include "classic/preview/control/Preview.h"

class CheckBox;
class ComboBox;
class RadioButtonBar;
class ToolBarButton;
class wxBoxSizer;
class wxCommandEvent;

// The strip above the preview: the view buttons, the preview check box, the
// channel selector, the mouse tools and the background switch, and optionally
// the filter-browser buttons and a second check box for the dialog. It drives
// the attached preview, tells its parent of the tool, filter-browser, channel
// and second-check-box choices (command events with the panel's id), and keeps
// the zoom, scale, preview mode, appearance, tool and filter-browser state as
// integers at the current path of the process-wide configuration.
//
// Its children use the ids 0 to 8; the panel's own id must be none of 4 to 8.
//
// A product with a strip of its own derives from it through the protected
// constructor, lays out its strip from the creation helpers and binds its own ids
// to the shared handlers.
class PreviewControlPanel : public TopPanel {
public:
    enum MouseTool { ToolNone = -1, ToolArrow = 0, ToolLoupe = 1, ToolHand = 2 };
    // 1: Normal, SplitView and SepView, and room for the filter-browser buttons;
    // any other value: Normal, SplitVert and SplitHoriz.
    enum ViewButtonStyle { ViewStyleSplitVertHoriz = 0, ViewStyleSplitLine = 1 };
    using ChannelModeType = PreviewChannelList::ChannelModeType;

    enum ControlId {
        IdArrow = 0,
        IdLoupe = 1,
        IdHand = 2,
        IdLightBulb = 3,
        IdViewBar = 4,
        IdFilterBrowser = 5,
        IdChannelSelector = 6,
        IdPreviewCheckBox = 7,
        IdSecondCheckBox = 8,
    };

    PreviewControlPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                        const wxString& name, ColourMode colourMode, ViewButtonStyle style,
                        bool filterBrowser, ChannelModeType channelModeType, bool channelSelector,
                        bool previewCheckBox, int, const wxString&, const wxString&,
                        bool browserImages, bool secondCheckBox);

    void SetPreview(Preview* preview) { _preview = preview; }
    virtual void SelectTool(int tool);
    void SelectTool() { SelectTool(_tool); }
    void SaveSettings();

    Preview::PreviewMode GetPreviewMode() const { return _previewMode; }
    Preview::PreviewZoom GetZoomMode() const { return _zoomMode; }
    bool FilterPreview() const { return _filterPreview; }
    void SetZoomMode(Preview::PreviewZoom zoom) { _zoomMode = zoom; }
    void SetScaleFactor(int numerator, int denominator);
    void GetScaleFactor(int* numerator, int* denominator) const;
    Preview::PreviewAppearance GetPreviewBG() const;
    void SelectFilterbrowserMode(int mode);
    wxSize GetMinSize() const override;

    // The channel selector.
    void SelectChannel(int index);
    void SetColourMode(ColourMode mode) { _colourMode = mode; }
    void UpdateColourMode(ColourMode mode);
    void EnableInking(bool enable);
    void SetSecondCBChecked(bool);

    int GetTool() const { return _tool; }
    ToolBarButton* GetToolButton(int tool) const { return _toolButtons[tool]; }
    RadioButtonBar* GetViewBar() const { return _viewBar; }
    RadioButtonBar* GetFilterBrowserBar() const { return _filterBrowserBar; }
    ComboBox* GetChannelSelector() const { return _channelSelector; }
    CheckBox* GetPreviewCheckBox() const { return _previewCheckBox; }
    CheckBox* GetSecondCheckBox() const { return _secondCheckBox; }

protected:
    // Stores the arguments, sets up the font, reads the saved settings and makes
    // the bar images; the strip itself is left to the product.
    struct StripOfItsOwn {};
    PreviewControlPanel(StripOfItsOwn, wxWindow* parent, int id, const wxPoint& pos,
                        const wxSize& size, ColourMode colourMode, ViewButtonStyle style,
                        bool filterBrowser, ChannelModeType channelModeType, bool channelSelector,
                        bool previewCheckBox, bool browserImages, bool secondCheckBox);

    // An integer of the process-wide configuration; `missing` without one.
    static long ReadSetting(const char* key, long missing);
    // Either image beside or over the other, or split by a line.
    static bool ShowsBothImages(int mode);

    // The creation helpers of the strip's controls, each under the given id.
    wxWindow* MakeLabel(const char* key, const wxFont& font);
    // The view bar, showing the button of the restored preview mode (no event).
    void MakeViewBar(int id);
    void MakeFilterBrowserBar(int id);
    // The channel list of the type and colour mode is recorded also without a
    // selector; the selector itself only when the panel has one.
    void MakeChannelSelector(int id, bool hoverNotification);
    // Checked, then set to the filtered-preview flag; disabled while both images show.
    void MakePreviewCheckBox(int id, const wxFont& font);
    void MakeSecondCheckBox(int id);
    void Notify(const wxEventType& type, int value);

    void OnLightBulbButtonClicked(wxCommandEvent& event);
    void OnSplitMode(wxCommandEvent& event);
    void OnFilterbrowserMode(wxCommandEvent& event);
    void OnChannelSelect(wxCommandEvent& event);
    void OnPreviewCheckbox(wxCommandEvent& event);
    void OnSecondCheckbox(wxCommandEvent& event);

    wxFont _font;
    Preview* _preview = nullptr;
    Preview::PreviewMode _previewMode = Preview::MODE_FILTERED;
    Preview::PreviewZoom _zoomMode = Preview::ZOOM_FIT;
    int _scaleNum = 1;
    int _scaleDenom = 1;
    Preview::PreviewAppearance _appearance = Preview::APPEARANCE_MEDIUM;
    bool _filterPreview = true;
    bool _hasFilterBrowser;
    std::array<wxBitmap, 3> _viewBitmaps;
    std::array<wxBitmap, 3> _viewBitmapsHighlighted;
    std::array<wxBitmap, 2> _browserBitmapsInactive;
    std::array<wxBitmap, 2> _browserBitmapsActive;
    RadioButtonBar* _filterBrowserBar = nullptr;
    RadioButtonBar* _viewBar = nullptr;
    std::array<ToolBarButton*, 3> _toolButtons{};
    bool _hasChannelSelector;
    bool _hasPreviewCheckBox;
    bool _hasSecondCheckBox;
    ComboBox* _channelSelector = nullptr;
    CheckBox* _previewCheckBox = nullptr;
    CheckBox* _secondCheckBox = nullptr;
    int _firstChannel = 0;
    int _firstInkingChannel = 0;
    int _tool = ToolArrow;
    ColourMode _colourMode;
    int _channelModeType;
    int _viewButtonStyle;
    // The id and the hover notification of a selector rebuilt for a new colour mode.
    int _channelSelectorId = IdChannelSelector;
    bool _rebuiltSelectorHovers = false;

private:
    void SetupFont();
    void RestoreSettings();
    void MakeViewImages();
    void MakeFilterBrowserImages(bool browserImages);
    wxBoxSizer* CreateButtonGroup();
    ChannelMode ModeOf(int index) const;
    bool IsOwnNotification(wxCommandEvent& event);

    void OnArrowButtonClicked(wxCommandEvent& event);
    void OnLoupeButtonClicked(wxCommandEvent& event);
    void OnHandButtonClicked(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
