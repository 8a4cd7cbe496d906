#pragma once

#include "common/libs/stdlib-classic/LanguageSDK/DOMNode.h"

namespace GUI_Common {

// Owns a whole document tree through its root.
class DOMDocument {
public:
    explicit DOMDocument(std::unique_ptr<DOMNode> root);

    DOMNode* getRoot() const { return mRoot.get(); }
    void log() const;
    // Destroys every node named `name`; the root too, leaving the document empty.
    void removeChildsWithNodeName(const std::string& name);

private:
    std::unique_ptr<DOMNode> mRoot;
};

}  // namespace GUI_Common
