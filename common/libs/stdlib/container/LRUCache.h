#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "common/libs/stdlib/container/LRUTable.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/Function.h"

namespace lumo {
namespace container {

// One unit per entry: the limit of the cache is then a maximum entry count.
struct UnitCost {
    template <class V>
    uint64_t operator()(const V&) const {
        return 1;
    }
};

// A cache that keeps the sum of its entries' costs within a limit by evicting
// the least recently used entries first. Not thread-safe: owners lock around
// every call. Evicted entries are copied out so that owners can release them
// after unlocking.
template <class K, class V, class Cost = UnitCost>
class LRUCache {
    using Table = LRUTable<K, V>;
    using Node = typename Table::Node;

public:
    using Entries = std::vector<std::pair<K, V>>;

    explicit LRUCache(uint64_t maxCosts = 0, Cost cost = Cost())
        : _maxCosts(maxCosts), _cost(cost) {}

    // Stores the entry as the most recent; an entry at or above the limit alone
    // empties the cache and is stored by itself.
    void insert(const K& key, const V& value, Entries* evicted = nullptr) {
        const uint64_t c = _cost(value);
        if (!(c < _maxCosts)) {
            LUMO_FAIL("costs < _maxCosts");
        }
        auto it = _map.find(key);
        if (it != _map.end()) {
            subtract(_cost(it->second->value));
            if (evicted) {
                evicted->emplace_back(it->second->key, it->second->value);
            }
            _list.erase(it->second);
        }
        while (_costs != 0 && c + _costs > _maxCosts) {
            const uint64_t oc = _cost(_list.back().value);
            std::pair<K, V> entry = _list.popBack();
            _map.erase(entry.first);
            if (evicted) {
                evicted->push_back(std::move(entry));
            }
            subtract(oc);
        }
        _map[key] = _list.pushFront(key, value);
        _costs += c;
    }

    bool get(const K& key, V& value) {
        auto it = _map.find(key);
        if (it == _map.end()) {
            return false;
        }
        _list.moveBefore(it->second, _list.front());
        value = it->second->value;
        return true;
    }

    void touch(const K& key) {
        if (Node* node = find(key)) {
            _list.moveBefore(node, _list.front());
        }
    }

    void update(const K& key, const V& value) {
        if (Node* node = find(key)) {
            node->value = value;
        }
    }

    void remove(const K& key) {
        auto it = _map.find(key);
        if (it == _map.end()) {
            LUMO_FAIL("it != _map.end()");
            return;
        }
        subtract(_cost(it->second->value));
        _list.erase(it->second);
        _map.erase(it);
    }

    void removeIf(const lumo::util::Function1<bool, K>& predicate, Entries* removed = nullptr) {
        Entries collected;
        Entries& target = removed ? *removed : collected;
        const size_t first = target.size();
        for (const auto& entry : _map) {
            if (predicate(entry.first)) {
                target.emplace_back(entry.first, entry.second->value);
            }
        }
        for (size_t i = first; i < target.size(); ++i) {
            remove(target[i].first);
        }
    }

    void clear() {
        _map.clear();
        while (_list.size()) {
            _list.popBack();
        }
        _costs = 0;
    }

    void setMaxCosts(uint64_t maxCosts) { _maxCosts = maxCosts; }
    uint64_t maxCosts() const { return _maxCosts; }
    uint64_t costs() const { return _costs; }
    uint64_t size() const { return _list.size(); }

    // Visits the entries from the most to the least recently used.
    template <class F>
    void forEach(F&& visit) const {
        for (const Node* node = _list.front(); node; node = node->towardBack) {
            visit(node->key, node->value);
        }
    }

private:
    Node* find(const K& key) {
        auto it = _map.find(key);
        if (it == _map.end()) {
            LUMO_FAIL("it != _map.end()");
            return nullptr;
        }
        return it->second;
    }

    void subtract(uint64_t cost) {
        LUMO_ASSERT(_costs >= cost);
        _costs -= cost;
    }

    Table _list;
    std::map<K, Node*> _map;
    uint64_t _maxCosts;
    uint64_t _costs = 0;
    Cost _cost;
};

}  // namespace container
}  // namespace lumo
