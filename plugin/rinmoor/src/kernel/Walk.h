#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "plugin/rinmoor/src/kernel/PixelBlock.h"

// What the image operations share: the margin that widens their blocks for the length of a
// call, the row-by-row walk over the widened rectangle, and typed sample access.
namespace KERNEL::walk {

// Widens every distinct block given by the margin and restores them when it ends.
class Widened {
public:
    Widened(tPlus plus, cPixelBlock* a, cPixelBlock* b = nullptr, cPixelBlock* c = nullptr,
            cPixelBlock* d = nullptr)
        : _plus(plus), _blocks{a, b, c, d} {
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < i; ++j) {
                if (_blocks[i] == _blocks[j]) {
                    _blocks[i] = nullptr;
                }
            }
        }
        for (cPixelBlock* block : _blocks) {
            if (block) {
                block->AddPlus(_plus);
            }
        }
    }
    ~Widened() {
        for (cPixelBlock* block : _blocks) {
            if (block) {
                block->SubPlus(_plus);
            }
        }
    }
    Widened(const Widened&) = delete;
    Widened& operator=(const Widened&) = delete;

private:
    tPlus _plus;
    cPixelBlock* _blocks[4];
};

template <typename T>
inline std::int64_t Read(const unsigned char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T>
inline void Write(unsigned char* at, std::int64_t value) {
    T narrowed = static_cast<T>(value);
    std::memcpy(at, &narrowed, sizeof narrowed);
}

inline unsigned char* Channel(const cPixel& pixel, int channel) {
    return channel == 0 ? pixel.sample0 : channel == 1 ? pixel.sample1 : pixel.sample2;
}

inline std::int64_t Clamp8(std::int64_t value) {
    return std::clamp<std::int64_t>(value, 0, 255);
}

// Calls visit(source cursor, destination cursor, x, y) for every stored pixel of the
// source's inner rectangle, both cursors stepping one stored pixel to the right.
template <typename Visit>
void EachPixel(cPixelBlock* src, cPixelBlock* dst, Visit visit) {
    if (src->scale <= 0 || !src->data || !dst->data) {
        return;
    }
    const LUMO_STD::cRect r = src->innerRect;
    for (int y = r.top; y < r.bottom; y += src->scale) {
        cPixel s = src->GetPixel(r.left, y);
        cPixel d = dst->GetPixel(r.left, y);
        for (int x = r.left; x < r.right; x += src->scale) {
            visit(s, d, x, y);
            s.StepRight();
            d.StepRight();
        }
    }
}

// A locked copy of a block, deleted with the pointer.
inline std::unique_ptr<cPixelBlock> LockedCopy(cPixelBlock* block) {
    std::unique_ptr<cPixelBlock> copy(block->Copy());
    copy->Lock();
    return copy;
}

// An 8-bit RGB copy of a block, for operations that only that class carries.
inline std::unique_ptr<cPixelBlock> RgbCopy(cPixelBlock* block) {
    std::unique_ptr<cPixelBlock> copy(block->Copy(3));
    copy->Lock();
    return copy;
}

}  // namespace KERNEL::walk
