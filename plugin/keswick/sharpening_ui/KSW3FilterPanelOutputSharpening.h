#pragma once

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/panel.h>

#include "classic/panels/Hash_IntString.h"
#include "classic/preview/PreviewUpdateListener.h"

class CPListbox;
class DynamicParametersHostZUZ;
class FoldPanel;
class IconicComboBox;
class KSW3OSPresetManager;
class PreviewChildObjectList;
class Slider;
class TextCtrl;
class TextualButton;
class wxBoxSizer;
class wxStaticText;

// The parameter column of the output-sharpening application: the preset list on top, then one
// dark fold panel with the output device and its pages, the creative sliders and the
// selective section. The panel builds, binds and positions controls; every control that
// reports reaches the window's handler under its parameter name, through the id table the
// window owns.
//
// Printing sizes: the two size sliders hold tenths of the current unit; the parameters behind
// them hold millimetres; the default printing size is held in tenths of an inch.
class KSW3FilterPanelOutputSharpening : public wxPanel, public PreviewUpdateListener {
public:
    enum MeasurementUnit { UnitNone = 0, UnitInch = 1, UnitCentimetre = 2 };

    KSW3FilterPanelOutputSharpening(wxWindow* parent, int id, const wxSize& imageSize,
                                    const wxString& filterName, DynamicParametersHostZUZ* params,
                                    PreviewChildObjectList* objects, wxEvtHandler* handler,
                                    wxObjectEventFunction method, Hash_IntString* idNames,
                                    const wxString& name, float maxPrintingSize);
    ~KSW3FilterPanelOutputSharpening() override = default;

    void SetListener(bool on);
    void SetMeasurementUnit(int unit);
    // Shows the size sliders for device `device` (-1: the stored device type).
    void ShowPrintingSizeSliders(int device);
    void SetDefaultImageSize(const wxSize& imageSize);
    void SetMaxPrintingSize(float maxInches, bool keepValue);
    void SetDefaultImageSizes();
    void SaveLayout() {}
    // "add", "delete", "getFreePresetID" or "outofDate" on the preset list; -1 otherwise.
    int HandlePresetManager(const wxString& command, const wxString& presetName, int presetId);

    // A choice in a resolution list, typing in a user resolution field, or a moved printing
    // size slider, as the window hands them back: `name` is the control's parameter name.
    void UpdateOSPanel(wxCommandEvent& event, wxString name);

    // The point list follows the on-image points: rows rebuilt when points come or go, sizes
    // when they change, selection when they are (de)selected.
    void PreviewObjectUpdate(PreviewChildObjectList* list, PreviewChildEvent* event,
                             PreviewChildObject* object, const wxRect& rect) override;
    void UpdateListBoxData(int kind);
    void UpdateSelectedStates();
    void SetDuplicateDeleteButton(bool on);
    CPListbox* GetCPListBox() const { return _cpList; }
    TextualButton* GetDuplicateButton() const { return _duplicateButton; }
    TextualButton* GetDeleteButton() const { return _deleteButton; }

    int GetMeasurementUnit() const { return _unit; }
    float GetMaxPrintingSize() const { return _maxPrintingSize; }
    int GetDefaultPrintingWidth() const { return _defaultWidth; }
    int GetDefaultPrintingHeight() const { return _defaultHeight; }
    KSW3OSPresetManager* GetPresetManager() const { return _presetManager; }
    FoldPanel* GetFoldPanel() const { return _foldPanel; }
    Slider* GetWidthSlider() const { return _widthSlider; }
    Slider* GetHeightSlider() const { return _heightSlider; }
    Slider* GetScreenFrequencySlider() const { return _screenFrequency; }
    IconicComboBox* GetDeviceChoice() const { return _deviceChoice; }
    IconicComboBox* GetInkjetResolutionList() const { return _inkjetResolutionList; }
    IconicComboBox* GetLabResolutionList() const { return _labResolutionList; }
    TextCtrl* GetInkjetField(int n) const { return n == 1 ? _inkjetField1 : _inkjetField2; }
    TextCtrl* GetLabField() const { return _labField; }
    wxStaticText* GetInkjetTimesLabel() const { return _inkjetTimes; }
    // The viewing-distance list of a device page (1 inkjet, 2 continuous tone, 3 halftone,
    // 4 hybrid device).
    IconicComboBox* GetViewingDistanceList(int device) const;
    const wxArrayString& GetInkjetResolutions() const { return _inkjetResolutions; }
    const wxArrayString& GetLabResolutions() const { return _labResolutions; }

    wxPanel* GetKSW3OSDisplayPanel(wxWindow* parent);
    wxPanel* GetKSW3OSInkjetPanel(wxWindow* parent);
    wxPanel* GetKSW3OSLABPanel(wxWindow* parent);
    wxPanel* GetKSW3OSHalftonePanel(wxWindow* parent);
    wxPanel* GetKSW3OSContonePanel(wxWindow* parent);

private:
    void Init();
    void CreateContent();
    wxPanel* CreateOutputPanel();
    wxPanel* CreateAdvancedPanel();
    wxPanel* CreateSelectivePanel();
    void SetupFont();

    // Enters `name` for `id` in the id table and connects the event type to the window.
    void Bind(int id, const wxString& name, wxEventType type);
    // A parameter name of the filter: "<filter>.<word>".
    wxString ParamName(const wxString& word) const;
    // A slider on `parent`, bound to its parameter and set to its value; with `bindFirst` a
    // missing parameter is made 0 and shown, otherwise the slider keeps its own value then.
    Slider* BoundSlider(wxWindow* parent, const wxString& word, int minValue, int value,
                        int maxValue, const char* labelKey, const wxString& unit,
                        const wxString& resetValue, bool bindFirst);
    // A list on `parent`, bound to its parameter and showing its value.
    IconicComboBox* BoundList(wxWindow* parent, const wxString& word, const wxArrayString& items,
                              int initialItem, const wxArrayString* headingLabels,
                              bool viewingDistance);
    TextCtrl* UserField(wxWindow* parent, const wxString& word);
    wxStaticText* Label(wxWindow* parent, const wxString& text);
    wxPanel* NewPage(wxWindow* parent);
    // A row of a page: label, stretch, control.
    wxBoxSizer* LabelledRow(wxWindow* page, const wxString& label, wxWindow* control,
                            bool leadingSpacer);
    // A size in tenths of an inch as tenths of the current unit.
    int InUnit(int tenthsOfInch) const;

    void OnSelectItem(wxCommandEvent& event);
    void OnResolutionChosen(const wxString& last, int index);
    void OnUserResolutionTyped(const wxString& last);
    void OnPrintingSizeMoved(const wxString& last, int value);

    KSW3OSPresetManager* _presetManager = nullptr;
    FoldPanel* _foldPanel = nullptr;
    wxBoxSizer* _sizer = nullptr;
    wxFont _font;
    DynamicParametersHostZUZ* _params;
    PreviewChildObjectList* _objects;
    wxString _filterName;
    wxEvtHandler* _handler;
    wxObjectEventFunction _method;
    Hash_IntString* _idNames;
    int _unit = UnitCentimetre;
    float _maxPrintingSize;
    int _defaultWidth = 0;
    int _defaultHeight = 0;

    wxArrayString _imperialDistances, _metricDistances, _currentDistances;
    wxArrayString _labResolutions, _inkjetResolutions;
    IconicComboBox* _contoneDistance = nullptr;
    IconicComboBox* _halftoneDistance = nullptr;
    IconicComboBox* _inkjetDistance = nullptr;
    IconicComboBox* _labDistance = nullptr;
    Slider* _screenFrequency = nullptr;
    wxString _distanceCaption, _paperCaption, _resolutionCaption;
    wxString _resolutionUnit;
    IconicComboBox* _deviceChoice = nullptr;
    IconicComboBox* _labResolutionList = nullptr;
    TextCtrl* _labField = nullptr;
    IconicComboBox* _inkjetResolutionList = nullptr;
    TextCtrl* _inkjetField1 = nullptr;
    TextCtrl* _inkjetField2 = nullptr;
    wxStaticText* _inkjetTimes = nullptr;
    Slider* _widthSlider = nullptr;
    Slider* _heightSlider = nullptr;
    bool _adjustingProportion = false;
    CPListbox* _cpList = nullptr;
    PreviewChildObject* _selecting = nullptr;  // the point the list is selecting itself
    TextualButton* _duplicateButton = nullptr;
    TextualButton* _deleteButton = nullptr;
};
