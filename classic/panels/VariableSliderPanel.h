#pragma once

#include <vector>

#include <wx/panel.h>
#include <wx/sizer.h>

#include "classic/controls/DynamicControlInterface.h"
#include "classic/host/ExtColourInfo.h"
#include "classic/panels/Hash_IntString.h"
#include "classic/panels/VarSliderForm.h"

class DynamicParametersCommon;
class VarSliderGroup;

// A variable number of colour slider groups stacked above a row with an add
// button, kept between a minimum and a maximum count. Bound to the count
// parameter: a pushed integer adds or removes groups at the end, a pushed
// "...EnableColour" switch turns every group's colour-switched slider on or off
// (when its form has one). The groups' sliders and the texts come from its form.
// Every count change (and every add or delete request, even a refused one) is
// reported as wxEVT_COMMAND_ENTER with the panel's id and the count.
class VariableSliderPanel : public wxPanel, public DynamicControlInterface {
public:
    using Method = void (wxEvtHandler::*)(wxEvent&);

    static constexpr int kAddButtonId = 1000;
    // The id of the queued delete request; the panel's own id must differ.
    static constexpr int kDeleteRequestId = 1001;

    // Group i < `colourCount` starts with `colours[i]` where the store has no
    // colour for it; every other group with `newColour` (grey when null).
    VariableSliderPanel(wxWindow* parent, int id, int minGroups, int startGroups, int maxGroups,
                        int sliderMin, int sliderDefault, int sliderMax, const wxString& unit,
                        const stExtColourInfo* colours, int colourCount,
                        const stExtColourInfo* newColour, wxEvtHandler* owner, Method method,
                        Hash_IntString* idNames, DynamicParametersCommon* params,
                        const wxString& name, bool colourDisabled,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        const VarSliderForm& form = VarSliderForm::NoiseReduction());
    ~VariableSliderPanel() override;

    bool Create(wxWindow* parent, int id, int minGroups, int startGroups, int maxGroups,
                int sliderMin, int sliderDefault, int sliderMax, const wxString& unit,
                const stExtColourInfo* colours, int colourCount, const stExtColourInfo* newColour,
                wxEvtHandler* owner, Method method, Hash_IntString* idNames,
                DynamicParametersCommon* params, const wxString& name, bool colourDisabled,
                const wxPoint& pos, const wxSize& size,
                const VarSliderForm& form = VarSliderForm::NoiseReduction());

    void AppendSliderGroup(const stExtColourInfo* colour);
    void DeleteSliderGroup(int nr);
    void ShowDeleteButtons(bool show);

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    bool GetDynamicValue(const wxString& name, int type, void* value) override;
    void DynamicControlEnable(bool enable) override;

    int GetCount() const { return static_cast<int>(_groups.size()); }
    VarSliderGroup* GetGroup(int nr) const;
    int GetMinGroups() const { return _minGroups; }
    int GetMaxGroups() const { return _maxGroups; }

protected:
    void DoSetSize(int x, int y, int width, int height, int flags) override;

private:
    void Init();
    void Notify();
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnDeleteClicked(wxCommandEvent& event);

    wxBoxSizer* _groupSizer;
    std::vector<VarSliderGroup*> _groups;
    int _minGroups;
    int _maxGroups;
    int _sliderMin;
    int _sliderDefault;
    int _sliderMax;
    wxString _unit;
    wxEvtHandler* _owner;
    Method _ownerMethod;
    Hash_IntString* _idNames;
    DynamicParametersCommon* _params;
    bool _colourDisabled;
    stExtColourInfo _newColour;
    const VarSliderForm* _form = &VarSliderForm::NoiseReduction();

    wxDECLARE_EVENT_TABLE();
};
