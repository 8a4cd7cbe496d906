#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/hostapi/Callbacks.h"

namespace orvane::host {

/// The handles the host gives out. A handle points at its block's current address, so
/// `*handle` is the data; the table knows every live handle, refuses foreign ones and
/// frees whatever is left when it is destroyed. Sizes count against a limit.
class HandleTable {
public:
    explicit HandleTable(std::int64_t limit) : _limit(limit) {}
    ~HandleTable();
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    /// A zero-filled handle, or null when the size is negative or over the limit.
    Handle create(std::int32_t size);
    Handle create(const std::string& bytes);
    bool owns(Handle handle) const { return _blocks.count(handle) != 0; }

    // The operations below expect a handle that `owns` accepts.
    void dispose(Handle handle);
    std::int32_t size(Handle handle) const;
    bool resize(Handle handle, std::int32_t size);
    Ptr lock(Handle handle);
    void unlock(Handle handle);
    std::string bytes(Handle handle) const;

private:
    struct Block {
        char* data = nullptr;  // first member: a Handle is the address of this field
        std::int32_t size = 0;
        int locks = 0;
        ~Block();
    };
    std::unordered_map<Handle, std::unique_ptr<Block>> _blocks;
    std::int64_t _used = 0;
    std::int64_t _limit;
};

/// Scratch buffers, counted against the same kind of limit.
class BufferTable {
public:
    explicit BufferTable(std::int64_t limit) : _limit(limit) {}
    BufferTable(const BufferTable&) = delete;
    BufferTable& operator=(const BufferTable&) = delete;

    BufferID allocate(std::int32_t size);
    bool owns(BufferID buffer) const { return _buffers.count(buffer) != 0; }
    Ptr lock(BufferID buffer);
    void free(BufferID buffer);
    std::int64_t available() const { return _limit - _used; }

private:
    struct Buffer {
        std::unique_ptr<char[]> data;
        std::int32_t size = 0;
    };
    std::unordered_map<BufferID, std::unique_ptr<Buffer>> _buffers;
    std::int64_t _used = 0;
    std::int64_t _limit;
};

}  // namespace orvane::host
