#pragma once

#include <wx/list.h>
#include <wx/string.h>
#include <wx/thread.h>

#include "classic/preview/PreviewChildObject.h"
#include "classic/preview/PreviewUpdateListener.h"

WX_DECLARE_LIST(PreviewChildObject, InternalPrevChildObjList);
WX_DECLARE_LIST(PreviewUpdateListener, InternalPrevUpdateListenerList);

// Forward iteration over the objects of a list.
class _PreviewChildObjectList_iterator {
public:
    _PreviewChildObjectList_iterator() = default;
    explicit _PreviewChildObjectList_iterator(wxInternalPrevChildObjListNode* node)
        : m_node(node) {}

    _PreviewChildObjectList_iterator& operator++() {
        if (m_node != nullptr) {
            m_node = m_node->GetNext();
        }
        return *this;
    }
    _PreviewChildObjectList_iterator& operator++(int) { return ++*this; }
    bool operator==(const _PreviewChildObjectList_iterator& o) const { return m_node == o.m_node; }
    bool operator!=(const _PreviewChildObjectList_iterator& o) const { return m_node != o.m_node; }
    PreviewChildObject* operator*() const {
        return m_node != nullptr ? m_node->GetData() : nullptr;
    }

private:
    wxInternalPrevChildObjListNode* m_node = nullptr;
};

// Owns a set of overlay objects and tells its listeners (not owned, called in
// the order they registered) of every change. One non-recursive mutex serves as
// read and write lock: walks hold it, Append, Delete and Clear take it, and
// notifications go out after it is released.
class PreviewChildObjectList {
public:
    using iterator = _PreviewChildObjectList_iterator;

    PreviewChildObjectList(unsigned long indx, const wxString& name);
    // Deletes the objects without notification; the listeners stay.
    virtual ~PreviewChildObjectList();
    PreviewChildObjectList(const PreviewChildObjectList&) = delete;
    PreviewChildObjectList& operator=(const PreviewChildObjectList&) = delete;

    void Append(PreviewChildObject* object);
    // Reorders the objects by `compare`, which gets pointers to two entries (each a
    // `PreviewChildObject*`) and answers as qsort's comparisons do. Nothing is notified.
    void Sort(int (*compare)(const void* a, const void* b));
    // Takes the object out without deleting it.
    void Delete(PreviewChildObject* object);
    void Clear();

    void Update(PreviewChildObject* object, const wxRect& rect, bool parChanged, bool final,
                long mask);
    void UpdateVal(PreviewChildObject* object, const wxString& name, double value, long mask);
    void UpdateSizeIndicator(PreviewChildObject* object, const wxRect& rect, bool show,
                             bool position);
    // Notifies only; the object's selection flag stays.
    void Select(PreviewChildObject* object, const wxRect& rect, bool select);
    void DeselectAll();
    // Hands `event` (made with new; deleted here) to every listener for `object`, in the
    // order they were added; `object` need not be in the list.
    void EmitEvent(PreviewChildObject* object, PreviewChildEvent* event);
    // Announces that `object`, one of the list's, is now its super-selected one; a
    // withdrawal (false), a null or a foreign object send nothing.
    void SuperSelect(PreviewChildObject* object, bool superSelect);
    void Show(bool show);
    void Hide() { Show(false); }

    size_t GetCount() const { return m_objects.GetCount(); }
    bool IsEmpty() const { return m_objects.IsEmpty(); }
    unsigned long GetIndx() const { return m_indx; }
    const wxString& GetName() const { return m_name; }
    bool Contains(const PreviewChildObject* object) const;

    void AddListener(PreviewUpdateListener* listener);
    void DeleteListener(PreviewUpdateListener* listener);

    bool ReadLockObjectList() { return m_lock.Lock() == wxMUTEX_NO_ERROR; }
    bool WriteLockObjectList() { return m_lock.Lock() == wxMUTEX_NO_ERROR; }
    void ReadUnlockObjectList() { m_lock.Unlock(); }
    void WriteUnlockObjectList() { m_lock.Unlock(); }

    iterator begin() { return iterator(m_objects.GetFirst()); }
    iterator end() { return iterator(); }

    // Hands a new heap event to every listener, then deletes it.
    void Notify(PreviewChildEvent* event, PreviewChildObject* object, const wxRect& rect);

private:
    InternalPrevChildObjList m_objects;
    InternalPrevUpdateListenerList m_listeners;
    wxMutex m_lock;
    unsigned long m_indx;
    wxString m_name;
};

// An object paired with a position, for dialogs that remember objects.
class PreviewChildPosition {
public:
    PreviewChildPosition(PreviewChildObject* child, const wxPoint& pos)
        : m_child(child), m_pos(pos) {}
    PreviewChildObject* GetChild() const { return m_child; }
    const wxPoint& GetPos() const { return m_pos; }

private:
    PreviewChildObject* m_child;
    wxPoint m_pos;
};

WX_DECLARE_LIST(PreviewChildPosition, PreviewChildPositionList);
