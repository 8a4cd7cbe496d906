#pragma once

#include <cstddef>

#include "classic/preview/PreviewUpdateListener.h"

// A listener registered with every list of an array of overlay lists for its
// whole life. The array is the creator's and must outlive the listener;
// entries may be null.
class PreviewChildListListener : public PreviewUpdateListener {
public:
    ~PreviewChildListListener() override;
    PreviewChildListListener(const PreviewChildListListener&) = delete;
    PreviewChildListListener& operator=(const PreviewChildListListener&) = delete;

protected:
    PreviewChildListListener(PreviewChildObjectList** lists, size_t count);
    // Calls `visit` for every object of the lists but `except`, in array and
    // list order. The objects of a list are taken before any is visited, so a
    // visit that makes the list tell its listeners cannot upset the walk.
    template <typename Visit>
    void ForEachOther(PreviewChildObject* except, Visit visit);

private:
    PreviewChildObjectList** m_lists;
    size_t m_count;
};

// Keeps the selection exclusive across the lists: an object that selects
// itself with its rectangle deselects every other object. A selection with
// Shift held or with an empty rectangle leaves the others alone.
class PreviewChildSelectListener : public PreviewChildListListener {
public:
    PreviewChildSelectListener(PreviewChildObjectList** lists, unsigned long count);
    void PreviewObjectUpdate(PreviewChildObjectList* list, PreviewChildEvent* event,
                             PreviewChildObject* object, const wxRect& rect) override;
};

// Passes a value change of one object on to every other selected object, so
// that one edit changes the whole selection. Objects take it without telling,
// so it never loops.
class PreviewChildValueListener : public PreviewChildListListener {
public:
    PreviewChildValueListener(PreviewChildObjectList** lists, int count);
    void PreviewObjectUpdate(PreviewChildObjectList* list, PreviewChildEvent* event,
                             PreviewChildObject* object, const wxRect& rect) override;
};
