#pragma once
// Working blocks through the replaceable block allocator. Each block keeps the table that
// allocated it, so that it is locked, unlocked and freed by that table even when another
// one was installed in between.

#include <cstdint>

struct lbBlockAllocator {
    void* (*allocate)(uint64_t size, const char* tag);
    void (*free)(void* handle);
    void* (*lock)(void* handle);
    void (*unlock)(void* handle);
};

typedef struct lbBlock* lbBlockHandle;

void lbSetBlockAllocator(const lbBlockAllocator* allocator);
// Null when the allocator refuses.
lbBlockHandle lbAllocBlock(uint64_t size, const char* tag);
// The block's memory for writing; null on failure.
void* lbLockBlock(lbBlockHandle block);
void lbUnlockBlock(lbBlockHandle block);
void lbFreeBlock(lbBlockHandle block);
