#include "plugin/rinmoor/src/kernel/PixelBlock.h"

#include <cstdlib>
#include <ctime>
#include <type_traits>

#include "plugin/rinmoor/src/kernel/Memory.h"
#include "plugin/rinmoor/src/kernel/Nodes.h"
#include "plugin/rinmoor/src/kernel/TypedPixelBlocks.h"

namespace KERNEL {

cHost* cPixel::host = nullptr;
cHost* cPixelBlock::host = nullptr;
int cPixelBlock::__counter__ = 0;
unsigned char cPixelBlock::ditherRandom[4000];

void cPixelBlock::Init(cHost* h) {
    cMEM::Init(h);
    host = h;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    for (unsigned char& value : ditherRandom) {
        value = static_cast<unsigned char>(std::abs(std::rand()) & 0xFF);
    }
}

cPixelBlock::cPixelBlock() {
    ++__counter__;
}

cPixelBlock::cPixelBlock(cPixelBlock* src) {
    Init(src->colorSpace, src, true);
    ++__counter__;
}

cPixelBlock::cPixelBlock(int space, cPixelBlock* src) {
    Init(space, src, true);
    ++__counter__;
}

cPixelBlock::cPixelBlock(LUMO_STD::cRect* outer, LUMO_STD::cRect* inner, int plane, int pix, int s,
                         short space, int row) {
    Init(outer, inner, plane, pix, s, space, row);
    ++__counter__;
}

cPixelBlock::cPixelBlock(int width, int height, int plane, int pix, int border, int s, short space,
                         int row, int left, int top) {
    Init(width, height, plane, pix, border, s, space, row, left, top);
    ++__counter__;
}

cPixelBlock::cPixelBlock(unsigned char* d, LUMO_STD::cRect* outer, LUMO_STD::cRect* inner,
                         int plane, int pix, int s, short space, int row) {
    Init(d, outer, inner, plane, pix, s, space, row);
    ++__counter__;
}

cPixelBlock::cPixelBlock(unsigned char* d, int width, int height, int plane, int pix, int border,
                         int s, short space, int row, int left, int top) {
    Init(d, width, height, plane, pix, border, s, space, row, left, top);
    ++__counter__;
}

cPixelBlock::~cPixelBlock() {
    --__counter__;
    if (mem) {
        data = nullptr;
        delete mem;
    }
}

void cPixelBlock::Init(unsigned char* d, LUMO_STD::cRect* outer, LUMO_STD::cRect* inner, int plane,
                       int pix, int s, short space, int row) {
    outerRect = *outer;
    innerRect = *inner;
    bytesPlane = plane;
    bytesPix = pix;
    scale = s;
    colorSpace = space;
    rowBytes = row;
    data = d;
    mem = nullptr;
}

void cPixelBlock::Init(unsigned char* d, int width, int height, int plane, int pix, int border,
                       int s, short space, int row, int left, int top) {
    LUMO_STD::cRect outer(left, left + width, top, top + height);
    LUMO_STD::cRect inner(left + border, left + width - border, top + border,
                          top + height - border);
    Init(d, &outer, &inner, plane, pix, s, space, row);
}

void cPixelBlock::Init(LUMO_STD::cRect* outer, LUMO_STD::cRect* inner, int plane, int pix, int s,
                       short space, int row) {
    Init(nullptr, outer, inner, plane, pix, s, space, row);
    if (rowBytes == 0 && scale != 0) {
        rowBytes = bytesPix * ((outerRect.right - outerRect.left) / scale);
    }
    unsigned int n = static_cast<unsigned int>(rowBytes) * static_cast<unsigned int>(Rows());
    mem = new cMEM(n + n % 4);
}

void cPixelBlock::Init(int width, int height, int plane, int pix, int border, int s, short space,
                       int row, int left, int top) {
    LUMO_STD::cRect outer(left, left + width, top, top + height);
    LUMO_STD::cRect inner(left + border, left + width - border, top + border,
                          top + height - border);
    Init(&outer, &inner, plane, pix, s, space, row);
}

namespace {

// The class for a colour-space code, made by `make` with the typed or the plain form.
template <typename Make>
cPixelBlock* byClass(int space, Make make) {
    switch (space) {
        case 1:
            return make(static_cast<cGRAYSCALEPixelBlock*>(nullptr));
        case 3:
            return make(static_cast<cRGBPixelBlock*>(nullptr));
        case 4:
            return make(static_cast<cCMYKPixelBlock*>(nullptr));
        case 9:
            return make(static_cast<cLABPixelBlock*>(nullptr));
        case 17:
            return make(static_cast<cRGB32PixelBlock*>(nullptr));
        default:
            return make(static_cast<cPixelBlock*>(nullptr));
    }
}

}  // namespace

cPixelBlock* cPixelBlock::Native(int space) {
    return byClass(space, [](auto* tag) -> cPixelBlock* {
        return new std::remove_pointer_t<decltype(tag)>();
    });
}

cPixelBlock* cPixelBlock::Native(LUMO_STD::cRect* outer, LUMO_STD::cRect* inner, int plane, int pix,
                                 int s, short space, int row) {
    return byClass(space, [&](auto* tag) -> cPixelBlock* {
        using Block = std::remove_pointer_t<decltype(tag)>;
        if constexpr (std::is_same_v<Block, cPixelBlock>) {
            return new Block(outer, inner, plane, pix, s, space, row);
        } else {
            return new Block(outer, inner, pix, s, row);
        }
    });
}

cPixelBlock* cPixelBlock::Native(int width, int height, int plane, int pix, int border, int s,
                                 short space, int row, int left, int top) {
    return byClass(space, [&](auto* tag) -> cPixelBlock* {
        using Block = std::remove_pointer_t<decltype(tag)>;
        if constexpr (std::is_same_v<Block, cPixelBlock>) {
            return new Block(width, height, plane, pix, border, s, space, row, left, top);
        } else {
            return new Block(width, height, pix, border, s, row, left, top);
        }
    });
}

cPixelBlock* cPixelBlock::Native(unsigned char* d, LUMO_STD::cRect* outer, LUMO_STD::cRect* inner,
                                 int plane, int pix, int s, short space, int row) {
    return byClass(space, [&](auto* tag) -> cPixelBlock* {
        using Block = std::remove_pointer_t<decltype(tag)>;
        if constexpr (std::is_same_v<Block, cPixelBlock>) {
            return new Block(d, outer, inner, plane, pix, s, space, row);
        } else {
            return new Block(d, outer, inner, pix, s, row);
        }
    });
}

cPixelBlock* cPixelBlock::Native(unsigned char* d, int width, int height, int plane, int pix,
                                 int border, int s, short space, int row, int left, int top) {
    return byClass(space, [&](auto* tag) -> cPixelBlock* {
        using Block = std::remove_pointer_t<decltype(tag)>;
        if constexpr (std::is_same_v<Block, cPixelBlock>) {
            return new Block(d, width, height, plane, pix, border, s, space, row, left, top);
        } else {
            return new Block(d, width, height, pix, border, s, row, left, top);
        }
    });
}

void cPixelBlock::Lock() {
    if (mem && !mem->Locked()) {
        data = static_cast<unsigned char*>(mem->Lock());
    }
}

void cPixelBlock::Unlock() {
    if (!mem) {
        return;
    }
    data = nullptr;
    mem->Unlock();
}

bool cPixelBlock::Locked() const {
    return mem ? mem->Locked() : data != nullptr;
}

void cPixelBlock::Empty() {
    mem = nullptr;
    data = nullptr;
    outerRect = innerRect = LUMO_STD::cRect();
    scale = 0;
    colorSpace = 0;
    bytesPlane = bytesPix = rowBytes = 0;
}

void cPixelBlock::GetParameters(__cFilterComponent__* node) {
    node->AddParameter(&scale, nullptr);
    node->AddParameter(&colorSpace);
    node->AddParameter(&rowBytes, nullptr);
    node->AddParameter(&innerRect);
    node->AddParameter(&outerRect);
}

cPixel cPixelBlock::GetPixel(int x, int y) {
    cPixel cursor;
    if (scale == 0) {
        return cursor;
    }
    LUMO_STD::cRect r = outerRect;
    r.scale(scale, scale);
    if (scale != 1) {
        x = (x + x % scale) / scale;
        y = (y + y % scale) / scale;
    }
    if (!data) {
        return cursor;
    }
    if (x < r.left) {
        cursor.clipLeft = r.left - x;
        x = r.left;
    } else if (x >= r.right) {
        cursor.clipRight = x + 1 - r.right;
        x = r.right - 1;
    }
    if (y < r.top) {
        cursor.clipTop = r.top - y;
        y = r.top;
    } else if (y >= r.bottom) {
        cursor.clipBottom = y + 1 - r.bottom;
        y = r.bottom - 1;
    }
    cursor.columnsLeft = r.right - x;
    cursor.rowsLeft = r.bottom - y;
    cursor.x = x - r.left;
    cursor.y = y - r.top;
    cursor.sample0 = data + static_cast<std::ptrdiff_t>(cursor.y) * rowBytes +
                     static_cast<std::ptrdiff_t>(cursor.x) * bytesPix;
    cursor.sample1 = cursor.sample0 + bytesPlane;
    cursor.sample2 = cursor.sample0 + 2 * bytesPlane;
    cursor.bytesPix = bytesPix;
    cursor.rowBytes = rowBytes;
    return cursor;
}

void cPixelBlock::Move(int left, int top) {
    int border = innerRect.left - outerRect.left;
    int width = outerRect.Width(), height = outerRect.Height();
    outerRect = LUMO_STD::cRect(left, left + width, top, top + height);
    innerRect =
        LUMO_STD::cRect(left + border, left + width - border, top + border, top + height - border);
}

void cPixelBlock::AddPlus(tPlus p) {
    innerRect = LUMO_STD::cRect(innerRect.left - p.x, innerRect.right + p.x, innerRect.top - p.y,
                                innerRect.bottom + p.y);
}

void cPixelBlock::SubPlus(tPlus p) {
    AddPlus(tPlus{-p.x, -p.y});
}

namespace {

template <typename T, typename Block>
void fillInner(Block* block, int c0, int c1, int c2) {
    if (block->scale <= 0) {
        return;
    }
    const LUMO_STD::cRect& inner = block->innerRect;
    for (int y = inner.top; y < inner.bottom; y += block->scale) {
        cPixel cursor = block->GetPixel(inner.left, y);
        if (!cursor.sample0) {
            return;
        }
        for (int x = inner.left; x < inner.right; x += block->scale) {
            *reinterpret_cast<T*>(cursor.sample0) = static_cast<T>(c0);
            *reinterpret_cast<T*>(cursor.sample1) = static_cast<T>(c1);
            *reinterpret_cast<T*>(cursor.sample2) = static_cast<T>(c2);
            cursor.StepRight();
        }
    }
}

}  // namespace

void cRGBPixelBlock::Fill(int c0, int c1, int c2) {
    fillInner<unsigned char>(this, c0, c1, c2);
}

void cRGB32PixelBlock::Fill(int c0, int c1, int c2) {
    fillInner<std::uint32_t>(this, c0, c1, c2);
}

}  // namespace KERNEL
