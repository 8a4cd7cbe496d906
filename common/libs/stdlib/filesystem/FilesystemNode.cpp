#include "common/libs/stdlib/filesystem/FilesystemNode.h"

namespace lumo {
namespace filesystem {

using lumo::thread::Mutex;
using lumo::thread::ScopedLock;

Mutex& FilesystemNode::s_mutex() {
    // Never destroyed: nodes released at exit still take it.
    static Mutex* mutex = new Mutex();
    return *mutex;
}

FilesystemNode::FilesystemNode(const String& name, const Ptr& parent)
    : _name(name), _parent(parent) {}

void FilesystemNode::setSelfRef(const Ptr& ref) {
    LUMO_ASSERT(ref.get() == this);
    _selfRef = ref;
}

FilesystemNode::Ptr FilesystemNode::makeRootNode(const String& name) {
    Ptr root(new FilesystemNode(name, Ptr()));
    root->setSelfRef(root);
    return root;
}

FilesystemNode::Ptr FilesystemNode::getChild(const String& name) {
    const Ptr self = _selfRef.lock();
    LUMO_ASSERT(self.get() == this);
    Ptr child;
    {
        ScopedLock<Mutex> lock(s_mutex());
        auto found = _children.find(name);
        if (found != _children.end()) {
            child = found->value.ref.lock();
            if (child) {
                return child;
            }
            _children.erase(found);
        }
        child = Ptr(new FilesystemNode(name, self));
        child->setSelfRef(child);
        _children.insert(name, ChildRef{child.get(), child});
        LUMO_ASSERT(_children.find(name) != _children.end());
        LUMO_ASSERT(_children.find(name)->value.node == child.get());
    }
    return child;
}

FilesystemNode::~FilesystemNode() {
    if (_parent) {
        ScopedLock<Mutex> lock(s_mutex());
        auto entry = _parent->_children.find(_name);
        if (entry != _parent->_children.end() && entry->value.node == this) {
            _parent->_children.erase(entry);
        }
    }
    // The members, the parent among them, are released after the mutex: releasing the parent
    // may destroy it in turn.
}

}  // namespace filesystem
}  // namespace lumo
