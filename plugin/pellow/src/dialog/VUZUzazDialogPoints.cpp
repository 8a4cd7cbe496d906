/*
 * Turns stored handle records into control points on the preview and applies the global effect
 * switches to them. RestoreControlPoints walks the stored count, prepares each record in the
 * parameter store and lets CreateCPFromParams read it back, build the overlay and bind it to its
 * parameters. The check boxes of the global sliders are the source of the mute state:
 * MuteGlobalOffSliders copies it to one point, and UpdateGlobalMute to the parameters and all
 * points of the selected filter.
 */
#include <wx/sizer.h>

#include "classic/controls/Slider.h"
#include "classic/host/PSDim.h"
#include "classic/panels/ScrollPanel.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/controls/CPDetailsdisplay.h"
#include "plugin/pellow/src/controls/VUZUzazFilterControlPointArea.h"
#include "plugin/pellow/src/dialog/ControlPointRecord.h"
#include "plugin/pellow/src/dialog/VUZUzazDialog.h"
#include "plugin/pellow/src/preview/Preview.h"
#include "plugin/pellow/src/preview/PreviewChildGenericControlPoint.h"

namespace pellow {

namespace {

// The type number under which the store hands a handle record to a bound control.
constexpr int kHandleRecordType = 21;

// The sliders a global check box can switch off, in the order they are muted, with the
// parameter that holds 1 while the effect is on.
const struct {
    // The same number indexes the global sliders in the details display and the sliders of a
    // point, so the two numberings have to agree.
    unsigned long slider;
    const wxString& mute;
} kMutableSliders[] = {{9, NAME_MUTE_HUE},  {6, NAME_MUTE_RED},    {7, NAME_MUTE_GREEN},
                       {8, NAME_MUTE_BLUE}, {5, NAME_MUTE_WARMTH}, {4, NAME_MUTE_SHADOW}};

}  // namespace

// Returns null if the type, the handle kind, the definition or the overlay list does not fit.
// These checks all come before the first change, so a refusal leaves the existing points' numbers
// alone.
PreviewChildGenericControlPoint* VUZUzazDialog::CreateCPFromParams(const wxString& filterId,
                                                                   unsigned long n) {
    const wxString base = HandleName(filterId, int(n));
    wxString type;
    if (!m_params->GetStringParam(FullName(base, NAME_CONTROLPOINT_TYPE), &type)) {
        return nullptr;
    }
    const lumoVelmHandle handle = m_params->GetVelmHandleParam(base);
    if (handle.kind < 1 || handle.kind > 4) {
        return nullptr;
    }
    ControlPointDefinitionHash* definitions = m_dllHandler->GetControlPointDefinitions(filterId);
    // The look-up with find comes first because operator[] would insert an empty entry for an
    // unknown type.
    if (!definitions || definitions->find(type) == definitions->end() || !(*definitions)[type]) {
        return nullptr;
    }
    PreviewChildObjectList* list = ObjectListOf(filterId);
    if (!list) {
        return nullptr;
    }
    const unsigned long count = (unsigned long)list->GetCount();
    // A number equal to the count appends and a smaller one inserts; a larger one would leave a
    // gap in the numbering and is refused.
    if (n > count) {
        return nullptr;
    }
    // Makes room for the new number: inserting 1 among points 0, 1 and 2 renumbers the last two to
    // 2 and 3.
    if (n < count) {
        for (PreviewChildObject* object : *list) {
            auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(object);
            if (point && point->GetNr() >= int(n)) {
                point->SetNr(point->GetNr() + 1);
            }
        }
    }
    // Records hold positions relative to the filter rectangle. A handle at (10, 20) in a rectangle
    // starting at (100, 50) is placed at (110, 70).
    const wxRect filterRect = PSDimGetFilterRect(m_filterRecord);
    const wxPoint position(handle.handle.x + filterRect.x, handle.handle.y + filterRect.y);
    auto* point = new PreviewChildGenericControlPoint(list, filterRect, GetFont(), position,
                                                      definitions, type);
    point->SetNr(int(n));
    // Radius and the eight sliders the record carries.
    point->SetDynamicValue(base, kHandleRecordType, &handle);
    point->SetAdvancedState(handle.kind == 4);
    stExtColourInfo colour;
    // The colour has no initial value, so it is read only after a successful sample. A point
    // without a pixel under it is still created.
    if (SampleColour(m_preview, position, &colour, false, m_colourMode)) {
        point->SetColour(&colour);
    }
    point->SetAutoHide(true);

    // Structure, shadow and the group leader have parameters of their own beside the record.
    // Shadow goes to slider 4, the number kMutableSliders uses for it.
    double structure = 0, shadow = 0;
    long parent = -1;
    m_params->GetDoubleParam(FullName(base, NAME_CP_STRUCTURE), &structure);
    m_params->GetDoubleParam(FullName(base, NAME_CP_SHADOW), &shadow);
    m_params->GetIntParam(FullName(base, NAME_CONTROLPOINT_PARENTCP), &parent);
    point->SetCtrl(3, structure);
    point->SetCtrl(4, shadow);
    point->SetGroupLeader(int(parent));
    // Binds the point to its three separate parameters and to the whole record, so that the store
    // can hand it later values.
    for (const wxString& name : {FullName(base, NAME_CP_STRUCTURE), FullName(base, NAME_CP_SHADOW),
                                 FullName(base, NAME_CONTROLPOINT_PARENTCP), base}) {
        m_params->SetParamControl(name, point->GetSharedPtr(), true);
    }
    UpdateControlPointArea();
    return point;
}

// A slider that is absent or null counts as ticked, so its effect stays on. The order of the tests
// keeps the index in range and the pointer valid.
bool VUZUzazDialog::GlobalSliderTicked(unsigned long index) const {
    const std::vector<Slider*>& sliders = m_cpArea->GetDetailsDisplay()->AllSliders();
    return index >= sliders.size() || !sliders[index] || sliders[index]->IsChecked();
}

void VUZUzazDialog::MuteGlobalOffSliders(PreviewChildGenericControlPoint* point) {
    for (const auto& effect : kMutableSliders) {
        point->muteSlider(effect.slider, !GlobalSliderTicked(effect.slider));
    }
}

// The parameters hold 1 for an effect that is on, while a point is told the opposite, whether to
// mute. With warmth unticked, its parameter becomes 0 and slider 5 is muted on each point.
// ParamChange follows once, after all six effects.
void VUZUzazDialog::UpdateGlobalMute() {
    for (const auto& effect : kMutableSliders) {
        m_params->SetIntParam(FullName(m_selectedFilter, effect.mute),
                              GlobalSliderTicked(effect.slider) ? 1L : 0L, false);
    }
    for (PreviewChildGenericControlPoint* point : getAllControlPoints(m_selectedFilter)) {
        MuteGlobalOffSliders(point);
    }
    ParamChange();
}

// Acts only on an empty list, so a second call does not add the same points again.
void VUZUzazDialog::RestoreControlPoints() {
    long count = 0;
    m_params->GetIntParam(FullName(m_selectedFilter, NAME_CONTROLPOINT_COUNT), &count);
    PreviewChildObjectList* list = m_childObjectLists[0];
    if (count <= 0 || !list || !list->IsEmpty()) {
        return;
    }
    PreviewChildGenericControlPoint* last = nullptr;
    for (long i = 0; i < count; ++i) {
        const wxString base = HandleName(m_selectedFilter, int(i));
        lumoVelmHandle handle = m_params->GetVelmHandleParam(base);
        // The type has to be stored before CreateCPFromParams runs, since that returns null
        // without one.
        m_params->SetStringParam(FullName(base, NAME_CONTROLPOINT_TYPE), NAME_TOLVAR_CP_TYPE,
                                 false);
        // Cleared in the store and not just in this copy, because CreateCPFromParams reads the
        // record afresh.
        handle.handle.inking = 0;
        m_params->SetVelmHandleParam(base, &handle, false);
        if (PreviewChildGenericControlPoint* point = CreateCPFromParams(m_selectedFilter, i)) {
            MuteGlobalOffSliders(point);
            last = point;
        }
    }
    if (last) {
        m_controlPanel->UpdateVirtualSize();
        ParamChange();
        list->UpdateVal(last, wxString(), 0, 0);
    }
}

}  // namespace pellow
