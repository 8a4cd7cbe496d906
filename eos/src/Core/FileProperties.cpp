/*
 * Copies, compares and clears the properties of a path, giving each copy an icon of its own.
 */
#include "eos/src/Core/FileProperties.h"

namespace lumo::eos {

FileProperties::FileProperties(const FileProperties& other)
    : name(other.name),
      title(other.title),
      targetPath(other.targetPath),
      fullPath(other.fullPath),
      flags(other.flags),
      icon(other.icon ? std::make_unique<Image>(*other.icon) : nullptr) {}

FileProperties& FileProperties::operator=(const FileProperties& other) {
    if (this != &other) {
        // The copy, icon included, is made in full before a member changes, so a failed icon
        // allocation leaves this object as it was.
        FileProperties copy(other);
        name = copy.name;
        title = copy.title;
        targetPath = copy.targetPath;
        fullPath = copy.fullPath;
        flags = copy.flags;
        icon = std::move(copy.icon);
    }
    return *this;
}

bool FileProperties::operator==(const FileProperties& other) const {
    return name == other.name && title == other.title && targetPath == other.targetPath &&
           flags == other.flags && fullPath == other.fullPath;
}

void FileProperties::setFlag(int flag, bool on) {
    // With flags 5, switching 8 on gives 13 and switching 4 off gives 1.
    flags = on ? flags | flag : flags & ~flag;
}

void FileProperties::reset() {
    name = title = targetPath = fullPath = String();
    flags = 0;
    icon.reset();
}

}  // namespace lumo::eos
