#pragma once

#include <vector>

#include "eos/src/Core/FileProperties.h"

namespace lumo::eos {

// One entry of the file system with its properties and its children.
class AbstractDirHelper {
public:
    // The properties start empty with the path as `fullPath`; one trailing "/" of a path
    // longer than three characters is dropped.
    explicit AbstractDirHelper(const text::FastString<char>& path);
    virtual ~AbstractDirHelper() = default;

    // New helpers, owned by the caller.
    virtual std::vector<AbstractDirHelper*> children(bool visibleFoldersOnly) = 0;
    // The base cannot tell: it reports the failed check and answers false.
    virtual bool containsChildren(bool visibleFoldersOnly);
    virtual bool isRoot() const = 0;
    virtual bool exists() const = 0;
    virtual void reset() = 0;

    FileProperties properties;
};

}  // namespace lumo::eos
