#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class DynamicParametersHostZUZ;
class VUZUzazDialog;
class wxWindow;

// Where the main windows of the two sharpening applications differ: the display list, the
// filter panel, the control panel's width and what follows its making, the points the
// add-point tools make and how restored points show their sliders, the information line
// under the preview, and the window's own handlers. This base is the output-sharpening
// window; the program names another once at start, before its window is made.
class VUZUzazDialogVariant {
public:
    virtual ~VUZUzazDialogVariant() = default;

    // The preview control panel's display list (its channel-mode type).
    virtual int ChannelModeType() const;
    // The filter panel, made on `parent`: the output-sharpening panel.
    virtual wxWindow* CreateFilterPanel(VUZUzazDialog& dialog, wxWindow* parent) const;
    // The control panel's minimum width for a language code (any letter case).
    virtual int PanelMinWidth(const wxString& language) const;
    // Right after the control panel is made: the preset manager applies the last preset.
    virtual void ControlPanelCreated(VUZUzazDialog& dialog) const;
    // A click at `pos` with the add-point tool `tool` armed: a sharpening point, whichever
    // of the two tools it is.
    virtual void AddPoint(VUZUzazDialog& dialog, const wxString& tool, const wxPoint& pos) const;
    // Whether a restored point shows its sliders as the preference "CPSliders" says.
    virtual bool RestoresSliderDisplay() const { return true; }
    // The information line under the preview for the current image: its printing size.
    virtual wxString PictureInfo(const VUZUzazDialog& dialog) const;
    // Once the window is built: the variant's own event handlers.
    virtual void Install(VUZUzazDialog&) const {}

protected:
    // What a variant works on beyond the window's public face.
    static DynamicParametersHostZUZ* Parameters(VUZUzazDialog& dialog);
    // Thumbnail, navigator and preview told that a parameter changed (the preview wholly).
    static void ParamChange(VUZUzazDialog& dialog);
    // Marks the window as showing a modal dialog of its own, or no longer.
    static void SetModalOpen(VUZUzazDialog& dialog, bool open);
};

// The program's window variant: the output-sharpening one unless another was named.
const VUZUzazDialogVariant& DialogVariant();
void UseDialogVariant(const VUZUzazDialogVariant& variant);
