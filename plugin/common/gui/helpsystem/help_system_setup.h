#pragma once

namespace lumo::plugin_common {

class ApplicationController;

// Gives the controller its widget registry, its user info provider with the common help texts
// and its help tour manager, as a product's controller does when it is made.
void installHelpSystem(ApplicationController& controller);

}  // namespace lumo::plugin_common
