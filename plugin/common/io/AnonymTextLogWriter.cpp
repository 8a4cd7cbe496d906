/*
 * Filters log lines on their way to a file writer. Each text first loses the folders of an
 * assertion's source path, then its length is added to a running total. Once the total has passed
 * the limit, a single notice is written and later lines are dropped.
 */
#include "plugin/common/io/AnonymTextLogWriter.h"

#include <string>

namespace lumo::plugin_common {

namespace {

// "assertion failed /a/b/File.cpp:12"..." keeps "File.cpp:12".
std::string anonymised(const std::string& text) {
    const std::string marker = "assertion failed ";
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) {
        return text;
    }
    const std::size_t start = at + marker.size();
    const std::size_t quote = text.find('"', start);
    // Without a closing quote the end of the path is unknown, so the text is passed on unchanged.
    if (quote == std::string::npos) {
        return text;
    }
    const std::string source = text.substr(start, quote - start);
    const std::size_t slash = source.rfind('/');
    const std::string leaf = slash == std::string::npos ? source : source.substr(slash + 1);
    return text.substr(0, start) + leaf + text.substr(quote);
}

}  // namespace

AnonymTextLogWriter::AnonymTextLogWriter(const char* path)
    : inner(std::make_unique<debug::FileLogWriter>(path)) {}

AnonymTextLogWriter::~AnonymTextLogWriter() = default;

void AnonymTextLogWriter::write(const char*, int line, debug::LogLevel level, const char* text) {
    // The total is tested before the line is added, so the line that crosses the limit is still
    // written whole. The notice itself is not counted.
    if (written <= kLimit) {
        const std::string line_text = anonymised(text != nullptr ? text : "");
        written += line_text.size();
        inner->write("", line, level, line_text.c_str());
    } else if (!limitNoticeWritten) {
        inner->write("", 0, debug::WARNING,
                     "The log message size limit of 1 mega byte has been exceeded. Will stop "
                     "writing to the log from here.");
        limitNoticeWritten = true;
    }
}

}  // namespace lumo::plugin_common
