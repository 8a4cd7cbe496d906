/*
 * Builds the controls of one colour range and keeps the parameter names, the controls bound to
 * them in the parameter store and the entries of the shared id-to-name map in step. The
 * constructor prefers stored values and writes the missing ones, SetNr carries values and bindings
 * over to another number, and the destructor releases the bindings. The parameter names derive
 * from the window name, which ends in the group's number. The store and the form are borrowed and
 * used up to the destructor, so both must outlive the group.
 */
#include "classic/panels/VarSliderGroup.h"

#include "classic/controls/Separator.h"
#include "classic/controls/Slider.h"
#include "classic/panels/ColourButton.h"
#include "classic/panels/IconButtons.h"
#include "classic/params/DynamicParametersCommon.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

#include "classic/panels/art/VarSliderGroup.xpm"

namespace {

constexpr int kSliderThumb = 7;
constexpr int kSliderLeftInset = 24;
constexpr int kSliderRightInset = 22;

// For the group "matrix.2" and the word "Col" this gives "matrix.2.Col".
wxString Joined(const wxString& group, const char* word) {
    return group + "." + word;
}

}  // namespace

// Built on the first call and kept until the program ends, which lets groups and panels hold a
// plain reference to it.
const VarSliderForm& VarSliderForm::NoiseReduction() {
    static const VarSliderForm form{
        {{"NoiseCntr", "@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Common.ContrastNoise.Label",
          IconContrastNoise_xpm},
         {"NoiseCol", "@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Common.ColourNoise.Label",
          IconColourNoise_xpm}},
        1,
        "@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Matrix.PickColour.Tooltip",
        "@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Matrix.DelColour.Tooltip",
        "@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Matrix.AddColour.Tooltip",
        "Rinmoor_2_0.Ctrl.NR.rmv.matrix.NrOfColours"};
    return form;
}

// The controls are children of this panel, so wx deletes them with it. Without a switched slider
// the group counts as enabled whatever colourDisabled says, in line with EnableColour doing
// nothing then.
VarSliderGroup::VarSliderGroup(wxWindow* parent, int id, int nr, int sliderMin, int sliderDefault,
                               int sliderMax, const wxString& unit, wxEvtHandler* owner,
                               Method method, Hash_IntString* idNames,
                               DynamicParametersCommon* params, const wxString& name,
                               stExtColourInfo* colour, bool withDelete, bool colourDisabled,
                               const VarSliderForm& form)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, name),
      _nr(nr),
      _owner(owner),
      _idNames(idNames),
      _params(params),
      _form(form),
      _colourEnabled(!colourDisabled || form.colourSwitchSlider < 0),
      _colourOnValue(sliderDefault),
      _colourOffValue(sliderMin) {
    auto* leading = new Separator(this, wxID_ANY, wxHORIZONTAL, Separator::StyleDark,
                                  wxDefaultPosition, wxSize(22, 2));

    const wxString colourName = Joined(name, "Col");
    stExtColourInfo shown{};
    // A stored colour wins over the one passed in; with neither, the colour is all zero. A missing
    // one is written back, so that SetNr finds a colour to carry over.
    if (!_params->GetColorExtParam(colourName, &shown)) {
        if (colour != nullptr) {
            shown = *colour;
        }
        _params->SetColorExtParam(colourName, &shown, false);
    }
    _colourButton = new ColourButton(this, wxNewId(), &shown, wxDefaultPosition, wxSize(20, 10));
    _params->SetParamControl(colourName, _colourButton, false);
    (*_idNames)[_colourButton->GetId()] = colourName;
    // A click travels up from the button to this panel as a command event, so the connection sits
    // here while the handler runs on the owner; method must therefore belong to the owner's class.
    Connect(_colourButton->GetId(), wxEVT_COMMAND_BUTTON_CLICKED,
            static_cast<wxObjectEventFunction>(method), nullptr, _owner);

    _pickButton =
        new IconicButton(this, wxNewId(), BtnPipette_xpm, BtnPipetteHover_xpm, BtnPipetteDown_xpm,
                         nullptr, Translation::GetString(form.pickToolTipKey));
    (*_idNames)[_pickButton->GetId()] = Joined(name, "Pick");
    Connect(_pickButton->GetId(), wxEVT_COMMAND_BUTTON_CLICKED,
            static_cast<wxObjectEventFunction>(method), nullptr, _owner);

    auto* middle = new Separator(this, wxID_ANY, wxHORIZONTAL, Separator::StyleDark);

    // The button's map entry is the bare group name, from whose last part the panel reads the
    // number to delete.
    if (withDelete) {
        _deleteButton =
            new IconicButton(this, wxNewId(), BtnMinus_xpm, BtnMinusHover_xpm, BtnMinusDown_xpm,
                             nullptr, Translation::GetString(form.deleteToolTipKey));
        (*_idNames)[_deleteButton->GetId()] = name;
        _deleteSeparator = new Separator(this, wxID_ANY, wxHORIZONTAL, Separator::StyleDark,
                                         wxDefaultPosition, wxSize(20, 2));
    }

    for (int i = 0; i < int(form.sliders.size()); ++i) {
        const VarSliderForm::SliderRow& row = form.sliders[size_t(i)];
        const wxString param = Joined(name, row.word);
        // With minimum 0, default 50 and a stored 30, a slider shows 30. Created switched off, it
        // shows 0 and 30 becomes the on value; with nothing stored the on value stays 50. The
        // value shown is in the store in each case.
        long value = 0;
        const bool stored = _params->GetIntParam(param, &value);
        if (i == form.colourSwitchSlider && colourDisabled) {
            // Switched off it shows the minimum and keeps its own value for switching on.
            if (stored) {
                _colourOnValue = static_cast<int>(value);
            }
            value = sliderMin;
            _params->SetIntParam(param, value, false);
        } else if (!stored) {
            value = sliderDefault;
            _params->SetIntParam(param, value, false);
        }
        Slider* slider =
            MakeSlider(param, static_cast<int>(value), row, sliderMin, sliderMax, unit, method);
        if (i == form.colourSwitchSlider && colourDisabled) {
            slider->Enable(false);
        }
        // The order follows form.sliders, which SetNr relies on to pair each slider with its word.
        _sliders.push_back(slider);
    }

    _rowSizer = new wxBoxSizer(wxHORIZONTAL);
    _rowSizer->Add(leading, 0, wxALIGN_CENTER_VERTICAL, 0);
    _rowSizer->Add(_colourButton, 0, wxEXPAND | wxLEFT | wxRIGHT, 2);
    _rowSizer->Add(_pickButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    // The only item with a stretch factor, so it takes up the row's spare width.
    _rowSizer->Add(middle, 1, wxALIGN_CENTER_VERTICAL, 0);
    if (_deleteButton != nullptr) {
        _rowSizer->Add(_deleteButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
        _rowSizer->Add(_deleteSeparator, 0, wxALIGN_CENTER_VERTICAL, 0);
    }

    auto* grid = new wxFlexGridSizer(int(_sliders.size()), 2, 0, 0);
    grid->AddGrowableCol(1, 1);
    grid->SetFlexibleDirection(wxHORIZONTAL);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_NONE);
    for (Slider* slider : _sliders) {
        int left = 0;
        int right = 0;
        // The slider's own spaces count towards the insets: a left space of 4 leaves a spacer of
        // 20, making 24 together.
        slider->GetSpaces(&left, &right);
        grid->Add(kSliderLeftInset - left, 0);
        grid->Add(slider, 0, wxEXPAND | wxRIGHT, kSliderRightInset - right);
    }

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(_rowSizer, 0, wxEXPAND | wxBOTTOM, 6);
    column->Add(grid, 0, wxEXPAND, 0);
    SetSizer(column);
}

// Expects a value already settled and stored by the caller. The row's icon decides between the two
// constructors; binding, map entry and connection are the same for both.
Slider* VarSliderGroup::MakeSlider(const wxString& param, int value,
                                   const VarSliderForm::SliderRow& row, int sliderMin,
                                   int sliderMax, const wxString& unit, Method method) {
    const wxString label = Translation::GetString(row.labelKey);
    auto* slider =
        row.icon ? new Slider(this, wxNewId(), sliderMin, value, sliderMax, wxDefaultPosition,
                              wxDefaultSize, label, wxBitmap(row.icon), unit, false, kSliderThumb,
                              Slider::StyleIcon)
                 : new Slider(this, wxNewId(), sliderMin, value, sliderMax, wxDefaultPosition,
                              wxDefaultSize, label, unit, Slider::Style(0), false, kSliderThumb, 1);
    _params->SetParamControl(param, slider, false);
    (*_idNames)[slider->GetId()] = param;
    Connect(slider->GetId(), wxEVT_COMMAND_SLIDER_UPDATED,
            static_cast<wxObjectEventFunction>(method), nullptr, _owner);
    return slider;
}

// The body runs before wx destroys the child controls, so their ids can still be read. The map is
// left alone while the parent itself is being destroyed, but the store is used either way.
// Unbinding goes by the current window name, so a group must be gone before another takes its
// number, or the newcomer's bindings would be undone.
VarSliderGroup::~VarSliderGroup() {
    if (GetParent() == nullptr || !GetParent()->IsBeingDeleted()) {
        if (_deleteButton != nullptr) {
            _idNames->erase(_deleteButton->GetId());
        }
        _idNames->erase(_colourButton->GetId());
        _idNames->erase(_pickButton->GetId());
        for (Slider* slider : _sliders) {
            _idNames->erase(slider->GetId());
        }
    }
    const wxString name = GetName();
    _params->ResetParamControl(Joined(name, "Col"));
    for (const VarSliderForm::SliderRow& row : _form.sliders) {
        _params->ResetParamControl(Joined(name, row.word));
    }
}

// The new number must be free already, since values and bindings under the new names are replaced.
// When several groups move down, the lowest has to go first, so that its values are read before
// the next group overwrites them.
void VarSliderGroup::SetNr(int nr) {
    if (nr == _nr) {
        return;
    }
    _nr = nr;
    const wxString oldName = GetName();
    // Only the part after the last dot changes: "matrix.3" with nr 2 becomes "matrix.2", and a
    // name without a dot becomes ".2".
    const int dot = oldName.Find('.', true);
    const wxString newName =
        (dot == wxNOT_FOUND ? wxString() : oldName.Left(dot)) + wxString::Format(".%d", nr);
    SetName(newName);

    const wxString oldColour = Joined(oldName, "Col");
    const wxString newColour = Joined(newName, "Col");
    _params->ResetParamControl(oldColour);
    stExtColourInfo colour{};
    if (_params->GetColorExtParam(oldColour, &colour)) {
        _params->SetColorExtParam(newColour, &colour, false);
    }
    _params->SetParamControl(newColour, _colourButton, false);
    (*_idNames)[_colourButton->GetId()] = newColour;
    (*_idNames)[_pickButton->GetId()] = Joined(newName, "Pick");

    for (size_t i = 0; i < _sliders.size(); ++i) {
        MoveSlider(_sliders[i], oldName, newName, _form.sliders[i].word);
    }
    // The panel takes the number to delete from this entry, so an outdated one would remove the
    // wrong group.
    if (_deleteButton != nullptr) {
        (*_idNames)[_deleteButton->GetId()] = newName;
    }
}

void VarSliderGroup::MoveSlider(Slider* slider, const wxString& oldName, const wxString& newName,
                                const char* word) {
    const wxString from = Joined(oldName, word);
    const wxString to = Joined(newName, word);
    _params->ResetParamControl(from);
    // The value comes from the store, not from the slider. The 0 would apply only if nothing were
    // stored, and the constructor has written a value for every slider.
    long value = 0;
    _params->GetIntParam(from, &value);
    _params->SetIntParam(to, value, false);
    _params->SetParamControl(to, slider, false);
    (*_idNames)[slider->GetId()] = to;
}

void VarSliderGroup::EnableColour(bool enable) {
    if (enable == _colourEnabled || _form.colourSwitchSlider < 0) {
        return;
    }
    Slider* slider = _sliders[size_t(_form.colourSwitchSlider)];
    // The on value is fixed at construction: the slider default, or the stored value if the group
    // was created switched off.
    slider->SetValue(enable ? _colourOnValue : _colourOffValue, true, true);
    slider->Enable(enable);
    _colourEnabled = enable;
}

void VarSliderGroup::ShowDeleteButton(bool show) {
    if (_deleteButton == nullptr) {
        return;
    }
    _deleteButton->Show(show);
    _deleteSeparator->Show(show);
    // Hidden items take no room in a sizer, so the middle separator fills the freed width or gives
    // it back.
    _rowSizer->Layout();
}

int VarSliderGroup::GetDeleteButtonID() const {
    return _deleteButton != nullptr ? _deleteButton->GetId() : -1;
}
