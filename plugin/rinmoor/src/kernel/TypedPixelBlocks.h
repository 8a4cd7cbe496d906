/*
 * Ties each block class to one colour-space number and one sample width, so callers pass only
 * geometry and cannot mismatch the two. The shared template forwards these constants to the base
 * constructors and supplies a clone of the concrete type, and the classes below inherit both. The
 * two RGB classes also override the image operations, each override taking a destination block and
 * a margin. An override hides the base overloads of the same name, so the using declarations bring
 * those back for calls without a margin.
 */
#pragma once

#include "plugin/rinmoor/src/kernel/PixelBlock.h"

namespace KERNEL {

// The constructors every typed block has: those of cPixelBlock with the class's colour space
// and sample width filled in.
template <class Self, short kColorSpace, int kBytesPlane>
class cTypedPixelBlock : public cPixelBlock {
public:
    // Lets code that has only the type read its colour-space number without building a block.
    static constexpr short kSpace = kColorSpace;
    // Passes neither constant on: the base is default-constructed, so the class's format is not
    // filled in on this path.
    cTypedPixelBlock() = default;
    // Only the colour space goes to the base here; the sample width is not passed. Copy() relies
    // on this constructor being present in every concrete class.
    explicit cTypedPixelBlock(cPixelBlock* src) : cPixelBlock(kColorSpace, src) {}
    // bytesPix is the size of a whole pixel and stays the caller's choice, while kBytesPlane is
    // the size of one sample: three 4-byte samples make 12 and 4.
    cTypedPixelBlock(LUMO_STD::cRect* outer, LUMO_STD::cRect* inner, int bytesPix, int scale,
                     int rowBytes)
        : cPixelBlock(outer, inner, kBytesPlane, bytesPix, scale, kColorSpace, rowBytes) {}
    // Describes the area by size, border and origin instead of two rectangles; like the form above
    // it takes no pixel pointer.
    cTypedPixelBlock(int width, int height, int bytesPix, int border, int scale, int rowBytes,
                     int left, int top)
        : cPixelBlock(width, height, kBytesPlane, bytesPix, border, scale, kColorSpace, rowBytes,
                      left, top) {}
    cTypedPixelBlock(unsigned char* data, LUMO_STD::cRect* outer, LUMO_STD::cRect* inner,
                     int bytesPix, int scale, int rowBytes)
        : cPixelBlock(data, outer, inner, kBytesPlane, bytesPix, scale, kColorSpace, rowBytes) {}
    // Over pixels the caller supplies. A packed 2 x 2 block of three 4-byte samples passes
    // bytesPix 12 and rowBytes 24, as the component tests do.
    cTypedPixelBlock(unsigned char* data, int width, int height, int bytesPix, int border,
                     int scale, int rowBytes, int left, int top)
        : cPixelBlock(data, width, height, kBytesPlane, bytesPix, border, scale, kColorSpace,
                      rowBytes, left, top) {}

    // Self makes the clone the concrete class rather than this template. The caller owns the
    // result; walk::LockedCopy, for one, puts it in a unique_ptr. Without the using line below,
    // this override would hide the overload that takes a colour space, which walk::RgbCopy calls
    // as Copy(3).
    cPixelBlock* Copy() override { return new Self(this); }
    using cPixelBlock::Copy;
    using cPixelBlock::operator=;
};

// The constructors are inherited by name. The assignments need their own using line, because the
// implicitly declared assignment of this class would otherwise hide them.
class cGRAYSCALEPixelBlock : public cTypedPixelBlock<cGRAYSCALEPixelBlock, 1, 1> {
public:
    using cTypedPixelBlock::cTypedPixelBlock;
    using cTypedPixelBlock::operator=;
};

// The type fixes one byte per sample but not the channel count, so bytesPix still has to come from
// the caller.
class cCMYKPixelBlock : public cTypedPixelBlock<cCMYKPixelBlock, 4, 1> {
public:
    using cTypedPixelBlock::cTypedPixelBlock;
    using cTypedPixelBlock::operator=;
};

// Adds no operations of its own; whatever it does beyond construction and copying comes from the
// base.
class cLABPixelBlock : public cTypedPixelBlock<cLABPixelBlock, 9, 1> {
public:
    using cTypedPixelBlock::cTypedPixelBlock;
    using cTypedPixelBlock::operator=;
};

// The 8-bit RGB block carries most of the image operations; other blocks reach them
// through an 8-bit RGB copy of themselves.
class cRGBPixelBlock : public cTypedPixelBlock<cRGBPixelBlock, 3, 1> {
public:
    using cTypedPixelBlock::cTypedPixelBlock;
    using cTypedPixelBlock::operator=;
    using cPixelBlock::Blur;
    using cPixelBlock::Brightness;
    using cPixelBlock::Clouds;
    using cPixelBlock::Desaturate;
    using cPixelBlock::FasterBlur;
    using cPixelBlock::GaussNoise;
    using cPixelBlock::Highpass;
    using cPixelBlock::Invert;
    using cPixelBlock::LinearBlur;
    using cPixelBlock::Median;
    using cPixelBlock::MonoRelief;
    using cPixelBlock::MonoReliefB;
    using cPixelBlock::Noise;
    using cPixelBlock::PixelNoise;
    using cPixelBlock::RealBlur;
    using cPixelBlock::Relief;
    using cPixelBlock::Sharpen;
    using cPixelBlock::SobelBW;
    using cPixelBlock::SobelC;
    void Invert(cPixelBlock* dest, tPlus plus) override;
    void Desaturate(cPixelBlock* dest, tPlus plus) override;
    void Brightness(int channel, int amount, cPixelBlock* dest, tPlus plus) override;
    void Noise(int amount, cPixelBlock* dest, tPlus plus) override;
    void GaussNoise(int amount, cPixelBlock* dest, tPlus plus) override;
    void PixelNoise(int amount, cPixelBlock* dest, tPlus plus) override;
    // p acts as a variance: the weights follow 255 * exp(-k * k / (2 * p)), cut to whole numbers,
    // so a larger p reaches further.
    void RealBlur(double p, cPixelBlock* dest, tPlus plus) override;
    void FasterBlur(float g, cPixelBlock* dest, tPlus plus) override;
    void LinearBlur(float r, cPixelBlock* dest, tPlus plus) override;
    void Blur(double p, cPixelBlock* dest, tPlus plus) override;
    void Sharpen(int radius, int amount, cPixelBlock* dest, tPlus plus) override;
    void Highpass(int radius, cPixelBlock* dest, tPlus plus) override;
    void SobelC(cPixelBlock* dest, tPlus plus) override;
    void SobelBW(cPixelBlock* dest, tPlus plus) override;
    void Relief(float distance, float angle, int amount, cPixelBlock* dest, tPlus plus) override;
    void MonoRelief(float distance, float angle, int amount, cPixelBlock* dest,
                    tPlus plus) override;
    void MonoReliefB(float distance, float angle, int amount, cPixelBlock* dest,
                     tPlus plus) override;
    // Does nothing and leaves the destination as it was.
    void Clouds(cPixelBlock*, tPlus) override {}
    void Fill(int c0, int c1, int c2) override;
    // The low-rank filter on channel 0 (rank 2c x c of the window).
    virtual void Median(int radius, int, int, cPixelBlock* dest, tPlus plus);
    // Supplies a value-initialised margin and forwards to the virtual overload above, so a
    // subclass overriding that one is reached through this call too.
    void Median(int radius, int a, int b, cPixelBlock* dest) {
        Median(radius, a, b, dest, tPlus{});
    }
};

// The working format of the denoise pipeline: RGB with 4-byte samples 0-65535.
class cRGB32PixelBlock : public cTypedPixelBlock<cRGB32PixelBlock, 17, 4> {
public:
    using cTypedPixelBlock::cTypedPixelBlock;
    using cTypedPixelBlock::operator=;
    using cPixelBlock::Blur;
    using cPixelBlock::Invert;
    using cPixelBlock::LinearBlur;
    using cPixelBlock::Median;
    using cPixelBlock::RealBlur;
    using cPixelBlock::SplitBlur;
    using cPixelBlock::SplitMedian;
    void Invert(cPixelBlock* dest, tPlus plus) override;
    void Median(int radius, int threshold, int channel, int bits, cPixelBlock* dest,
                tPlus plus) override;
    void SplitMedian(int radius, int threshold, int a, int b, int channel, int bits,
                     cPixelBlock* dest, tPlus plus) override;
    void RealBlur(double p, cPixelBlock* dest, tPlus plus) override;
    // The whole part of r is the half-width of the box and the fraction chooses the number of
    // passes: 2.0 gives two passes of width 5 in each direction, 2.5 gives three. Below 1 the box
    // is a single pixel and the result is a copy.
    void LinearBlur(float r, cPixelBlock* dest, tPlus plus) override;
    // Chooses a method by p, and its p is on another scale than RealBlur's: Blur(0.1) is expected
    // to equal RealBlur(0.2).
    void Blur(double p, cPixelBlock* dest, tPlus plus) override;
    void SplitBlur(double p, int channel, cPixelBlock* dest, tPlus plus) override;
    void Fill(int c0, int c1, int c2) override;

    // A pixel takes the median of its window when that lies closer than the threshold.
    virtual void RealMedian(int radius, int threshold, int channel, int bits, cPixelBlock* dest,
                            tPlus plus);
    // A pixel outside the band between the bottom and top ranks takes the median; a
    // negative channel writes a flatness mask into channel 0.
    virtual void SplitRealMedian(int radius, int threshold, int top, int bottom, int channel,
                                 int bits, cPixelBlock* dest, tPlus plus);
    virtual void SplitRealBlur(double p, int channel, cPixelBlock* dest, tPlus plus);
    virtual void SplitLinearBlur(float r, int channel, cPixelBlock* dest, tPlus plus);
};

}  // namespace KERNEL
