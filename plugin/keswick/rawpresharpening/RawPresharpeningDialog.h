#pragma once

#include "plugin/keswick/host_dialog/VUZUzazDialogVariant.h"

// The raw pre-sharpening application's main window: the display list without the soft
// proof ("Sharpened Image", "", "Effect Overlay", "Effect Mask"), whose choice is stored as it
// comes in "KSW_3_0.RawPresharpening.Inking"; the raw pre-sharpening panel, at least 300
// pixels wide in French and Italian and 270 otherwise, starting from the strength, edge
// balance and image quality last used; no output-sharpening presets; selection points of
// opacity 100 or 0 from the two add-point tools, restored with the sliders they are made
// with; the megapixels, ISO speed and camera model under the preview; and the settings button
// opening the raw pre-sharpening settings dialog, after which nothing is re-applied.
class RawPresharpeningDialog : public VUZUzazDialogVariant {
public:
    int ChannelModeType() const override;
    wxWindow* CreateFilterPanel(VUZUzazDialog& dialog, wxWindow* parent) const override;
    int PanelMinWidth(const wxString& language) const override;
    void ControlPanelCreated(VUZUzazDialog& dialog) const override;
    void AddPoint(VUZUzazDialog& dialog, const wxString& tool, const wxPoint& pos) const override;
    bool RestoresSliderDisplay() const override { return false; }
    wxString PictureInfo(const VUZUzazDialog& dialog) const override;
    void Install(VUZUzazDialog& dialog) const override;

    // The display list's entry `index` chosen: stored, then everything filtered again.
    static void SelectDisplay(VUZUzazDialog& dialog, int index);
    // The settings dialog, modal, with tool tips off and the window marked meanwhile.
    static void ShowSettings(VUZUzazDialog& dialog);
};
