#pragma once

// Built with wxWidgets' GUI: include only from files compiled with it.
#include "classic/plugin/LumoApp.h"

// The brush filters' application object, which exists only inside a Prepare call: it starts
// up as the noise product's does and does nothing else.
class HiddenFilterApp : public lumoApp {
public:
    bool OnInit() override;
};
