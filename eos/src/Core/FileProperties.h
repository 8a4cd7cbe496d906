#pragma once

#include <memory>

#include "common/libs/stdlib/text/FastString.h"
#include "eos/src/Core/Image.h"

namespace lumo::eos {

enum FilePropertyFlags : int {
    FP_ALIAS = 1,
    FP_UNRESOLVED_ALIAS = 2,
    FP_LINK = 4,
    FP_HIDDEN = 8,
    FP_READ_ONLY = 16,
    FP_DIRECTORY = 32,
    FP_VOLUME = 64,
};

// What a file browser shows of one path. Copies copy the icon; equality leaves it out.
class FileProperties {
public:
    using String = text::FastString<char>;

    FileProperties() = default;
    FileProperties(const FileProperties& other);
    FileProperties& operator=(const FileProperties& other);

    // The properties of a path (`DirHelperMac::createProperties`).
    static FileProperties create(const String& path);

    bool operator==(const FileProperties& other) const;
    bool operator!=(const FileProperties& other) const { return !(*this == other); }
    // True when all bits of `flag` are set.
    bool isFlagSet(int flag) const { return (flags & flag) == flag; }
    void setFlag(int flag, bool on);
    // Empties every text, clears the flags and drops the icon.
    void reset();
    // With the unresolved-alias flag set, follows the target once more and, when it leads
    // somewhere, keeps that target and clears the flag.
    void resolveUnresolvedAlias();

    String name;        // the last path component
    String title;       // the display name
    String targetPath;  // where a link leads, else the path itself
    String fullPath;    // the path the properties were made for
    int flags = 0;
    std::unique_ptr<Image> icon;
};

}  // namespace lumo::eos
