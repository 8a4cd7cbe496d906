// The window's settings: the help page, the settings dialog and what the window reads back
// after it, the settings written on save and cancel; the picture information and the
// printing-size text.
#include <wx/confbase.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include "classic/panels/FoldPanel.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/panels/URLGenerator.h"
#include "classic/preview/control/Preview.h"
#include "plugin/keswick/app/KSW3SettingsDialog.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogVariant.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelOutputSharpening.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelRawPresharpening.h"
#include "plugin/keswick/sharpening_ui/MeasurementUnitPreference.h"

// Opens the online help in the system's default browser; the URL is decoded as UTF-8 before it is
// handed over.
void VUZUzazDialog::OnHelpBtnClicked(wxCommandEvent&) {
    wxLaunchDefaultBrowser(wxString::FromUTF8(URLGenerator::GetOnlineHelpURL().data()));
}

void VUZUzazDialog::OnPrefsBtnClicked(wxCommandEvent&) {
    // Tooltips stay off and modalOpen stays set while the settings dialog is up. modalOpen is
    // cleared only after ApplySettings, so the flag also covers the updates that follow an OK.
    wxToolTip::Enable(false);
    modalOpen = true;
    int result = 0;
    {
        // The block destroys the dialog before tooltips return and its results are applied. The
        // dialog receives the negated flag, so a missing "disable_brush" leaves the brush enabled.
        bool brushDisabled = false;
        parameters->GetBoolParam("disable_brush", &brushDisabled);
        keswick::SettingsDialog settings(this, !brushDisabled);
        result = settings.ShowModal();
    }
    wxToolTip::Enable(true);
    if (result == wxID_OK) {
        ApplySettings();
    }
    modalOpen = false;
}

// Brings the panel, the preview and the parameters in line with the preferences. settingPanelSizes
// is held for the whole run because HandleOutputSharpening tests it: a size-slider event arriving
// meanwhile does not rewrite ImageResolutionX or ImageResolutionY.
void VUZUzazDialog::ApplySettings() {
    settingPanelSizes = true;
    const int unit = MeasurementUnitPreference() != 0
                         ? KSW3FilterPanelOutputSharpening::UnitCentimetre
                         : KSW3FilterPanelOutputSharpening::UnitInch;
    if (outputPanel) {
        outputPanel->SetMeasurementUnit(unit);
        if (filterObject) {
            outputPanel->SetMaxPrintingSize(filterObject->GetMaxPrintingSize(-1), false);
        }
    }
    if (preview) {
        long x = 0;
        long y = 0;
        parameters->GetIntParam("ImageResolutionX", &x);
        parameters->GetIntParam("ImageResolutionY", &y);
        preview->SetImageResolution(int(x), int(y), unit);
    }
    // Get(false) does not create a configuration object, so the pointer may be null; InkNumber is
    // then stored as 0.
    const wxConfigBase* config = wxConfigBase::Get(false);
    parameters->SetIntParam(selectedFilter + ".InkNumber",
                            config ? config->ReadLong("InkNumber", 0) : 0, false);
    if (outputPanel) {
        outputPanel->ShowPrintingSizeSliders(-1);
        outputPanel->SetDefaultImageSizes();
        outputPanel->GetFoldPanel()->DoChangeState();
    }
    settingPanelSizes = false;
}

// The window position is saved on cancel as well; the loupe state and the panel layouts are
// written only on save.
void VUZUzazDialog::WriteConfig(bool cancelled) {
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config) {
        return;
    }
    SavePosition(config, wxString());
    if (!cancelled) {
        if (previewControlPanel) {
            previewControlPanel->SaveSettings();
        }
        if (viewFoldPanel) {
            config->Write("ShowLoupe", viewFoldPanel->GetState() ? 1L : 0L);
        }
        if (outputPanel) {
            outputPanel->SaveLayout();
        }
        if (rawPanel) {
            rawPanel->SaveLayout();
        }
    }
    config->Flush();
}

// Builds the size line from pixels and stored resolution. For 3000 x 2000 pixels at 300 in both
// directions, unit 0 gives "10.00 x 6.67 inch, 300ppi" and unit 1 gives "25.40 x 16.93 cm, 118ppcm
// ".
wxString VUZUzazDialog::GetPrintingSizeInfo(const wxSize& size) const {
    const int m = MeasurementUnitPreference();
    long x = 0;
    long y = 0;
    const bool hasX = parameters->GetIntParam("ImageResolutionX", &x);
    const bool hasY = parameters->GetIntParam("ImageResolutionY", &y);
    // A missing, zero or negative resolution yields a size of 0.00 instead of a division by zero.
    float w = hasX && x > 0 ? float(size.x) / float(x) : 0.0f;
    float h = hasY && y > 0 ? float(size.y) / float(y) : 0.0f;
    if (m == 1) {
        w *= 2.54f;
        h *= 2.54f;
    }
    // A missing vertical resolution shows the horizontal one.
    long resolution = hasY ? y : hasX ? x : 0;
    if (m == 1) {
        // The cast drops the fraction: 300 / 2.54 = 118.11 becomes 118.
        resolution = long(double(resolution) / 2.54);
    }
    return wxString::Format("%.2f x %.2f ", double(w), double(h)) + (m != 0 ? "cm, " : "inch, ") +
           wxString::Format("%ld", resolution) + (m != 0 ? "ppcm " : "ppi");
}

// Each output pointer may be null and is then skipped. Without callbacks the name and model come
// back empty and the size as 0 x 0, while iso keeps the caller's value whenever the speed is 0.
void VUZUzazDialog::GetPictureInformation(wxString* name, wxString* iso, wxString* model,
                                          wxSize* size) const {
    wxString fileName, cameraModel;
    double speed = 0;
    int width = 0, height = 0;
    if (callbacks) {
        callbacks->getImageInfo(&fileName, &speed, &cameraModel, &width, &height);
    }
    if (name) {
        *name = fileName;
    }
    if (model) {
        *model = cameraModel;
    }
    if (iso && speed != 0) {
        *iso = wxString::Format("%d", int(speed));
    }
    if (size) {
        *size = wxSize(width, height);
    }
}

void VUZUzazDialog::ShowPictureCaption() {
    if (!preview) {
        return;
    }
    wxString name;
    GetPictureInformation(&name, nullptr, nullptr, nullptr);
    // The second text comes from the current variant; the base one calls back into
    // GetPictureInformation for the size and then GetPrintingSizeInfo.
    preview->SetImageInfo(name, DialogVariant().PictureInfo(*this));
}
