#pragma once

#include "common/libs/stdlib/container/HashMap.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"

namespace lumo {
namespace filesystem {

// One component of a locked path. Children keep their ancestors alive, parents
// only observe their children, so a node lives while a lock refers to it or to
// a path below it.
class FilesystemNode {
public:
    typedef lumo::util::SharedPtr<FilesystemNode> Ptr;
    typedef lumo::text::FastString<char> String;

    static Ptr makeRootNode(const String& name);
    ~FilesystemNode();

    FilesystemNode(const FilesystemNode&) = delete;
    FilesystemNode& operator=(const FilesystemNode&) = delete;

    // The child of that name, made when it is missing or dying.
    Ptr getChild(const String& name);

    const String& name() const { return _name; }
    const Ptr& parent() const { return _parent; }

    // Guards every children table; never held while a node is released.
    static lumo::thread::Mutex& s_mutex();

private:
    // The weak reference cannot name its object once the object is dying, so the
    // address is kept beside it to recognise one's own entry.
    struct ChildRef {
        FilesystemNode* node = nullptr;
        lumo::util::WeakSharedPtr<FilesystemNode> ref;
    };

    FilesystemNode(const String& name, const Ptr& parent);
    void setSelfRef(const Ptr& ref);

    lumo::util::WeakSharedPtr<FilesystemNode> _selfRef;
    String _name;
    Ptr _parent;
    lumo::container::HashMap<String, ChildRef, lumo::container::StringHasher> _children;
};

}  // namespace filesystem
}  // namespace lumo
