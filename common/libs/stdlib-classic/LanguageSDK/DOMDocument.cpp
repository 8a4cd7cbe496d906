#include "common/libs/stdlib-classic/LanguageSDK/DOMDocument.h"

namespace GUI_Common {

DOMDocument::DOMDocument(std::unique_ptr<DOMNode> root) : mRoot(std::move(root)) {}

void DOMDocument::log() const {
    if (mRoot) {
        mRoot->log(0);
    }
}

void DOMDocument::removeChildsWithNodeName(const std::string& name) {
    if (!mRoot) {
        return;
    }
    if (mRoot->nodeName() == name) {
        mRoot.reset();
    } else {
        mRoot->removeChildsWithNodeName(name);
    }
}

}  // namespace GUI_Common
