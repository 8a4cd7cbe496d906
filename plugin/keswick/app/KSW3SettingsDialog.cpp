/*
 * Shows the stored start-up preferences in a modal dialog and writes them back when the user
 * confirms. The constructor builds an application page and, if asked, a product page, and each
 * page loads its controls from the preferences as it is made. The reset buttons change only the
 * controls and a flag; OnOKClicked does all the writing. The application lists translate between
 * stored values and entry positions, while the product lists store the position itself, so the
 * order of entries in either kind is part of the stored format.
 */
#include "plugin/keswick/app/KSW3SettingsDialog.h"

#include <algorithm>
#include <vector>

#include <wx/config.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "classic/controls/ComboBox.h"
#include "classic/controls/Separator.h"
#include "classic/controls/StaticLayoutText.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/OkCancelPanel.h"
#include "classic/panels/RoundEdgeNotebook.h"
#include "classic/panels/ScreenSupport.h"
#include "classic/panels/TextualButton.h"
#include "classic/panels/URLGenerator.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/plugin_common/io/SharedConfigFile.h"

namespace keswick {
namespace {

using lumo::plugin_common::SharedConfigFile;

const wxColour kBackground(53, 53, 53);
const wxColour kLabel(1, 1, 1);
// The first two are prefixes that end in a dot, to be completed with the name of a text, as in
// kApp + "Zoom.Label". The third is a full key, shared by the three lists of the application page.
const char kApp[] = "@VUZUzaz.SettingsDialog.VUZUzaz.";
const char kProduct[] = "@VUZUzaz.SettingsDialog.KSW3.";
const char kLastUsed[] = "@VUZUzaz.SettingsDialog.VUZUzaz.Choices.LastUsed";

// A list's entries: full keys, "" for a separator line.
using Entries = std::vector<wxString>;

// An empty key still adds an item, so separators count in the entry positions. In the zoom list,
// "last used" is therefore entry 3 and not 2.
ComboBox* NewList(wxWindow* parent, const Entries& keys, bool fitSelected, const wxSize& size) {
    wxArrayString items;
    for (const wxString& key : keys) {
        items.Add(key.empty() ? wxString() : Translation::GetString(key));
    }
    return new ComboBox(parent, wxID_ANY, "", items, ComboBox::SchemeLight, !fitSelected,
                        wxDefaultPosition, size, "comboBox", false);
}

long StoredOr(const char* key, long missing) {
    long value = missing;
    wxConfigBase::Get()->Read(key, &value, missing);
    return value;
}

// Stored start-up values to entries of the application page, and back.
int ZoomEntry(long v) {
    // -1 stands for "last used", entry 3. A value the list does not know opens on entry 0.
    return v == -1 ? 3 : v == 1 ? 1 : 0;
}
// The reverse of ZoomEntry. The separator at 2, or no selection at all, is stored as 0.
long ZoomValue(int e) {
    return e == 1 ? 1 : e == 3 ? -1 : 0;
}
// Several stored modes share an entry: 4 and 6 open on entry 3, 7 and 8 on entry 2, and unknown
// values on entry 0.
int PreviewEntry(long v) {
    return v == -1 ? 5 : (v == 4 || v == 6) ? 3 : (v == 7 || v == 8) ? 2 : 0;
}
// Writes one value per entry, so a preference can change without the user touching the list: a
// stored 6 opens on entry 3 and is written back as 4. Entry 0 is written as 1.
long PreviewValue(int e) {
    return e == 2 ? 8 : e == 3 ? 4 : e == 5 ? -1 : 1;
}
// Values 0 to 2 equal their entries. Only "last used" differs, stored as -1 and shown as entry 4,
// because the separator occupies entry 3.
int AppearanceEntry(long v) {
    return v == -1 ? 4 : (v == 1 || v == 2) ? int(v) : 0;
}
long AppearanceValue(int e) {
    return (e == 1 || e == 2) ? e : e == 4 ? -1 : 0;
}

// The product page's lists open on the stored index; one outside the list shows the default.
void SelectStored(ComboBox* list, const char* key, int missing) {
    // With three entries and a default of 1, a stored 5 or -1 selects entry 1. The default passed
    // in must itself be a valid entry, as it is not checked.
    const long stored = StoredOr(key, missing);
    list->SetSelection(stored >= 0 && stored < long(list->GetCount()) ? int(stored) : missing);
}

wxStaticText* NewLabel(wxWindow* page, const wxFont& font, const wxString& key) {
    auto* text = new wxStaticText(page, wxID_ANY, Translation::GetString(key));
    text->SetFont(font);
    text->SetForegroundColour(kLabel);
    return text;
}

// Only widths are flexible: the label column takes the spare width, the lists keep theirs, and the
// rows do not grow with the page.
wxFlexGridSizer* NewGrid(int rows) {
    auto* grid = new wxFlexGridSizer(rows, 2, 10, 10);
    grid->AddGrowableCol(0, 1);
    grid->SetFlexibleDirection(wxHORIZONTAL);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_NONE);
    return grid;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(SettingsDialog, DialogBase)
    EVT_CHAR_HOOK(SettingsDialog::OnCharHook)
    EVT_BUTTON(wxID_OK, SettingsDialog::OnOKClicked)
    EVT_BUTTON(SettingsDialog::kResetAppId, SettingsDialog::OnResetVUZUzazPrefs)
    EVT_BUTTON(SettingsDialog::kResetProductId, SettingsDialog::OnResetKSW3Prefs)
    EVT_BUTTON(SettingsDialog::kMoreInfoId, SettingsDialog::OnShowMoreInfo)
wxEND_EVENT_TABLE()
    // clang-format on

    wxSize SettingsDialog::GetRequiredDialogSize() {
    // The width follows the interface language, the height is the same for all. The constructor
    // treats the result as a minimum, so larger contents still fit.
    const wxString language = Translation::GetLanguage();
    if (language == "it") {
        return wxSize(625, 550);
    }
    return wxSize(language == "fr" || language == "es" ? 540 : 510, 550);
}

wxSize SettingsDialog::GetRequiredKSW3PageComboBoxSize() {
    const wxString language = Translation::GetLanguage();
    if (language == "it") {
        return wxSize(300, -1);
    }
    // A height of -1 leaves the list at its default height; outside the languages named here the
    // width is left to the control as well.
    return language == "fr" || language == "es" ? wxSize(280, -1) : wxDefaultSize;
}

// The usual form, with both pages. The constructor it calls can also leave the product page out
// and take another minimum size.
SettingsDialog::SettingsDialog(wxWindow* parent, bool brushEnabled)
    : SettingsDialog(parent, brushEnabled, true, GetRequiredDialogSize()) {}

SettingsDialog::SettingsDialog(wxWindow* parent, bool brushEnabled, bool productPage,
                               const wxSize& required)
    : DialogBase(parent, wxID_ANY, wxNullBitmap,
                 Translation::GetString("@VUZUzaz.SettingsDialog.Title"), TypeChild,
                 wxDefaultPosition, required, 0),
      _brushEnabled(brushEnabled) {
    SetBackgroundColour(kBackground);
    _description =
        new StaticLayoutText(this, wxID_ANY, Translation::GetString(wxString(kApp) + "Description"),
                             wxColour(154, 154, 154));
    auto* notebook = new RoundEdgeNotebookPanel(this, wxID_ANY, 0);
    notebook->AddPage(CreateVUZUzazPage(notebook->GetNotebook()),
                      Translation::GetString(wxString(kApp) + "TabName"), true);
    if (productPage) {
        notebook->AddPage(CreateKSW3Page(notebook->GetNotebook()),
                          Translation::GetString(wxString(kProduct) + "TabName"), true);
    }
    // Makes the dialog open on the application page, whichever page was added last.
    notebook->SelectPage(0);
    DialogButtonPanel* buttons = NewOkCancelPanel(this, "@VUZUzaz.DialogButtons.OK.Label",
                                                  "@VUZUzaz.DialogButtons.Cancel.Label");

    auto* header = new wxBoxSizer(wxHORIZONTAL);
    // Besides pushing the text aside, the spacer keeps the header at least 50 pixels high.
    header->Add(1, 50, 1);
    header->Add(_description, 0, wxTOP | wxRIGHT, 5);  // pushed right by the spacer
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(1, 1);
    middle->Add(notebook, 1, wxEXPAND);
    middle->Add(1, 1);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(header, 0, wxEXPAND);
    column->Add(middle, 1, wxEXPAND);
    column->Add(buttons, 0, wxEXPAND);
    SetSizer(column);
    buttons->SetFocus();

    // The fitted size is raised to the required one in each direction separately: 530 by 500
    // against 510 by 550 gives 530 by 550. Centring comes last because it depends on the final
    // size.
    Fit();
    const wxSize fitted = GetSize();
    SetSize(std::max(fitted.x, required.x), std::max(fitted.y, required.y));
    Centre(wxBOTH);
}

// Builds the page and loads its controls without writing anything. The controls belong to the page
// as their parent window, and the members only point to them for the handlers.
wxPanel* SettingsDialog::CreateVUZUzazPage(wxWindow* parent) {
    auto* page = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxBORDER_NONE);
    const wxString app(kApp);
    // Permission to send statistics counts as refused unless the shared file says otherwise. The
    // inner scope ends the read-only file object as soon as the value is known.
    bool consent = false;
    {
        const SharedConfigFile suite(SharedConfigFile::ReadOnly);
        consent = suite.getPropertyAsBool("Instrumentation", "AllowSending", false);
    }
    // Wraps a control in a row of its own, which centres it vertically in the space it is given.
    // The sizer it is added to takes over the row.
    const auto alone = [](wxWindow* control) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
        return row;
    };

    // The positions here must agree with ZoomEntry and ZoomValue; adding or moving an entry means
    // changing both.
    _zoomChoice =
        NewList(page, {app + "Zoom.Choices.Zoom100", app + "Zoom.Choices.ZoomFull", "", kLastUsed},
                false, wxDefaultSize);
    // With nothing stored, the -1 given as the default selects "last used". The two lists below
    // start the same way.
    _zoomChoice->SetSelection(ZoomEntry(StoredOr("ZoomDefault", -1)));
    // Entries 1 and 4 are separators, which is why PreviewEntry and PreviewValue use only 0, 2, 3
    // and 5.
    _previewChoice =
        NewList(page,
                {app + "Preview.Choices.Normal", "",
                 "@CommonCtrl.PreviewControlPanel.Views.SplitView.Tooltip",
                 "@CommonCtrl.PreviewControlPanel.Views.SepView.Tooltip", "", kLastUsed},
                false, wxDefaultSize);
    _previewChoice->SetSelection(PreviewEntry(StoredOr("PreviewModeDefault", -1)));
    _appearanceChoice =
        NewList(page,
                {app + "Appearance.Choices.LightGray", app + "Appearance.Choices.MediumGray",
                 app + "Appearance.Choices.DarkGray", "", kLastUsed},
                false, wxDefaultSize);
    _appearanceChoice->SetSelection(AppearanceEntry(StoredOr("AppearanceDefault", -1)));

    auto* grid = NewGrid(4);
    const std::pair<const char*, ComboBox*> rows[] = {{"Zoom.Label", _zoomChoice},
                                                      {"Preview.Label", _previewChoice},
                                                      {"Appearance.Label", _appearanceChoice}};
    for (const auto& row : rows) {
        grid->Add(NewLabel(page, GetFont(), app + row.first), 1, wxEXPAND);
        grid->Add(alone(row.second), 1, wxEXPAND);
    }
    // Two empty cells fill the last row: three rows of label and list take 6 of the grid's 8
    // cells.
    grid->Add(0, 0);
    grid->Add(0, 0);

    _statisticsBox =
        new CheckBox(page, wxID_ANY, Translation::GetString(app + "UsageStatistics.Label"));
    _statisticsBox->SetValue(false);
    _statisticsBox->SetToolTip(Translation::GetString(app + "UsageStatistics.ToolTip"));
    _statisticsBox->SetBackgroundColour(wxColour(219, 219, 219));
    _statisticsBox->SetLabelColour(kLabel);
    _statisticsBox->Enable(true);
    _statisticsBox->SetValue(consent);
    wxFont boxFont = GetFont();
    boxFont.SetPixelSize(wxSize(0, 13));
    boxFont.SetFaceName("Arial");
    _statisticsBox->SetFont(boxFont);
    _moreInfoButton = new TextualButton(page, kMoreInfoId,
                                        Translation::GetString(app + "UsageStatistics.LinkText"),
                                        "", TextualButton::TxtBtnLight);
    _resetButton = new TextualButton(page, kResetAppId, Translation::GetString(app + "Reset.Label"),
                                     "", TextualButton::TxtBtnLight);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    column->Add(new Separator(page, wxID_ANY, wxHORIZONTAL, Separator::StyleLight), 0,
                wxEXPAND | wxTOP | wxBOTTOM, 10);
    column->Add(alone(_statisticsBox), 0, wxLEFT | wxTOP | wxBOTTOM, 10);
    column->Add(_moreInfoButton, 0, wxLEFT | wxBOTTOM, 10);
    column->Add(new Separator(page, wxID_ANY, wxHORIZONTAL, Separator::StyleLight), 0,
                wxEXPAND | wxTOP | wxBOTTOM, 10);
    column->Add(_resetButton, 0, wxALIGN_RIGHT | wxRIGHT, 10);
    page->SetSizer(column);
    return page;
}

// Builds the lists whose positions are stored as they stand. Inserting or reordering entries would
// give another meaning to preferences already saved, so new entries belong at the end.
wxPanel* SettingsDialog::CreateKSW3Page(wxWindow* parent) {
    auto* page = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxBORDER_NONE);
    const wxString p(kProduct);
    const wxSize size = GetRequiredKSW3PageComboBoxSize();

    // Created in keyboard order; shown in the grid's order below.
    _inkChoice =
        NewList(page, {p + "InkNumber.normal", p + "InkNumber.photo", p + "InkNumber.quadtone"},
                true, size);
    SelectStored(_inkChoice, "InkNumber", 1);
    _unitChoice = NewList(page, {p + "MeasurementUnit.Inch", p + "MeasurementUnit.Cm"}, true, size);
    // With no unit stored, the region "en" starts on inches (entry 0) and the others on
    // centimetres (entry 1).
    SelectStored(_unitChoice, "MeasurementUnit", Translation::GetRegion() == "en" ? 0 : 1);
    _cpSettingsChoice = NewList(
        page,
        {p + "ControlPointSettings.UseNeutral", p + "ControlPointSettings.UseCreativeSettings"},
        true, size);
    SelectStored(_cpSettingsChoice, "CPSettings", 0);
    _cpSlidersChoice = NewList(page,
                               {"@VUZUzaz.FilterArea.CreativeControls.MasterSharpnessSlider",
                                p + "ControlPointSliders.All", p + "ControlPointSliders.UseLastCP"},
                               true, size);
    SelectStored(_cpSlidersChoice, "CPSliders", 0);
    _printingSizeChoice =
        NewList(page, {p + "EditPrintingSize.Dont", p + "EditPrintingSize.Do"}, true, size);
    SelectStored(_printingSizeChoice, "EditPrintingSize", 0);

    auto* grid = NewGrid(5);
    // Pairs each label with its list for display. This order can change freely, since neither the
    // creation order above nor the stored keys depend on it.
    const std::pair<const char*, ComboBox*> rows[] = {
        {"ControlPointSettings.label", _cpSettingsChoice},
        {"ControlPointSliders.label", _cpSlidersChoice},
        {"MeasurementUnit.label", _unitChoice},
        {"InkNumber.label", _inkChoice},
        {"EditPrintingSize.label", _printingSizeChoice}};
    for (const auto& row : rows) {
        grid->Add(NewLabel(page, GetFont(), p + row.first), 1, wxEXPAND);
        grid->Add(row.second, 1, wxEXPAND);
    }
    auto* reset = new TextualButton(page, kResetProductId,
                                    Translation::GetString(wxString(kApp) + "Reset.Label"), "",
                                    TextualButton::TxtBtnLight);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    column->Add(new Separator(page, wxID_ANY, wxHORIZONTAL, Separator::StyleLight), 0,
                wxEXPAND | wxTOP | wxBOTTOM, 10);
    column->Add(reset, 0, wxALIGN_RIGHT | wxRIGHT, 10);
    page->SetSizer(column);
    return page;
}

void SettingsDialog::DrawClientArea(wxDC& dc, const wxRect& rect) {
    // Without the transparent pen, DrawRectangle would also outline the area in whatever pen the
    // device context holds.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(rect);
}

// The drawn Cancel button is no native button, which the toolkit's own Escape handling
// looks for: Escape cancels here.
void SettingsDialog::OnCharHook(wxKeyEvent& event) {
    // EndModal may be called only while the dialog runs modally, hence the second test. Other keys
    // are skipped, so that the controls and the toolkit still receive them.
    if (event.GetKeyCode() == WXK_ESCAPE && IsModal()) {
        EndModal(wxID_CANCEL);
        return;
    }
    event.Skip();
}

// Stores the statistics permission in the shared file and everything else in the application's own
// preferences, then closes the dialog. This is where the effect of the reset buttons becomes
// permanent.
void SettingsDialog::OnOKClicked(wxCommandEvent&) {
    SharedConfigFile suite(SharedConfigFile::ReadWrite);
    suite.setProperty("Instrumentation", "AllowSending", _statisticsBox->IsChecked(), true);

    wxConfigBase* preferences = wxConfigBase::Get();
    preferences->Write("ZoomDefault", ZoomValue(_zoomChoice->GetSelection()));
    preferences->Write("PreviewModeDefault", PreviewValue(_previewChoice->GetSelection()));
    preferences->Write("AppearanceDefault", AppearanceValue(_appearanceChoice->GetSelection()));
    // The flag is set by the application page's reset button. Resetting the product page does not
    // bring the questions back.
    if (_appResetRequested) {
        StoreResetWarnings(preferences);
    }
    // The product lists exist only if their page was built. Without it, the stored product
    // preferences are left as they are.
    if (_inkChoice) {
        const std::pair<const char*, ComboBox*> indexed[] = {
            {"InkNumber", _inkChoice},
            {"MeasurementUnit", _unitChoice},
            {"CPSettings", _cpSettingsChoice},
            {"CPSliders", _cpSlidersChoice},
            {"EditPrintingSize", _printingSizeChoice}};
        for (const auto& row : indexed) {
            // The bare position is what SelectStored reads back. If nothing is selected, -1 is
            // stored, and the list opens on its default next time.
            preferences->Write(row.first, long(row.second->GetSelection()));
        }
    }
    // Writes the preferences out now, before the dialog returns, and not at some later point such
    // as program exit.
    preferences->Flush();
    EndModal(wxID_OK);
}

void SettingsDialog::StoreResetWarnings(wxConfigBase* preferences) {
    // Every question of the window that the user may have turned off is asked again.
    for (const char* key : {"ShowWarningDelCP", "ShowWarningResetCP", "ShowWarningDeletePreset"}) {
        preferences->Write(key, true);
    }
}

// Puts the three lists on "last used", at positions 3, 5 and 4 because separators count. The
// statistics box keeps its state, and nothing is stored until the user confirms.
void SettingsDialog::OnResetVUZUzazPrefs(wxCommandEvent&) {
    _zoomChoice->SetSelection(3);
    _previewChoice->SetSelection(5);
    _appearanceChoice->SetSelection(4);
    _appResetRequested = true;
}

// Sets the product lists to their defaults in the controls only; OnOKClicked stores them. It
// relies on the product page having been built, as its button is on that page.
void SettingsDialog::OnResetKSW3Prefs(wxCommandEvent&) {
    const wxString region = Translation::GetRegion();
    _inkChoice->SetSelection(1);
    _cpSettingsChoice->SetSelection(0);
    _cpSlidersChoice->SetSelection(0);
    _printingSizeChoice->SetSelection(0);
    _unitChoice->SetSelection(region == "en" || region == "ja" ? 0 : 1);
}

void SettingsDialog::OnShowMoreInfo(wxCommandEvent&) {
    OpenWebPage(URLGenerator::GetInstrumentationInfoURL());
}

}  // namespace keswick
