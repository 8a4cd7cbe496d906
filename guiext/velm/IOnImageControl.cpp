/*
 * Backs the control interface with a default mapper setter that stores nothing.
 */
#include "guiext/velm/IOnImageControl.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::guiext {

void IOnImageControl::setPositionMapper(const PositionMapper::Ptr&) {
    LUMO_FAIL("false");
}

}  // namespace lumo::guiext
