#pragma once

#include <memory>
#include <string>
#include <vector>

namespace GUI_Common {

class DOMNode;
using DOMNodeList = std::vector<std::unique_ptr<DOMNode>>;

// A node of the Language SDK's document tree; owns its children.
class DOMNode {
public:
    enum Kind { NODE = 0, ELEMENT = 1, ATTRIBUTE = 2 };

    explicit DOMNode(DOMNode* parent, int kind = NODE);
    virtual ~DOMNode();

    DOMNode(const DOMNode&) = delete;
    DOMNode& operator=(const DOMNode&) = delete;

    virtual std::string nodeName() const;
    virtual std::string nodeValue() const;
    // Logs this node, then each child one level deeper.
    virtual void log(unsigned depth) const;
    virtual void internalLog(unsigned depth) const;

    int nodeType() const { return mKind; }
    DOMNode* parentNode() const { return mParent; }
    bool hasChildren() const { return mChildren && !mChildren->empty(); }
    // The list of children; null until the first child is added.
    const DOMNodeList* children() const { return mChildren.get(); }
    DOMNode* firstChild() const;

    // Appends and takes ownership; the child keeps the parent it was made with.
    void addChild(std::unique_ptr<DOMNode> node);
    // Takes the node out of the list without destroying it; null when it is no child.
    std::unique_ptr<DOMNode> removeChild(const DOMNode* node);

    void setTextContent(const std::string& text) { mText = text; }
    void addTextContent(const std::string& text) { mText += text; }
    std::string textContent() const { return mText; }
    // The text read as a decimal number by the C library's rules.
    double doubleTextContent(bool& ok) const;

    // Deep comparison of kinds, names, attributes and children (not of texts).
    bool isEqualToNode(const DOMNode* other) const;
    // Destroys every descendant named `name` together with its subtree.
    void removeChildsWithNodeName(const std::string& name);

private:
    int mKind;
    std::unique_ptr<DOMNodeList> mChildren;
    DOMNode* mParent;
    std::string mText;
};

}  // namespace GUI_Common
