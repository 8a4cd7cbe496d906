// Event routing: the bound controls by their parameter names, the preview's and the
// navigator's mouse actions, the overlay list's changes, and the re-filter step.
#include <algorithm>
#include <memory>

#include "classic/host/ExtColourInfo.h"
#include "classic/panels/FoldPanel.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildObject.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/filtering/Thumbnail.h"
#include "classic/preview/navigator/Navigator.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/engine/TileCache.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogLayout.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogObjectUpdate.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogVariant.h"
#include "plugin/keswick/host_dialog/art/Cursors.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelOutputSharpening.h"
#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"

namespace {

// Rubber-band flags.
constexpr long kRemoveFlag = 1;
// Set while a band extends or reduces a selection. It also makes the handler store the selected
// objects' positions, which MoveSelectedGroup needs as its starting points.
constexpr long kRememberFlag = 2;
// The tile type of the cached combined creative and output sharpening.
constexpr int32_t kSharpenedTiles = 1;

// A plain prefix test, not a comparison of whole components: "Pin" matches "Pin" and also a longer
// word that begins with it. A new control name must therefore not begin with the text of an
// existing component unless it should take the same route.
bool BeginsWithComponent(const wxString& rest, const char* name) {
    return rest.StartsWith(name);
}

}  // namespace

// Callers store their parameter changes first and call this afterwards, once per batch of changes
// rather than once per point. `refresh` reaches the preview alone; the thumbnail and the navigator
// take no argument.
void VUZUzazDialog::ParamChange(bool refresh) {
    if (thumbnail) {
        thumbnail->ParamChange();
    }
    if (navigator) {
        navigator->ParamChange();
    }
    if (preview) {
        preview->ParamChange(refresh);
    }
}

// Looks the control's id up in controlIdNames and routes by the parameter name found there. The
// first matching test wins, so a name holding both "OutputSharpening" and "controlpoint" goes to
// the panel handler and arms no tool.
void VUZUzazDialog::OnDynamicEvent(wxCommandEvent& event) {
    const auto found = controlIdNames.find(event.GetId());
    if (found == controlIdNames.end()) {
        // The preview control panel's display-mode choice; a page change of the filter
        // panel's own sections re-lays them out.
        if (event.GetId() == vuzuzaz::IdPreviewControlPanel &&
            event.GetEventType() == wxEVT_COMMAND_COMBOBOX_SELECTED) {
            ChangeDisplayMode(event.GetInt());
        }
        if (event.GetEventType() == wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED) {
            RelayoutFilterPanel();
        }
        return;
    }
    // A copy, so the name stays usable through the handlers whatever happens to the map entry,
    // which GetControlIdNames lets other code change.
    const wxString name = found->second;
    if (name.StartsWith("KSW_3_0")) {
        if (name.Contains("RawPresharpening")) {
            HandleRawPresharpening(event, name);
        } else if (name.Contains("OutputSharpening")) {
            // Only the output-sharpening window has the controls these names come from.
            if (outputPanel) {
                HandleOutputSharpening(event, name);
            }
        } else if (name.Contains("controlpoint")) {
            // The preview's tool name gets the selected filter in place of the group: with filter
            // "F", "KSW_3_0.controlpoint.X" becomes "F.controlpoint.X". HandleParam later
            // recognises the tool by the "controlpoint" part, while the button and the navigator
            // keep the full control name.
            ArmAddTool(name, selectedFilter + "." + name.AfterFirst('.'), name);
        } else if (name == "KSW_3_0.BtnDeleteControlPoint") {
            DeleteControlPoints(selectedFilter, false, false);
        } else if (name == "KSW_3_0.BtnDuplicateControlPoint") {
            HandleDuplicateSelectedCtrlPoints();
        }
    }
    if (name.StartsWith("QBY_3_0")) {
        HandleVUZUzaz(event, "QBY_3_0", name.AfterFirst('.'));
    }
}

// HandleVUZUzaz, HandleCtrl and HandleView each take one component off `rest` and add it to the
// prefix. "QBY_3_0.Ctrl.View.Pin" arrives here as rest "Ctrl.View.Pin" and reaches HandleView as
// prefix "QBY_3_0.Ctrl.View" with rest "Pin". Names that match no component are dropped silently.
void VUZUzazDialog::HandleVUZUzaz(wxCommandEvent& event, const wxString& group,
                                  const wxString& rest) {
    if (BeginsWithComponent(rest, "Ctrl")) {
        HandleCtrl(event, group + ".Ctrl", rest.AfterFirst('.'));
    }
}

void VUZUzazDialog::HandleCtrl(wxCommandEvent& event, const wxString& prefix,
                               const wxString& rest) {
    if (BeginsWithComponent(rest, "View")) {
        HandleView(event, prefix + ".View", rest.AfterFirst('.'));
    }
}

// Serves two sources told apart by the event id. Events with the preview's id report the pin
// tool's mouse action, and only code 6 counts; any other id is the pin button itself, which acts
// as a toggle.
void VUZUzazDialog::HandleView(wxCommandEvent& event, const wxString& prefix,
                               const wxString& rest) {
    if (event.GetId() == vuzuzaz::IdPreview) {
        if (event.GetInt() != 6) {
            return;
        }
        // The pin tool released on the preview.
        if (previewControlPanel) {
            previewControlPanel->SelectTool();
        }
        const auto* point = static_cast<const wxPoint*>(event.GetClientData());
        // EndPinMode(false) follows only after a loupe centre has been set. A release without a
        // usable position, like the other ways of dropping a pin, passes true.
        if (navigator && event.GetExtraLong() != 0 && point) {
            navigator->SetLoupeCenter(preview, *point);
            navigator->EndPinMode(false);
        } else if (navigator) {
            navigator->EndPinMode(true);
        }
        return;
    }
    if (!BeginsWithComponent(rest, "Pin") || !preview || !navigator) {
        return;
    }
    // The button has three cases: a pin still being placed is called off and the normal tool
    // selected again, a placed pin is removed, and otherwise placing starts.
    if (navigator->IsInPinMode()) {
        navigator->EndPinMode(true);
        if (previewControlPanel) {
            previewControlPanel->SelectTool();
        }
    } else if (navigator->IsPinned()) {
        navigator->EndPinMode(true);
    } else {
        navigator->SetMouseModeStd();
        navigator->StartPinMode();
        // The tool name is rebuilt from the prefix as "QBY_3_0.Ctrl.View.Pin", so that when the
        // preview reports it back, HandleParam can route it down to the preview branch above.
        preview->SetMouseModeTool(prefix + ".Pin", CursorPin_xpm, nullptr, 4, 11, -1, -1);
        if (previewControlPanel) {
            // OnToolChanged ignores -1, so a tool change reported with this value does not end the
            // pin mode that has just started.
            previewControlPanel->SelectTool(-1);
        }
        navigator->SetMouseModeStd();
        ReleaseAddButton();
    }
}

// Choosing another tool abandons a pin being placed and an armed add-point button. A pin already
// placed is left alone, as only IsInPinMode is tested.
void VUZUzazDialog::OnToolChanged(wxCommandEvent& event) {
    if (event.GetInt() == -1) {
        return;
    }
    if (navigator) {
        if (navigator->IsInPinMode()) {
            navigator->EndPinMode(true);
        }
        navigator->SetMouseModeStd();
    }
    ReleaseAddButton();
}

// The notification code decides what the untyped client data points to: scale integers for 1, a
// rectangle for 3, a pointer to an object pointer for 7, and a point for 4 to 6, 8 and 9. A sender
// must keep to this pairing, because the static_casts cannot detect a mismatch.
void VUZUzazDialog::OnPreview(wxCommandEvent& event) {
    switch (event.GetInt()) {
        case 1:
            OnZoomChanged(static_cast<const int*>(event.GetClientData()), event.GetExtraLong());
            break;
        case 2:
            // Deselects in every overlay list, whereas the rubber band works on the point list
            // alone.
            for (unsigned long i = 0; i < previewChildListCount; ++i) {
                for (PreviewChildObject* object : *previewChildLists[i]) {
                    object->Deselect();
                }
            }
            break;
        case 3:
            if (const auto* rect = static_cast<const wxRect*>(event.GetClientData())) {
                SelectByRubberBand(*rect, event.GetExtraLong());
            }
            break;
        case 4:
        case 5:
        case 6:
            HandleParam(event, event.GetString());
            break;
        case 7:
            // The client data is used both ways: it brings in the object to copy, and the
            // duplicate is written back through it for the sender. Control points go through
            // DuplicateCP by number, other objects copy themselves.
            if (auto** object = static_cast<PreviewChildObject**>(event.GetClientData());
                object && *object) {
                if (auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(*object)) {
                    *object = DuplicateCP(selectedFilter, point->GetNr());
                    RelayoutFilterPanel();
                } else {
                    *object = (*object)->Duplicate();
                }
            }
            break;
        case 8:
            if (const auto* offset = static_cast<const wxPoint*>(event.GetClientData())) {
                MoveSelectedGroup(*offset);
            }
            break;
        case 9:
            // A click while a pin is placed only removes the pin and leaves the centre where it
            // was. Otherwise the loupe moves to the point, either finishing a pin being placed or,
            // outside pin mode, after the navigator has been told to accept a centre.
            if (const auto* point = static_cast<const wxPoint*>(event.GetClientData());
                point && event.GetExtraLong() != 0 && navigator && navigator->IsInLoupeMode()) {
                if (navigator->IsPinned()) {
                    navigator->EndPinMode(true);
                    break;
                }
                if (navigator->IsInPinMode()) {
                    if (previewControlPanel) {
                        previewControlPanel->SelectTool();
                    }
                } else {
                    navigator->SetAcceptLoupeCenter(true);
                }
                navigator->SetLoupeCenter(preview, *point);
                navigator->EndPinMode(false);
            }
            break;
        default:
            break;
    }
}

// With flags 0 the band replaces the selection: objects it touches are selected, all others
// deselected. With 2 it adds the touched objects, with 3 it deselects them, and in both cases
// untouched objects keep their state.
void VUZUzazDialog::SelectByRubberBand(const wxRect& rect, long flags) {
    PreviewChildObjectList* list = GetPointList();
    // Cleared even when nothing will be remembered, so after a plain band a group move finds no
    // entries and moves nothing.
    deletedPositions.Clear();
    const bool remove = (flags & kRemoveFlag) != 0;
    const bool remember = (flags & kRememberFlag) != 0;
    for (PreviewChildObject* object : *list) {
        const bool hit = object->GetRect().Intersects(rect);
        if (!remove && !remember) {
            object->Select(hit);
        } else if (hit && !remove) {
            object->Select(true);
        } else if (hit && remember) {
            object->Select(false);
        }
    }
    // Runs as a second pass because the selection must be final first; it also picks up objects
    // that were selected before and lie outside the band.
    if (remember) {
        for (PreviewChildObject* object : *list) {
            if (object->IsSelected()) {
                deletedPositions.Append(new PreviewChildPosition(object, object->GetPos()));
            }
        }
    }
}

// Despite its name, deletedPositions holds where each object stood when the rubber band ended, and
// `offset` counts from there, not from the last move. For an object remembered at (100, 50),
// offsets (5, 0) and then (12, 0) put it at (105, 50) and then (112, 50).
void VUZUzazDialog::MoveSelectedGroup(const wxPoint& offset) {
    bool written = false;
    for (PreviewChildPosition* entry : deletedPositions) {
        PreviewChildObject* object = entry->GetChild();
        const wxPoint pos = entry->GetPos() + offset;
        object->SetPos(pos);
        if (auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(object)) {
            // A control point stores the colour beneath it, so the colour is read again at the new
            // place before the parameters are written.
            const stExtColourInfo colour = ColourOrZeros(pos);
            point->SetColour(&colour);
            UpdateCPParams(selectedFilter, point);
            written = true;
        }
    }
    // One refilter for the whole group, and none when only objects other than control points
    // moved.
    if (written) {
        ParamChange(true);
    }
}

void VUZUzazDialog::OnNavigator(wxCommandEvent& event) {
    const int code = event.GetInt();
    if (code >= 4 && code <= 6) {
        // HandleParam and HandleView recognise mouse actions by the preview's id, so the
        // navigator's event is relabelled in place to take the same path.
        event.SetId(vuzuzaz::IdPreview);
        HandleParam(event, event.GetString());
    }
}

// Handles a tool's mouse action from the preview or the navigator. A position counts only when the
// extra long is non-zero and a point is supplied; code 6 puts the tools back even without one.
void VUZUzazDialog::HandleParam(wxCommandEvent& event, const wxString& name) {
    const wxString rest = name.AfterFirst('.');
    if (event.GetId() == vuzuzaz::IdPreview) {
        const auto* point = static_cast<const wxPoint*>(event.GetClientData());
        if (event.GetExtraLong() != 0 && point) {
            if (rest.Contains("controlpoint")) {
                // The armed button, not the tool name in the event, decides what is added, and
                // only code 4 adds, so the later codes of the same action create no further
                // points.
                if (event.GetInt() == 4 &&
                    (armedAddButtonName.StartsWith("KSW_3_0.controlpoint.BtnAddSelectionCP100") ||
                     armedAddButtonName.StartsWith("KSW_3_0.controlpoint.BtnAddSelectionCP0"))) {
                    DialogVariant().AddPoint(*this, armedAddButtonName, *point);
                }
            } else if (rest.AfterLast('.') == "Pick" && preview) {
                stExtColourInfo colour{};
                // When no colour can be read, the stored parameter stays as it was. A tool named
                // "A.B.Pick" writes to "A.B.Col".
                if (GetColour(*point, &colour)) {
                    parameters->SetColorExtParam(name.BeforeLast('.') + ".Col", &colour, true);
                    ParamChange(true);
                }
            }
        }
        if (event.GetInt() == 6) {
            ReleaseAddButton();
            if (previewControlPanel) {
                previewControlPanel->SelectTool();
            }
            if (navigator) {
                navigator->SetMouseModeStd();
            }
        }
    }
    if (name.StartsWith("QBY_3_0")) {
        HandleVUZUzaz(event, "QBY_3_0", rest);
    }
}

// Receives overlay changes from the list and passes them on to OnPreviewChildObjectUpdate,
// removals within this call and everything else through the event queue. The change is copied
// because a queued one is handled after this call has returned.
void VUZUzazDialog::PreviewObjectUpdate(PreviewChildObjectList* list, PreviewChildEvent* event,
                                        PreviewChildObject* object, const wxRect& rect) {
    if (!list || list->GetName() != selectedFilter || !event) {
        return;
    }
    const bool removed = event->GetType() == PreviewChildEvent::EventRemoved;
    if (removed) {
        // Changes posted earlier must not reach the object once it is gone.
        for (const auto& waiting : objectUpdates) {
            if (waiting->object == object) {
                waiting->object = nullptr;
            }
        }
    }
    // The window keeps the record until its notification is handled, so that records of
    // notifications still queued when the window goes are freed with it.
    objectUpdates.push_back(std::make_unique<_ChildObjectUpdateInfo>(_ChildObjectUpdateInfo{
        list, std::unique_ptr<PreviewChildEvent>(event->Copy()), object, rect}));
    wxCommandEvent notice(wxEVT_COMMAND_ENTER, vuzuzaz::IdObjectUpdate);
    notice.SetClientData(objectUpdates.back().get());
    // The handler inspects the object itself, so a removal cannot wait in the queue until the
    // object is gone.
    if (removed) {
        OnPreviewChildObjectUpdate(notice);
    } else {
        GetEventHandler()->AddPendingEvent(notice);
    }
}

void VUZUzazDialog::OnPreviewChildObjectUpdate(wxCommandEvent& event) {
    const auto* record = static_cast<const _ChildObjectUpdateInfo*>(event.GetClientData());
    // The pointer is only compared by address until it is found among the held records, so a
    // notification whose record is no longer held is ignored without being read.
    const auto held = std::find_if(objectUpdates.begin(), objectUpdates.end(),
                                   [record](const auto& each) { return each.get() == record; });
    if (!record || held == objectUpdates.end()) {
        return;
    }
    // Ownership leaves the list before any handling, so each return below frees the record, and
    // changes reported during the handling can append to the list without affecting this one.
    const std::unique_ptr<_ChildObjectUpdateInfo> info = std::move(*held);
    objectUpdates.erase(held);
    if (!info->object) {
        return;  // its object was removed meanwhile
    }
    const std::unique_ptr<PreviewChildEvent>& change = info->event;
    // Checked again, since the selected filter may have changed while the notification was queued.
    if (info->list->GetName() != selectedFilter) {
        return;
    }
    const int type = change->GetType();
    // Done before the early returns below, so the cached sharpening is dropped even when the rest
    // of the change is ignored.
    if (type == 3 || type == 4 || type == 7 || type == 10) {
        if (tileCache) {
            tileCache->invalidate(kSharpenedTiles);
        }
    }
    auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(info->object);
    PreviewChildObjectList* list = GetPointList();
    // Type 10 goes either way by the command key: held, it shows the point alone like type 8; not
    // held, it restores like type 9.
    const bool showAlone = type == 8 || (type == 10 && change->CmdDown());
    const bool restore = type == 9 || (type == 10 && !change->CmdDown());
    if (type == 10 && navigator && preview && (restore || !preview->IsInLoupeMode())) {
        navigator->SetLoupeCenter(preview, info->object->GetPos());
        navigator->SetMouseModeTool(wxString(), CursorAddCP_xpm, nullptr, 10, 10, -1, -1);
    }
    if (showAlone) {
        if (preview && preview->IsInLoupeMode()) {
            return;
        }
        // A non-empty savedInkings means that a point is already shown alone; saving again would
        // overwrite the real flags with the temporary ones. With flags 1, 0, 1 and the second
        // point shown alone, 1, 0, 1 is saved and 0, 1, 0 is set.
        if (savedInkings.empty() && point) {
            for (PreviewChildObject* object : *list) {
                const auto* each = dynamic_cast<PreviewChildGenericControlPoint*>(object);
                if (!each) {
                    continue;
                }
                const wxString inking =
                    vuzuzaz::HandleName(selectedFilter, each->GetNr(), "Inking");
                savedInkings.push_back(parameters->GetIntParam(inking));
                parameters->SetIntParam(inking, each->GetNr() == point->GetNr() ? 1 : 0, false);
            }
        }
    } else if (restore) {
        // Not for type 10, which has just given the navigator the add-point cursor above.
        if (type == 9 && navigator) {
            navigator->SetMouseModeStd();
        }
        if (savedInkings.empty()) {
            return;
        }
        if (point) {
            // Counts control points only, skipping other objects exactly as the saving loop does,
            // so each flag returns to the point it came from as long as the list order is
            // unchanged.
            size_t i = 0;
            for (PreviewChildObject* object : *list) {
                const auto* each = dynamic_cast<PreviewChildGenericControlPoint*>(object);
                if (!each) {
                    continue;
                }
                // There are more points now than flags saved, so the positions no longer match;
                // the saved flags are given up.
                if (i >= savedInkings.size()) {
                    savedInkings.clear();
                    return;
                }
                parameters->SetIntParam(
                    vuzuzaz::HandleName(selectedFilter, each->GetNr(), "Inking"), savedInkings[i++],
                    false);
            }
        }
        // Emptying the list marks the end of showing one point alone, so the next request saves
        // fresh flags.
        savedInkings.clear();
        ParamChange(false);
    } else if (const auto* update = dynamic_cast<PreviewChildEventUpdate*>(change.get());
               type == 1 && point && update && update->ParChanged()) {
        // One changed point writes the parameters of all selected points, not just its own,
        // followed by a single refilter.
        for (PreviewChildObject* object : *list) {
            auto* each = dynamic_cast<PreviewChildGenericControlPoint*>(object);
            if (!each || !each->IsSelected()) {
                continue;
            }
            // Only a missing colour is read from the image; a valid one is kept.
            if (!each->ColourValid()) {
                const stExtColourInfo colour = ColourOrZeros(each->GetPos());
                each->SetColour(&colour);
            }
            UpdateCPParams(selectedFilter, each);
        }
        ParamChange(false);
    }
    ChangeButtonVisibility();
}

// One selected object is enough to enable the buttons. The first overlay list must exist before
// this is called, as GetPointList is used unchecked; without an output panel the result is simply
// not used.
void VUZUzazDialog::ChangeButtonVisibility() {
    bool selected = false;
    for (PreviewChildObject* object : *GetPointList()) {
        if (object->IsSelected()) {
            selected = true;
            break;
        }
    }
    if (outputPanel) {
        outputPanel->SetDuplicateDeleteButton(selected);
    }
}
