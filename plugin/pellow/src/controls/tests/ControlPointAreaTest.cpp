// The control-point area's toolbar: its bound buttons, the id map, the clicks that reach the
// host, and the object list it follows until it is destroyed.
#include <gtest/gtest.h>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/BaseButton.h"
#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "plugin/pellow/src/app/ParameterStore.h"
#include "plugin/pellow/src/controls/VUZUzazFilterControlPointArea.h"

namespace {

// The host's sink: records the ids and strings of the clicks it is handed.
class AreaHostSink : public wxEvtHandler {
public:
    void OnDynamicEvent(wxEvent& event) {
        auto& command = static_cast<wxCommandEvent&>(event);
        clicks.emplace_back(command.GetId(), command.GetString());
    }
    std::vector<std::pair<int, wxString>> clicks;
};

struct AreaBench {
    VUZUzazFilterControlPointArea* Make(PreviewChildObjectList* list = nullptr) {
        return new VUZUzazFilterControlPointArea(
            frame.frame(), wxID_ANY, "lumo::Velm", &store, list, &sink,
            static_cast<VUZUzazFilterControlPointArea::EventMethod>(&AreaHostSink::OnDynamicEvent),
            &ids);
    }
    lumo::guitest::TestFrame frame{wxSize(400, 600)};
    pellow::ParameterStore store;
    AreaHostSink sink;
    Hash_IntString ids;
};

TEST(ControlPointArea, ToolbarButtonsAreBoundAndMapped) {
    AreaBench bench;
    bench.store.SetBoolParam("lumo::Velm.BtnGroupCP", true, false);
    bench.store.SetIntParam("lumo::Velm.BtnUnGroupCP", 4L, false);  // another kind
    VUZUzazFilterControlPointArea* area = bench.Make();
    EXPECT_EQ(area->GetName(), "ControlPointArea");

    struct Expected {
        BaseButton* button;
        const char* name;
    };
    const Expected buttons[] = {{area->GetAddButton(), "lumo::Velm.BtnAddTolvarCP"},
                                {area->GetGroupButton(), "lumo::Velm.BtnGroupCP"},
                                {area->GetUngroupButton(), "lumo::Velm.BtnUnGroupCP"}};
    EXPECT_EQ(bench.ids.size(), 3u);
    for (const Expected& e : buttons) {
        EXPECT_EQ(bench.ids[e.button->GetId()], e.name);
        EXPECT_EQ(bench.store.GetParamControl(e.name), e.button) << e.name;
    }
    EXPECT_TRUE(area->GetGroupButton()->IsHeldDown()) << "a stored true shows at once";
    EXPECT_FALSE(area->GetAddButton()->IsHeldDown());
    bool made = true;
    EXPECT_TRUE(bench.store.GetBoolParam("lumo::Velm.BtnAddTolvarCP", &made));
    EXPECT_FALSE(made) << "a missing parameter is made false";
    EXPECT_EQ(bench.store.GetIntParam("lumo::Velm.BtnUnGroupCP"), 4) << "another kind stays";

    // The store's changes reach the buttons.
    bench.store.SetBoolParam("lumo::Velm.BtnAddTolvarCP", true, true);
    EXPECT_TRUE(area->GetAddButton()->IsHeldDown());
}

TEST(ControlPointArea, AClickReachesTheHostWithItsIdAndString) {
    AreaBench bench;
    VUZUzazFilterControlPointArea* area = bench.Make();
    ASSERT_TRUE(bench.frame.Show());
    BaseButton* group = area->GetGroupButton();
    lumo::guitest::SendMouse(group, wxEVT_LEFT_DOWN, 3, 3);
    lumo::guitest::SendMouse(group, wxEVT_LEFT_UP, 3, 3);
    lumo::guitest::Flush();
    ASSERT_EQ(bench.sink.clicks.size(), 1u);
    EXPECT_EQ(bench.sink.clicks[0].first, group->GetId());
    EXPECT_EQ(bench.sink.clicks[0].second, "groupcontrolpoint");
    EXPECT_EQ(bench.ids[bench.sink.clicks[0].first], "lumo::Velm.BtnGroupCP");
}

// The list outlives the area: a notification after the area is gone must reach nobody (the
// sanitizer reports a call into the destroyed area).
TEST(ControlPointArea, ADestroyedAreaIsNoLongerNotified) {
    AreaBench bench;
    PreviewChildObjectList list(0, "points");
    VUZUzazFilterControlPointArea* area = bench.Make(&list);
    EXPECT_TRUE(area->IsListening());
    area->SetListener(false);
    area->SetListener(true);
    list.Notify(new PreviewChildEvent(PreviewChildEvent::EventChanged), nullptr, wxRect());
    delete area;
    list.Notify(new PreviewChildEvent(PreviewChildEvent::EventChanged), nullptr, wxRect());

    VUZUzazFilterControlPointArea* alone = bench.Make();
    EXPECT_FALSE(alone->IsListening()) << "without a list nothing is followed";
}

}  // namespace
