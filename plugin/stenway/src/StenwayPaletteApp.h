#pragma once

#include <wx/app.h>

// The palette's application object, run embedded in the host from Startup to Shutdown.
class StenwayPaletteApp : public wxApp {
public:
    bool OnInit() override;
};
