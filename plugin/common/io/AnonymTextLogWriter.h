#pragma once

#include <cstdint>
#include <memory>

#include "common/libs/stdlib/debug/FileLogWriter.h"

namespace lumo::plugin_common {

// The log file of a run, for support to read: assertion texts lose the folders of their
// source path, no line carries its source file, and writing stops after about one mebibyte
// with one notice.
class AnonymTextLogWriter : public debug::ILogWriter {
public:
    explicit AnonymTextLogWriter(const char* path);
    ~AnonymTextLogWriter() override;

    void write(const char* file, int line, debug::LogLevel level, const char* text) override;

    static constexpr std::uint64_t kLimit = 1048576;

private:
    std::unique_ptr<debug::FileLogWriter> inner;
    std::uint64_t written = 0;
    bool limitNoticeWritten = false;
};

}  // namespace lumo::plugin_common
