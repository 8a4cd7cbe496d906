/*
 * Builds a column of sharpening controls and ties them to a parameter store, an event handler and
 * a preview object list handed in by the caller. The constructor registers for preview updates
 * first and then creates the controls. Binding a control means giving it a name, entering that
 * name under its window id, connecting its event and linking it to the store. Preview updates are
 * passed straight on to the control-point page. Init and SaveLayout are a separate path that
 * copies three values from and to the application's configuration under the same keys.
 */
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelRawPresharpening.h"

#include <wx/confbase.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "classic/controls/ArialFont.h"
#include "classic/controls/Slider.h"
#include "classic/panels/FoldPanel.h"
#include "classic/panels/Notebook.h"
#include "classic/panels/RadioButtonBar.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/sharpening_ui/KSW3HostControlPointArea.h"
#include "plugin/keswick/sharpening_ui/KSW3VariableSliderPanel.h"
#include "plugin/keswick/widgets/IconicComboBox.h"

namespace {

const wxColour kLabelColour(173, 173, 173);
const char kRawKey[] = "@VUZUzaz.FilterArea.RAWPresharpening.";
const char kGroup[] = "KSW_3_0.RawPresharpening";

// The key prefix ends in a dot, so `rest` is the bare last part: "Normal" looks up
// "@VUZUzaz.FilterArea.RAWPresharpening.Normal".
wxString RawText(const char* rest) {
    return Translation::GetString(wxString(kRawKey) + rest);
}

}  // namespace

KSW3FilterPanelRawPresharpening::KSW3FilterPanelRawPresharpening(
    wxWindow* parent, int id, const wxString& filterName, DynamicParametersHostZUZ* params,
    PreviewChildObjectList* objects, wxEvtHandler* target, Method method, Hash_IntString* idNames,
    const wxString& name)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name),
      _params(params),
      _objects(objects),
      _filterName(filterName),
      _target(target),
      _handlerMethod(method),
      _idNames(idNames) {
    // Registration comes before the controls exist, which is why PreviewObjectUpdate has to test
    // `_points`.
    SetListener(true);
    CreateContent();
}

// Without an object list both directions do nothing, so the panel can also be built without a
// preview.
void KSW3FilterPanelRawPresharpening::SetListener(bool on) {
    if (!_objects) {
        return;
    }
    if (on) {
        _objects->AddListener(this);
    } else {
        _objects->DeleteListener(this);
    }
}

// Gives the full parameter name, so "StrengthSlider" becomes
// "KSW_3_0.RawPresharpening.StrengthSlider". The same string serves as window name, store key and
// id table entry, and the three must stay equal.
wxString KSW3FilterPanelRawPresharpening::ParamName(const char* word) const {
    return wxString(kGroup) + "." + word;
}

// The name is entered even when there is no target or handler. The connection is made on this
// panel, which child command events reach by propagating upwards, while the handler runs on
// `_target`.
void KSW3FilterPanelRawPresharpening::Report(wxWindow* window, const wxString& name,
                                             wxEventType type) {
    (*_idNames)[window->GetId()] = name;
    if (_target && _handlerMethod) {
        GetEventHandler()->Connect(window->GetId(), type, _handlerMethod, nullptr, _target);
    }
}

// The event is connected and the control linked before the stored value is applied. If the store
// has no such parameter, the slider keeps the start value from its constructor, 50 for the
// strength and 0 for the edge balance.
void KSW3FilterPanelRawPresharpening::BindSlider(Slider* slider, const wxString& name) {
    slider->SetName(name);
    Report(slider, name, wxEVT_COMMAND_SLIDER_UPDATED);
    _params->SetParamControl(name, slider, false);
    long value = 0;
    if (_params->GetIntParam(name, &value)) {
        slider->SetValue(int(value), true, true);
    }
}

void KSW3FilterPanelRawPresharpening::SetupFont() {
    _font = ArialFont(GetFont(), 13);
    _font.SetWeight(wxFONTWEIGHT_NORMAL);
    SetFont(_font);
}

void KSW3FilterPanelRawPresharpening::CreateContent() {
    // Must come first, because the bold label font below is copied from `_font`.
    SetupFont();
    _sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(_sizer);

    _strength = new Slider(this, int(wxNewId()), 0, 50, 100, wxDefaultPosition, wxDefaultSize,
                           Translation::GetString("@VUZUzaz.FilterArea.Common.StrengthSlider"), "%",
                           Slider::StyleTwoRows, false, 7, 1);
    _strength->SetDefaultValue("50");
    BindSlider(_strength, ParamName("StrengthSlider"));
    _edgeBalance = new Slider(this, int(wxNewId()), -100, 0, 100, wxDefaultPosition, wxDefaultSize,
                              RawText("EdgeBalanceSlider"), "%", Slider::StyleTwoRows, false, 7, 1);
    _edgeBalance->SetMinMaxDescription(true, RawText("EdgeBalanceLeft"),
                                       RawText("EdgeBalanceRight"));
    _edgeBalance->SetDefaultValue("0");
    BindSlider(_edgeBalance, ParamName("EdgeBalanceSlider"));

    auto* qualityLabel = new wxStaticText(this, wxID_ANY, RawText("ImageQuality"));
    // Works on a copy, so `_font` itself keeps its normal weight.
    wxFont bold = _font;
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    qualityLabel->SetFont(bold);
    qualityLabel->SetForegroundColour(kLabelColour);
    // The order of the labels is the meaning of the stored number: 0 is Normal and 1 is High ISO.
    wxArrayString labels;
    labels.Add(RawText("Normal"));
    labels.Add(RawText("HighISO"));
    _quality = new RadioButtonGroup(this, int(wxNewId()), 2, labels, wxArrayString());
    const wxString qualityName = ParamName("HighIsoImgRadioButtons");
    _quality->SetName(qualityName);
    Report(_quality, qualityName, wxEVT_COMMAND_RADIOBOX_SELECTED);
    _params->SetParamControl(qualityName, _quality, false);
    long quality = 0;
    if (_params->GetIntParam(qualityName, &quality)) {
        _quality->SetSelection(int(quality));
    }

    // The selective page has to exist before AddContent can take it as the fold panel's content.
    wxPanel* selective = CreateSelectivePanel();
    _foldPanel = new FoldPanel(this, FoldPanelDark, true);
    _foldPanel->SetId(int(wxNewId()));
    _foldPanel->SetName(ParamName("FoldPanel"));
    // Two event types go to the handler under one name; the second call just writes the same id
    // table entry again.
    Report(_foldPanel, _foldPanel->GetName(), wxEVT_COMMAND_BUTTON_CLICKED);
    Report(_foldPanel, _foldPanel->GetName(), wxEVT_COMMAND_CHECKBOX_CLICKED);
    _foldPanel->AddContent(
        Translation::GetString("@VUZUzaz.FilterArea.SelectiveControls.CaptionHeader"), selective,
        true, 0, 0, 0, 0, nullptr, nullptr, false, true, false, wxString(), wxString(), wxString());

    // The spacer and the top border of the strength slider add up to 40 pixels above it; the edge
    // balance has no top border and follows directly.
    _sizer->Add(20, 20, 0);
    _sizer->Add(_strength, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 20);
    _sizer->Add(_edgeBalance, 0, wxEXPAND | wxLEFT | wxRIGHT, 20);
    auto* qualityRow = new wxBoxSizer(wxHORIZONTAL);
    qualityRow->Add(5, 5, 0);
    qualityRow->Add(qualityLabel, 0, wxALIGN_CENTER_VERTICAL);
    qualityRow->AddStretchSpacer(1);
    qualityRow->Add(_quality, 0);
    _sizer->Add(qualityRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 20);
    _sizer->Add(_foldPanel, 0, wxEXPAND | wxTOP | wxBOTTOM, 25);
    Layout();
}

// Builds the combo box and the notebook with its two pages, then brings the stored method, the id
// table and the visible page into agreement. It returns the content without placing it;
// CreateContent hands it to the fold panel.
wxPanel* KSW3FilterPanelRawPresharpening::CreateSelectivePanel() {
    auto* content = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int id = int(wxNewId());
    _method = new IconicComboBox(content, id, wxString(), wxArrayString(), ComboBox::SchemeDark,
                                 true, wxString());
    auto* notebook = new Notebook(content, _method, id);
    const wxString methodName = ParamName("method");
    _method->SetName(methodName);

    // Passing the address of `_objects` with index 0 presents the single pointer as an array of
    // one. The page reads the list through that address whenever it needs it, so this member must
    // stay in place while the page lives.
    _points = new KSW3HostControlPointArea(notebook, -1, _target, _handlerMethod, _idNames, _params,
                                           wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                           wxString(), &_objects, 0);
    // The order of the AddPage calls fixes the method numbers: control points are 0 and colour
    // ranges are 1.
    notebook->AddPage(
        _points,
        Translation::GetString("@VUZUzaz.FilterArea.SelectiveControls.ControlPoints.title"), false);

    auto* ranges = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    auto* rangeSizer = new wxBoxSizer(wxVERTICAL);
    const wxString rangesName = ParamName("ColorRangesPanel");
    // Three colours are used unless the store supplies another count.
    long count = 3;
    _params->GetIntParam(rangesName + ".NrOfColours", &count);
    auto* rangePanel = new KSW3VariableSliderPanel(
        ranges, int(wxNewId()), 2, int(count), 100, 0, 50, 100, "%", nullptr, 0, nullptr, _target,
        _handlerMethod, _idNames, _params, rangesName, "RawPresharpening");
    Report(rangePanel, rangesName + ".NrOfColours", wxEVT_COMMAND_ENTER);
    rangeSizer->Add(rangePanel, 0, wxEXPAND | wxTOP, 15);
    ranges->SetSizer(rangeSizer);
    notebook->AddPage(
        ranges, Translation::GetString("@VUZUzaz.FilterArea.SelectiveControls.ColorRanges.title"),
        false);

    long method = 0;
    // With two pages only 0 and 1 are valid, so a missing parameter or a stored 5, for example,
    // falls back to 0.
    if (!_params->GetIntParam(methodName, &method) || (method != 0 && method != 1)) {
        method = 0;
    }
    // Writing the value back makes the store match the page selected below, even after a fallback.
    _params->SetIntParam(methodName, method, false);
    (*_idNames)[_method->GetId()] = methodName;
    // Report is not used here because it would connect on this panel; this connection is made on
    // the target itself.
    if (_target && _handlerMethod) {
        _target->Connect(_method->GetId(), wxEVT_COMMAND_COMBOBOX_SELECTED, _handlerMethod, nullptr,
                         _target);
    }
    _params->SetParamControl(methodName, _method, false);
    // Both pages must have been added before one can be selected by number.
    notebook->SelectPage(int(method));

    sizer->Add(_method, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 20);
    sizer->Add(notebook, 0, wxEXPAND | wxBOTTOM, 20);
    content->SetSizer(sizer);
    return content;
}

// Get(false) does not create a configuration on demand, so without one the controls keep their
// values. The three keys are read independently, and a missing key leaves only its own control
// unchanged.
void KSW3FilterPanelRawPresharpening::Init(bool restore) {
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!restore || !config) {
        return;
    }
    long value = 0;
    if (config->Read("RAWStrength", &value)) {
        _strength->SetValue(int(value), true, true);
    }
    if (config->Read("RAWEdgeBalance", &value)) {
        _edgeBalance->SetValue(int(value), true, true);
    }
    if (config->Read("RAWHighISO", &value)) {
        _quality->Select(int(value));
    }
}

// The casts to long pick the integer form that Init reads back. The keys must match those in Init,
// or a saved value is not found again.
void KSW3FilterPanelRawPresharpening::SaveLayout() {
    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        config->Write("RAWStrength", long(_strength->GetValue()));
        config->Write("RAWEdgeBalance", long(_edgeBalance->GetValue()));
        config->Write("RAWHighISO", long(_quality->GetSelection()));
    }
}

void KSW3FilterPanelRawPresharpening::PreviewObjectUpdate(PreviewChildObjectList* list,
                                                          PreviewChildEvent* event,
                                                          PreviewChildObject* object,
                                                          const wxRect& rect) {
    // An update may arrive while the constructor has registered the panel but not yet made the
    // page.
    if (_points) {
        _points->HandlePreviewObjectUpdate(list, event, object, rect);
    }
}
