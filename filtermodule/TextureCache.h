#pragma once

#include <cstdint>
#include <map>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace filtermodule {

// A texture as the texture map keys it: its name exactly as requested and its type.
struct TextureKey {
    lumo::text::FastString<char> name;
    int32_t type = 0;

    bool operator<(const TextureKey& other) const {
        if (name < other.name) {
            return true;
        }
        if (other.name < name) {
            return false;
        }
        return type < other.type;
    }
};

// The full-resolution texture pyramids: the four used last are held, older ones only while
// someone else still holds them.
class TextureCache {
public:
    static constexpr int kStrongLimit = 4;

    // The pyramid of `key`, revived when it is held only weakly and still alive; empty on a miss.
    lumo::imaging::ImagePyramid::Ptr lookup(const TextureKey& key);
    void insert(const TextureKey& key, const lumo::imaging::ImagePyramid::Ptr& pyramid);

private:
    struct Entry {
        lumo::imaging::ImagePyramid::Ptr strong;
        lumo::util::WeakSharedPtr<lumo::imaging::ImagePyramid> weak;
    };
    using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

    void touchUnlocked(const TextureKey& key);

    lumo::thread::Mutex _mutex;
    std::map<TextureKey, Entry> _entries;
    std::map<TextureKey, int64_t> _recency;
    int64_t _counter = 0;
};

}  // namespace filtermodule
}  // namespace lumo
