// The control-point area's details section: the display of the adjustment sliders, filled from
// the global parameters or from the selected control points.
#include <wx/panel.h>
#include <wx/sizer.h>

#include <array>

#include "classic/controls/Slider.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterStore.h"
#include "plugin/pellow/src/controls/CPDetailsdisplay.h"
#include "plugin/pellow/src/controls/VUZUzazFilterControlPointArea.h"

namespace {

// Positions 0 to 9 index the row table, the label lists and the sliders alike. The first four form
// the short set, and the mutes begin at position 4.
constexpr int kDetailPositions = 10;
constexpr int kShortPositions = 4;

// Per slider position: its label key, the value name on a control point, its global
// parameter and its mute parameter (empty for the first four).
struct DetailRow {
    const char* labelKey;
    const wxString& value;
    const wxString& global;
    // A null here is never tested by the code that reads the mutes, so kMuteOrder may list just
    // the positions that have one, 4 to 9.
    const wxString* mute;
};

// Built on the first call and shared afterwards. The rows refer to the name strings instead of
// copying them, so those strings must outlive the table. A row's index is its slider position;
// moving a row means adjusting the order arrays too.
const std::array<DetailRow, kDetailPositions>& DetailRows() {
    static const std::array<DetailRow, kDetailPositions> rows = {{
        {"@VUZUzaz.Toolbar.ControlPoints.Brightness", NAME_PARAM_BRIGHTNESS, NAME_GLOBAL_BRIGHTNESS,
         nullptr},
        {"@VUZUzaz.Toolbar.ControlPoints.Contrast", NAME_PARAM_CONTRAST, NAME_GLOBAL_CONTRAST,
         nullptr},
        {"@VUZUzaz.Toolbar.ControlPoints.Saturation", NAME_PARAM_SATURATION, NAME_GLOBAL_SATURATION,
         nullptr},
        {"@VUZUzaz.Toolbar.ControlPoints.Structure", NAME_PARAM_STRUCTURE, NAME_GLOBAL_STUCTURE,
         nullptr},
        {"@VUZUzaz.Toolbar.ControlPoints.FillLight", NAME_PARAM_SHADOW, NAME_GLOBAL_SHADOW,
         &NAME_MUTE_SHADOW},
        {"@VUZUzaz.Toolbar.ControlPoints.Warmth", NAME_PARAM_WARMTH, NAME_GLOBAL_WARMTH,
         &NAME_MUTE_WARMTH},
        {"@VUZUzaz.Toolbar.ControlPoints.Red", NAME_PARAM_RED, NAME_GLOBAL_RED, &NAME_MUTE_RED},
        {"@VUZUzaz.Toolbar.ControlPoints.Green", NAME_PARAM_GREEN, NAME_GLOBAL_GREEN,
         &NAME_MUTE_GREEN},
        {"@VUZUzaz.Toolbar.ControlPoints.Blue", NAME_PARAM_BLUE, NAME_GLOBAL_BLUE, &NAME_MUTE_BLUE},
        {"@VUZUzaz.Toolbar.ControlPoints.Hue", NAME_PARAM_HUE, NAME_GLOBAL_HUE, &NAME_MUTE_HUE},
    }};
    return rows;
}

// The orders in which the refresh reads the mutes, compares the points and fills the
// sliders.
constexpr int kMuteOrder[] = {9, 6, 7, 8, 5, 4};
// This order and the next one each name the ten positions exactly once, so no slider is skipped or
// filled twice.
constexpr int kCompareOrder[] = {9, 2, 0, 1, 6, 7, 8, 5, 3, 4};
constexpr int kGlobalOrder[] = {0, 1, 2, 6, 7, 8, 5, 9, 3, 4};

}  // namespace

// Appends the section to mainSizer, so it has to be called at the place where the section should
// appear.
void VUZUzazFilterControlPointArea::CreateCPDetails() {
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxBORDER_NONE | wxTAB_TRAVERSAL, "panel");
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(panelSizer);
    wxArrayString allLabels;
    wxArrayString bcsLabels;
    for (int i = 0; i < kDetailPositions; ++i) {
        allLabels.Add(Translation::GetString(DetailRows()[i].labelKey));
        // The short list takes its texts from the full one, so both sets show the same label at
        // positions 0 to 3.
        if (i < kShortPositions) {
            bcsLabels.Add(allLabels.Last());
        }
    }
    const int id = wxNewId();
    const wxString fullName = prefix + "." + NAME_DETAILS_SECTION;
    detailsDisplay =
        new CPDetailsdisplay(panel, id, allLabels, bcsLabels, paramStore, eventHandler,
                             eventFunction, idMap, wxDefaultPosition, wxDefaultSize,
                             wxBORDER_NONE | 0x80, fullName, prefix, NAME_DETAILS_SECTION);
    // The display reports under a single id, so the three kinds of event are connected for that id
    // at the parent, and the method runs on the host's handler.
    if (eventHandler && eventFunction && GetParent()) {
        for (wxEventType type : {wxEVT_COMMAND_CHECKBOX_CLICKED, wxEVT_COMMAND_BUTTON_CLICKED,
                                 wxEVT_COMMAND_SLIDER_UPDATED}) {
            GetParent()->GetEventHandler()->Connect(id, type, eventFunction, nullptr, eventHandler);
        }
    }
    if (idMap) {
        (*idMap)[id] = fullName;
    }
    auto* inner = new wxBoxSizer(wxVERTICAL);
    inner->Add(detailsDisplay, 0, wxEXPAND, 0);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Equal spacers keep a margin of 15 at both sides while the display takes the remaining width.
    row->AddSpacer(15);
    row->Add(inner, 1, wxEXPAND, 0);
    row->AddSpacer(15);
    panelSizer->Add(row, 1, wxEXPAND, 0);
    mainSizer->Add(panel, 0, wxEXPAND, 0);
}

// Runs in three steps: the mute states, then the choice of the short or full set, then the values,
// from the points in selective mode or from the global parameters otherwise.
void VUZUzazFilterControlPointArea::UpdateDetailsdisplay(wxString changedName) {
    const auto& rows = DetailRows();
    for (int position : kMuteOrder) {
        const long muted =
            paramStore ? paramStore->GetIntParam(prefix + "." + *rows[position].mute) : 0;
        // Just the value 1 counts as muted; without a parameter store the sliders show as not
        // muted.
        detailsDisplay->AllSliders()[position]->SetState(muted == 1);
    }
    // This call takes and releases the object list's read lock itself, so it stands before the
    // locked part below.
    UpdateBCSAllDisplay();

    const long mode = paramStore ? paramStore->GetIntParam(prefix + "." + NAME_DETAILS_SECTION +
                                                           "." + "DetailsGlobalSelective")
                                 : 0;
    if (mode != 0) {
        // The first selected point supplies the reference values and later ones are compared with
        // it. With brightness 20 on the first point and 35 on the second, position 0 shows 20 but
        // is marked as not valid.
        std::array<bool, kDetailPositions> agree;
        agree.fill(true);
        std::array<int, kDetailPositions> reference{};
        bool seen = false;
        if (objectList && objectList->ReadLockObjectList()) {
            for (PreviewChildObject* object : *objectList) {
                auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(object);
                if (!point || !point->IsSelected()) {
                    continue;
                }
                if (!seen) {
                    for (int i = 0; i < kDetailPositions; ++i) {
                        reference[i] = static_cast<int>(point->GetParam(rows[i].value));
                    }
                    seen = true;
                    continue;
                }
                for (int i : kCompareOrder) {
                    // Once a position differs it stays so, whatever the remaining points hold.
                    if (agree[i]) {
                        agree[i] =
                            static_cast<double>(reference[i]) == GetCPValue(point, rows[i].value) ||
                            changedName == rows[i].value;
                    }
                }
            }
            objectList->ReadUnlockObjectList();
        }
        // With nothing selected, or when the lock is not obtained, the sliders keep what they
        // showed before.
        if (seen) {
            for (int i : kCompareOrder) {
                detailsDisplay->SetTextEditValue(i, reference[i], agree[i]);
            }
        }
    } else {
        for (int i : kGlobalOrder) {
            double value = 0;
            // A missing parameter shows as 0, and the reset discards whatever a failed read may
            // have left in the variable.
            if (!paramStore || !paramStore->GetDoubleParam(prefix + "." + rows[i].global, &value)) {
                value = 0;
            }
            detailsDisplay->SetTextEditValue(i, value, true);
        }
    }
    detailsDisplay->Refresh(true, nullptr);
}

void VUZUzazFilterControlPointArea::UpdateDetailsdisplay(int position, double value) {
    detailsDisplay->SetTextEditValue(position, value, true);
}

wxArrayString VUZUzazFilterControlPointArea::GetDetailValues() {
    return detailsDisplay->GetTextEditValues();
}

void VUZUzazFilterControlPointArea::UpdateBCSAllDisplay() {
    if (detailsDisplay->isGlobalState()) {
        // Passes the display its own current choice, which applies the set again without switching
        // it.
        detailsDisplay->ShowAllSliders(detailsDisplay->ShowsAllSliders());
        return;
    }
    bool selected = false;
    bool advanced = false;
    if (objectList && objectList->ReadLockObjectList()) {
        for (PreviewChildObject* object : *objectList) {
            auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(object);
            if (point && point->IsSelected()) {
                selected = true;
                // One advanced point is enough: with three points selected and one of them
                // advanced, the full set is shown.
                advanced = advanced || point->GetAdvancedState();
            }
        }
        objectList->ReadUnlockObjectList();
    }
    // A lock that is not obtained has the same result as an empty selection, so the set is left as
    // it is.
    if (selected) {
        detailsDisplay->ShowAllSliders(advanced);
    }
}
