#include <utility>

#include <wx/bookctrl.h>
#include <wx/sizer.h>

#include "classic/controls/Separator.h"
#include "classic/controls/Slider.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/ChoicebookPanel.h"
#include "classic/panels/RadioButtonBar.h"
#include "classic/panels/TextualButton.h"
#include "classic/panels/Twirler.h"
#include "classic/params/DynamicParametersExt.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/rinmoor/dialog/Rinmoor2Dialog.h"

namespace {

const char kRemove[] = "Rinmoor_2_0.Ctrl.NR.rmv";
const char kCommon[] = "@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Common.";

wxString Text(const wxString& key) {
    return Translation::GetString(key);
}

// The settings of one removal page's "More" section with their defaults; a
// Reset of the page restores them.
struct PageSetting {
    const char* key;
    bool isBool;
    long value;
};
const PageSetting kPageSettings[] = {
    {"CBDetails", true, 0},   {"Details", false, 50},     {"Artifacts", true, 0},
    {"CBDebanding", true, 0}, {"RBGDebanding", false, 0}, {"SLDebanding", false, 100},
};

}  // namespace

PageEntry* Rinmoor2Dialog::CreateRemoveSettings(wxWindow* parent, const wxString& prefix) {
    auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    const wxString methodName = prefix + ".method";
    auto* book =
        new ChoicebookPanel(panel, NewControlId(methodName, wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED),
                            Text("@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Method.Label"));
    long method = 0;
    if (!m_params->GetIntParam(methodName, &method) || (unsigned long)method > 1) {
        method = 0;
        m_params->SetIntParam(methodName, 0, false);
    }
    m_params->SetParamControl(methodName, book, false);

    for (int page = 0; page < 2; ++page) {
        auto* content = new wxPanel(book, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        if (page == 0) {
            // The whole-image strengths of the control-point method.
            const std::pair<const char*, const char*> strengths[] = {{"NoiseCntr", "ContrastNoise"},
                                                                     {"NoiseCol", "ColourNoise"}};
            for (const auto& [key, label] : strengths) {
                const wxString name = prefix + ".global." + key;
                long value = 100;
                m_params->GetIntParam(name, &value);
                auto* slider = new Slider(content, NewControlId(name, wxEVT_COMMAND_SLIDER_UPDATED),
                                          0, int(value), 200, wxDefaultPosition, wxDefaultSize,
                                          Text(wxString(kCommon) + label + ".Label"), "%",
                                          Slider::StyleOneRow, false, 7, 1);
                m_params->SetParamControl(name, slider, false);
                sizer->Add(slider, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
            }
        }
        CreateMoreSection(content, prefix + (page == 0 ? ".Velm" : ".matrix"), page == 1, sizer);
        content->SetSizer(sizer);
        book->AddPage(content,
                      Text(page == 0 ? "@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Method.Velm"
                                     : "@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Method.Matrix"),
                      method == page);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(book, 0, wxEXPAND | wxTOP, 18);
    column->Add(m_sectionWidth, 0);
    panel->SetSizer(column);
    return new PageEntry{panel, Text("@Rinmoor2.CtrlPanel.NoiseReduction.Step.Remove"), 0};
}

void Rinmoor2Dialog::CreateMoreSection(wxWindow* page, const wxString& prefix, bool colourPage,
                                       wxBoxSizer* sizer) {
    auto* twirler =
        new Twirler(page, NewControlId(prefix + ".More", wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED), 22);
    auto* content = new wxPanel(twirler, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    auto check = [&](const char* key, const char* label) {
        const wxString name = prefix + "." + key;
        auto* box = new CheckBox(content, NewControlId(name, wxEVT_COMMAND_CHECKBOX_CLICKED),
                                 Text(wxString(kCommon) + label));
        bool value = false;
        if (m_params->GetBoolParam(name, &value)) {
            box->SetValue(value);
        }
        m_params->SetParamControl(name, box, false);
        return box;
    };
    auto slider = [&](const char* key, int initial, int maximum, bool enabled) {
        const wxString name = prefix + "." + key;
        auto* made = new Slider(content, NewControlId(name, wxEVT_COMMAND_SLIDER_UPDATED), 0,
                                initial, maximum, wxDefaultPosition, wxDefaultSize, wxString(), "%",
                                Slider::StyleOneRow, false, 7, 1);
        long value = 0;
        if (m_params->GetIntParam(name, &value)) {
            made->SetValue(int(value), true, true);
        }
        made->Enable(enabled);
        m_params->SetParamControl(name, made, false);
        return made;
    };
    CheckBox* details = check("CBDetails", "Details.Label");
    Slider* detailSlider = slider("Details", 50, 100, details->IsChecked());
    CheckBox* artifacts = check("Artifacts", "JPGArtifacts.Label");
    CheckBox* debanding = check("CBDebanding", "Debanding.Checkbox.Label");
    wxArrayString directions;
    directions.Add(Text(wxString(kCommon) + "Debanding.Horizontal"));
    directions.Add(Text(wxString(kCommon) + "Debanding.Vertical"));
    const wxString directionName = prefix + ".RBGDebanding";
    auto* direction =
        new RadioButtonGroup(content, NewControlId(directionName, wxEVT_COMMAND_RADIOBOX_SELECTED),
                             2, directions, wxArrayString());
    long selected = 0;
    if (m_params->GetIntParam(directionName, &selected)) {
        direction->SetSelection(int(selected));
    }
    direction->Enable(debanding->IsChecked());
    m_params->SetParamControl(directionName, direction, false);
    Slider* strength = slider("SLDebanding", 100, 200, debanding->IsChecked());

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(details, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 1);
    if (colourPage) {
        column->AddSpacer(2);
    }
    column->Add(detailSlider, 0, wxEXPAND | wxBOTTOM, 1);
    column->AddSpacer(12);
    column->Add(artifacts, 0, wxLEFT, 24);
    column->AddSpacer(13);
    column->Add(debanding, 0, wxEXPAND | wxLEFT, 24);
    column->AddSpacer(colourPage ? 4 : 5);
    column->Add(direction, 0, wxEXPAND | wxLEFT, 20);
    column->Add(strength, 0, wxEXPAND);
    content->SetSizer(column);
    bool open = false;
    m_params->GetBoolParam(prefix + ".More", &open);
    twirler->SetContent(Text(wxString(kCommon) + "More.Label"), content, false, open);

    auto* separator = new Separator(page, wxID_ANY, wxHORIZONTAL, Separator::StyleDark);
    auto* reset = new TextualButton(
        page, NewControlId(prefix + ".Rst", wxEVT_COMMAND_BUTTON_CLICKED),
        Text("@Rinmoor2.DialogButtons.Reset.Label"),
        Text(colourPage ? "@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Matrix.Reset.Tooltip"
                        : "@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Velm.Reset.Tooltip"),
        TextualButton::TxtBtnStd);
    sizer->Add(twirler, 0, wxEXPAND | wxBOTTOM, 15);
    sizer->Add(separator, 0, wxEXPAND | wxBOTTOM, 3);
    sizer->Add(reset, 0);
}

void Rinmoor2Dialog::EnableReduceSection(bool enable) {
    const wxString r(kRemove);
    auto ticked = [&](const char* page) {
        bool value = false;
        m_params->GetBoolParam(r + page + ".CBDetails", &value);
        return value;
    };
    m_params->EnableParamControl(r + ".global.NoiseCol", enable);
    m_params->EnableParamControl(r + ".global.NoiseCntr", enable);
    m_params->EnableParamControl(r + ".matrix.NrOfColours", enable);
    m_params->EnableParamControl(r + ".matrix.CBDetails", enable);
    m_params->EnableParamControl(r + ".matrix.Details", enable && ticked(".matrix"));
    for (const char* key :
         {".Velm.Add.0", ".Velm.Add.100", ".Velm.Duplicate", ".Velm.Delete", ".Velm.CBDetails"}) {
        m_params->EnableParamControl(r + key, enable);
    }
    m_params->EnableParamControl(r + ".Velm.Details", enable && ticked(".Velm"));
}

void Rinmoor2Dialog::HandleRemove(wxCommandEvent& event, const wxString& prefix,
                                  const wxString& rest) {
    const wxString part = rest.BeforeFirst('.');
    if (part == "method") {
        m_params->SetIntParam(prefix + ".method", event.GetInt(), false);
        const bool points = event.GetInt() == 0 && m_hasProfile && m_step == 1;
        m_cpList->Show(points);
        ParamChange(true);
        return;
    }
    if (part == "global") {
        m_params->SetIntParam(prefix + "." + rest, event.GetInt(), false);
        ParamChange(true);
        return;
    }
    if (part != "Velm" && part != "matrix") {
        return;
    }
    const wxString page = prefix + "." + part;
    const wxString key = rest.AfterFirst('.');
    if (key == "Rst") {
        for (const PageSetting& setting : kPageSettings) {
            if (setting.isBool) {
                m_params->SetBoolParam(page + "." + setting.key, setting.value != 0, true);
            } else {
                m_params->SetIntParam(page + "." + setting.key, setting.value, true);
            }
        }
    } else if (key == "More") {
        m_params->SetBoolParam(page + ".More", event.GetInt() != 0, false);
        return;
    } else {
        bool handled = false;
        for (const PageSetting& setting : kPageSettings) {
            if (key == setting.key) {
                if (setting.isBool) {
                    m_params->SetBoolParam(page + "." + key, event.GetInt() != 0, false);
                } else {
                    m_params->SetIntParam(page + "." + key, event.GetInt(), false);
                }
                handled = true;
            }
        }
        if (!handled) {
            return;
        }
    }
    bool details = false, debanding = false;
    m_params->GetBoolParam(page + ".CBDetails", &details);
    m_params->GetBoolParam(page + ".CBDebanding", &debanding);
    m_params->EnableParamControl(page + ".Details", details && m_hasProfile);
    m_params->EnableParamControl(page + ".RBGDebanding", debanding);
    m_params->EnableParamControl(page + ".SLDebanding", debanding);
    ParamChange(true);
}
