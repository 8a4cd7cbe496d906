#pragma once

// Built with wxWidgets' GUI: include only from files compiled with it.
#include "classic/plugin/LumoApp.h"

// The noise product's application object inside the host.
class Rinmoor2App : public lumoAppPreview {
public:
    bool OnInit() override;
};

wxDECLARE_APP(Rinmoor2App);
