#pragma once

#include <wx/defs.h>

#include "plugin/pellow/src/app/PellowFinalProcessing.h"

class wxWindow;

namespace pellow {

// Runs the final processing dialog over every opened image. wxID_OK once the dialog has
// run; wxID_ABORT, opening no dialog, when there is nothing to run (no binding, no selected
// filter or no filter object). `*success` tells whether every image was written.
int ProcessImages(wxWindow* parent, KSW3Host* host, VUZUzazDLLHandler* handler,
                  ParameterStore* store, bool* success);

}  // namespace pellow
