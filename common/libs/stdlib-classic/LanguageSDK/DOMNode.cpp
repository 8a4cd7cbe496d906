#include "common/libs/stdlib-classic/LanguageSDK/DOMNode.h"

#include "common/libs/stdlib-classic/LanguageSDK/DOMAttribute.h"
#include "common/libs/stdlib-classic/LanguageSDK/DOMElement.h"

#include <cstdlib>

namespace GUI_Common {

DOMNode::DOMNode(DOMNode* parent, int kind) : mKind(kind), mParent(parent) {}

DOMNode::~DOMNode() = default;

std::string DOMNode::nodeName() const {
    return "unknown";
}

std::string DOMNode::nodeValue() const {
    return std::string();
}

void DOMNode::log(unsigned depth) const {
    internalLog(depth);
    if (mChildren) {
        for (const auto& child : *mChildren) {
            child->log(depth + 1);
        }
    }
}

void DOMNode::internalLog(unsigned) const {}

DOMNode* DOMNode::firstChild() const {
    return hasChildren() ? mChildren->front().get() : nullptr;
}

void DOMNode::addChild(std::unique_ptr<DOMNode> node) {
    if (!mChildren) {
        mChildren = std::make_unique<DOMNodeList>();
    }
    mChildren->push_back(std::move(node));
}

std::unique_ptr<DOMNode> DOMNode::removeChild(const DOMNode* node) {
    if (!mChildren) {
        return nullptr;
    }
    for (auto it = mChildren->begin(); it != mChildren->end(); ++it) {
        if (it->get() == node) {
            std::unique_ptr<DOMNode> removed = std::move(*it);
            mChildren->erase(it);
            return removed;
        }
    }
    return nullptr;
}

double DOMNode::doubleTextContent(bool& ok) const {
    const char* begin = mText.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    ok = end != begin;
    return value;
}

namespace {

bool sameAttributes(const DOMElement& a, const DOMElement& b) {
    const DOMAttributeList* left = a.getAttributes();
    const DOMAttributeList* right = b.getAttributes();
    if (left == nullptr || right == nullptr) {
        return left == right;
    }
    if (left->size() != right->size()) {
        return false;
    }
    for (std::size_t i = 0; i < left->size(); ++i) {
        if ((*left)[i]->nodeName() != (*right)[i]->nodeName() ||
            (*left)[i]->nodeValue() != (*right)[i]->nodeValue()) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool DOMNode::isEqualToNode(const DOMNode* other) const {
    if (other == this) {
        return true;
    }
    if (other == nullptr || other->mKind != mKind || other->nodeName() != nodeName()) {
        return false;
    }
    if (mKind != ELEMENT) {
        return true;
    }
    if (!sameAttributes(static_cast<const DOMElement&>(*this),
                        static_cast<const DOMElement&>(*other))) {
        return false;
    }
    const std::size_t count = mChildren ? mChildren->size() : 0;
    const std::size_t otherCount = other->mChildren ? other->mChildren->size() : 0;
    if (count != otherCount) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!(*mChildren)[i]->isEqualToNode((*other->mChildren)[i].get())) {
            return false;
        }
    }
    return true;
}

void DOMNode::removeChildsWithNodeName(const std::string& name) {
    if (!mChildren) {
        return;
    }
    for (auto it = mChildren->begin(); it != mChildren->end();) {
        if ((*it)->nodeName() == name) {
            it = mChildren->erase(it);
        } else {
            (*it)->removeChildsWithNodeName(name);
            ++it;
        }
    }
}

}  // namespace GUI_Common
