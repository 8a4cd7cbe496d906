#pragma once

namespace lumo::plugin_common::scripting {

// Hands the framework's script commands and executor to the product factory, so that the
// application below this area can make them. A product's start-up calls it once.
void registerScripting();

}  // namespace lumo::plugin_common::scripting
