#include "common/libs/stdlib-classic/debug/ILogWriter.h"

namespace lumo {
namespace debug {

const char* ILogWriter::nameForLevel(LogLevel level) {
    static const char* const kNames[] = {"TRACE", "DEBUG", "INFO", "WARNING", "ERROR", "CRITICAL"};
    const unsigned value = static_cast<unsigned>(level);
    return value < sizeof kNames / sizeof kNames[0] ? kNames[value] : "UNKNOWN";
}

}  // namespace debug
}  // namespace lumo
