#pragma once

#include <string>

namespace lumo {
namespace icc {

// Reports a broken caller contract of the colour-profile code as a FATAL message line and
// returns the printer's answer, false: the process is the user's image editor and goes on,
// so the caller fails its operation (throws or returns an empty result).
bool reportFatal(const char* file, int line, const std::string& text);

}  // namespace icc
}  // namespace lumo

// True when the condition holds; otherwise reports "Check failed: " with it and yields false.
#define ICC_CHECK(condition) \
    ((condition) || ::lumo::icc::reportFatal(__FILE__, __LINE__, "Check failed: " #condition " "))
