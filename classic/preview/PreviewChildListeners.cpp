/*
 * Keeps overlay objects in several lists in step. A shared base registers with each list of an
 * array and walks their objects; the two listeners built on it filter incoming events, then
 * deselect the other objects or pass a changed value to the selected ones, leaving out the object
 * that the event came from.
 */
#include "classic/preview/PreviewChildListeners.h"

#include <vector>

#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildObjectList.h"

PreviewChildListListener::PreviewChildListListener(PreviewChildObjectList** lists, size_t count)
    : m_lists(lists), m_count(lists != nullptr ? count : 0) {
    for (size_t i = 0; i < m_count; ++i) {
        if (m_lists[i] != nullptr) {
            m_lists[i]->AddListener(this);
        }
    }
}

PreviewChildListListener::~PreviewChildListListener() {
    // Reads the creator's array again: its entries must still be the lists registered with, and
    // still alive.
    for (size_t i = 0; i < m_count; ++i) {
        if (m_lists[i] != nullptr) {
            m_lists[i]->DeleteListener(this);
        }
    }
}

template <typename Visit>
void PreviewChildListListener::ForEachOther(PreviewChildObject* except, Visit visit) {
    for (size_t i = 0; i < m_count; ++i) {
        if (m_lists[i] == nullptr) {
            continue;
        }
        std::vector<PreviewChildObject*> objects;
        for (PreviewChildObject* object : *m_lists[i]) {
            if (object != nullptr && object != except) {
                objects.push_back(object);
            }
        }
        // The copied pointers must stay good until the loop ends, so a visit must not delete
        // objects of this list.
        for (PreviewChildObject* object : objects) {
            visit(object);
        }
    }
}

PreviewChildSelectListener::PreviewChildSelectListener(PreviewChildObjectList** lists,
                                                       unsigned long count)
    : PreviewChildListListener(lists, count) {}

void PreviewChildSelectListener::PreviewObjectUpdate(PreviewChildObjectList*,
                                                     PreviewChildEvent* event,
                                                     PreviewChildObject* object,
                                                     const wxRect& rect) {
    // Only the all-zero rectangle counts as empty; one at (5, 5) without size still deselects the
    // others. The type test also ends any EventDeselected that comes back during the walk.
    if (event->GetType() != PreviewChildEvent::EventSelected || event->ShiftDown() ||
        rect == wxRect(0, 0, 0, 0)) {
        return;
    }
    ForEachOther(object, [](PreviewChildObject* other) { other->Deselect(); });
}

PreviewChildValueListener::PreviewChildValueListener(PreviewChildObjectList** lists, int count)
    : PreviewChildListListener(lists, count > 0 ? static_cast<size_t>(count) : 0) {}

void PreviewChildValueListener::PreviewObjectUpdate(PreviewChildObjectList*,
                                                    PreviewChildEvent* event,
                                                    PreviewChildObject* object, const wxRect&) {
    // The type alone is not enough, since a plain PreviewChildEvent can be built with EventValue
    // and carries no name.
    const auto* value = dynamic_cast<const PreviewChildEventUpdateVal*>(event);
    if (event->GetType() != PreviewChildEvent::EventValue || value == nullptr) {
        return;
    }
    const wxString name = value->GetParamName();
    const double v = value->GetValue();
    ForEachOther(object, [&](PreviewChildObject* other) {
        if (other->IsSelected()) {
            other->SetParam(name, v);
        }
    });
}
