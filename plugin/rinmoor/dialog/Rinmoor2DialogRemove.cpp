#include <memory>
#include <utility>

#include <wx/bookctrl.h>
#include <wx/sizer.h>

#include "classic/controls/Separator.h"
#include "classic/controls/Slider.h"
#include "classic/host/ExtColour.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/ChoicebookPanel.h"
#include "classic/panels/RadioButtonBar.h"
#include "classic/panels/TextualButton.h"
#include "classic/panels/Twirler.h"
#include "classic/panels/VariableSliderPanel.h"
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
        std::unique_ptr<PageEntry> entry(
            page == 0 ? CreateVelmPage(book, prefix + ".Velm", prefix + ".global")
                      : CreateCameraControllerPage(book, prefix + ".matrix"));
        book->AddPage(entry->page, entry->title, method == page);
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
        } else {
            // The filter reads a switch: a missing one starts off.
            m_params->SetBoolParam(name, false, false);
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
        } else {
            m_params->SetIntParam(name, initial, false);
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
    } else {
        m_params->SetIntParam(directionName, 0, false);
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

PageEntry* Rinmoor2Dialog::CreateCameraControllerPage(ChoicebookPanel* book,
                                                      const wxString& prefix) {
    auto* page = new wxPanel(book, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    const wxColour shades[4] = {wxColour(255, 0, 0), wxColour(255, 127, 0), wxColour(0, 0, 255),
                                wxColour(127, 127, 127)};
    stExtColourInfo colours[4] = {};
    for (int i = 0; i < 4; ++i) {
        InitExtColInfo(m_filterRecord, shades[i], ColourMode(m_colourModel), &colours[i]);
    }
    const int id = int(wxNewId());
    const wxString removal(kRemove);
    auto* ranges = new VariableSliderPanel(
        page, id, 2, 3, 100, 0, 100, 200, "%", colours, 3, &colours[3], this,
        wxCommandEventHandler(Rinmoor2Dialog::OnDynamicEvent), &m_controlNames, m_params,
        removal + ".matrix", m_colourModel == ColourModeGray);
    m_controlNames[id] = prefix + ".NrOfColours";
    Connect(id, wxEVT_COMMAND_ENTER, wxCommandEventHandler(Rinmoor2Dialog::OnDynamicEvent));
    m_params->SetParamControl(removal + ".matrix.NrOfColours", ranges, false);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(0, 15, 0, wxEXPAND);
    sizer->Add(ranges, 0, wxEXPAND | wxBOTTOM, 35);
    CreateMoreSection(page, prefix, true, sizer);
    page->SetSizer(sizer);
    return new PageEntry{page, Text("@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Method.Matrix"), 0};
}
