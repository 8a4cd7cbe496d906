#pragma once

#include <cstdint>
#include <utility>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo {
namespace container {

// The recency list of an LRU cache: a doubly linked list without sentinel,
// front the most recently used entry, back the least. Not thread-safe.
template <class K, class V>
class LRUTable {
public:
    struct Node {
        Node* towardFront = nullptr;
        Node* towardBack = nullptr;
        K key;
        V value;
    };

    LRUTable() = default;
    LRUTable(const LRUTable&) = delete;
    LRUTable& operator=(const LRUTable&) = delete;
    ~LRUTable() {
        while (_front) {
            erase(_front);
        }
    }

    uint64_t size() const { return _size; }
    Node* front() const { return _front; }

    Node* pushFront(const K& key, const V& value) {
        Node* node = new Node{nullptr, _front, key, value};
        if (_front) {
            _front->towardFront = node;
        } else {
            _back = node;
        }
        _front = node;
        ++_size;
        return node;
    }

    // Moves `node` in front of `position`; a null position moves it to the back.
    void moveBefore(Node* node, Node* position) {
        if (node == position) {
            return;
        }
        unlink(node);
        if (!position) {
            node->towardFront = _back;
            node->towardBack = nullptr;
            if (_back) {
                _back->towardBack = node;
            } else {
                _front = node;
            }
            _back = node;
            return;
        }
        node->towardBack = position;
        node->towardFront = position->towardFront;
        if (position->towardFront) {
            position->towardFront->towardBack = node;
        } else {
            _front = node;
        }
        position->towardFront = node;
    }

    const Node& back() const {
        LUMO_ASSERT(_size);
        return *_back;
    }

    std::pair<K, V> popBack() {
        LUMO_ASSERT(_size);
        std::pair<K, V> entry(_back->key, _back->value);
        erase(_back);
        return entry;
    }

    void erase(Node* node) {
        unlink(node);
        --_size;
        delete node;
    }

private:
    void unlink(Node* node) {
        if (node->towardFront) {
            node->towardFront->towardBack = node->towardBack;
        } else {
            _front = node->towardBack;
        }
        if (node->towardBack) {
            node->towardBack->towardFront = node->towardFront;
        } else {
            _back = node->towardFront;
        }
        node->towardFront = nullptr;
        node->towardBack = nullptr;
    }

    uint64_t _size = 0;
    Node* _front = nullptr;
    Node* _back = nullptr;
};

}  // namespace container
}  // namespace lumo
