#pragma once

#include "common/libs/stdlib-classic/eos/src/Core/Image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lumo {
namespace eos {

enum FilePropertyFlags : std::uint32_t {
    FP_ALIAS = 1,
    FP_UNRESOLVED_ALIAS = 2,
    FP_LINK = 4,
    FP_HIDDEN = 8,
    FP_READ_ONLY = 16,
    FP_DIRECTORY = 32,
    FP_VOLUME = 64,
};

// What a folder browser shows of one file-system entry.
class FileProperties {
public:
    FileProperties() = default;
    FileProperties(const FileProperties& other);
    FileProperties& operator=(const FileProperties& other);
    virtual ~FileProperties() = default;

    static FileProperties create(const std::string& path);

    // Clears everything but the full path.
    void reset();
    // The icon is not compared.
    bool operator==(const FileProperties& other) const;
    bool isFlagSet(std::uint32_t flag) const { return (flags & flag) == flag; }
    void setFlag(std::uint32_t flag, bool value);
    // Follows an unresolved alias's target once more.
    void resolveUnresolvedAlias();

    std::string name;        // the last path component
    std::string title;       // the display name
    std::string targetPath;  // where a link leads; the full path otherwise
    std::string fullPath;
    std::uint32_t flags = 0;
    std::unique_ptr<Image> icon;

private:
    void init(const FileProperties& other);
};

}  // namespace eos
}  // namespace lumo
