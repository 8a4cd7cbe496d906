/*
 * Shows the product's preferences in a modal dialog and stores them when OK is pressed. Each
 * drop-down row is described by a constant list that ties translated names to stored numbers; the
 * same list turns the stored value into a selection when the page is built and the selection back
 * into a value on OK. Most settings live in the global wxConfig, the usage statistics choice in a
 * separate shared file. Reset and Browse change only the controls and a flag, so leaving by Escape
 * stores nothing.
 */
#include "classic/panels/SettingsDialog.h"

#include <algorithm>
#include <vector>

#include <wx/config.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "classic/controls/ComboBox.h"
#include "classic/controls/Separator.h"
#include "classic/controls/StaticLayoutText.h"
#include "classic/controls/TextCtrl.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/OkCancelPanel.h"
#include "classic/panels/RoundEdgeNotebook.h"
#include "classic/panels/ScreenSupport.h"
#include "classic/panels/TextualButton.h"
#include "classic/panels/URLGenerator.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/plugin_common/io/SharedConfigFile.h"

namespace {

using lumo::plugin_common::SharedConfigFile;

const char kKeys[] = "@Rinmoor2.SettingsDialog.Rinmoor2.";
const wxColour kBackground(53, 53, 53);
const wxColour kLabel(1, 1, 1);
const wxSize kMinimum(460, 550);

// One row's choices: the item names (none for a separator) with the value OK
// stores for them; a separator stores the first item's value.
struct ChoiceItem {
    const char* name;
    long value;
};

// Ties a preference to its row: `missing` is the value assumed when nothing is stored, and `row`
// is the part of the translation key that names the row. Positions in `items` are also the combo
// box indices, separators included.
struct ChoiceList {
    const char* preference;
    long missing;
    const char* row;
    std::vector<ChoiceItem> items;
};

const ChoiceList kZoom{
    "ZoomDefault", -1, "Zoom", {{"Zoom100", 0}, {"ZoomFull", 1}, {nullptr, 0}, {"LastUsed", -1}}};
const ChoiceList kPreview{"PreviewModeDefault",
                          -1,
                          "Preview",
                          {{"Normal", 1},
                           {nullptr, 1},
                           {"SplitView", 8},
                           {"SepView", 4},
                           {nullptr, 1},
                           {"LastUsed", -1}}};
const ChoiceList kAppearance{
    "AppearanceDefault",
    -1,
    "Appearance",
    {{"LightGray", 0}, {"MediumGray", 1}, {"DarkGray", 2}, {nullptr, 0}, {"LastUsed", -1}}};
// The separator takes index 1, so the assumed value 1 selects "Auto" at index 2.
const ChoiceList kAutoLoad{
    "AutoLoad",
    1,
    "AutoLoad",
    {{"Nothing", 0}, {nullptr, 0}, {"Auto", 1}, {"UseLast", 2}, {"EXIF", 3}}};
const ChoiceList kLayer{"Layer", 1, "Layer", {{"Current", 0}, {"NewLayer", 1}}};

// Preferences that a confirmed reset sets to true. The names are used exactly as written,
// including the small first letter of showWarningSmartObject.
const char* const kWarnings[] = {"ShowWarningDelCP",           "ShowWarningDelRect",
                                 "ShowWarningReset",           "ShowWarningCreateDir",
                                 "ShowWarningSLImgSizeChange", "showWarningSmartObject",
                                 "ShowErrorCreateLayer"};

wxString Text(const wxString& key) {
    return Translation::GetString(kKeys + key);
}

// "LastUsed" has one text shared by the lists; other names are looked up below their row, such as
// "Zoom.Choices.Zoom100".
wxString ItemText(const ChoiceList& list, const char* name) {
    if (wxString(name) == "LastUsed") {
        return Text("CommonChoices.LastUsed");
    }
    return Text(wxString(list.row) + ".Choices." + name);
}

// The row showing the stored value: the first item with that value, else the first.
int IndexOf(const ChoiceList& list, long stored) {
    // Stored preview values 6 and 7 have no item of their own and show as "SplitView"; pressing OK
    // with that selection then stores 8. The test compares addresses, so it holds for kPreview
    // itself and not for a copy.
    if (&list == &kPreview && (stored == 6 || stored == 7)) {
        stored = 8;
    }
    for (size_t i = 0; i < list.items.size(); ++i) {
        // Separators carry a value too, so they are passed over to select a named item. For
        // kAutoLoad a stored 3 gives index 4, and an unknown 9 falls through to index 0.
        if (list.items[i].name != nullptr && list.items[i].value == stored) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// An index outside the list, such as -1 for no selection, gives the first item's value. Index 3 of
// kZoom gives -1, "LastUsed".
long ValueAt(const ChoiceList& list, int index) {
    return index >= 0 && index < static_cast<int>(list.items.size()) ? list.items[index].value
                                                                     : list.items[0].value;
}

long Stored(const ChoiceList& list) {
    long value = list.missing;
    wxConfigBase::Get()->Read(list.preference, &value, list.missing);
    return value;
}

ComboBox* NewChoice(wxWindow* parent, const ChoiceList& list) {
    wxArrayString items;
    for (const ChoiceItem& item : list.items) {
        // An empty string holds a separator's place, which keeps combo box and list indices equal;
        // IndexOf, ValueAt and the fixed indices of the reset depend on that.
        items.Add(item.name != nullptr ? ItemText(list, item.name) : wxString());
    }
    return new ComboBox(parent, wxID_ANY, "", items, ComboBox::SchemeLight, true, wxDefaultPosition,
                        wxDefaultSize, "comboBox", false);
}

}  // namespace

wxBEGIN_EVENT_TABLE(SettingsDialog, DialogBase) EVT_CHAR_HOOK(SettingsDialog::OnCharHook)
    EVT_BUTTON(wxID_OK, SettingsDialog::OnOKClicked)
        EVT_BUTTON(SettingsDialog::kResetId, SettingsDialog::OnResetRinmoorPrefs)
            EVT_BUTTON(SettingsDialog::kBrowseId, SettingsDialog::OnBrowsePath)
                EVT_BUTTON(SettingsDialog::kMoreInfoId, SettingsDialog::OnShowMoreInfo)
                    wxEND_EVENT_TABLE()

                        SettingsDialog::SettingsDialog(wxWindow* parent,
                                                       const wxString& defaultProfilesPath,
                                                       bool layerOptionEnabled)
    : DialogBase(parent, wxID_ANY, wxNullBitmap,
                 Translation::GetString("@Rinmoor2.SettingsDialog.Title"), TypeChild,
                 wxDefaultPosition, kMinimum),
      _defaultProfilesPath(defaultProfilesPath),
      _layerOptionEnabled(layerOptionEnabled) {
    // DrawClientArea fills the window with this colour.
    SetBackgroundColour(kBackground);
    _description =
        new StaticLayoutText(this, wxID_ANY, Text("Description"), wxColour(154, 154, 154));
    auto* notebook = new RoundEdgeNotebookPanel(this, wxID_ANY, 0);
    // A page has to be a child of the notebook control itself, not of the panel around it.
    notebook->AddPage(CreateRinmoorPage(notebook->GetNotebook()), Text("TabName"), true);
    DialogButtonPanel* buttons = NewOkCancelPanel(this, "@Rinmoor2.DialogButtons.OK.Label",
                                                  "@Rinmoor2.DialogButtons.Cancel.Label");

    auto* header = new wxBoxSizer(wxHORIZONTAL);
    // Takes the spare width and also keeps the header at least 50 pixels high.
    header->Add(1, 50, 1);
    header->Add(_description, 0, wxTOP | wxRIGHT, 5);  // pushed right by the spacer
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(1, 1, 0, wxEXPAND);
    middle->Add(notebook, 1, wxEXPAND);
    middle->Add(1, 1, 0, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(header, 0, wxEXPAND);
    column->Add(middle, 1, wxEXPAND);
    column->Add(buttons, 0, wxEXPAND);
    SetSizer(column);
    buttons->SetFocus();

    // A long path must not widen the window.
    const wxString path = _profilesField->GetValue();
    // Fit measures the page with this short word in the field. The real path goes back only after
    // the measuring, so both SetValue calls must stay around Fit.
    _profilesField->SetValue("Profiles");
    Fit();
    _profilesField->SetValue(path);
    const wxSize fitted = GetSize();
    // Fit may go below the minimum: a fitted 430 by 600 becomes 460 by 600. Centring follows
    // because it needs the final size.
    SetSize(std::max(fitted.x, kMinimum.x), std::max(fitted.y, kMinimum.y));
    Centre(wxBOTH);
}

// Builds the controls and fills them from the stored preferences. It reads the default path and
// the layer flag, which the constructor therefore sets before calling it.
wxPanel* SettingsDialog::CreateRinmoorPage(wxWindow* parent) {
    auto* page = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxBORDER_NONE);
    const auto label = [this, page](const char* row) {
        auto* text = new wxStaticText(page, wxID_ANY, Text(wxString(row) + ".Label"));
        text->SetFont(GetFont());
        text->SetForegroundColour(kLabel);
        return text;
    };
    // Lets a control fill the width of its grid cell while staying vertically centred at its own
    // height.
    const auto alone = [](wxWindow* control) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
        return row;
    };

    _zoomChoice = NewChoice(page, kZoom);
    // With nothing stored, Stored answers -1 and IndexOf finds "LastUsed" at index 3; the rows
    // below work the same way.
    _zoomChoice->SetSelection(IndexOf(kZoom, Stored(kZoom)));
    _previewChoice = NewChoice(page, kPreview);
    _previewChoice->SetSelection(IndexOf(kPreview, Stored(kPreview)));
    _appearanceChoice = NewChoice(page, kAppearance);
    _appearanceChoice->SetSelection(IndexOf(kAppearance, Stored(kAppearance)));
    _autoLoadChoice = NewChoice(page, kAutoLoad);
    _autoLoadChoice->SetSelection(IndexOf(kAutoLoad, Stored(kAutoLoad)));
    _layerChoice = NewChoice(page, kLayer);
    // Any stored value but 0 means a new layer. With the option disabled the row shows "Current"
    // whatever is stored, and OK leaves the stored value alone.
    _layerChoice->SetSelection(_layerOptionEnabled && Stored(kLayer) != 0 ? 1 : 0);
    _layerChoice->Enable(_layerOptionEnabled);

    wxString path = _defaultProfilesPath;
    wxConfigBase::Get()->Read("ProfilesPath", &path, _defaultProfilesPath);
    _profilesField = new TextCtrl(page, wxID_ANY, path, 0, wxDefaultPosition, wxDefaultSize, 0);
    _profilesField->SetColours(TextCtrl::Light);
    wxFont fieldFont = GetFont();
    fieldFont.SetPixelSize(wxSize(0, 13));
    _profilesField->SetFont(fieldFont);
    _profilesField->SetMaxSize(wxSize(70, 0));
    _browseButton = new TextualButton(page, kBrowseId, Text("ProfilesPath.BrowseButton.Label"), "",
                                      TextualButton::TxtBtnLight);
    auto* profilesRow = new wxBoxSizer(wxHORIZONTAL);
    profilesRow->Add(_profilesField, 1, wxALIGN_CENTER_VERTICAL);
    profilesRow->Add(_browseButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);

    // Seven rows of two cells, the blank row included; another row needs a higher count, as
    // wxWidgets checks the number of items against it.
    auto* grid = new wxFlexGridSizer(7, 2, 10, 10);
    // Spare width goes to the label column; the controls' column keeps its own width.
    grid->AddGrowableCol(0, 1);
    // Only columns differ in size: the rows all take the height of the tallest one.
    grid->SetFlexibleDirection(wxHORIZONTAL);
    grid->Add(label("Zoom"), 1, wxEXPAND);
    grid->Add(alone(_zoomChoice), 1, wxEXPAND);
    grid->Add(label("Preview"), 1, wxEXPAND);
    grid->Add(alone(_previewChoice), 1, wxEXPAND);
    grid->Add(label("Appearance"), 1, wxEXPAND);
    grid->Add(alone(_appearanceChoice), 1, wxEXPAND);
    // This empty pair forms a blank row that sets the view settings apart. It is as high as the
    // others, so with rows of 24 pixels the gap is 10 + 24 + 10 = 44.
    grid->Add(0, 0);
    grid->Add(0, 0);
    grid->Add(label("AutoLoad"), 1, wxEXPAND);
    grid->Add(alone(_autoLoadChoice), 1, wxEXPAND);
    grid->Add(label("ProfilesPath"), 1);
    grid->Add(profilesRow, 1, wxEXPAND);
    grid->Add(label("Layer"), 1, wxEXPAND);
    grid->Add(alone(_layerChoice), 1, wxEXPAND);

    _statisticsBox = new CheckBox(page, wxID_ANY, Text("UsageStatistics.Label"));
    _statisticsBox->SetToolTip(Text("UsageStatistics.ToolTip"));
    _statisticsBox->SetBackgroundColour(wxColour(219, 219, 219));
    _statisticsBox->SetLabelColour(kLabel);
    // Copied from the field's font to keep its 13-pixel height; only the face changes.
    wxFont boxFont = fieldFont;
    boxFont.SetFaceName("Arial");
    _statisticsBox->SetFont(boxFont);
    {
        // The shared file object lives for this block only, not as long as the dialog; OnOKClicked
        // opens its own for writing. Without a stored choice the box starts unticked.
        const SharedConfigFile suite(SharedConfigFile::ReadOnly);
        _statisticsBox->SetValue(suite.getPropertyAsBool("Instrumentation", "AllowSending", false));
    }
    auto* statisticsRow = new wxBoxSizer(wxHORIZONTAL);
    statisticsRow->Add(_statisticsBox, 1, wxALIGN_CENTER_VERTICAL);
    _moreInfoButton = new TextualButton(page, kMoreInfoId, Text("UsageStatistics.LinkText"), "",
                                        TextualButton::TxtBtnLight);
    _resetButton = new TextualButton(page, kResetId,
                                     Translation::GetString("@Rinmoor2.DialogButtons.Reset.Label"),
                                     "", TextualButton::TxtBtnLight);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    column->Add(new Separator(page, wxID_ANY, wxHORIZONTAL, Separator::StyleLight), 0,
                wxEXPAND | wxTOP | wxBOTTOM, 10);
    column->Add(statisticsRow, 0, wxLEFT | wxTOP | wxBOTTOM, 10);
    column->Add(_moreInfoButton, 0, wxLEFT | wxBOTTOM, 10);
    column->Add(new Separator(page, wxID_ANY, wxHORIZONTAL, Separator::StyleLight), 0,
                wxEXPAND | wxTOP | wxBOTTOM, 10);
    column->Add(_resetButton, 0, wxALIGN_RIGHT | wxRIGHT, 10);
    page->SetSizer(column);
    return page;
}

void SettingsDialog::DrawClientArea(wxDC& dc, const wxRect& rect) {
    // Without this the rectangle would get an outline in the current pen's colour.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(rect);
}

// The drawn Cancel button is no native button, which the toolkit's own Escape handling
// looks for: Escape cancels here.
void SettingsDialog::OnCharHook(wxKeyEvent& event) {
    // EndModal is valid only for a dialog shown modally; otherwise the key goes on to normal
    // handling.
    if (event.GetKeyCode() == WXK_ESCAPE && IsModal()) {
        EndModal(wxID_CANCEL);
        return;
    }
    event.Skip();
}

// The one place where the dialog's settings are stored. The event is not skipped, so the handler
// has to close the dialog itself.
void SettingsDialog::OnOKClicked(wxCommandEvent&) {
    SharedConfigFile suite(SharedConfigFile::ReadWrite);
    suite.setProperty("Instrumentation", "AllowSending", _statisticsBox->IsChecked(), true);

    wxConfigBase* preferences = wxConfigBase::Get();
    // The layer row is left out because it is written only under a condition. A selected separator
    // stores the first item's value, so index 1 of the preview row stores 1.
    const std::pair<const ChoiceList*, ComboBox*> rows[] = {{&kZoom, _zoomChoice},
                                                            {&kPreview, _previewChoice},
                                                            {&kAppearance, _appearanceChoice},
                                                            {&kAutoLoad, _autoLoadChoice}};
    for (const auto& row : rows) {
        preferences->Write(row.first->preference, ValueAt(*row.first, row.second->GetSelection()));
    }
    preferences->Write("ProfilesPath", _profilesField->GetValue());
    // A disabled row shows "Current", or "NewLayer" after a reset; writing it would replace a
    // choice the user could not make here.
    if (_layerOptionEnabled) {
        preferences->Write("Layer", _layerChoice->GetSelection() != 0 ? 1L : 0L);
    }
    if (_resetRequested) {
        for (const char* warning : kWarnings) {
            preferences->Write(warning, true);
        }
    }
    // wxConfig may hold writes back, so they are made permanent before the caller regains control.
    preferences->Flush();
    EndModal(wxID_OK);
}

// Selects by fixed index, separators counted: "LastUsed" for the first three rows, "Auto" and
// "NewLayer" for the others. These match the lists' `missing` values, so a change to a list's
// order or default must be repeated here. The statistics box keeps its state.
void SettingsDialog::OnResetRinmoorPrefs(wxCommandEvent&) {
    _zoomChoice->SetSelection(3);
    _previewChoice->SetSelection(5);
    _appearanceChoice->SetSelection(4);
    _autoLoadChoice->SetSelection(2);
    _profilesField->SetValue(_defaultProfilesPath);
    _layerChoice->SetSelection(1);
    // Remembered until OK, which then turns the warnings back on; later changes to the controls do
    // not clear it.
    _resetRequested = true;
}

void SettingsDialog::OnBrowsePath(wxCommandEvent&) {
    wxDirDialog chooser(this, Translation::GetString("@Rinmoor2.ProfileDialogs.DefPath.Title"),
                        _profilesField->GetValue());
    // The chooser opens at the path now in the field, and cancelling it leaves that text as it
    // was.
    if (chooser.ShowModal() == wxID_OK) {
        _profilesField->SetValue(chooser.GetPath());
    }
}

void SettingsDialog::OnShowMoreInfo(wxCommandEvent&) {
    // The dialog stays open with its unsaved choices.
    OpenWebPage(URLGenerator::GetInstrumentationInfoURL());
}
