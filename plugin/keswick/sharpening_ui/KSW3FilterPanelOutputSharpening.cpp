/*
 * Builds the output-sharpening column and ties its controls to the parameter store and to the
 * window's event handler. The constructor drives it all: it works out the default printing size,
 * registers with the point list, fills the text lists, creates the controls from them, then
 * applies the unit and the size sliders' visibility. Controls get names of the form
 * "<filter>.<word>", and that one name serves as store key and as entry in the shared id table
 * through which the handler identifies a sender. Stored values are read back while the controls
 * are built, so the store must be filled before the panel is constructed.
 */
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelOutputSharpening.h"

#include <wx/confbase.h>
#include <wx/sizer.h>

#include "classic/controls/ArialFont.h"
#include "classic/controls/Slider.h"
#include "classic/panels/FoldPanel.h"
#include "classic/panels/Notebook.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/sharpening_ui/KSW3OSPresetManager.h"
#include "plugin/keswick/sharpening_ui/MeasurementUnitPreference.h"
#include "plugin/keswick/widgets/IconicComboBox.h"

namespace {

// Both prefixes end in a dot because a word such as "Auto", "title" or "DPI150" is appended to
// form the full translation key.
const char kDistanceKey[] = "@VUZUzaz.FilterArea.OutputControls.ViewingDistance.";
const char kResolutionKey[] = "@VUZUzaz.FilterArea.OutputControls.PrinterResolution.";

wxString Text(const wxString& key) {
    return Translation::GetString(key);
}

// A user-defined resolution slot as the preferences hold it, "Empty" when there is none.
wxString UserSlot(const char* key) {
    // Get(false) keeps wxWidgets from creating a configuration object as a side effect. No
    // configuration, a missing key and a stored empty text all end as the "Empty" label.
    wxString text;
    if (const wxConfigBase* config = wxConfigBase::Get(false)) {
        text = config->Read(key, wxString());
    }
    return text.empty() ? Text(wxString(kResolutionKey) + "Empty") : text;
}

// Tenths of a printing size from one pixel count at a resolution in pixels per inch.
int TenthsOfInch(int pixels, long resolution) {
    // Adding 0.5 before the cast rounds to the nearest tenth: 1100 pixels at 300 ppi give 36.67,
    // then 37.17, so 37, meaning 3.7 inches. The resolution must not be zero; the constructor
    // checks this before calling.
    return int(float(pixels) * 10.0f / float(resolution) + 0.5f);
}

}  // namespace

KSW3FilterPanelOutputSharpening::KSW3FilterPanelOutputSharpening(
    wxWindow* parent, int id, const wxSize& imageSize, const wxString& filterName,
    DynamicParametersHostZUZ* params, PreviewChildObjectList* objects, wxEvtHandler* handler,
    wxObjectEventFunction method, Hash_IntString* idNames, const wxString& name,
    float maxPrintingSize)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name),
      _params(params),
      _objects(objects),
      _filterName(filterName),
      _handler(handler),
      _method(method),
      _idNames(idNames),
      _maxPrintingSize(maxPrintingSize) {
    // Without a positive stored resolution both defaults stay 0. The horizontal resolution serves
    // for the height as well.
    long resolution = 0;
    if (_params->GetIntParam("ImageResolutionX", &resolution) && resolution > 0) {
        _defaultWidth = TenthsOfInch(imageSize.x, resolution);
        _defaultHeight = TenthsOfInch(imageSize.y, resolution);
    }
    SetListener(true);
    // Init must come before CreateContent, which reads the unit and the texts prepared there.
    Init();
    CreateContent();
    SetMeasurementUnit(_unit);
    ShowPrintingSizeSliders(-1);
    // The size sliders are connected last. While their stored values, the unit and the visibility
    // are being set, the handler has no connection for them, so events processed during the build
    // do not reach it as if the user had moved a slider.
    Bind(_widthSlider->GetId(), _widthSlider->GetName(), wxEVT_COMMAND_SLIDER_UPDATED);
    Bind(_heightSlider->GetId(), _heightSlider->GetName(), wxEVT_COMMAND_SLIDER_UPDATED);
}

// Registers or removes this panel as a listener of the on-image points. A panel built without a
// point list skips both.
void KSW3FilterPanelOutputSharpening::SetListener(bool on) {
    if (!_objects) {
        return;
    }
    if (on) {
        _objects->AddListener(this);
    } else {
        _objects->DeleteListener(this);
    }
}

wxString KSW3FilterPanelOutputSharpening::ParamName(const wxString& word) const {
    return _filterName + "." + word;
}

// The connection is made on the handler itself, filtered by id, so it relies on command events
// travelling up the window hierarchy from the control. The id table entry is written even without
// a handler. Calling this twice for one id with different event types is fine: the name is simply
// written again. Within this class the method hides wxEvtHandler::Bind.
void KSW3FilterPanelOutputSharpening::Bind(int id, const wxString& name, wxEventType type) {
    (*_idNames)[id] = name;
    if (_handler && _method) {
        _handler->Connect(id, type, _method, nullptr, _handler);
    }
}

void KSW3FilterPanelOutputSharpening::Init() {
    const int stored = MeasurementUnitPreference();
    // The preference's numbers are not the enum's: stored 0 becomes UnitInch (1), stored 1 becomes
    // UnitCentimetre (2), and anything else UnitNone.
    _unit = stored == 0 ? UnitInch : stored == 1 ? UnitCentimetre : UnitNone;
    _resolutionUnit = "dpi";

    _imperialDistances.Clear();
    _metricDistances.Clear();
    const wxString distance(kDistanceKey);
    // "Auto" leads both lists and the loop adds to both in step, so an index means the same
    // distance in either unit: index 2 is "CloseDistance" in both. Keep them parallel when adding
    // a word.
    _imperialDistances.Add(Text(distance + "Auto"));
    _metricDistances.Add(Text(distance + "Auto"));
    for (const char* word :
         {"UpTo", "CloseDistance", "MediumDistance", "LargeDistance", "XLargeDistance"}) {
        _metricDistances.Add(Text(distance + word + "Metric"));
        _imperialDistances.Add(Text(distance + word + "Imperial"));
    }
    // UnitNone shares the metric texts.
    _currentDistances = _unit == UnitInch ? _imperialDistances : _metricDistances;

    _distanceCaption = Text(distance + "title");
    _paperCaption = Text("@VUZUzaz.FilterArea.OutputControls.PaperType.title");
    _resolutionCaption = Text(wxString(kResolutionKey) + "title");

    const wxString resolution(kResolutionKey);
    // Texts starting with "@" are headings or gaps, not resolutions, yet they occupy places in the
    // arrays. In the lab list the five fixed values are entries 1 to 5, the second heading is 6,
    // and the user slots are 7 and 8.
    const wxString predefined = "@" + Text(resolution + "PreDefined");
    const wxString userDefined = "@" + Text(resolution + "UserDefined");
    _labResolutions.Clear();
    _labResolutions.Add(predefined);
    for (const char* word : {"DPI150", "DPI200", "DPI300", "DPI400", "DPI500"}) {
        _labResolutions.Add(Text(resolution + word));
    }
    _labResolutions.Add(userDefined);
    _labResolutions.Add(UserSlot("LabUDResolution1"));
    _labResolutions.Add(UserSlot("LabUDResolution2"));

    _inkjetResolutions.Clear();
    _inkjetResolutions.Add(predefined);
    // With the heading at 0 and the "@ " gaps counted, these fill entries 1 to 18; the user
    // heading follows at 19 and the user slots at 20 and 21. Inserting a resolution shifts
    // everything after it.
    for (const char* entry :
         {"1200 x 600", "1200 x 1200", "@ ", "1440 x 720", "1440 x 1440", "@ ", "2400 x 600",
          "2400 x 1200", "2400 x 2400", "@ ", "2880 x 720", "2880 x 1440", "@ ", "4800 x 600",
          "4800 x 1200", "4800 x 2400", "@ ", "5760 x 1440"}) {
        _inkjetResolutions.Add(entry);
    }
    _inkjetResolutions.Add(userDefined);
    _inkjetResolutions.Add(UserSlot("InkjetUDResolution1"));
    _inkjetResolutions.Add(UserSlot("InkjetUDResolution2"));
}

// Called before any child exists, because wxWidgets passes a parent's font on when a child is
// created, not to children already there.
void KSW3FilterPanelOutputSharpening::SetupFont() {
    _font = ArialFont(GetFont(), 13);
    _font.SetWeight(wxFONTWEIGHT_NORMAL);
    SetFont(_font);
}

void KSW3FilterPanelOutputSharpening::CreateContent() {
    SetupFont();
    _sizer = new wxBoxSizer(wxVERTICAL);

    _presetManager = new KSW3OSPresetManager(this, int(wxNewId()), wxDefaultPosition, wxDefaultSize,
                                             wxBORDER_NONE);
    // The name has to be set before Bind, which is given GetName().
    _presetManager->SetName(ParamName("PresetManager"));
    Bind(_presetManager->GetId(), _presetManager->GetName(), wxEVT_COMMAND_ENTER);

    // CreateOutputPanel also creates the two size sliders, which the end of this method
    // dereferences.
    wxPanel* output = CreateOutputPanel();
    wxPanel* creative = CreateAdvancedPanel();
    wxPanel* selective = CreateSelectivePanel();

    _foldPanel = new FoldPanel(this, FoldPanelDark, true);
    _foldPanel->SetId(int(wxNewId()));
    _foldPanel->SetName(ParamName("FoldPanel"));
    // Two event types are reported under the same name, so the handler must tell them apart by the
    // event type.
    Bind(_foldPanel->GetId(), _foldPanel->GetName(), wxEVT_COMMAND_BUTTON_CLICKED);
    Bind(_foldPanel->GetId(), _foldPanel->GetName(), wxEVT_COMMAND_CHECKBOX_CLICKED);
    _foldPanel->AddContent(Text("@VUZUzaz.FilterArea.OutputControls.CaptionHeader"), output, true,
                           0, nullptr, nullptr, false);
    _foldPanel->AddContent(Text("@VUZUzaz.FilterArea.CreativeControls.CaptionHeader"), creative,
                           true, 0, nullptr, nullptr, false);
    _foldPanel->AddContent(Text("@VUZUzaz.FilterArea.SelectiveControls.CaptionHeader"), selective,
                           true, 0, 0, 0, 0, nullptr, nullptr, false, true, false, wxString(),
                           wxString(), wxString());

    _sizer->Add(_presetManager, 0, wxEXPAND | wxTOP, 15);
    _sizer->Add(_foldPanel, 0, wxEXPAND | wxTOP, 25);
    SetSizer(_sizer);

    // Stored sizes are millimetres and the sliders hold tenths of the unit. A millimetre is a
    // tenth of a centimetre, so it is taken as it is; for inches 254 becomes 100, or 10.0 inches.
    // The cast cuts off the fraction: 210 gives 82, not 83. A missing parameter leaves the slider
    // at its initial value.
    long stored = 0;
    if (_params->GetIntParam(_widthSlider->GetName(), &stored)) {
        _widthSlider->SetValue(_unit == UnitInch ? int(float(stored) / 2.54f) : int(stored), true,
                               true);
    }
    if (_params->GetIntParam(_heightSlider->GetName(), &stored)) {
        _heightSlider->SetValue(_unit == UnitInch ? int(float(stored) / 2.54f) : int(stored), true,
                                true);
    }
}

wxPanel* KSW3FilterPanelOutputSharpening::CreateOutputPanel() {
    auto* content = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    const wxString deviceName = ParamName("DeviceType");
    // Created ahead of the notebook, which takes it as its page selector.
    _deviceChoice = new IconicComboBox(content, int(wxNewId()), wxString(), wxArrayString(),
                                       ComboBox::SchemeShadowed, false, deviceName);
    auto* notebook = new Notebook(content, _deviceChoice, int(wxNewId()));
    // The order of this table is the device numbering: the stored device type is used directly as
    // page index, 0 for the display page through 4 for the hybrid device. Reordering the rows
    // would change the meaning of stored settings.
    const struct {
        wxPanel* (KSW3FilterPanelOutputSharpening::*build)(wxWindow*);
        const char* title;
    } pages[] = {
        {&KSW3FilterPanelOutputSharpening::GetKSW3OSDisplayPanel, "Display"},
        {&KSW3FilterPanelOutputSharpening::GetKSW3OSInkjetPanel, "Inkjet"},
        {&KSW3FilterPanelOutputSharpening::GetKSW3OSLABPanel, "ContinuousTone"},
        {&KSW3FilterPanelOutputSharpening::GetKSW3OSHalftonePanel, "Halftone"},
        {&KSW3FilterPanelOutputSharpening::GetKSW3OSContonePanel, "HybridDevice"},
    };
    for (const auto& page : pages) {
        notebook->AddPage(
            (this->*page.build)(notebook),
            Text(wxString("@VUZUzaz.FilterArea.OutputControls.") + page.title + ".title"), false);
    }
    // The stored page is selected before the choice is bound, so restoring it is not connected to
    // the handler as a user's choice would be.
    long device = 0;
    if (_params->GetIntParam(deviceName, &device)) {
        notebook->SelectPage(int(device));
    }
    Bind(_deviceChoice->GetId(), deviceName, wxEVT_COMMAND_COMBOBOX_SELECTED);
    _params->SetParamControl(deviceName, _deviceChoice, false);

    // Unlike BoundSlider, this neither binds nor restores: CreateContent sets the value and the
    // constructor binds, once the unit has been applied.
    auto sizeSlider = [&](const char* word, const char* labelKey) {
        auto* slider =
            new Slider(content, int(wxNewId()), 1, 120, 4571, wxDefaultPosition, wxDefaultSize,
                       Text(labelKey), " inch", Slider::StyleTwoRows, false, 7, 10);
        slider->SetName(ParamName(word));
        return slider;
    };
    _widthSlider = sizeSlider("ImageSizeSlider.Width",
                              "@VUZUzaz.FilterArea.OutputControls.PrintingWidthSlider.title");
    _heightSlider = sizeSlider("ImageSizeSlider.Height",
                               "@VUZUzaz.FilterArea.OutputControls.PrintingHeightSlider.title");
    _params->SetParamControl(_widthSlider->GetName(), _widthSlider, false);
    _params->SetParamControl(_heightSlider->GetName(), _heightSlider, false);

    sizer->Add(_deviceChoice, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 15);
    sizer->Add(notebook, 0, wxEXPAND | wxBOTTOM, 15);
    sizer->Add(_widthSlider, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 15);
    sizer->Add(_heightSlider, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 15);
    content->SetSizer(sizer);
    return content;
}

wxPanel* KSW3FilterPanelOutputSharpening::CreateAdvancedPanel() {
    auto* content = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Each slider's reset text equals its starting value, 100 for the strength and 0 for the
    // others. As bindFirst is false, a parameter not yet stored leaves the slider there.
    Slider* strength = BoundSlider(content, "MasterStrength", 0, 100, 200,
                                   "@VUZUzaz.FilterArea.CreativeControls.MasterSharpnessSlider",
                                   "%", "100", false);
    Slider* structure =
        BoundSlider(content, "StructureSlider", -100, 0, 100,
                    "@VUZUzaz.FilterArea.CreativeControls.StructureSlider", "%", "0", false);
    Slider* contrast =
        BoundSlider(content, "DiffusionSlider", -100, 0, 100,
                    "@VUZUzaz.FilterArea.CreativeControls.DiffusionSlider", "%", "0", false);
    Slider* focus =
        BoundSlider(content, "FocusSlider", -100, 0, 100,
                    "@VUZUzaz.FilterArea.CreativeControls.FocusSlider", "%", "0", false);
    sizer->Add(strength, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 15);
    sizer->Add(5, 5, 0);
    sizer->Add(structure, 0, wxEXPAND | wxLEFT | wxRIGHT, 15);
    sizer->Add(contrast, 0, wxEXPAND | wxLEFT | wxRIGHT, 15);
    sizer->Add(focus, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 15);
    content->SetSizer(sizer);
    return content;
}

Slider* KSW3FilterPanelOutputSharpening::BoundSlider(wxWindow* parent, const wxString& word,
                                                     int minValue, int value, int maxValue,
                                                     const char* labelKey, const wxString& unit,
                                                     const wxString& resetValue, bool bindFirst) {
    auto* slider =
        new Slider(parent, int(wxNewId()), minValue, value, maxValue, wxDefaultPosition,
                   wxDefaultSize, Text(labelKey), unit, Slider::StyleTwoRows, false, 7, 0);
    const wxString name = ParamName(word);
    slider->SetName(name);
    if (!resetValue.empty()) {
        slider->SetDefaultValue(resetValue);
    }
    // Bound before the value is set, so a change event raised by SetValue below can already reach
    // the handler, in contrast to the printing size sliders.
    Bind(slider->GetId(), name, wxEVT_COMMAND_SLIDER_UPDATED);
    long stored = 0;
    // Whether the parameter exists is recorded before the control is attached. If "MasterStrength"
    // is missing, the slider stays at 100; with bindFirst it would show 0 instead.
    const bool known = _params->GetIntParam(name, &stored);
    _params->SetParamControl(name, slider, false);
    if (bindFirst || known) {
        slider->SetValue(bindFirst ? int(_params->GetIntParam(name)) : int(stored), true, true);
    }
    return slider;
}

// Passes a command word on to the preset list and returns its answer. The words are compared
// case-sensitively; the name matters only for "add", the id only for "add" and "delete". An
// unknown word and an absent preset list both give -1.
int KSW3FilterPanelOutputSharpening::HandlePresetManager(const wxString& command,
                                                         const wxString& presetName, int presetId) {
    if (!_presetManager) {
        return -1;
    }
    if (command == "add") {
        return _presetManager->AddPreset(presetId, presetName);
    }
    if (command == "delete") {
        return _presetManager->DeletePreset(presetId);
    }
    if (command == "getFreePresetID") {
        return _presetManager->GetFreePresetID();
    }
    if (command == "outofDate") {
        return _presetManager->SetPresetOutofDate();
    }
    return -1;
}
