// The build's filter class, named by RINMOOR_BRUSH_CLASS when the bundle is compiled.
#include <new>

#include "plugin/rinmoor/src/brush/BrushFilters.h"

cFilter* cFilter::CreateFilter(const char*) {
    return new (std::nothrow) RINMOOR_BRUSH_CLASS;
}
