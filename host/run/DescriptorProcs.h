#pragma once

#include "platform/hostapi/Descriptors.h"

namespace orvane::host {

/// Fills the descriptor procedure tables with the host's procedures, which work on the
/// current session.
void installDescriptorProcs(ReadDescriptorProcs* read, WriteDescriptorProcs* write);

}  // namespace orvane::host
