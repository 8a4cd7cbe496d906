#pragma once

#include <wx/gdicmn.h>

class PreviewChildEvent;
class PreviewChildObject;
class PreviewChildObjectList;

// Told synchronously of every change in the overlay lists it is registered with.
class PreviewUpdateListener {
public:
    virtual ~PreviewUpdateListener() = default;
    virtual void PreviewObjectUpdate(PreviewChildObjectList* list, PreviewChildEvent* event,
                                     PreviewChildObject* object, const wxRect& rect) = 0;
};
