/*
 * Sends the text as a fatal log line and returns the printer's answer to ICC_CHECK.
 */
#include "icc/Check.h"

#include "common/libs/stdlib/debug/MessageLinePrinter.h"

namespace lumo {
namespace icc {

bool reportFatal(const char* file, int line, const std::string& text) {
    return debug::printLogMessageLine(debug::MlFatal, file, line, text.c_str());
}

}  // namespace icc
}  // namespace lumo
