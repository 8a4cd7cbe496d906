#pragma once

#include "plugin/rinmoor/src/kernel/PixelBlock.h"

namespace KERNEL {

// The constructors every typed block has: those of cPixelBlock with the class's colour space
// and sample width filled in.
template <class Self, short kColorSpace, int kBytesPlane>
class cTypedPixelBlock : public cPixelBlock {
public:
    static constexpr short kSpace = kColorSpace;
    cTypedPixelBlock() = default;
    explicit cTypedPixelBlock(cPixelBlock* src) : cPixelBlock(kColorSpace, src) {}
    cTypedPixelBlock(LUMO_STD::cRect* outer, LUMO_STD::cRect* inner, int bytesPix, int scale,
                     int rowBytes)
        : cPixelBlock(outer, inner, kBytesPlane, bytesPix, scale, kColorSpace, rowBytes) {}
    cTypedPixelBlock(int width, int height, int bytesPix, int border, int scale, int rowBytes,
                     int left, int top)
        : cPixelBlock(width, height, kBytesPlane, bytesPix, border, scale, kColorSpace, rowBytes,
                      left, top) {}
    cTypedPixelBlock(unsigned char* data, LUMO_STD::cRect* outer, LUMO_STD::cRect* inner,
                     int bytesPix, int scale, int rowBytes)
        : cPixelBlock(data, outer, inner, kBytesPlane, bytesPix, scale, kColorSpace, rowBytes) {}
    cTypedPixelBlock(unsigned char* data, int width, int height, int bytesPix, int border,
                     int scale, int rowBytes, int left, int top)
        : cPixelBlock(data, width, height, kBytesPlane, bytesPix, border, scale, kColorSpace,
                      rowBytes, left, top) {}

    cPixelBlock* Copy() override { return new Self(this); }
    using cPixelBlock::Copy;
    using cPixelBlock::operator=;
};

class cGRAYSCALEPixelBlock : public cTypedPixelBlock<cGRAYSCALEPixelBlock, 1, 1> {
public:
    using cTypedPixelBlock::cTypedPixelBlock;
    using cTypedPixelBlock::operator=;
};

class cCMYKPixelBlock : public cTypedPixelBlock<cCMYKPixelBlock, 4, 1> {
public:
    using cTypedPixelBlock::cTypedPixelBlock;
    using cTypedPixelBlock::operator=;
};

class cLABPixelBlock : public cTypedPixelBlock<cLABPixelBlock, 9, 1> {
public:
    using cTypedPixelBlock::cTypedPixelBlock;
    using cTypedPixelBlock::operator=;
};

class cRGBPixelBlock : public cTypedPixelBlock<cRGBPixelBlock, 3, 1> {
public:
    using cTypedPixelBlock::cTypedPixelBlock;
    using cTypedPixelBlock::operator=;
    void Fill(int c0, int c1, int c2) override;
};

// The working format of the denoise pipeline: RGB with 4-byte samples 0-65535.
class cRGB32PixelBlock : public cTypedPixelBlock<cRGB32PixelBlock, 17, 4> {
public:
    using cTypedPixelBlock::cTypedPixelBlock;
    using cTypedPixelBlock::operator=;
    void Fill(int c0, int c1, int c2) override;
};

}  // namespace KERNEL
