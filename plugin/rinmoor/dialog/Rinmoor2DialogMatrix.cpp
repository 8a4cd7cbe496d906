#include <wx/colordlg.h>
#include <wx/tooltip.h>

#include "classic/controls/Slider.h"
#include "classic/host/ColourServices.h"
#include "classic/host/ExtColour.h"
#include "classic/panels/FoldPanel.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/params/DynamicParametersExt.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/navigator/Navigator.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/rinmoor/dialog/Rinmoor2Dialog.h"
#include "plugin/rinmoor/dialog/art/CursorPipette.xpm"

namespace {

// The host's colour-services spaces by the dialog's colour mode.
const int16 kHostSpace[4] = {0, 2, 4, 3};
constexpr int16 kHostRGB = 0;
constexpr int kChooseCancelled = -128;

// Whether `text` is entirely a base-10 integer, an optional sign included.
bool IsDecimal(const wxString& text) {
    long value = 0;
    return !text.empty() && text.ToLong(&value, 10);
}

}  // namespace

void Rinmoor2Dialog::HandleRemove(wxCommandEvent& event, const wxString& prefix,
                                  const wxString& rest) {
    if (rest.StartsWith("method")) {
        const int method = event.GetSelection();
        long stored = 0;
        m_params->GetIntParam(prefix + ".method", &stored);
        if (method < 0 || method > 1 || method == stored) {
            return;
        }
        m_params->SetIntParam(prefix + ".method", method, false);
        if (m_previewPanel) {
            m_previewPanel->EnableInking(true);
        }
        m_cpList->Show(method == 0 && m_hasProfile && m_step == 1);
        ParamChange(true);
    } else if (rest.StartsWith("global")) {
        HandleGlobal(event, prefix + ".global", rest.AfterFirst('.'));
    } else if (rest.StartsWith("matrix")) {
        HandleMatrix(event, prefix + ".matrix", rest.AfterFirst('.'));
    } else if (rest.StartsWith("Velm")) {
        HandleVelm(event, prefix + ".Velm", rest.AfterFirst('.'));
    }
}

void Rinmoor2Dialog::MoveCoupledSlider(wxCommandEvent& event, const wxString& moved,
                                       const wxString& partner) {
    const int value = event.GetInt();
    if (Slider::RightMouseAction(Slider::MoveDetail(event.GetExtraLong()))) {
        long own = 0, other = 0;
        if (m_params->GetIntParam(moved, &own) && m_params->GetIntParam(partner, &other)) {
            m_params->SetCtrlIntParam(partner, other + value - own);
        }
    }
    m_params->SetIntParam(moved, value, false);
    ParamChange(true);
}

void Rinmoor2Dialog::HandleGlobal(wxCommandEvent& event, const wxString& prefix,
                                  const wxString& rest) {
    if (rest.StartsWith("NoiseCol")) {
        MoveCoupledSlider(event, prefix + ".NoiseCol", prefix + ".NoiseCntr");
    } else if (rest.StartsWith("NoiseCntr")) {
        MoveCoupledSlider(event, prefix + ".NoiseCntr", prefix + ".NoiseCol");
    }
}

bool Rinmoor2Dialog::HandleMoreSetting(wxCommandEvent& event, const wxString& page,
                                       const wxString& rest) {
    const int value = event.GetInt();
    if (rest.StartsWith("More")) {
        if (event.GetEventType() == wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED) {
            m_params->SetBoolParam(page + ".More", event.GetSelection() == 1, false);
        }
        return true;
    }
    if (rest.StartsWith("Details")) {
        if (event.GetEventType() != wxEVT_COMMAND_SLIDER_UPDATED) {
            return true;
        }
        m_params->SetIntParam(page + ".Details", value, false);
    } else if (rest.StartsWith("CBDetails")) {
        m_params->SetBoolParam(page + ".CBDetails", value != 0, false);
        m_params->EnableParamControl(page + ".Details", value != 0 && m_hasProfile);
    } else if (rest.StartsWith("Artifacts")) {
        m_params->SetBoolParam(page + ".Artifacts", value != 0, false);
    } else if (rest.StartsWith("SLDebanding")) {
        m_params->SetIntParam(page + ".SLDebanding", value, false);
    } else if (rest.StartsWith("CBDebanding")) {
        m_params->SetBoolParam(page + ".CBDebanding", value != 0, false);
        m_params->EnableParamControl(page + ".RBGDebanding", value != 0);
        m_params->EnableParamControl(page + ".SLDebanding", value != 0);
    } else if (rest.StartsWith("RBGDebanding")) {
        m_params->SetIntParam(page + ".RBGDebanding", value, false);
    } else {
        return false;
    }
    ParamChange(true);
    return true;
}

void Rinmoor2Dialog::ResetMoreSettings(const wxString& page) {
    m_params->SetIntParam(page + ".Details", 50, true);
    m_params->SetBoolParam(page + ".CBDetails", false, true);
    m_params->SetBoolParam(page + ".Artifacts", false, true);
    m_params->SetBoolParam(page + ".CBDebanding", false, true);
    m_params->SetIntParam(page + ".RBGDebanding", 0, true);
    m_params->SetIntParam(page + ".SLDebanding", 10, true);
}

void Rinmoor2Dialog::HandleMatrix(wxCommandEvent& event, const wxString& prefix,
                                  const wxString& rest) {
    if (rest.StartsWith("NrOfColours")) {
        if (m_controlPanel) {
            m_controlPanel->UpdateVirtualSize();
        }
        m_params->SetIntParam(prefix + ".NrOfColours", event.GetInt(), false);
        ParamChange(true);
    } else if (HandleMoreSetting(event, prefix, rest)) {
    } else if (rest.StartsWith("Rst")) {
        if (ShowQuestionDialog(
                Translation::GetString("@Rinmoor2.WarningsErrors.WarningResetMatrix"),
                "ShowWarningReset") != ResultLayer) {
            return;
        }
        m_params->SetIntParam(prefix + ".NrOfColours", 3, true);
        const wxColour initial[3] = {wxColour(255, 0, 0), wxColour(255, 127, 0),
                                     wxColour(0, 0, 255)};
        for (int n = 0; n < 3; ++n) {
            const wxString group = wxString::Format("%s.%d", prefix, n);
            stExtColourInfo colour{};
            InitExtColInfo(m_filterRecord, initial[n], ColourMode(m_colourModel), &colour);
            m_params->SetColorExtParam(group + ".Col", &colour, true);
            m_params->SetIntParam(group + ".NoiseCol", 100, true);
            m_params->SetIntParam(group + ".NoiseCntr", 100, true);
        }
        ResetMoreSettings(prefix);
    } else if (IsDecimal(rest.BeforeFirst('.'))) {
        HandleColourGroup(event, prefix, rest.BeforeFirst('.'), rest.AfterFirst('.'));
    }
}

void Rinmoor2Dialog::HandleColourGroup(wxCommandEvent& event, const wxString& prefix,
                                       const wxString& index, const wxString& rest) {
    const wxString group = prefix + "." + index;
    if (event.GetId() == IdPreview) {
        stExtColourInfo colour{};
        const wxPoint* point = static_cast<const wxPoint*>(event.GetClientData());
        if (event.GetExtraLong() != 0 && m_preview && point && GetColour(*point, &colour)) {
            m_params->SetColorExtParam(group + ".Col", &colour, true);
            ParamChange(true);
        }
        if (event.GetInt() == 6) {
            if (m_previewPanel) {
                m_previewPanel->SelectTool();
            }
            if (m_navigator) {
                m_navigator->SetMouseModeStd();
            }
        }
        return;
    }
    if (rest.StartsWith("Col")) {
        ChooseColour(group + "." + rest);
    } else if (rest.StartsWith("Pick")) {
        if (m_preview) {
            m_preview->SetMouseModeTool(group, CursorPipette_xpm, nullptr, 1, 13, -1, -1);
            if (m_previewPanel) {
                m_previewPanel->SelectTool(-1);
            }
            SwitchToolMode(false, false, false, true);
        }
        if (m_navigator) {
            m_navigator->SetMouseModeTool(group, CursorPipette_xpm, nullptr, 1, 13, -1, -1);
        }
    } else if (rest.StartsWith("NoiseCntr")) {
        MoveCoupledSlider(event, group + "." + rest, group + ".NoiseCol");
    } else if (rest.StartsWith("NoiseCol")) {
        MoveCoupledSlider(event, group + "." + rest, group + ".NoiseCntr");
    }
}

void Rinmoor2Dialog::ChooseColour(const wxString& name) {
    stExtColourInfo colour{};
    m_params->GetColorExtParam(name, &colour);
    const int mode = m_colourModel >= 0 && m_colourModel <= 3 ? m_colourModel : 0;
    int16 picked[4] = {colour.native[0], colour.native[1], colour.native[2], colour.native[3]};
    const int result = PSColServiceChooseColour(m_filterRecord, kHostSpace[mode], picked);
    if (result == kChooseCancelled) {
        return;
    }
    if (result == 0) {
        std::copy(picked, picked + 4, colour.native);
        switch (mode) {
            case ColourModeRGB:
                std::copy(picked, picked + 3, colour.rgb);
                colour.rgb[3] = 0;
                colour.mode = ColourModeRGB;
                break;
            case ColourModeGray:
                colour.rgb[0] = colour.rgb[1] = colour.rgb[2] = picked[0];
                colour.rgb[3] = 0;
                colour.mode = ColourModeGray;
                break;
            default:
                std::copy(picked, picked + 4, colour.rgb);
                PSColServiceConvert(m_filterRecord, kHostSpace[mode], kHostRGB, colour.rgb);
                break;
        }
        m_params->SetColorExtParam(name, &colour, true);
        ParamChange(true);
        return;
    }
    // The host offers no picker: the product's own colour dialog stands in.
    const wxColour initial(colour.rgb[0] & 0xff, colour.rgb[1] & 0xff, colour.rgb[2] & 0xff, 255);
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(initial);
    data.SetCustomColour(0, initial);
    wxToolTip::Enable(false);
    m_openDialog = true;
    wxColour chosen = initial;
    {
        wxColourDialog dialog(this, &data);
        if (dialog.ShowModal() == wxID_OK) {
            chosen = dialog.GetColourData().GetColour();
        }
    }
    wxToolTip::Enable(true);
    m_openDialog = false;
    if (chosen.Red() == initial.Red() && chosen.Green() == initial.Green() &&
        chosen.Blue() == initial.Blue()) {
        return;
    }
    InitExtColInfo(m_filterRecord, wxColour(chosen.Red(), chosen.Green(), chosen.Blue(), 255),
                   ColourMode(mode), &colour);
    m_params->SetColorExtParam(name, &colour, true);
    ParamChange(true);
}

bool Rinmoor2Dialog::GetColour(const wxPoint& point, stExtColourInfo* colour) {
    unsigned short values[4] = {0, 0, 0, 0};
    if (!m_preview || !m_preview->GetPixelNative(point, values)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        colour->native[i] = int16(values[i]);
        colour->rgb[i] = int16(values[i]);
    }
    const int mode = m_colourModel >= 0 && m_colourModel <= 3 ? m_colourModel : 0;
    if (mode != ColourModeRGB) {
        PSColServiceConvert(m_filterRecord, kHostSpace[mode], kHostRGB, colour->rgb);
    }
    colour->mode = mode;
    return true;
}
