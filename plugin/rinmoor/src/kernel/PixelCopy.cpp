/*
 * Copies pixel blocks, creates new ones from existing ones and makes views that share another
 * block's bytes. Copying within one colour space moves bytes, while differing spaces go through
 * Convert once the sizes match. Tile copies and assignments from a composite build two temporary
 * views, transfer between them and delete them again. An integer enlargement by pixel repetition
 * is here too.
 */
#include <algorithm>
#include <cstring>

#include "plugin/rinmoor/src/kernel/ColorTables.h"
#include "plugin/rinmoor/src/kernel/Memory.h"
#include "plugin/rinmoor/src/kernel/PixelBlock.h"

namespace KERNEL {

// Takes rectangles and scale from src. In the same space the pixel layout and row stride are taken
// over as well; in another, the sample and pixel sizes come from the colour table. Pixels are
// filled in between Lock() and Unlock().
void cPixelBlock::Init(int space, cPixelBlock* src, bool copy) {
    if (space == src->colorSpace) {
        Init(&src->outerRect, &src->innerRect, src->bytesPlane, src->bytesPix, src->scale,
             src->colorSpace, src->rowBytes);
    } else {
        Init(&src->outerRect, &src->innerRect,
             cColorTable::Entry(cColorTable::colorSpaceBytesPlane, space),
             cColorTable::Entry(cColorTable::colorSpaceBytesPix, space), src->scale,
             static_cast<short>(space), 0);
    }
    try {
        Lock();
        if (copy) {
            if (space == src->colorSpace) {
                src->Copy(this);
            } else {
                src->Convert(this);
            }
        }
    } catch (...) {
        // Clears both pointers around the delete, so that a caller who then deletes this block, as
        // Copy(int) and Clone(int) do, finds no dangling ones.
        data = nullptr;
        delete mem;
        mem = nullptr;
        throw;
    }
    Unlock();
}

cPixelBlock* cPixelBlock::Copy() {
    return new cPixelBlock(this);
}

cPixelBlock* cPixelBlock::Copy(int space) {
    cPixelBlock* block = Native(space);
    try {
        block->Init(space, this, true);
    } catch (...) {
        delete block;
        throw;
    }
    return block;
}

cPixelBlock* cPixelBlock::Clone() {
    return Clone(colorSpace);
}

cPixelBlock* cPixelBlock::Clone(int space) {
    cPixelBlock* block = Native(space);
    try {
        block->Init(space, this, false);
    } catch (...) {
        delete block;
        throw;
    }
    return block;
}

void cPixelBlock::Copy(cPixelBlock* dst) {
    int rows = Rows(), columns = Columns();
    if (colorSpace != dst->colorSpace) {
        if (rows == dst->Rows() && columns == dst->Columns()) {
            Convert(dst);
        }
        return;
    }
    if (rows != dst->Rows() || columns != dst->Columns() || rows <= 0 || !data || !dst->data) {
        return;
    }
    if (bytesPix == dst->bytesPix) {
        for (int r = 0; r < rows; ++r) {
            // Going row by row lets the two blocks have different strides, and memmove allows the
            // rows to overlap.
            std::memmove(dst->Row(r), Row(r), static_cast<size_t>(bytesPix) * columns);
        }
        return;
    }
    if (dst->rowBytes <= 0) {
        return;
    }
    // Only the bytes both pixel sizes have are copied: from 3-byte to 4-byte pixels, the fourth
    // destination byte keeps its old value.
    size_t pixel = static_cast<size_t>(std::min(bytesPix, dst->bytesPix));
    for (int r = 0; r < rows; ++r) {
        const unsigned char* from = Row(r);
        unsigned char* to = dst->Row(r);
        for (int c = 0; c < columns; ++c) {
            std::memcpy(to + c * dst->bytesPix, from + c * bytesPix, pixel);
        }
    }
}

// The new block points at existing bytes, so those must outlive it; the caller deletes the block.
// It keeps this block's stride, which lets a view of a smaller area step from row to row
// correctly.
cPixelBlock* cPixelBlock::Reference(unsigned char* at, int width, int height) {
    cPixelBlock* block = Native(colorSpace);
    block->data = at;
    block->outerRect = block->innerRect = LUMO_STD::cRect(0, width, 0, height);
    block->bytesPix = bytesPix;
    block->bytesPlane = bytesPlane;
    block->scale = scale;
    block->colorSpace = colorSpace;
    block->rowBytes = rowBytes;
    return block;
}

cPixelBlock* cPixelBlock::nativeRef() {
    // The empty size is a placeholder, replaced by the real rectangles just below.
    cPixelBlock* block = Reference(data, 0, 0);
    block->outerRect = outerRect;
    block->innerRect = innerRect;
    return block;
}

// x and y are in outerRect's coordinates, and the area is clipped to it: with left at 0, x = -3
// and width 10 give offset 0 and width 7. Offsets are divided by scale to find the stored pixel,
// so at scale 2 an offset of 10 is 5 pixels in. With null data or a scale of zero or less the view
// has a null pointer, and Transfer copies nothing.
cPixelBlock* cPixelBlock::SubBlockRef(int x, int y, int width, int height) {
    int ox = x - outerRect.left, oy = y - outerRect.top;
    if (ox < 0) {
        width += ox;
        ox = 0;
    }
    if (oy < 0) {
        height += oy;
        oy = 0;
    }
    width = std::min(width, outerRect.Width() - ox);
    height = std::min(height, outerRect.Height() - oy);
    unsigned char* at = nullptr;
    if (data && scale > 0) {
        at = data + static_cast<std::ptrdiff_t>(oy / scale) * rowBytes +
             static_cast<std::ptrdiff_t>(ox / scale) * bytesPix;
    }
    return Reference(at, width, height);
}

void cPixelBlock::Transfer(cPixelBlock* s, cPixelBlock* d) {
    if (s->colorSpace == d->colorSpace) {
        s->Copy(d);
    } else if (s->Rows() == d->Rows() && s->Columns() == d->Columns() && s->data && d->data) {
        s->Convert(d);
    }
}

void cPixelBlock::CopyTile(cPixelBlock* dst, int dstX, int dstY, int srcX, int srcY,
                           LUMO_STD::cRect rect) {
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // The two views are clipped separately, and Transfer copies only if their rows and columns
    // still agree.
    cPixelBlock* s = SubBlockRef(srcX, srcY, width, height);
    cPixelBlock* d = dst->SubBlockRef(dstX, dstY, width, height);
    Transfer(s, d);
    delete d;
    delete s;
}

cPixelBlock& cPixelBlock::operator=(cComposite& composite) {
    cPixelBlock* result = composite.filter();
    if (!result) {
        return *this;
    }
    // The result's inner rectangle is used on both sides, so pixels land at the same coordinates
    // they have in the result.
    const LUMO_STD::cRect& inner = result->innerRect;
    cPixelBlock* s = result->SubBlockRef(inner.left, inner.top, inner.Width(), inner.Height());
    cPixelBlock* d = SubBlockRef(inner.left, inner.top, inner.Width(), inner.Height());
    Transfer(s, d);
    delete d;
    delete s;
    return *this;
}

cPixelBlock& cPixelBlock::operator=(__cFilterComponent__& root) {
    cComposite composite;
    composite = root;
    return *this = composite;
}

// Works from the last row up, repeating each pixel factor times and then each finished row. With
// factor 2, two source rows and a destination height of 4, row 1 fills rows 3 and 2, and row 0
// fills rows 1 and 0. If the pixel size is not 1 or 3 or the result does not fit, dst comes back
// unchanged.
cPixelBlock* cPixelBlock::ScaleUp(unsigned factor, cPixelBlock* dst) {
    int pixel = dst->bytesPix;
    int rows = outerRect.Height();
    long written = static_cast<long>(rowBytes) * factor;
    bool fits = dst->data && data && factor > 0 && written <= dst->rowBytes &&
                static_cast<long>(rows) * factor <= dst->outerRect.Height();
    if ((pixel != 3 && pixel != 1) || !fits) {
        return dst;
    }
    unsigned char* position =
        dst->data + static_cast<std::ptrdiff_t>(dst->outerRect.Height()) * dst->rowBytes;
    for (int r = rows - 1; r >= 0; --r) {
        position -= dst->rowBytes;
        unsigned char* out = position;
        const unsigned char* row = Row(r);
        for (int i = 0; i + pixel <= rowBytes; i += pixel) {
            for (unsigned f = 0; f < factor; ++f, out += pixel) {
                std::memcpy(out, row + i, static_cast<size_t>(pixel));
            }
        }
        for (unsigned f = 1; f < factor; ++f) {
            position -= dst->rowBytes;
            std::memcpy(position, position + dst->rowBytes, static_cast<size_t>(written));
        }
    }
    return dst;
}

}  // namespace KERNEL
