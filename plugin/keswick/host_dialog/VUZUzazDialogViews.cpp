// The views kept in step: zoom changes and the navigator as loupe or overview, the tool
// shortcuts, zoom commands and keys of the window, the preview's display-mode choice and the
// soft proof at the printed size.
#include <wx/app.h>
#include <wx/window.h>

#include "classic/panels/FoldPanel.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/plugin/LumoApp.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/navigator/Navigator.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogLayout.h"
#include "plugin/keswick/sharpening_ui/MeasurementUnitPreference.h"

namespace {

constexpr long kCommandModifier = 4;

// The denominator of the soft proof's scale step for the printed scale s.
int SoftproofDenominator(double s) {
    // Picks a step 1/n that is not below s, for s up to 1. For s = 0.3 the result is 2, and the
    // remaining factor s * n = 0.6 is applied by ShowSoftproofMode1.
    if (s <= 0.1) {
        return 10;
    }
    if (s <= 0.2) {
        return 5;
    }
    if (s <= 0.25) {
        return 4;
    }
    return s <= 0.5 ? 2 : 1;
}

}  // namespace

// Keeps the control panel and the navigator in step with the preview. At ZOOM_FIT the navigator
// acts as a loupe, at other zooms as an overview, and its title changes with it. scale may be
// null, in which case only the zoom mode is passed on.
void VUZUzazDialog::OnZoomChanged(const int* scale, long zoom) {
    if (inSoftProof) {
        if (previewControlPanel) {
            previewControlPanel->SetSecondCBChecked(false);
        }
        HideSoftproofMode();
        if (preview) {
            // Leaving the proof restored the earlier zoom mode, so the zoom passed in is outdated
            // and is read again.
            zoom = preview->GetZoomMode();
        }
    }
    if (previewControlPanel) {
        previewControlPanel->SetZoomMode(Preview::PreviewZoom(zoom));
        if (scale) {
            previewControlPanel->SetScaleFactor(scale[0], scale[1]);
        }
    }
    if (!navigator) {
        return;
    }
    const bool loupe = zoom == Preview::ZOOM_FIT;
    // Pin mode belongs to the loupe, so it is ended before the navigator changes to the overview.
    if (!loupe && navigator->IsInPinMode()) {
        navigator->EndPinMode(true);
        if (previewControlPanel) {
            previewControlPanel->SelectTool();
        }
    }
    navigator->SetMode(loupe, false);
    if (viewFoldPanel) {
        viewFoldPanel->SetLabel(
            navigator, Translation::GetString(loupe ? "@VUZUzaz.CtrlPanel.View.Loupe.Title"
                                                    : "@VUZUzaz.CtrlPanel.View.Navigator.Title"));
    }
}

void VUZUzazDialog::OnToolShortcut(wxCommandEvent& event) {
    const auto* app = dynamic_cast<lumoAppPreview*>(wxTheApp);
    // With the command key held, id 1010 selects all control points instead of choosing a tool;
    // this works without a control panel.
    if (app && (app->GetModifierKeys() & kCommandModifier) != 0 && event.GetId() == 1010) {
        HandleSelectAllCtrlPoints();
        return;
    }
    if (!previewControlPanel) {
        return;
    }
    // The ids do not follow the tool order: 1011 selects tool 2 and 1012 selects tool 1.
    switch (event.GetId()) {
        case 1010:
            previewControlPanel->SelectTool(0);
            break;
        case 1011:
            previewControlPanel->SelectTool(2);
            break;
        case 1012:
            previewControlPanel->SelectTool(1);
            break;
        default:
            break;
    }
}

void VUZUzazDialog::OnZoom(wxCommandEvent& event) {
    if (!preview) {
        return;
    }
    switch (event.GetId()) {
        case 1005:
            preview->ZoomToFull();
            break;
        case 1006:
            preview->ZoomTo100(preview->GetCenterPixel());
            break;
        case 1007:
        case 1008:
            preview->ChangeScaleFactor(event.GetId() == 1007, preview->GetCenterPixel());
            break;
        default:
            break;
    }
}

void VUZUzazDialog::OnKeyEscape(wxCommandEvent&) {
    // The first press only puts an active tool away; the dialog is cancelled when no tool is
    // active.
    if (preview && preview->IsInMouseModeTool() && previewControlPanel) {
        previewControlPanel->SelectTool();
        return;
    }
    CancelDialog();
}

void VUZUzazDialog::OnKeyDelete(wxCommandEvent& event) {
    // A focused child gets the key first, so that deleting inside a text field does not remove
    // control points. Only when the child leaves the key unhandled, or nothing but the window has
    // the focus, are points deleted.
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && focus != this) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = event.GetId() == 5109 ? WXK_BACK : WXK_DELETE;
        key.SetEventObject(focus);
        if (focus->GetEventHandler()->ProcessEvent(key)) {
            return;
        }
    }
    DeleteControlPoints(selectedFilter, false, false);
}

void VUZUzazDialog::OnKeyAddOrEqual(wxCommandEvent&) {
    if (preview) {
        preview->ChangeScaleFactor(true, preview->GetCenterPixel());
    }
}

void VUZUzazDialog::OnKeySubstract(wxCommandEvent&) {
    if (preview) {
        preview->ChangeScaleFactor(false, preview->GetCenterPixel());
    }
}

void VUZUzazDialog::OnKeySpace(wxCommandEvent&) {}

// Sends the Save button's own click event, so the key and the button share one path.
void VUZUzazDialog::OnKeyEnter(wxCommandEvent&) {
    wxCommandEvent save(wxEVT_COMMAND_BUTTON_CLICKED, vuzuzaz::IdSave);
    save.SetEventObject(this);
    GetEventHandler()->ProcessEvent(save);
}

void VUZUzazDialog::OnCommandKey(wxCommandEvent& event) {
    switch (event.GetId()) {
        case 1013:
            HandleDuplicateSelectedCtrlPoints();
            break;
        case 1014:
            HandleSelectAllCtrlPoints();
            break;
        case vuzuzaz::IdAddPoint:
            AddCtrlPoint();
            break;
        default:
            break;
    }
}

// Entry 1 is the soft proof and shares its stored inking value with entry 2: entries 0, 1, 2 and 3
// are stored as 0, 1, 1 and 2.
void VUZUzazDialog::ChangeDisplayMode(int entry) {
    if (entry == 1) {
        ShowSoftproofMode1();
    } else {
        HideSoftproofMode();
    }
    if (entry >= 2) {
        --entry;
    }
    // Has to follow HideSoftproofMode, which enables the inkings again.
    if (entry > 0) {
        HandleEnableCPListboxInkings(false);
    }
    parameters->SetIntParam(selectedFilter + ".Inking", entry, false);
    ParamChange(true);
}

// Shows the image at its printed scale, entering the proof or refreshing it. For s = 0.3 the
// preview gets step 1/2 with the extra factor 0.6, together 0.3. Without a filter object, a
// preview or a positive scale nothing changes.
void VUZUzazDialog::ShowSoftproofMode1() {
    const double s = filterObject ? filterObject->GetPIScalingFactor() : 0.0;
    if (s <= 0.0 || !preview) {
        return;
    }
    const int n = SoftproofDenominator(s);
    // Zoom and scale are saved on entry only; a refresh would otherwise overwrite them with the
    // proof's own values.
    if (!inSoftProof) {
        preview->GetScaleFactor(&savedScaleNum, &savedScaleDenom);
        savedZoomMode = preview->GetZoomMode();
        parameters->SetIntParam(selectedFilter + ".IsInSoftProof", 1, false);
    }
    preview->SetZoomMode(Preview::ZOOM_CONTINUOUS);
    preview->SetScaleFactor(1, n, s * n);
    // OnZoomChanged leaves the proof whenever this flag is set, so on entry it is raised only
    // after the zoom and scale calls.
    inSoftProof = true;
    long x = 0;
    long y = 0;
    parameters->GetIntParam("ImageResolutionX", &x);
    parameters->GetIntParam("ImageResolutionY", &y);
    preview->SetImageResolution(int(x), int(y), MeasurementUnitPreference() != 0 ? 2 : 1);
    if (navigator) {
        navigator->SetMode(false, false);
    }
}

// Restores the zoom mode and scale saved on entry and drops the proof's extra factor by passing
// 1.0. The control-point inkings are enabled even when no proof was showing, which
// ChangeDisplayMode relies on for its other entries.
void VUZUzazDialog::HideSoftproofMode() {
    if (inSoftProof) {
        parameters->SetBoolParam(selectedFilter + ".IsInSoftProof", false, false);
        if (preview) {
            preview->SetZoomMode(Preview::PreviewZoom(savedZoomMode));
        }
        inSoftProof = false;
        if (preview) {
            preview->SetScaleFactor(savedScaleNum, savedScaleDenom, 1.0);
            preview->Refresh(true);
        }
        if (navigator) {
            navigator->SetMode(savedZoomMode == Preview::ZOOM_FIT, false);
        }
    }
    HandleEnableCPListboxInkings(true);
}
