#pragma once

#include "common/libs/stdlib-classic/eos/src/Core/AbstractDirHelper.h"

#include <string>

namespace lumo {
namespace eos {

// A folder entry read from the file system. Names starting with "." and
// application packages are hidden; a path whose real path differs (a
// symbolic link, or a folder below one) is a link that leads to its real path.
class DirHelperMac : public AbstractDirHelper {
public:
    explicit DirHelperMac(const std::string& path);

    std::vector<AbstractDirHelper*> children(bool visibleFoldersOnly) override;
    bool containsChildren(bool visibleFoldersOnly) override;
    bool exists() const override;
    void reset() override;

    // The properties of one entry; an entry that cannot be examined stays hidden.
    static FileProperties createProperties(const std::string& path);
    // The final target of a symbolic link, normalised; empty for anything else.
    static std::string resolveAlias(const std::string& path);
    // Paths of the OS layer pass through here; the root disk needs no rewriting.
    static std::string normalizePath(const std::string& path);

private:
    bool mayHaveChildren() const;
};

}  // namespace eos
}  // namespace lumo
