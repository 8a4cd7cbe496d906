#pragma once

#include <string>

namespace lumo::plugin_common::util {

// A file that replaces `target` only once it is written whole: a temporary beside the target,
// made with mkstemp (so its name is unique and nobody else's), is written, flushed to the
// disk and renamed over the target in one step. Without `commit` the temporary is removed.
class ReplacingFile {
public:
    // Throws std::runtime_error when no temporary can be made beside the target.
    explicit ReplacingFile(const std::string& target);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();

    const std::string& temporaryPath() const { return temporary; }
    // The open descriptor of the temporary, for writers that write through one.
    int descriptor() const { return fd; }
    // Writes all of `text`; false on any error.
    bool write(const std::string& text);
    // Flushes the temporary (also what others wrote to its path) and renames it over the
    // target; throws std::runtime_error naming the cause, the temporary then removed.
    void commit();

    // The whole text replaces the file at `target`; false on any failure, the old file kept.
    static bool replaceWith(const std::string& target, const std::string& text);

private:
    void discard();

    std::string target;
    std::string temporary;
    int fd = -1;
};

}  // namespace lumo::plugin_common::util
