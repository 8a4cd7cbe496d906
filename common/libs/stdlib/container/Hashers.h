#pragma once

#include <cstdint>
#include <type_traits>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::container {

// The key that marks a free slot of a HashMap: 0 for integers and pointers, the empty string for
// strings.
template <class K>
struct DefaultValue {
    static K value() { return K(); }
};

// Integers and pointers hash to their own value.
template <class K>
struct DefaultHasher {
    uint64_t operator()(const K& key) const {
        if constexpr (std::is_pointer_v<K>) {
            return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
        } else {
            return static_cast<uint64_t>(key);
        }
    }
};

// Addresses are multiples of their alignment; the factor spreads them over the low bits.
struct PointerHasher {
    uint64_t operator()(const void* key) const {
        return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 3571u;
    }
};

struct StringHasher {
    uint64_t operator()(const text::FastString<char>& key) const {
        if (key.empty()) {
            return 0;
        }
        uint64_t hash = key.length();
        for (char c : key) {
            hash =
                hash * 197u + static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(c)));
        }
        return hash;
    }
};

}  // namespace lumo::container
