// The control-point area's levels-and-curves section: a twirler holding the channel selector,
// the curve control and the reset button.
#include <wx/panel.h>
#include <wx/sizer.h>

#include "classic/controls/LumoWXCocoaComboBox.h"
#include "classic/panels/TextualButton.h"
#include "classic/panels/Twirler.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterStore.h"
#include "plugin/pellow/src/controls/LevelAndCurvesControl.h"
#include "plugin/pellow/src/controls/LevelsAndCurvesBinding.h"
#include "plugin/pellow/src/controls/VUZUzazFilterControlPointArea.h"

namespace {

// The selector's entries in channel order: RGB, red, green, blue.
const char* const kChannelKeys[] = {
    "@VUZUzaz.LevelsAndCurves.ChanelComboBox.L", "@VUZUzaz.LevelsAndCurves.ChanelComboBox.R",
    "@VUZUzaz.LevelsAndCurves.ChanelComboBox.G", "@VUZUzaz.LevelsAndCurves.ChanelComboBox.B"};

// The panel owns its sizer; callers reach it through GetSizer.
wxPanel* NewSectionPanel(wxWindow* parent) {
    auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    return panel;
}

}  // namespace

// The section is nested: the twirler holds an outer panel with a gap of 8 at the top, and that
// holds the inner panel in which the controls live. The outer panel is handed to the twirler once
// it is filled.
void VUZUzazFilterControlPointArea::CreateLAC() {
    lacTwirler = new Twirler(this, wxID_ANY, 15);
    wxPanel* outer = NewSectionPanel(lacTwirler);
    outer->GetSizer()->AddSpacer(8);
    wxPanel* inner = NewSectionPanel(outer);
    wxSizer* innerSizer = inner->GetSizer();

    wxArrayString channels;
    // The selection index is used directly as the curve control's channel, so the entries must
    // keep the order of kChannelKeys: choosing the third entry, green, sets channel 2.
    for (const char* key : kChannelKeys) {
        channels.Add(Translation::GetString(key));
    }
    lacChannelCombo = new LumoWXCocoaComboBox;
    lacChannelCombo->Create(inner, kLACChannelComboId, channels, 0, 0, wxDefaultPosition,
                            wxSize(70, 18), 0, wxDefaultValidator, "lumowxcocoacombobox");
    lacChannelCombo->SetToolTip(
        Translation::GetString("@VUZUzaz.LevelsAndCurves.ChanelComboBox.Tooltip"));
    auto* channelRow = new wxBoxSizer(wxHORIZONTAL);
    channelRow->AddSpacer(15);
    channelRow->Add(lacChannelCombo, 0, 0, 0);
    innerSizer->Add(channelRow, 0, wxEXPAND, 0);
    innerSizer->AddSpacer(6);

    const int controlId = wxNewId();
    lacControl = new LevelAndCurvesControl(inner, controlId, prefix, paramStore, wxDefaultPosition,
                                           wxSize(208, 208), 0, wxDefaultValidator, 5, 5);
    // One name serves both the parameter binding and the id map, so the host finds the curve's
    // parameters under the name it gets for the control's id.
    const wxString baseName = prefix + "." + NAME_CTRL_LEVELS_N_CURVES;
    if (paramStore) {
        BindLevelsAndCurves(*paramStore, baseName, *lacControl);
    }
    if (eventHandler && eventFunction) {
        // With wxID_ANY as the last id the connection covers controlId alone. It is made on the
        // host's handler itself, not on the area's parent.
        eventHandler->Connect(controlId, wxID_ANY, wxEVT_COMMAND_ENTER, eventFunction, nullptr,
                              eventHandler);
    }
    if (idMap) {
        (*idMap)[controlId] = baseName;
    }
    auto* curveRow = new wxBoxSizer(wxHORIZONTAL);
    curveRow->AddSpacer(10);
    curveRow->Add(lacControl, 0, 0, 0);
    innerSizer->Add(curveRow, 1, wxEXPAND, 0);

    lacResetButton = new TextualButton(
        inner, kLACResetButtonId, Translation::GetString("@VUZUzaz.DialogButtons.Reset.Label"),
        Translation::GetString("@VUZUzaz.LevelsAndCurves.ResetButton.Tooltip"),
        TextualButton::TxtBtnStd);
    lacResetButton->SetName("TxtBtn");
    // The row itself stands at the right; within a horizontal row the toolkit takes no
    // horizontal alignment.
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(lacResetButton, 0, 0, 0);
    buttonRow->AddSpacer(15);
    innerSizer->Add(buttonRow, 0, wxALIGN_RIGHT, 0);

    outer->GetSizer()->Add(inner, 0, wxEXPAND, 0);
    lacTwirler->SetContent(Translation::GetString("@VUZUzaz.LevelsAndCurves.Label"), outer, nullptr,
                           false, false, true);
    mainSizer->Add(lacTwirler, 0, wxEXPAND, 0);
}

void VUZUzazFilterControlPointArea::resetLACChannelCB() {
    // The text must come from the same key that filled the first entry, or it would not match.
    lacChannelCombo->SetValue(Translation::GetString(kChannelKeys[0]));
    // Setting the value raises no selection event, so OnComboBox does not run and the channel has
    // to be copied here as well.
    lacControl->channel = lacChannelCombo->GetSelection();
    lacControl->Refresh(true, nullptr);
}

// Switching the channel changes what is displayed, not the curve data, so a redraw is enough and
// the host is not told.
void VUZUzazFilterControlPointArea::OnComboBox(wxCommandEvent&) {
    lacControl->channel = lacChannelCombo->GetSelection();
    lacControl->Refresh(true, nullptr);
}

void VUZUzazFilterControlPointArea::OnTextualButton(wxCommandEvent&) {
    lacControl->lacData.reset();
    // A reset does change the data, so unlike a channel switch it has to send an event for the
    // host as well as redraw.
    lacControl->RefreshAndSendEvent(LevelAndCurvesControl::EventEnd);
}
