/*
 * Builds a small modal dialog with three two-way choices, loads them from the stored preferences
 * and writes them back on OK. The static rows give each choice's translation key and English text,
 * and CreateSettingsPage turns each row into a label and a combo box. The combo boxes are the only
 * state between opening and OK: Reset changes just them, and OnOK reads them. The launch choice is
 * stored the other way round from its list position, while the other two are stored as the
 * position itself.
 */
#include "plugin/stenway/src/SettingsDialog.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "classic/controls/LumoWXCocoaComboBox.h"
#include "classic/controls/Separator.h"
#include "classic/controls/StaticLayoutText.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/RoundEdgeNotebook.h"
#include "classic/panels/TextualButton.h"
#include "plugin/stenway/src/PalettePreferences.h"
#include "plugin/stenway/src/PaletteState.h"
#include "plugin/stenway/src/PaletteText.h"

namespace stenway {

namespace {

const wxColour kBackground(53, 53, 53);
const wxColour kHeading(154, 154, 154);
const wxColour kLabel(1, 1, 1);
const wxSize kMinimum(460, 550);

// Keys are relative to kKeys, which Text puts in front. The order of the choices matters: for
// StampVisible and Apply the position is the stored value, so swapping two entries would change
// the meaning of saved preferences.
struct Row {
    const char* label;
    const char* labelText;
    const char* choices[2][2];  // key and English text of each choice
};
const char kKeys[] = "@StnTool.SettingsDialog.StnTool.";
const Row kLaunch = {"Launch.Label",
                     "When Photoshop launches:",
                     {{"Launch.Choices.Load", "automatically open the Stenway"},
                      {"Launch.Choices.DoNotLoad", "do not automatically open the Stenway"}}};
const Row kStampVisible = {
    "StampVisible.Label",
    "Apply filter to:",
    {{"StampVisible.OptionYes", "Image Composite"}, {"StampVisible.OptionNo", "Active Layer"}}};
const Row kApply = {"Apply.Label",
                    "After clicking \"Apply\"",
                    {{"Apply.Choices.Merge", "merge the filtered effect to the current layer"},
                     {"Apply.Choices.Layer", "apply the filtered effect to a separate layer"}}};

wxString Text(const char* key, const char* english) {
    return PaletteText(std::string(kKeys) + key, english);
}

// A stored choice index; one outside the two choices shows the first.
int StoredIndex(const char* preference, long fallback) {
    // The fallback does not cover bad values: a stored 5 for Apply shows entry 0, not the fallback
    // 1.
    const long value = Palette().setting(preference, fallback);
    return value >= 0 && value < 2 ? static_cast<int>(value) : 0;
}

}  // namespace

// Cancel has no entry here, so its click goes on to the base class and no preference is written.
wxBEGIN_EVENT_TABLE(SettingsDialog, DialogBaseNative) EVT_BUTTON(wxID_OK, SettingsDialog::OnOK)
    EVT_BUTTON(SettingsDialog::kResetId, SettingsDialog::OnReset) wxEND_EVENT_TABLE()

        SettingsDialog::SettingsDialog(wxWindow* parent)
    : DialogBaseNative(parent, wxID_ANY, wxNullBitmap,
                       PaletteText("@StnTool.SettingsDialog.Title", "Settings "), TypeChild,
                       wxDefaultPosition, kMinimum) {
    SetBackgroundColour(kBackground);
    _heading = new StaticLayoutText(
        this, wxID_ANY,
        PaletteText("@StnTool.SettingsDialog.StnTool.Description", "STENWAY SETTINGS"), kHeading);
    auto* notebook = new RoundEdgeNotebookPanel(this, wxID_ANY, 0);
    notebook->AddPage(CreateSettingsPage(notebook),
                      PaletteText("@StnTool.SettingsDialog.StnTool.TabName", "STENWAY"), true);

    using Item = DialogButtonPanelItem;
    Item ok(Item::OK, wxID_OK, PaletteText("@StnTool.SettingsDialog.DialogButtons.OK.Label", "OK"),
            "", true);
    Item cancel(Item::Cancel, wxID_CANCEL,
                PaletteText("@StnTool.SettingsDialog.DialogButtons.Cancel.Label", "CANCEL"), "",
                true);
    // The list holds the addresses of the local items, so both must stay alive while the button
    // panel is built from it.
    DialogButtonPanelItemList items;
    items[Item::OK] = &ok;
    items[Item::Cancel] = &cancel;
    auto* buttons = new DialogButtonPanel(this, &items, 0);

    auto* heading = new wxBoxSizer(wxHORIZONTAL);
    // A stretching spacer at least 50 pixels high, which pushes the heading to the right edge.
    heading->Add(1, 50, 1);
    heading->Add(_heading, 0, wxTOP | wxRIGHT, 5);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(1, 1);
    middle->Add(notebook, 1, wxEXPAND);
    middle->Add(1, 1);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(heading, 0, wxEXPAND);
    column->Add(middle, 1, wxEXPAND);
    column->Add(buttons, 0, wxEXPAND);
    SetSizer(column);
    Fit();
    // Fit may shrink the dialog below its minimum, so each side is raised separately: a fitted 480
    // x 400 becomes 480 x 550.
    const wxSize fitted = GetSize();
    SetSize(std::max(fitted.x, kMinimum.x), std::max(fitted.y, kMinimum.y));
    Centre(wxBOTH);
}

// Fills the three combo box members as a side effect, so OnOK and OnReset depend on this having
// run. The page's parent is the inner notebook, not the panel around it.
wxPanel* SettingsDialog::CreateSettingsPage(RoundEdgeNotebookPanel* notebook) {
    auto* page = new wxPanel(notebook->GetNotebook(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    auto* grid = new wxFlexGridSizer(4, 2, 10, 10);
    // Spare width goes to the label column, and only the columns are sized flexibly.
    grid->AddGrowableCol(0, 1);
    grid->SetFlexibleDirection(wxHORIZONTAL);
    const auto row = [&](const Row& r, int selection) {
        auto* label = new wxStaticText(page, wxID_ANY, Text(r.label, r.labelText),
                                       wxDefaultPosition, wxDefaultSize, 0, "staticText");
        label->SetFont(GetFont());
        label->SetForegroundColour(kLabel);
        wxArrayString choices;
        for (const auto& choice : r.choices) {
            choices.Add(Text(choice[0], choice[1]));
        }
        auto* box = new LumoWXCocoaComboBox;
        box->Create(page, wxID_ANY, choices, selection, 1);
        grid->Add(label, 1, wxEXPAND);
        grid->Add(box, 1, wxEXPAND);
        return box;
    };
    // PSLaunch holds 1 for opening automatically, which is list entry 0, so the value is turned
    // round: a stored 0 selects entry 1, and any other value selects entry 0.
    _launch = row(kLaunch, Palette().setting("PSLaunch", 1) == 0 ? 1 : 0);
    _stampVisible = row(kStampVisible, StoredIndex("StampVisible", 0));
    _apply = row(kApply, StoredIndex("Apply", 1));
    auto* separator = new Separator(page, wxID_ANY, wxHORIZONTAL, Separator::StyleLight);
    auto* reset = new TextualButton(page, kResetId, Text("Reset.Label", "Reset"), wxString(),
                                    TextualButton::TxtBtnLight);
    reset->SetName("TxtBtn");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(separator, 0, wxEXPAND | wxTOP | wxBOTTOM, 10);
    sizer->Add(reset, 0, wxALIGN_RIGHT | wxRIGHT, 10);
    page->SetSizer(sizer);
    return page;
}

void SettingsDialog::DrawClientArea(wxDC& dc, const wxRect& rect) {
    // Without this the rectangle would get an outline in whatever pen was current.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(rect);
}

void SettingsDialog::OnOK(wxCommandEvent&) {
    const std::unique_ptr<wxFileConfig> preferences = OpenPalettePreferences();
    // Turns the launch position back into its stored form: entry 1 writes 0, anything else writes
    // 1. It must stay the inverse of the mapping in CreateSettingsPage.
    preferences->Write("PSLaunch", _launch->GetSelection() != 1 ? 1L : 0L);
    preferences->Write("Apply", static_cast<long>(_apply->GetSelection()));
    preferences->Write("StampVisible", static_cast<long>(_stampVisible->GetSelection()));
    // Flushed before the dialog ends, because the palette reads Apply again as soon as ShowModal
    // returns OK.
    FlushPalettePreferences(*preferences);
    EndModal(wxID_OK);
}

// These positions match the fallbacks in CreateSettingsPage: PSLaunch 1 is entry 0, StampVisible 0
// and Apply 1. Change both places together.
void SettingsDialog::OnReset(wxCommandEvent&) {
    _launch->SetSelection(0);
    _stampVisible->SetSelection(0);
    _apply->SetSelection(1);
}

}  // namespace stenway
