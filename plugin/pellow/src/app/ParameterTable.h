#pragma once

#include "plugin/pellow/src/app/ParameterStore.h"

namespace pellow {

// The filter module's identifier, the first part of every parameter name of its filter.
inline const wxString kVelmFilter("lumo::Velm");

// The parameters every image starts with: "disable_brush", then under "lumo::Velm." the
// control-point count, the ten global sliders at 0, the six mute switches on, and the four
// levels-and-curves channels from (0, 0) to (1, 1) with no curve points and gamma 0. Each is
// marked as shown by the dialog (but "disable_brush"); names of another kind keep theirs.
void initParameters(ParameterStore* store);

}  // namespace pellow
