/*
 * Holds the overlay objects and passes every notification through Notify, which walks the
 * listeners and then deletes the event. Append and Delete change the list under the mutex and
 * notify after unlocking, so a listener can take the lock itself. Clear deletes the objects
 * silently. Update, UpdateVal and EmitEvent accept an object that is not in the list, whereas
 * Select, SuperSelect and UpdateSizeIndicator ignore one.
 */
#include "classic/preview/PreviewChildObjectList.h"

#include <wx/listimpl.cpp>

#include <memory>
#include <vector>

#include "classic/preview/PreviewChildEvent.h"

// These macros generate the list code only after wx/listimpl.cpp has been included.
WX_DEFINE_LIST(InternalPrevChildObjList);
WX_DEFINE_LIST(InternalPrevUpdateListenerList);
WX_DEFINE_LIST(PreviewChildPositionList);

namespace {

const wxRect kNoRect(0, 0, 0, 0);

}  // namespace

PreviewChildObjectList::PreviewChildObjectList(unsigned long indx, const wxString& name)
    : m_indx(indx), m_name(name) {}

PreviewChildObjectList::~PreviewChildObjectList() {
    Clear();
    m_listeners.Clear();
}

bool PreviewChildObjectList::Contains(const PreviewChildObject* object) const {
    return object != nullptr && m_objects.Find(const_cast<PreviewChildObject*>(object)) != nullptr;
}

void PreviewChildObjectList::Notify(PreviewChildEvent* event, PreviewChildObject* object,
                                    const wxRect& rect) {
    // Frees the event when the walk ends, so listeners must not keep the pointer.
    const std::unique_ptr<PreviewChildEvent> owned(event);
    // A listener may unregister itself meanwhile; the walk takes the next node first.
    for (auto* node = m_listeners.GetFirst(); node != nullptr;) {
        // This covers a listener removing itself; removing the one after it would free the node
        // saved here.
        auto* next = node->GetNext();
        node->GetData()->PreviewObjectUpdate(this, event, object, rect);
        node = next;
    }
}

void PreviewChildObjectList::EmitEvent(PreviewChildObject* object, PreviewChildEvent* event) {
    Notify(event, object, wxRect(0, 0, 0, 0));
}

void PreviewChildObjectList::SuperSelect(PreviewChildObject* object, bool superSelect) {
    if (object == nullptr || !superSelect || !Contains(object)) {
        return;
    }
    Notify(new PreviewChildEvent(PreviewChildEvent::EventSuperSelected), object,
           wxRect(0, 0, 0, 0));
}

void PreviewChildObjectList::Append(PreviewChildObject* object) {
    if (object == nullptr) {
        return;
    }
    m_lock.Lock();
    // Duplicates are not checked, and Clear() deletes once per entry, so an object may be appended
    // only once.
    m_objects.Append(object);
    // An object that already names a list keeps it, and its own notifications go on to that list.
    if (object->m_list == nullptr) {
        object->m_list = this;
    }
    m_lock.Unlock();
    Notify(new PreviewChildEvent(PreviewChildEvent::EventAdded), object, kNoRect);
}

void PreviewChildObjectList::Sort(int (*compare)(const void* a, const void* b)) {
    m_lock.Lock();
    m_objects.Sort(compare);
    m_lock.Unlock();
}

void PreviewChildObjectList::Delete(PreviewChildObject* object) {
    // This test comes before the lock, which matters to Clear(): the destructors it runs call back
    // here while the mutex is held, find the list empty and return without locking a second time.
    if (!Contains(object)) {
        return;
    }
    m_lock.Lock();
    m_objects.DeleteObject(object);
    m_lock.Unlock();
    Notify(new PreviewChildEvent(PreviewChildEvent::EventRemoved), object, kNoRect);
}

void PreviewChildObjectList::Clear() {
    m_lock.Lock();
    // Detached first, so that each destructor finds nothing to leave.
    std::vector<PreviewChildObject*> objects(m_objects.begin(), m_objects.end());
    m_objects.Clear();
    for (PreviewChildObject* object : objects) {
        delete object;
    }
    m_lock.Unlock();
}

void PreviewChildObjectList::Update(PreviewChildObject* object, const wxRect& rect, bool parChanged,
                                    bool final, long mask) {
    // A final update becomes EventFinished, which carries the mask but not parChanged.
    if (final) {
        Notify(new PreviewChildEvent(PreviewChildEvent::EventFinished, mask), object, rect);
    } else {
        Notify(new PreviewChildEventUpdate(parChanged, mask), object, rect);
    }
}

void PreviewChildObjectList::UpdateVal(PreviewChildObject* object, const wxString& name,
                                       double value, long mask) {
    Notify(new PreviewChildEventUpdateVal(name, value, mask), object, kNoRect);
}

void PreviewChildObjectList::UpdateSizeIndicator(PreviewChildObject* object, const wxRect& rect,
                                                 bool show, bool position) {
    if (!Contains(object)) {
        return;
    }
    // The position flag outranks show, yet show still decides the mask: position and show both
    // true give EventPositionIndicator with PreviewKeyCommand, both false give
    // EventSizeIndicatorHide with 0.
    const PreviewChildEvent::EventType type =
        position ? PreviewChildEvent::EventPositionIndicator
                 : (show ? PreviewChildEvent::EventSizeIndicatorShow
                         : PreviewChildEvent::EventSizeIndicatorHide);
    Notify(new PreviewChildEvent(type, show ? long{PreviewKeyCommand} : 0L), object, rect);
}

void PreviewChildObjectList::Select(PreviewChildObject* object, const wxRect& rect, bool select) {
    if (!Contains(object)) {
        return;
    }
    Notify(new PreviewChildEvent(select ? PreviewChildEvent::EventSelected
                                        : PreviewChildEvent::EventDeselected),
           object, rect);
}

void PreviewChildObjectList::DeselectAll() {
    for (PreviewChildObject* object : m_objects) {
        if (object == nullptr) {
            continue;
        }
        object->m_selected = false;
        // The event goes through the object's own list, which can differ from this one if the
        // object named another list when it was appended. The flag is cleared in either case, and
        // objects that were not selected are announced too.
        PreviewChildObjectList* list = object->GetList();
        if (list != nullptr && list->Contains(object)) {
            list->Notify(new PreviewChildEvent(PreviewChildEvent::EventDeselected), object,
                         kNoRect);
        }
    }
}

void PreviewChildObjectList::Show(bool show) {
    for (PreviewChildObject* object : m_objects) {
        object->Show(show);
    }
}

void PreviewChildObjectList::AddListener(PreviewUpdateListener* listener) {
    if (listener != nullptr) {
        m_listeners.Append(listener);
    }
}

void PreviewChildObjectList::DeleteListener(PreviewUpdateListener* listener) {
    if (listener != nullptr) {
        m_listeners.DeleteObject(listener);
    }
}
