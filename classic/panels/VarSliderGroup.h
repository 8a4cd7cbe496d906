#pragma once

#include <vector>

#include <wx/panel.h>
#include <wx/sizer.h>

#include "classic/host/ExtColourInfo.h"
#include "classic/panels/Hash_IntString.h"
#include "classic/panels/VarSliderForm.h"

class ColourButton;
class DynamicParametersCommon;
class IconicButton;
class Separator;
class Slider;

// One colour range of the variable slider panel: a colour swatch, an
// eyedropper and an optional delete button in a row of separators, above the
// sliders of its form (by default a contrast-noise and a colour-noise slider).
// Every control is bound to a parameter named after the group ("<group>.Col",
// "<group>.<slider word>") and entered in the owner's id-to-name map; clicks and
// slider updates go straight to the owner's handler. The delete button is the
// panel's to handle.
class VarSliderGroup : public wxPanel {
public:
    using Method = void (wxEvtHandler::*)(wxEvent&);

    VarSliderGroup(wxWindow* parent, int id, int nr, int sliderMin, int sliderDefault,
                   int sliderMax, const wxString& unit, wxEvtHandler* owner, Method method,
                   Hash_IntString* idNames, DynamicParametersCommon* params, const wxString& name,
                   stExtColourInfo* colour, bool withDelete, bool colourDisabled,
                   const VarSliderForm& form = VarSliderForm::NoiseReduction());
    ~VarSliderGroup() override;

    // Takes the number into the window name and moves the bindings and map
    // entries to the new parameter names; the old parameters keep their values.
    void SetNr(int nr);
    int GetNr() const { return _nr; }
    // Activates or deactivates the form's colour-switched slider, which then reports
    // the value it takes (the start value, or the slider minimum); nothing without one.
    void EnableColour(bool enable);
    void ShowDeleteButton(bool show);
    int GetDeleteButtonID() const;

    ColourButton* GetColourButton() const { return _colourButton; }
    IconicButton* GetPickButton() const { return _pickButton; }
    IconicButton* GetDeleteButton() const { return _deleteButton; }
    Slider* GetSlider(int index) const { return _sliders[size_t(index)]; }
    int GetSliderCount() const { return int(_sliders.size()); }
    Slider* GetContrastNoiseSlider() const { return GetSlider(0); }
    Slider* GetColourNoiseSlider() const { return GetSlider(1); }

private:
    Slider* MakeSlider(const wxString& param, int value, const VarSliderForm::SliderRow& row,
                       int sliderMin, int sliderMax, const wxString& unit, Method method);
    // Unbinds `word` under `oldName`, copies its integer to `newName` and binds
    // `slider` there.
    void MoveSlider(Slider* slider, const wxString& oldName, const wxString& newName,
                    const char* word);

    int _nr;
    wxEvtHandler* _owner;
    Hash_IntString* _idNames;
    DynamicParametersCommon* _params;
    wxBoxSizer* _rowSizer = nullptr;
    IconicButton* _deleteButton = nullptr;
    Separator* _deleteSeparator = nullptr;
    ColourButton* _colourButton = nullptr;
    IconicButton* _pickButton = nullptr;
    std::vector<Slider*> _sliders;
    const VarSliderForm& _form;
    bool _colourEnabled;
    int _colourOnValue;
    int _colourOffValue;
};
