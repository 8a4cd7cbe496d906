/*
 * Allocates the memory a plug-in asks for and tracks it in two tables, keyed by the handle or id
 * given out. Each allocation is charged to its table's running total and credited back on release.
 * Callers must check `owns` before passing a key to the other operations, which expect to find it.
 */
#include "host/run/HostMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace orvane::host {

HandleTable::Block::~Block() {
    std::free(data);
}

HandleTable::~HandleTable() = default;

Handle HandleTable::create(std::int32_t size) {
    if (size < 0 || _used + size > _limit) {
        return nullptr;
    }
    auto block = std::make_unique<Block>();
    // An empty block still gets one byte, so `*handle` is not null, but it is charged as 0.
    block->data = static_cast<char*>(std::calloc(size > 0 ? size : 1, 1));
    if (!block->data) {
        return nullptr;
    }
    block->size = size;
    // The block lives on the heap, so this address holds when the map grows.
    Handle handle = &block->data;
    _blocks.emplace(handle, std::move(block));
    _used += size;
    return handle;
}

Handle HandleTable::create(const std::string& bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        return nullptr;
    }
    Handle handle = create(static_cast<std::int32_t>(bytes.size()));
    if (handle && !bytes.empty()) {
        std::memcpy(*handle, bytes.data(), bytes.size());
    }
    return handle;
}

void HandleTable::dispose(Handle handle) {
    auto it = _blocks.find(handle);
    _used -= it->second->size;
    _blocks.erase(it);
}

std::int32_t HandleTable::size(Handle handle) const {
    return _blocks.at(handle)->size;
}

bool HandleTable::resize(Handle handle, std::int32_t size) {
    Block& block = *_blocks.at(handle);
    // With a limit of 100 and 80 used, a block of 30 may grow to 50 (80 - 30 + 50 = 100) but not
    // to 51. A locked block is refused because realloc may move data whose address was handed out.
    if (size < 0 || _used - block.size + size > _limit || block.locks > 0) {
        return false;
    }
    char* data = static_cast<char*>(std::realloc(block.data, size > 0 ? size : 1));
    // After a failed realloc the old block is still valid and stays in the table unchanged.
    if (!data) {
        return false;
    }
    if (size > block.size) {
        std::memset(data + block.size, 0, size - block.size);
    }
    _used += size - block.size;
    block.data = data;
    block.size = size;
    return true;
}

Ptr HandleTable::lock(Handle handle) {
    Block& block = *_blocks.at(handle);
    ++block.locks;
    return block.data;
}

void HandleTable::unlock(Handle handle) {
    Block& block = *_blocks.at(handle);
    // Surplus unlocks are ignored, so the count cannot go negative.
    if (block.locks > 0) {
        --block.locks;
    }
}

std::string HandleTable::bytes(Handle handle) const {
    const Block& block = *_blocks.at(handle);
    return std::string(block.data, block.size);
}

BufferID BufferTable::allocate(std::int32_t size) {
    if (size < 0 || size > available()) {
        return nullptr;
    }
    auto buffer = std::make_unique<Buffer>();
    buffer->data.reset(new (std::nothrow) char[size > 0 ? size : 1]());
    if (!buffer->data) {
        return nullptr;
    }
    buffer->size = size;
    // The id is the address of the Buffer object, not of its data, and is taken before the move
    // empties `buffer`.
    auto id = reinterpret_cast<BufferID>(buffer.get());
    _buffers.emplace(id, std::move(buffer));
    _used += size;
    return id;
}

Ptr BufferTable::lock(BufferID buffer) {
    return _buffers.at(buffer)->data.get();
}

void BufferTable::free(BufferID buffer) {
    auto it = _buffers.find(buffer);
    _used -= it->second->size;
    _buffers.erase(it);
}

}  // namespace orvane::host
