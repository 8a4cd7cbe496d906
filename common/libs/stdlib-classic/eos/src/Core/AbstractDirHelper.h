#pragma once

#include "common/libs/stdlib-classic/eos/src/Core/FileProperties.h"

#include <vector>

namespace lumo {
namespace eos {

// One folder entry of the directory model.
class AbstractDirHelper {
public:
    // A trailing "/" of a path of 4 characters or more is dropped.
    explicit AbstractDirHelper(const std::string& path);
    virtual ~AbstractDirHelper() = default;
    AbstractDirHelper(const AbstractDirHelper&) = delete;
    AbstractDirHelper& operator=(const AbstractDirHelper&) = delete;

    // The entries below this one; the caller owns them.
    virtual std::vector<AbstractDirHelper*> children(bool visibleFoldersOnly) = 0;
    virtual bool containsChildren(bool visibleFoldersOnly);
    virtual bool isRoot() const;
    virtual bool exists() const = 0;
    virtual void reset() = 0;

    const FileProperties& properties() const { return _properties; }

protected:
    FileProperties _properties;
};

}  // namespace eos
}  // namespace lumo
