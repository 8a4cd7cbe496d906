#pragma once

// What a file that logs includes: the entry points, the format streams that
// carry the arguments, and the statement macros.
//   LUMO_LOGF(WARNING, "Could not open '%*': %*") % path % reason;

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/FormatStream.h"

#define LUMO_LOGF(level, format) \
    ::lumo::debug::logf(__FILE__, __LINE__, ::lumo::debug::level, format)
