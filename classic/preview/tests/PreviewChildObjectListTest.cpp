/*
 * Follows notifications from overlay objects through their list to its listeners. An object joins
 * the list passed to its constructor; its updates and emitted events go through that list, which
 * calls PreviewObjectUpdate once for each registration of a listener. The tests attach a Recorder
 * that copies what it hears, trigger a change on the object or the list, then compare type,
 * object, rectangle and payload.
 */
#include "classic/preview/PreviewChildObjectList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "classic/preview/PreviewChildEvent.h"

namespace preview_child_object_list_test {

// The smallest overlay object: it only joins its list.
class Marker : public PreviewChildObject {
public:
    // The concrete class calls Init itself; by the end of construction the list has announced the
    // object as added. A null list is allowed and leaves the object on its own.
    explicit Marker(PreviewChildObjectList* list) : PreviewChildObject(list, wxRect(), wxFont()) {
        Init();
    }
    void Draw(wxDC&, const wxRect&, td_PreviewInfo*, bool, bool, bool) override {}
    bool HitTest(const wxPoint&, td_PreviewInfo*, bool) override { return false; }
    void HandleMouseDown(const wxPoint&, td_PreviewInfo*, wxWindow*, bool) override {}
    void HandleMouseRightDown(const wxPoint&, td_PreviewInfo*, wxWindow*, bool) override {}
    void HandleMouseUp(const wxPoint&, td_PreviewInfo*, wxWindow*, bool) override {}
    void HandleMouseEnter(const wxPoint&, td_PreviewInfo*, wxWindow*, bool) override {}
    void HandleMouseLeave(const wxPoint&, td_PreviewInfo*, wxWindow*) override {}
    void HandleMouseMove(const wxPoint&, td_PreviewInfo*, wxWindow*, bool) override {}
    void HandleMouseDrag(const wxPoint&, td_PreviewInfo*, wxWindow*) override {}
    bool IsVisible(td_PreviewInfo*) override { return true; }
    wxRect GetRect() override { return m_rect; }
    wxPoint GetPos() override { return wxPoint(); }
    void SetPos(const wxPoint&) override {}
    PreviewChildObject* Duplicate() override { return nullptr; }
};

// Keeps a copy of every notification.
class Recorder : public PreviewUpdateListener {
public:
    struct Heard {
        std::unique_ptr<PreviewChildEvent> event;
        PreviewChildObject* object;
        wxRect rect;
    };
    std::vector<Heard> heard;
    void PreviewObjectUpdate(PreviewChildObjectList*, PreviewChildEvent* event,
                             PreviewChildObject* object, const wxRect& rect) override {
        // The list deletes an emitted event once its listeners have run, so the pointer itself
        // must not be kept; Copy gives an independent object that the recorder owns.
        heard.push_back({std::unique_ptr<PreviewChildEvent>(event->Copy()), object, rect});
    }
    PreviewChildEvent::EventType Type(size_t i) const { return heard.at(i).event->GetType(); }
};

const wxRect kNoRect(0, 0, 0, 0);

TEST(PreviewChildObjectListTest, ObjectsJoinAndLeaveTheirListOnce) {
    PreviewChildObjectList list(7, "points");
    Recorder recorder;
    list.AddListener(&recorder);
    auto* marker = new Marker(&list);
    ASSERT_EQ(recorder.heard.size(), 1u);
    EXPECT_EQ(recorder.Type(0), PreviewChildEvent::EventAdded);
    EXPECT_EQ(recorder.heard[0].object, marker);
    EXPECT_EQ(recorder.heard[0].rect, kNoRect);
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(marker->GetList(), &list);

    // Delete takes the object out of the list without freeing it, so the test still has to delete
    // the marker, whose destructor then has nothing to announce. Deleting a listed object
    // directly, as below, does announce the removal.
    list.Delete(marker);
    ASSERT_EQ(recorder.heard.size(), 2u);
    EXPECT_EQ(recorder.Type(1), PreviewChildEvent::EventRemoved);
    delete marker;
    EXPECT_EQ(recorder.heard.size(), 2u) << "gone already: nothing more";

    auto* direct = new Marker(&list);
    delete direct;
    EXPECT_EQ(recorder.Type(recorder.heard.size() - 1), PreviewChildEvent::EventRemoved);

    new Marker(&list);
    new Marker(&list);
    new Marker(&list);
    const size_t before = recorder.heard.size();
    list.Clear();
    EXPECT_EQ(recorder.heard.size(), before) << "Clear notifies nobody";
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetIndx(), 7u);
    EXPECT_EQ(list.GetName(), "points");
}

TEST(PreviewChildObjectListTest, UpdatesCarryTheirKindAndMask) {
    PreviewChildObjectList list(0, "");
    Recorder recorder;
    auto* marker = new Marker(&list);
    list.AddListener(&recorder);
    const wxRect rect(1, 2, 3, 4);

    // The third argument chooses the event: true sends a plain EventFinished, false an
    // EventChanged of the update class, which reports the second argument as ParChanged. The mask
    // 5 comes back from GetModifierKeys.
    marker->Update(rect, true, true, 5);
    marker->Update(rect, true, false, 5);
    marker->UpdateVal("radius", 2.5, 1);
    ASSERT_EQ(recorder.heard.size(), 3u);
    EXPECT_EQ(recorder.Type(0), PreviewChildEvent::EventFinished);
    EXPECT_EQ(recorder.heard[0].event->GetModifierKeys(), 5);
    EXPECT_EQ(wxString(recorder.heard[0].event->GetClassInfo()->GetClassName()),
              "PreviewChildEvent");
    auto* changed = dynamic_cast<PreviewChildEventUpdate*>(recorder.heard[1].event.get());
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->GetType(), PreviewChildEvent::EventChanged);
    EXPECT_TRUE(changed->ParChanged());
    EXPECT_EQ(recorder.heard[1].rect, rect);
    auto* value = dynamic_cast<PreviewChildEventUpdateVal*>(recorder.heard[2].event.get());
    ASSERT_NE(value, nullptr) << "the copy keeps its class";
    EXPECT_EQ(value->GetParamName(), "radius");
    EXPECT_EQ(value->GetValue(), 2.5);
    // The mask 1 passed to UpdateVal is the bit AltDown tests. UpdateVal takes no rectangle, so
    // the listener gets an empty one.
    EXPECT_TRUE(value->AltDown());
    EXPECT_EQ(recorder.heard[2].rect, kNoRect);

    struct Case {
        bool show, position;
        PreviewChildEvent::EventType type;
        long mask;
    };
    // Position indicators use one event type for both showing and hiding, so the command bit in
    // the mask is what tells them apart. Size indicators have a type for each and carry the bit as
    // well when shown.
    const Case cases[] = {
        {true, false, PreviewChildEvent::EventSizeIndicatorShow, PreviewKeyCommand},
        {false, false, PreviewChildEvent::EventSizeIndicatorHide, 0},
        {true, true, PreviewChildEvent::EventPositionIndicator, PreviewKeyCommand},
        {false, true, PreviewChildEvent::EventPositionIndicator, 0},
    };
    for (const Case& c : cases) {
        recorder.heard.clear();
        marker->UpdateSizeIndicator(rect, c.show, c.position);
        ASSERT_EQ(recorder.heard.size(), 1u);
        EXPECT_EQ(recorder.Type(0), c.type) << c.show << c.position;
        EXPECT_EQ(recorder.heard[0].event->GetModifierKeys(), c.mask);
        EXPECT_EQ(recorder.heard[0].event->CmdDown(), c.mask != 0);
    }
    // The recorder was declared after the list and dies first, while the marker is still listed;
    // unregistering keeps the list from calling a dead listener.
    list.DeleteListener(&recorder);
}

TEST(PreviewChildObjectListTest, SelectionNotifiesForObjectsInTheList) {
    PreviewChildObjectList list(0, "");
    Recorder recorder;
    auto* a = new Marker(&list);
    auto* b = new Marker(&list);
    list.AddListener(&recorder);

    list.Select(a, wxRect(0, 0, 5, 5), true);
    ASSERT_EQ(recorder.heard.size(), 1u);
    EXPECT_EQ(recorder.Type(0), PreviewChildEvent::EventSelected);
    EXPECT_FALSE(a->IsSelected()) << "the list only notifies";
    a->Select(true);
    EXPECT_TRUE(a->IsSelected());

    recorder.heard.clear();
    // DeselectAll goes through the list in the order of joining: b was not selected and is still
    // announced, after a. A listener cannot take this event as proof of an earlier selection.
    list.DeselectAll();
    ASSERT_EQ(recorder.heard.size(), 2u) << "one per object, selected or not";
    EXPECT_EQ(recorder.Type(0), PreviewChildEvent::EventDeselected);
    EXPECT_EQ(recorder.heard[1].object, b);
    EXPECT_FALSE(a->IsSelected());

    // An object outside the list is selected silently.
    Marker loose(nullptr);
    recorder.heard.clear();
    loose.Select(true);
    // The list's Select checks membership, so this object yields no event; its flag comes from its
    // own Select.
    list.Select(&loose, kNoRect, true);
    EXPECT_TRUE(loose.IsSelected());
    EXPECT_TRUE(recorder.heard.empty());
    list.DeleteListener(&recorder);
}

TEST(PreviewChildObjectListTest, AListenerRegisteredTwiceHearsTwice) {
    PreviewChildObjectList list(0, "");
    Recorder recorder;
    list.AddListener(&recorder);
    list.AddListener(&recorder);
    list.AddListener(nullptr);
    auto* marker = new Marker(&list);
    EXPECT_EQ(recorder.heard.size(), 2u);
    // DeleteListener takes away one registration at a time: two become one, so the next update is
    // heard once, and the second call ends it.
    list.DeleteListener(&recorder);
    recorder.heard.clear();
    marker->Update(kNoRect, false, false, 0);
    EXPECT_EQ(recorder.heard.size(), 1u);
    list.DeleteListener(&recorder);
    marker->Update(kNoRect, false, false, 0);
    EXPECT_EQ(recorder.heard.size(), 1u);

    size_t walked = 0;
    // The read lock is held for the whole walk. The check inside is an EXPECT, as a returning
    // ASSERT would skip the unlock.
    ASSERT_TRUE(list.ReadLockObjectList());
    for (PreviewChildObject* object : list) {
        EXPECT_EQ(object, marker);
        ++walked;
    }
    list.ReadUnlockObjectList();
    EXPECT_EQ(walked, 1u);
}

// Counts its deletions.
class CountedEvent : public PreviewChildEvent {
public:
    CountedEvent(EventType type, int value, int* deleted)
        : PreviewChildEvent(type, 0, value), deleted(deleted) {}
    // Copy is not overridden, so the copies a Recorder keeps are not of this class and do not
    // count; the counter rises for the emitted originals alone.
    ~CountedEvent() override { ++*deleted; }

private:
    int* deleted;
};

TEST(PreviewChildObjectListTest, EmittedEventsReachEveryListenerAndAreReleased) {
    PreviewChildObjectList list(7, "points");
    Recorder first, second;
    list.AddListener(&first);
    list.AddListener(&second);
    auto* marker = new Marker(&list);
    first.heard.clear();
    second.heard.clear();
    int deleted = 0;
    // EmitEvent takes ownership: the event is deleted once, after both listeners have had it, so
    // the caller must pass a heap object and not touch it afterwards.
    marker->EmitEvent(new CountedEvent(PreviewChildEvent::EventSliderDragStarted, -1, &deleted));
    EXPECT_EQ(deleted, 1);
    for (Recorder* recorder : {&first, &second}) {
        ASSERT_EQ(recorder->heard.size(), 1u);
        EXPECT_EQ(recorder->Type(0), PreviewChildEvent::EventSliderDragStarted);
        EXPECT_EQ(recorder->heard[0].event->GetEventValue(), -1) << "kept by the copy";
        EXPECT_EQ(recorder->heard[0].object, marker);
        EXPECT_EQ(recorder->heard[0].rect, kNoRect);
    }

    // Through the list, for an object that is not in it: no membership check.
    Marker stranger(nullptr);
    // The list forwards the object it is given here, unlike Select, which sends nothing for an
    // object outside it.
    list.EmitEvent(&stranger,
                   new CountedEvent(PreviewChildEvent::EventGroupHeadClicked, 3, &deleted));
    EXPECT_EQ(deleted, 2);
    ASSERT_EQ(first.heard.size(), 2u);
    EXPECT_EQ(first.heard[1].object, &stranger);
    EXPECT_EQ(first.heard[1].event->GetEventValue(), 3);

    // Without a list nobody hears it, and it is released all the same.
    stranger.EmitEvent(new CountedEvent(PreviewChildEvent::EventAdvancedToggled, 1, &deleted));
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(first.heard.size(), 2u);
    delete marker;
}

TEST(PreviewChildObjectListTest, OnlyASuperSelectionOfAMemberIsAnnounced) {
    PreviewChildObjectList list(7, "points"), other(8, "others");
    Recorder recorder;
    list.AddListener(&recorder);
    auto* member = new Marker(&list);
    auto* foreign = new Marker(&other);
    recorder.heard.clear();
    // Three silent calls: a false flag, a null object and a member of another list. The fourth, a
    // member with true, sends one event with neither keys nor value.
    list.SuperSelect(member, false);
    list.SuperSelect(nullptr, true);
    list.SuperSelect(foreign, true);
    EXPECT_TRUE(recorder.heard.empty());
    list.SuperSelect(member, true);
    ASSERT_EQ(recorder.heard.size(), 1u);
    EXPECT_EQ(recorder.Type(0), PreviewChildEvent::EventSuperSelected);
    EXPECT_EQ(recorder.heard[0].object, member);
    EXPECT_EQ(recorder.heard[0].event->GetModifierKeys(), 0);
    EXPECT_EQ(recorder.heard[0].event->GetEventValue(), 0);
    // Both go while their lists still exist, since a listed marker's destructor reports to its
    // list.
    delete member;
    delete foreign;
}

TEST(PreviewChildObjectListTest, UpdateEventsCarryNoValue) {
    const PreviewChildEventUpdate update(true, 2);
    const std::unique_ptr<PreviewChildEvent> copy(update.Copy());
    EXPECT_EQ(copy->GetEventValue(), 0);
    EXPECT_EQ(copy->GetType(), PreviewChildEvent::EventChanged);
    const PreviewChildEventUpdateVal value("size", 0.5, 0);
    EXPECT_EQ(std::unique_ptr<PreviewChildEvent>(value.Copy())->GetEventValue(), 0);
    // Creation by name works for a class registered with the wxWidgets run-time type information
    // and having a default constructor; an unregistered name gives null. The value must be 0 on
    // this path too.
    const std::unique_ptr<wxObject> made(wxCreateDynamicObject("PreviewChildEvent"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<PreviewChildEvent*>(made.get())->GetEventValue(), 0);
}

}  // namespace preview_child_object_list_test
