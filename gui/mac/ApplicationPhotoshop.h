#pragma once

#include "gui/mac/ApplicationMac.h"

namespace lumo::gui {

// The application when a product runs inside the host editor: the host owns the event loop and
// the product's windows run modally in it; resources come from the plug-in's bundle.
class ApplicationPhotoshop : public ApplicationMac {
public:
    explicit ApplicationPhotoshop(const util::SharedPtr<eos::Module>& module)
        : ApplicationMac(module) {}
};

}  // namespace lumo::gui
