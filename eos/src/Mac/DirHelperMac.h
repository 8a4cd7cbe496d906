#pragma once

#include "eos/src/Core/AbstractDirHelper.h"

namespace lumo::eos {

// A file-system entry of this machine. There are no aliases here; names starting with "."
// and application packages are hidden, and so are the root disk's system folders; a path
// whose real path differs (a symbolic link, or a folder below one) is a link that leads
// there and is not reported as a folder.
class DirHelperMac : public AbstractDirHelper {
public:
    explicit DirHelperMac(const text::FastString<char>& path);

    std::vector<AbstractDirHelper*> children(bool visibleFoldersOnly) override;
    bool containsChildren(bool visibleFoldersOnly) override;
    // The last component equals the whole path: "/".
    bool isRoot() const override;
    bool exists() const override;
    void reset() override;

    // The properties of a path; one that cannot be examined stays hidden with its name only.
    static FileProperties createProperties(const text::FastString<char>& path);
    // The final target of a symbolic link, normalised; the empty text for anything else.
    static text::FastString<char> resolveAlias(const text::FastString<char>& path);
    static text::FastString<char> normalizePath(const text::FastString<char>& path);

private:
    bool mayHaveChildren() const;
    // The names a listing gives, without dot-entries when `visibleFoldersOnly`.
    std::vector<std::string> listedNames(bool visibleFoldersOnly) const;
};

}  // namespace lumo::eos
