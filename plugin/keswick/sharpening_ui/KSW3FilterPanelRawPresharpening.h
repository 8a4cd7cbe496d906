#pragma once

#include <wx/event.h>
#include <wx/font.h>
#include <wx/panel.h>

#include "classic/panels/Hash_IntString.h"
#include "classic/preview/PreviewUpdateListener.h"

class DynamicParametersHostZUZ;
class FoldPanel;
class IconicComboBox;
class KSW3HostControlPointArea;
class PreviewChildObjectList;
class RadioButtonGroup;
class Slider;
class wxBoxSizer;

// The parameter column of the raw pre-sharpening application: the adaptive sharpening and edge
// balance sliders, the image quality (Normal or High ISO) and the "SELECTIVE SHARPENING" fold
// panel with the control-point page and the colour ranges. Every control reports to the
// window's handler under its parameter name; the last strength, edge balance and image quality
// are kept in the preferences ("RAWStrength", "RAWEdgeBalance", "RAWHighISO").
class KSW3FilterPanelRawPresharpening : public wxPanel, public PreviewUpdateListener {
public:
    using Method = void (wxEvtHandler::*)(wxEvent&);

    KSW3FilterPanelRawPresharpening(wxWindow* parent, int id, const wxString& filterName,
                                    DynamicParametersHostZUZ* params,
                                    PreviewChildObjectList* objects, wxEvtHandler* target,
                                    Method method, Hash_IntString* idNames, const wxString& name);
    ~KSW3FilterPanelRawPresharpening() override = default;

    void SetListener(bool on);
    // With `restore` the preferences' values reach the controls as the user's input would.
    void Init(bool restore);
    void SaveLayout();
    void PreviewObjectUpdate(PreviewChildObjectList* list, PreviewChildEvent* event,
                             PreviewChildObject* object, const wxRect& rect) override;

    FoldPanel* GetFoldPanel() const { return _foldPanel; }
    Slider* GetStrengthSlider() const { return _strength; }
    Slider* GetEdgeBalanceSlider() const { return _edgeBalance; }
    RadioButtonGroup* GetImageQuality() const { return _quality; }
    IconicComboBox* GetMethodChoice() const { return _method; }
    KSW3HostControlPointArea* GetControlPointArea() const { return _points; }

private:
    void CreateContent();
    wxPanel* CreateSelectivePanel();
    void SetupFont();
    wxString ParamName(const char* word) const;
    // Enters `name` for the window and connects its event to the window's handler.
    void Report(wxWindow* window, const wxString& name, wxEventType type);
    // Binds the parameter `name` to the control; a slider shows a stored value.
    void BindSlider(Slider* slider, const wxString& name);

    FoldPanel* _foldPanel = nullptr;
    wxBoxSizer* _sizer = nullptr;
    wxFont _font;
    Slider* _strength = nullptr;
    Slider* _edgeBalance = nullptr;
    RadioButtonGroup* _quality = nullptr;
    IconicComboBox* _method = nullptr;
    DynamicParametersHostZUZ* _params;
    PreviewChildObjectList* _objects;
    wxString _filterName;
    wxEvtHandler* _target;
    Method _handlerMethod;
    Hash_IntString* _idNames;
    KSW3HostControlPointArea* _points = nullptr;
};
