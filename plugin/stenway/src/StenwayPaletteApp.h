#pragma once

#include <wx/app.h>

// The palette's application object, run embedded in the host from Startup to Shutdown.
class StenwayPaletteApp : public wxApp {
public:
    bool OnInit() override;
    // The toolkit's failed checks go to the error output: a modal box from the embedded
    // toolkit would stop the host. One such check is a product bundle that the host loads
    // beside the palette registering a control class the palette registered already.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* function,
                         const wxChar* condition, const wxChar* message) override;
};
