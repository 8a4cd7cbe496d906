#pragma once

// The control-point area's test bench: a frame with the host's sink first in its chain of
// handlers, in-memory preferences, a parameter store and an id map; and adjustment points on
// an object list, as the preview holds them.
#include <wx/config.h>
#include <wx/memconf.h>

#include <memory>
#include <utility>
#include <vector>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterStore.h"
#include "plugin/pellow/src/controls/TolvarCPDefinition.h"
#include "plugin/pellow/src/controls/VUZUzazFilterControlPointArea.h"

namespace pellow_area_test {

// The host's sink: records the ids and strings of the events it is handed. It stands first in
// the frame's chain of handlers, as the host dialog's own handler does.
class AreaHostSink : public wxEvtHandler {
public:
    void OnDynamicEvent(wxEvent& event) {
        auto& command = static_cast<wxCommandEvent&>(event);
        clicks.emplace_back(command.GetId(), command.GetString());
    }
    std::vector<std::pair<int, wxString>> clicks;
};

struct AreaBench {
    AreaBench() {
        previousPreferences = wxConfigBase::Set(preferences.get());
        frame.frame()->PushEventHandler(&sink);
    }
    ~AreaBench() {
        frame.frame()->PopEventHandler();
        wxConfigBase::Set(previousPreferences);
    }
    VUZUzazFilterControlPointArea* Make(PreviewChildObjectList* list = nullptr) {
        return new VUZUzazFilterControlPointArea(
            frame.frame(), wxID_ANY, "lumo::Velm", &store, list, &sink,
            static_cast<VUZUzazFilterControlPointArea::EventMethod>(&AreaHostSink::OnDynamicEvent),
            &ids);
    }
    std::unique_ptr<wxMemoryConfig> preferences = std::make_unique<wxMemoryConfig>();
    wxConfigBase* previousPreferences = nullptr;
    // Tall enough that the sizers give every section its height.
    lumo::guitest::TestFrame frame{wxSize(400, 780)};
    pellow::ParameterStore store;
    AreaHostSink sink;
    Hash_IntString ids;
};

// Adjustment points on a list, as the preview holds them: each numbered by its position.
struct AreaPoints {
    AreaPoints() { definitions[NAME_TOLVAR_CP_TYPE] = GetTolvarCPDefinition(); }
    ~AreaPoints() {
        list.Clear();
        ReleaseTolvarCPDefinition();
    }
    PreviewChildGenericControlPoint* Add(double brightness, double hue, bool selected,
                                         int groupLeader = -1) {
        auto* point = new PreviewChildGenericControlPoint(&list, wxRect(0, 0, 1000, 600), wxFont(),
                                                          wxPoint(100, 100), &definitions,
                                                          NAME_TOLVAR_CP_TYPE);
        point->SetNr(static_cast<int>(list.GetCount()) - 1);
        point->SetGroupLeader(groupLeader);
        point->SetParam(NAME_PARAM_BRIGHTNESS, brightness);
        point->SetParam(NAME_PARAM_HUE, hue);
        point->Select(selected);
        return point;
    }
    ControlPointDefinitionHash definitions;
    PreviewChildObjectList list{0, "points"};
};

}  // namespace pellow_area_test
