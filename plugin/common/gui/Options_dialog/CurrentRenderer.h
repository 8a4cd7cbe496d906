#pragma once

#include "eos/src/Core/SystemInformation.h"

namespace lumo::plugin_common {

// The active GPU as the current OpenGL context's renderer tells it: GL_RENDERER as the name,
// GL_VERSION as the driver, and vendor, device and video memory through
// GLX_MESA_query_renderer. Empty texts and zeros for what it does not tell, all of it without
// a current context. GUI thread, with the product window's context current.
eos::SystemInformation::VideoControllerInfo currentRendererGpu();

}  // namespace lumo::plugin_common
