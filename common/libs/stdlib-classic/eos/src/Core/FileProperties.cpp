#include "common/libs/stdlib-classic/eos/src/Core/FileProperties.h"

#include "common/libs/stdlib-classic/eos/src/Mac/DirHelperMac.h"

namespace lumo {
namespace eos {

FileProperties::FileProperties(const FileProperties& other) {
    init(other);
}

FileProperties& FileProperties::operator=(const FileProperties& other) {
    if (this != &other) {
        init(other);
    }
    return *this;
}

void FileProperties::init(const FileProperties& other) {
    reset();
    name = other.name;
    title = other.title;
    targetPath = other.targetPath;
    fullPath = other.fullPath;
    flags = other.flags;
    if (other.icon) {
        icon = std::make_unique<Image>(*other.icon);
    }
}

FileProperties FileProperties::create(const std::string& path) {
    return DirHelperMac::createProperties(path);
}

void FileProperties::reset() {
    name.clear();
    title.clear();
    targetPath.clear();
    flags = 0;
    icon.reset();
}

bool FileProperties::operator==(const FileProperties& other) const {
    return name == other.name && title == other.title && targetPath == other.targetPath &&
           flags == other.flags && fullPath == other.fullPath;
}

void FileProperties::setFlag(std::uint32_t flag, bool value) {
    if (isFlagSet(flag) != value) {
        flags = value ? (flags | flag) : (flags & ~flag);
    }
}

void FileProperties::resolveUnresolvedAlias() {
    if (!isFlagSet(FP_UNRESOLVED_ALIAS)) {
        return;
    }
    const std::string resolved = DirHelperMac::resolveAlias(targetPath);
    if (!resolved.empty()) {
        targetPath = resolved;
        setFlag(FP_UNRESOLVED_ALIAS, false);
    }
}

}  // namespace eos
}  // namespace lumo
