#pragma once

#include <memory>
#include <unordered_map>

namespace orvane::host {

/// Host objects handed to plug-ins as opaque pointers: `Id` is the pointer type, `T` what it
/// stands for. A pointer the table did not give out, or gave out and took back, finds nothing.
template <typename Id, typename T>
class ObjectTable {
public:
    Id make(T value) {
        auto owned = std::make_unique<T>(std::move(value));
        Id id = reinterpret_cast<Id>(owned.get());
        _objects.emplace(id, std::move(owned));
        return id;
    }
    T* find(Id id) {
        const auto found = _objects.find(id);
        return found == _objects.end() ? nullptr : found->second.get();
    }
    bool free(Id id) { return _objects.erase(id) != 0; }
    std::size_t size() const { return _objects.size(); }

private:
    std::unordered_map<Id, std::unique_ptr<T>> _objects;
};

}  // namespace orvane::host
