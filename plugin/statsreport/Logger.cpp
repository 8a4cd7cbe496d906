/*
 * Writing happens in the destructor, so a temporary Logger logs when its full statement ends,
 * after the last streamed value.
 */
#include "plugin/statsreport/Logger.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::stats_report {

Logger::~Logger() {
    // The order is the numbering of the levels; the range check below comes before the index is
    // used.
    const debug::LogLevel levels[] = {debug::INFO, debug::WARNING, debug::ERROR, debug::CRITICAL};
    debug::log(file, line, level >= 0 && level <= 3 ? levels[level] : debug::INFO,
               text.str().c_str());
}

}  // namespace lumo::stats_report
