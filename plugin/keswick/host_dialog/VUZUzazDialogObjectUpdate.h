#pragma once

#include <memory>

#include <wx/gdicmn.h>

#include "classic/preview/PreviewChildEvent.h"

class PreviewChildObject;
class PreviewChildObjectList;

// One change of the edited filter's overlay list, handled once the list operation that
// reported it has finished (a removal at once, while its object still exists). The object is
// cleared when it is removed before the change is handled.
struct _ChildObjectUpdateInfo {
    PreviewChildObjectList* list;
    std::unique_ptr<PreviewChildEvent> event;  // a copy
    PreviewChildObject* object;
    wxRect rect;
};
