#pragma once

#include <wx/string.h>

class LevelAndCurvesControl;
namespace pellow {
class ParameterStore;
}

// Fills the control's curve data from the levels-and-curves parameters under `baseName`
// (the prefix, "." and "LevelsAndCurves"), registers the missing settings with their defaults
// (no notification) and binds every setting, the histogram and `baseName` itself to the
// control. Stored point counts are held to 0 .. 10 and points repeating an earlier point's x
// are left out, so the curve data never holds more than its ten slots or two points at one x.
void BindLevelsAndCurves(pellow::ParameterStore& store, const wxString& baseName,
                         LevelAndCurvesControl& control);
