// The output-sharpening panel's device pages (display, inkjet, continuous tone, halftone and
// hybrid device) and its answers to resolution choices, typed user resolutions and moved
// printing-size sliders.
#include <wx/confbase.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "classic/controls/Slider.h"
#include "classic/controls/TextCtrl.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelOutputSharpening.h"
#include "plugin/keswick/widgets/IconicComboBox.h"

namespace {

const wxColour kLabelColour(173, 173, 173);
// The first entries of the resolution lists that are user slots' heading and slots.
constexpr int kLabUserHeading = 6;
// A user slot's number is its list index minus the heading's: index 7 of the lab list is slot 1,
// and index 21 of the inkjet list is slot 2.
constexpr int kInkjetUserHeading = 19;
constexpr long kLabMax = 500;
// The inkjet bound applies to the horizontal and the vertical number separately.
constexpr long kInkjetMax = 10000;

// The order of the words matters, because the list's parameter holds the index of the chosen
// entry; inserting a word would shift the meaning of stored values.
wxArrayString PaperList(std::initializer_list<const char*> words) {
    wxArrayString papers;
    for (const char* word : words) {
        papers.Add(Translation::GetString(
            wxString("@VUZUzaz.FilterArea.OutputControls.PaperType.") + word));
    }
    return papers;
}

// The text as a whole decimal number.
bool ReadsAsNumber(const wxString& text, long* number) {
    // The whole text must convert, so an empty field or "12a" fails. A minus sign is accepted,
    // which is why callers still check the lower bound.
    return text.ToLong(number, 10);
}

// Text that is not a number counts as out of range.
bool InRange(const wxString& text, long top) {
    long n = 0;
    return ReadsAsNumber(text, &n) && n >= 1 && n <= top;
}

// The typed text bounded to 1..top: the nearest bound when outside, else as typed.
wxString Bounded(const wxString& text, long n, long top) {
    // With a top of 500, "720" becomes "500", "0" becomes "1" and "300" comes back unchanged. `n`
    // must be the number already read from `text`.
    return n > top ? wxString::Format("%ld", top) : n < 1 ? wxString("1") : text;
}

// An index outside the list, including -1 for no selection, is ignored. Both strings of the entry
// are set so that they stay the same.
void SetEntry(IconicComboBox* list, int index, const wxString& text) {
    if (index >= 0 && index < int(list->GetCount())) {
        list->SetString(unsigned(index), text);
        list->SetAltString(index, text);
    }
}

// Flushing stores a typed resolution at once. Without a configuration object the text lives on
// only in the list.
void WritePreference(const wxString& key, const wxString& text) {
    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        config->Write(key, text);
        config->Flush();
    }
}

}  // namespace

wxPanel* KSW3FilterPanelOutputSharpening::NewPage(wxWindow* parent) {
    auto* page = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    // The page functions add their rows through GetSizer, so a page must leave here with its
    // vertical sizer.
    page->SetSizer(new wxBoxSizer(wxVERTICAL));
    return page;
}

wxStaticText* KSW3FilterPanelOutputSharpening::Label(wxWindow* parent, const wxString& text) {
    auto* label = new wxStaticText(parent, wxID_ANY, text);
    label->SetFont(_font);
    label->SetForegroundColour(kLabelColour);
    return label;
}

// Creates a list, reports its selection and links it to the parameter made from `word`. The list
// finally selects the stored index, or 0 when none is stored; `initialItem` supplies only the text
// it is constructed with.
IconicComboBox* KSW3FilterPanelOutputSharpening::BoundList(wxWindow* parent, const wxString& word,
                                                           const wxArrayString& items,
                                                           int initialItem,
                                                           const wxArrayString* headingLabels,
                                                           bool viewingDistance) {
    const int id = int(wxNewId());
    // The size test covers a list with too few entries, for which the starting text is empty.
    const wxString initial =
        initialItem < int(items.size()) ? items[size_t(initialItem)] : wxString();
    IconicComboBox* list =
        headingLabels ? new IconicComboBox(parent, id, initial, items, ComboBox::SchemeShadowed,
                                           false, *headingLabels, true, wxString())
                      : new IconicComboBox(parent, id, initial, items, ComboBox::SchemeShadowed,
                                           false, wxString());
    const wxString name = ParamName(word);
    Bind(id, name, wxEVT_COMMAND_COMBOBOX_SELECTED);
    _params->SetParamControl(name, list, false);
    long stored = 0;
    // Only a viewing distance is written to the store when missing; for other lists the parameter
    // stays absent until something sets it.
    if (!_params->GetIntParam(name, &stored) && viewingDistance) {
        _params->SetIntParam(name, 0, false);
        stored = 0;
    }
    list->Select(int(stored));
    return list;
}

// The field starts hidden and is shown by OnResolutionChosen once a user slot is picked.
TextCtrl* KSW3FilterPanelOutputSharpening::UserField(wxWindow* parent, const wxString& word) {
    auto* field =
        new TextCtrl(parent, int(wxNewId()), "0", 5, wxDefaultPosition, wxSize(50, -1), 0);
    field->SetFont(_font);
    Bind(field->GetId(), ParamName(word), wxEVT_COMMAND_TEXT_UPDATED);
    field->Hide();
    return field;
}

wxBoxSizer* KSW3FilterPanelOutputSharpening::LabelledRow(wxWindow* page, const wxString& label,
                                                         wxWindow* control, bool leadingSpacer) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (leadingSpacer) {
        row->Add(5, 5, 0);
    }
    row->Add(Label(page, label), 0, wxALIGN_CENTER_VERTICAL);
    // The stretching spacer takes up the free width, so the label stays left and the control ends
    // at the right edge.
    row->AddStretchSpacer(1);
    row->Add(control, 0);
    return row;
}

wxPanel* KSW3FilterPanelOutputSharpening::GetKSW3OSDisplayPanel(wxWindow* parent) {
    wxPanel* page = NewPage(parent);
    // The last part of the parameter name is the device page; UpdateOSPanel splits names at the
    // dots to find the page concerned.
    Slider* strength = BoundSlider(page, "StrengthSlider.DisplayPanel", 0, 50, 100,
                                   "@VUZUzaz.FilterArea.Common.StrengthSlider", "%", "50", true);
    page->GetSizer()->Add(strength, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 15);
    return page;
}

wxPanel* KSW3FilterPanelOutputSharpening::GetKSW3OSInkjetPanel(wxWindow* parent) {
    wxPanel* page = NewPage(parent);
    wxSizer* sizer = page->GetSizer();
    _inkjetDistance =
        BoundList(page, "ViewingDistance.InkjetPanel", _currentDistances, 0, nullptr, true);
    IconicComboBox* paper =
        BoundList(page, "PaperType.InkjetPanel",
                  PaperList({"Texture", "Canvas", "PlainPaper", "Matte", "Luster", "Glossy"}), 0,
                  nullptr, false);
    // Collects seven heading labels in list order: the text of entry 0, five blanks and the text
    // of entry 19. A heading entry carries its text behind an '@', which is cut off here.
    wxArrayString headings;
    headings.Add(_inkjetResolutions[0].AfterFirst('@'));
    for (int i = 0; i < 5; ++i) {
        headings.Add(" ");
    }
    headings.Add(_inkjetResolutions[kInkjetUserHeading].AfterFirst('@'));
    // Entry 0 is a heading, so the starting text is taken from entry 1.
    _inkjetResolutionList =
        BoundList(page, "PrintResolution.InkjetPanel", _inkjetResolutions, 1, &headings, false);
    const int rowFlags = wxEXPAND | wxLEFT | wxRIGHT | wxTOP;
    sizer->Add(LabelledRow(page, _distanceCaption, _inkjetDistance, false), 0, rowFlags, 15);
    sizer->Add(LabelledRow(page, _paperCaption, paper, false), 0, rowFlags, 15);
    sizer->Add(LabelledRow(page, _resolutionCaption, _inkjetResolutionList, false), 0, rowFlags,
               15);
    sizer->Add(5, 5, 0);

    // An inkjet resolution has two numbers, hence two fields with a sign between them. The three
    // are hidden and shown together, and both field names lead to OnUserResolutionTyped.
    _inkjetField1 = UserField(page, "PrintResolutionUserDefined.InkjetPanel");
    _inkjetTimes = new wxStaticText(page, wxID_ANY, " x ");
    _inkjetTimes->SetForegroundColour(kLabelColour);
    _inkjetTimes->Hide();
    _inkjetField2 = UserField(page, "PrintResolutionUserDefined2.InkjetPanel");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer(1);
    row->Add(_inkjetField1, 0);
    row->Add(_inkjetTimes, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(_inkjetField2, 0);
    sizer->Add(row, 0, wxALIGN_RIGHT | wxRIGHT, 20);
    return page;
}

wxPanel* KSW3FilterPanelOutputSharpening::GetKSW3OSLABPanel(wxWindow* parent) {
    wxPanel* page = NewPage(parent);
    wxSizer* sizer = page->GetSizer();
    _labDistance = BoundList(page, "ViewingDistance.LABPanel", _currentDistances, 0, nullptr, true);
    wxArrayString headings;
    // This list has two headings, at entries 0 and 6.
    headings.Add(_labResolutions[0].AfterFirst('@'));
    headings.Add(_labResolutions[kLabUserHeading].AfterFirst('@'));
    _labResolutionList =
        BoundList(page, "PrintResolution.LABPanel", _labResolutions, 1, &headings, false);
    const int rowFlags = wxEXPAND | wxLEFT | wxRIGHT | wxTOP;
    sizer->Add(LabelledRow(page, _distanceCaption, _labDistance, false), 0, rowFlags, 15);
    sizer->Add(LabelledRow(page, _resolutionCaption, _labResolutionList, false), 0, rowFlags, 15);
    sizer->Add(5, 5, 0);
    // A lab resolution is a single number, so one field is enough.
    _labField = UserField(page, "PrintResolutionUserDefined.LABPanel");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer(1);
    row->Add(_labField, 0);
    sizer->Add(row, 0, wxALIGN_RIGHT | wxRIGHT, 30);
    return page;
}

wxPanel* KSW3FilterPanelOutputSharpening::GetKSW3OSHalftonePanel(wxWindow* parent) {
    wxPanel* page = NewPage(parent);
    wxSizer* sizer = page->GetSizer();
    _halftoneDistance =
        BoundList(page, "ViewingDistance.HalftonePanel", _currentDistances, 0, nullptr, true);
    IconicComboBox* paper =
        BoundList(page, "PaperType.HalftonePanel",
                  PaperList({"Newsprint", "Uncoated", "Coated", "HighGloss"}), 0, nullptr, false);
    // Here the resolution is a slider from 0 to 140 lpi, starting at 52, instead of a list with
    // user slots. Its name also has "PrintResolution" as second-last part, but OnResolutionChosen
    // has no branch for "HalftonePanel" and changes nothing for it.
    _screenFrequency = BoundSlider(page, "PrintResolution.HalftonePanel", 0, 52, 140,
                                   "@VUZUzaz.FilterArea.OutputControls.PrinterResolution.title",
                                   " lpi", wxString(), true);
    const int flags = wxEXPAND | wxLEFT | wxRIGHT | wxTOP;
    sizer->Add(LabelledRow(page, _distanceCaption, _halftoneDistance, true), 0, flags, 15);
    sizer->Add(LabelledRow(page, _paperCaption, paper, true), 0, flags, 15);
    sizer->Add(_screenFrequency, 0, flags, 15);
    return page;
}

// The viewing distance is the only setting on this page.
wxPanel* KSW3FilterPanelOutputSharpening::GetKSW3OSContonePanel(wxWindow* parent) {
    wxPanel* page = NewPage(parent);
    _contoneDistance =
        BoundList(page, "ViewingDistance.ContonePanel", _currentDistances, 0, nullptr, true);
    page->GetSizer()->Add(LabelledRow(page, _distanceCaption, _contoneDistance, true), 0,
                          wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 15);
    return page;
}

// Dispatches on the last two parts of the name. A name ending in
// "PrintResolutionUserDefined2.InkjetPanel" gives "InkjetPanel" as `last` and the part before it
// as `second`. The image size sliders are recognised by a match anywhere in the name, with "Width"
// or "Height" as the last part.
void KSW3FilterPanelOutputSharpening::UpdateOSPanel(wxCommandEvent& event, wxString name) {
    const wxString last = name.AfterLast('.');
    const wxString second = name.BeforeLast('.').AfterLast('.');
    if (second == "PrintResolution") {
        OnResolutionChosen(last, event.GetInt());
    } else if (second == "PrintResolutionUserDefined" || second == "PrintResolutionUserDefined2") {
        OnUserResolutionTyped(last);
    } else if (name.Contains("ImageSizeSlider")) {
        OnPrintingSizeMoved(last, event.GetInt());
    }
    // Fields may just have been shown or hidden, so the panel is arranged again.
    Layout();
    Refresh(true);
}

// A predefined entry hides the user fields and is stored at once. A user slot puts its text into
// the fields, and its index is stored only if that text is a valid resolution; otherwise the
// parameter keeps its earlier value until a number is typed.
void KSW3FilterPanelOutputSharpening::OnResolutionChosen(const wxString& last, int index) {
    const wxString name = ParamName("PrintResolution." + last);
    if (last == "LABPanel") {
        if (index < kLabUserHeading) {
            _labField->Hide();
            _params->SetIntParam(name, index, false);
            return;
        }
        const wxString text = _labResolutionList->GetString(unsigned(index));
        _labField->SetValue(text);
        _labField->Show();
        if (InRange(text, kLabMax)) {
            _params->SetIntParam(name, index, false);
        }
    } else if (last == "InkjetPanel") {
        if (index < kInkjetUserHeading) {
            _inkjetField1->Hide();
            _inkjetField2->Hide();
            _inkjetTimes->Hide();
            _params->SetIntParam(name, index, false);
            return;
        }
        const wxString text = _inkjetResolutionList->GetString(unsigned(index));
        // An entry such as "1440 x 720" splits at its first and last space into "1440" and "720".
        const wxString horizontal = text.BeforeFirst(' ');
        const wxString vertical = text.AfterLast(' ');
        _inkjetField1->SetValue(horizontal);
        _inkjetField2->SetValue(vertical);
        _inkjetField1->Show();
        _inkjetField2->Show();
        _inkjetTimes->Show();
        // Both numbers must be valid, since a resolution with one usable half cannot be applied.
        if (InRange(horizontal, kInkjetMax) && InRange(vertical, kInkjetMax)) {
            _params->SetIntParam(name, index, false);
        }
    }
}

// Turns typed text into the content of the selected user slot. The bounded text goes to the list
// entry, the preferences and the field, while the parameter receives only the slot's index.
void KSW3FilterPanelOutputSharpening::OnUserResolutionTyped(const wxString& last) {
    if (last == "LABPanel") {
        long n = 0;
        wxString text = _labField->GetValue();
        // Unfinished input, such as a field just emptied, is left alone so that the user can go on
        // typing.
        if (!ReadsAsNumber(text, &n)) {
            return;
        }
        const int k = _labResolutionList->GetSelection();
        // Also covers the heading itself and -1 for no selection.
        if (k <= kLabUserHeading) {
            return;  // a predefined entry keeps its text
        }
        // Typing 720 with entry 7 selected stores "500" in that entry and under
        // "LabUDResolution1".
        text = Bounded(text, n, kLabMax);
        SetEntry(_labResolutionList, k, text);
        WritePreference(wxString::Format("LabUDResolution%d", k - kLabUserHeading), text);
        // Comes after SetEntry, so that the index refers to an entry that already holds the new
        // text.
        _params->SetIntParam(ParamName("PrintResolution.LABPanel"), k, false);
        _labField->SetValue(text);
    } else if (last == "InkjetPanel") {
        long h = 0;
        long v = 0;
        wxString first = _inkjetField1->GetValue();
        wxString second = _inkjetField2->GetValue();
        // Nothing is taken over until both fields hold a number.
        if (!ReadsAsNumber(first, &h) || !ReadsAsNumber(second, &v)) {
            return;
        }
        const int k = _inkjetResolutionList->GetSelection();
        if (k <= kInkjetUserHeading) {
            return;
        }
        first = Bounded(first, h, kInkjetMax);
        second = Bounded(second, v, kInkjetMax);
        // The separator must keep its spaces, because OnResolutionChosen splits the entry at them.
        const wxString entry = first + " x " + second;
        SetEntry(_inkjetResolutionList, k, entry);
        WritePreference(wxString::Format("InkjetUDResolution%d", k - kInkjetUserHeading), entry);
        _params->SetIntParam(ParamName("PrintResolution.InkjetPanel"), k, false);
        _inkjetField1->SetValue(first);
        _inkjetField2->SetValue(second);
    }
}

// Keeps the proportions of the default size by moving the other slider. With a default of 30 by
// 20, a width of 45 sets the height to 20 * 45 / 30 = 30.
void KSW3FilterPanelOutputSharpening::OnPrintingSizeMoved(const wxString& last, int value) {
    // The flag ends the call when setting the other slider leads back here, which would otherwise
    // make the two sliders drive each other. The size tests also rule out a division by zero.
    if (_adjustingProportion || _defaultWidth <= 0 || _defaultHeight <= 0) {
        return;
    }
    _adjustingProportion = true;
    if (last == "Width") {
        _heightSlider->SetValue(_defaultHeight * value / _defaultWidth, true, true);
    } else if (last == "Height") {
        _widthSlider->SetValue(_defaultWidth * value / _defaultHeight, true, true);
    }
    // Must be reached after either branch, or later slider moves would be ignored.
    _adjustingProportion = false;
}
