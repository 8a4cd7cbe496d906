// The output-sharpening controls' changes: what each one stores, with the printing sizes and
// the screen ruling turned into their stored units, what it recomputes (printing-size ranges,
// resolutions, cached tiles, the panel's layout), and the refiltering of the views.
#include <algorithm>

#include <wx/colordlg.h>
#include <wx/tooltip.h>

#include "classic/host/ExtColour.h"
#include "classic/host/PSDim.h"
#include "classic/panels/FoldPanel.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/navigator/Navigator.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/engine/TileCache.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/art/Cursors.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelOutputSharpening.h"
#include "plugin/keswick/sharpening_ui/MeasurementUnitPreference.h"

namespace {

// The cached tiles of the combined creative and output sharpening.
constexpr int32_t kCreativeTiles = 1;
const char kColourRangeCount[] = "KSW_3_0.OutputSharpening.ColorRangesPanel.NrOfColours";

// Parameter names are dotted paths: for "A.B.C" this gives "C", and a name without a dot comes
// back whole.
wxString Last(const wxString& name) {
    return name.AfterLast('.');
}

// The part before the last one: "B" for "A.B.C", and empty when there is no dot.
wxString Second(const wxString& name) {
    return name.BeforeLast('.').AfterLast('.');
}

// Tenths of an inch as whole millimetres, at least 1.
long InchTenthsToMillimetres(int value) {
    // 85 tenths (8.5 inches) give 215.9, and adding 0.5 before the cast rounds that to 216. An
    // input of 0 becomes 1.
    const float f = float(value) * 2.54f;
    return std::max(1L, long(double(f) + 0.5));
}

}  // namespace

// Sorts the event by type, then by parts of the dotted name. The branches only set flags and
// adjust v or name; the shared tail stores the value, updates the size range, rebuilds the soft
// proof and refilters, in that order. Colour-range events go to their own handler and skip this
// tail.
void VUZUzazDialog::HandleOutputSharpening(wxCommandEvent& event, wxString name) {
    if (!name.Contains("OutputSharpening")) {
        return;
    }
    if (name.Contains("ColorRangesPanel")) {
        HandleColorRangesPanel(event, name);
        return;
    }
    bool store = false;
    bool max = false;
    // Check boxes, buttons, the preset list, page changes, typing outside the resolution
    // fields and the three creative sliders leave the soft proof's scale as it is.
    bool keepProof = true;
    const wxEventType type = event.GetEventType();
    const wxString last = Last(name);
    const wxString second = Second(name);
    long v = event.GetInt();
    if (type == wxEVT_COMMAND_COMBOBOX_SELECTED) {
        // Among the combo boxes only "method" leaves the proof alone; a change in the others has
        // its scale computed again below.
        keepProof = last == "method";
        // These two resolution lists are only passed to the panel; store stays false, so the
        // shared tail writes nothing for them.
        if (second == "PrintResolution" && (last == "InkjetPanel" || last == "LABPanel")) {
            if (outputPanel) {
                outputPanel->UpdateOSPanel(event, name);
            }
            RelayoutFilterPanel();
        } else if (last == "DeviceType") {
            ParamChange(true);
            if (outputPanel) {
                outputPanel->ShowPrintingSizeSliders(int(v));
            }
            RelayoutFilterPanel();
            // max postpones the new size range until the device type has been stored further down.
            store = max = true;
        } else if (last == "method") {
            // Control points are shown only for method 0.
            ShowAllControlPoints(v == 0);
            ParamChange(true);
            RelayoutFilterPanel();
            store = true;
        } else if (name.Contains("KSW_3_0.OutputSharpening.ViewingDistance")) {
            if (outputPanel && filterObject) {
                // The new distance is passed directly because it is not stored until the end of
                // the method.
                outputPanel->SetMaxPrintingSize(filterObject->GetMaxPrintingSize(int(v)), false);
            }
            RelayoutFilterPanel();
            store = true;
        } else {
            store = true;
        }
    } else if (type == wxEVT_COMMAND_CHECKBOX_CLICKED) {
        const wxString s = event.GetString();
        if (last == "CPListBox") {
            // For "Inking" a negative number addresses all points, -1 switching them on and other
            // negatives off; from 0 upwards it is the index of a single point.
            if (s == "Inking" && v < 0) {
                HandleAllInking(v == -1);
            } else if (s == "Inking") {
                HandleToggleInking(int(v), false);
            } else if (s == "EffectActive") {
                HandleToggleInking(int(v), true);
            }
        } else if (last == "FoldPanel" && s.Contains("effect")) {
            // The event's string names the section: "X.effect" appends ".X" to the panel's name,
            // so each section's state gets its own parameter.
            name += "." + s.BeforeLast('.');
            store = true;
        }
    } else if (type == wxEVT_COMMAND_TEXT_UPDATED) {
        if (second.StartsWith("PrintResolutionUserDefined")) {
            keepProof = false;
            if (outputPanel) {
                outputPanel->UpdateOSPanel(event, name);
            }
        }
    } else if (type == wxEVT_COMMAND_SLIDER_UPDATED) {
        store = true;
        keepProof = false;
        if (name.Contains("ImageSizeSlider")) {
            if (outputPanel) {
                outputPanel->UpdateOSPanel(event, name);
            }
            if (MeasurementUnitPreference() == 0) {
                // From here on v is in millimetres whichever unit the slider shows, and this
                // converted value is what gets stored.
                v = InchTenthsToMillimetres(int(v));
            }
            // The resolution follows from the chosen print size: 3000 pixels across 254 mm, which
            // is 10 inches, give 300. v > 0 keeps the division valid, and settingPanelSizes holds
            // this back while ApplySettings runs.
            if (preview && filterRecord && v > 0 && !settingPanelSizes) {
                const wxSize image = PSDimGetImageSize(filterRecord);
                const double inches = double(float(v)) / 25.4;
                if (name.Contains("Width")) {
                    parameters->SetIntParam("ImageResolutionX",
                                            long(double(float(image.x)) / inches), false);
                } else if (name.Contains("Height")) {
                    parameters->SetIntParam("ImageResolutionY",
                                            long(double(float(image.y)) / inches), false);
                }
            }
        } else if (last == "HalftonePanel") {
            if (MeasurementUnitPreference() == 1) {
                // In centimetre mode the ruling is converted to lines per inch with rounding: 60
                // becomes 152.
                v = long(double(float(v)) * 2.54 + 0.5);
            }
        } else if (name == "KSW_3_0.OutputSharpening.FocusSlider" ||
                   name == "KSW_3_0.OutputSharpening.DiffusionSlider" ||
                   name == "KSW_3_0.OutputSharpening.StructureSlider") {
            keepProof = true;
            // Of the cached tiles only the creative group is dropped here, before the closing
            // ParamChange refilters.
            if (tileCache) {
                tileCache->invalidate(kCreativeTiles);
            }
        }
    }
    if (type == wxEVT_COMMAND_BUTTON_CLICKED) {
        if (last == "CPListBox" && event.GetString() == "Reset") {
            HandleResetSelectedCtrlPoints(int(v));
        } else if (last == "FoldPanel" && controlPanel) {
            controlPanel->UpdateVirtualSize();
        }
    }
    // The preset list reports its action in the event's string. Whatever the action, the size
    // sliders and the layout are then brought up to date, since a preset can alter many parameters
    // at once.
    if (type == wxEVT_COMMAND_ENTER) {
        const wxString s = event.GetString();
        if (s == "add") {
            HandleOSPresetManagerAdd(event, wxString());
        }
        if (s == "use") {
            HandleOSPresetManagerUse(event);
        }
        if (s == "delete") {
            HandleOSPresetManagerDelete(event);
        }
        if (s == "update") {
            HandleOSPresetManagerSet(event);
        }
        if (outputPanel) {
            outputPanel->ShowPrintingSizeSliders(-1);
        }
        RelayoutFilterPanel();
        ParamChange(true);
    }
    // Must stay after the branches, because they may have extended name or converted v.
    if (store) {
        parameters->SetIntParam(name, v, false);
    }
    if (max && outputPanel && filterObject) {
        outputPanel->SetMaxPrintingSize(filterObject->GetMaxPrintingSize(-1), false);
    }
    // The proof is already showing, so this call only recomputes its scale; the zoom saved on
    // entry is kept.
    if (inSoftProof && !keepProof) {
        ShowSoftproofMode1();
    }
    ParamChange(true);
}

// Stores only the controls listed here and ignores other names. Unlike the output handler, it
// reports a parameter change only when a value was stored; colour-range events report theirs in
// HandleColorRangesPanel.
void VUZUzazDialog::HandleRawPresharpening(wxCommandEvent& event, wxString name) {
    if (!name.Contains("RawPresharpening")) {
        return;
    }
    const wxEventType type = event.GetEventType();
    if (name.Contains("ColorRangesPanel")) {
        HandleColorRangesPanel(event, name);
        if (type == wxEVT_COMMAND_ENTER && controlPanel) {
            controlPanel->UpdateVirtualSize();
        }
        return;
    }
    const wxString last = Last(name);
    const long v = event.GetInt();
    bool store = false;
    if (type == wxEVT_COMMAND_CHECKBOX_CLICKED && last == "FoldPanel" &&
        event.GetString().Contains("effect")) {
        name += "." + event.GetString().BeforeLast('.');
        store = true;
    } else if (type == wxEVT_COMMAND_SLIDER_UPDATED) {
        store =
            last == "StrengthSlider" || last == "EdgeBalanceSlider" || last == "BaseEffectSlider";
    } else if (type == wxEVT_COMMAND_RADIOBOX_SELECTED) {
        store = last == "HighIsoImgRadioButtons";
    } else if (type == wxEVT_COMMAND_COMBOBOX_SELECTED) {
        if (last == "method") {
            // The method is stored first, so that the refiltering started by ParamChange already
            // sees it. store stays false, which avoids a second write below.
            parameters->SetIntParam(name, v, false);
            ShowAllControlPoints(v == 0);
            ParamChange(true);
        }
        RelayoutFilterPanel();
    } else if (type == wxEVT_COMMAND_BUTTON_CLICKED && last == "FoldPanel" && controlPanel) {
        controlPanel->UpdateVirtualSize();
    }
    if (store) {
        parameters->SetIntParam(name, v, false);
        ParamChange(true);
    }
}

// Serves both sharpening panels. "Col", "Pick" and "StrengthSlider" are recognised by the last
// part of the name alone, whatever the event type; the type matters only for the remaining names.
void VUZUzazDialog::HandleColorRangesPanel(wxCommandEvent& event, wxString name) {
    if (!name.Contains("ColorRangesPanel")) {
        return;
    }
    const wxString last = Last(name);
    if (last == "Col") {
        stExtColourInfo record{};
        parameters->GetColorExtParam(name, &record);
        const wxColour current(uint8_t(record.rgb[0]), uint8_t(record.rgb[1]),
                               uint8_t(record.rgb[2]));
        wxToolTip::Enable(false);
        wxColourData data;
        data.SetChooseFull(true);
        data.SetColour(current);
        data.SetCustomColour(0, current);
        modalOpen = true;
        int result = wxID_CANCEL;
        wxColour chosen;
        {
            wxColourDialog chooser(this, &data);
            result = chooser.ShowModal();
            chosen = chooser.GetColourData().GetColour();
        }
        // Confirming the unchanged colour counts as a cancel, so the stored record is not
        // converted and written again.
        if (result == wxID_OK && chosen == current) {
            result = wxID_CANCEL;
        }
        wxToolTip::Enable(true);
        modalOpen = false;
        if (result == wxID_OK) {
            // The chosen colour is converted for the image's colour mode into the same record,
            // which then goes back under the control's own name.
            InitExtColInfo(filterRecord, chosen, ColourMode(colourMode), &record);
            parameters->SetColorExtParam(name, &record, true);
        }
    } else if (last == "Pick") {
        if (preview) {
            // The pipette carries the parameter's name, which ties the pick to this colour entry.
            // Other tools are released first: pin mode is ended before the navigator receives the
            // pipette too, and the add button is let go.
            preview->SetMouseModeTool(name, CursorPipette_xpm, nullptr, 1, 13, -1, -1);
            if (previewControlPanel) {
                previewControlPanel->SelectTool(-1);
            }
            if (navigator && navigator->IsInPinMode()) {
                navigator->EndPinMode(true);
            }
            ReleaseAddButton();
        }
        if (navigator) {
            navigator->SetMouseModeTool(name, CursorPipette_xpm, nullptr, 1, 13, -1, -1);
        }
    } else if (last == "StrengthSlider") {
        parameters->SetIntParam(name, event.GetInt(), false);
    } else if (event.GetEventType() == wxEVT_COMMAND_ENTER) {
        if (name.Contains("NrOfColours")) {
            parameters->SetIntParam(kColourRangeCount, event.GetInt(), false);
        }
        RelayoutFilterPanel();
    }
    // Reached in every case above, including a cancelled colour dialog and the arming of the
    // pipette.
    ParamChange(true);
}
