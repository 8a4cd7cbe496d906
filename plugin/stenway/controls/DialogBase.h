#pragma once

// Built with wxWidgets' GUI: include only from files compiled with it.
#include "plugin/rinmoor/src/brush/DialogBase.h"

namespace stenway {

// The palette's custom-framed dialog base: the brush filters' painted frame in every respect,
// with the palette's own logo (85 x 16 pixels) for the title strips of the palette window and
// its message box.
class DialogBase : public brush::DialogBase {
public:
    using brush::DialogBase::DialogBase;

    static wxBitmap LogoSmall();
};

}  // namespace stenway
