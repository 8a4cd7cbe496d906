#pragma once

#include <cstdint>

#include "plugin/rinmoor/src/kernel/Components.h"
#include "plugin/rinmoor/src/kernel/Rect.h"

namespace KERNEL {

class cHost;
class cMEM;

// A cursor on one stored pixel. Stepping right past the last column stays on it; positions
// left of the block stay on the first column for clipLeft steps.
class cPixel {
public:
    virtual ~cPixel() = default;
    static void Init(cHost* h) { host = h; }
    // Converts one pixel between two colour-space codes through the host's conversion.
    static void Convert(char* src, char* dst, int srcSpace, int dstSpace);
    void StepDown() {
        if (rowsLeft == 1) {
            return;
        }
        if (clipTop > 0) {
            --clipTop;
            return;
        }
        sample0 += rowBytes;
        sample1 += rowBytes;
        sample2 += rowBytes;
        ++y;
        --rowsLeft;
    }
    void StepRight() {
        if (columnsLeft == 1) {
            return;
        }
        if (clipLeft > 0) {
            --clipLeft;
            return;
        }
        sample0 += bytesPix;
        sample1 += bytesPix;
        sample2 += bytesPix;
        ++x;
        --columnsLeft;
    }

    unsigned char* sample0 = nullptr;
    unsigned char* sample1 = nullptr;
    unsigned char* sample2 = nullptr;
    int bytesPix = 0;
    int rowBytes = 0;
    int x = 0;
    int columnsLeft = 0;
    int y = 0;
    int rowsLeft = 0;
    int clipTop = 0;
    int clipBottom = 0;
    int clipLeft = 0;
    int clipRight = 0;

    static cHost* host;
};

// A rectangle of interleaved pixels of one colour space and sample width, in image
// coordinates. It either wraps foreign pixels (`mem` null) or owns host memory, which is
// unlocked (`data` null) until Lock(). Its fields are public: the host adapter fills them.
class cPixelBlock : public cInput {
public:
    // Host for the conversions, memory and the dither table; called before every host call.
    static void Init(cHost* host);
    static cHost* host;
    static int __counter__;
    static unsigned char ditherRandom[4000];

    cPixelBlock();
    explicit cPixelBlock(cPixelBlock* src);
    cPixelBlock(int colorSpace, cPixelBlock* src);
    cPixelBlock(LUMO_STD::cRect* outer, LUMO_STD::cRect* inner, int bytesPlane, int bytesPix,
                int scale, short colorSpace, int rowBytes);
    cPixelBlock(int width, int height, int bytesPlane, int bytesPix, int border, int scale,
                short colorSpace, int rowBytes, int left, int top);
    cPixelBlock(unsigned char* data, LUMO_STD::cRect* outer, LUMO_STD::cRect* inner, int bytesPlane,
                int bytesPix, int scale, short colorSpace, int rowBytes);
    cPixelBlock(unsigned char* data, int width, int height, int bytesPlane, int bytesPix,
                int border, int scale, short colorSpace, int rowBytes, int left, int top);
    ~cPixelBlock() override;

    // Allocating forms: memory of their own, unlocked.
    void Init(LUMO_STD::cRect* outer, LUMO_STD::cRect* inner, int bytesPlane, int bytesPix,
              int scale, short colorSpace, int rowBytes);
    void Init(int width, int height, int bytesPlane, int bytesPix, int border, int scale,
              short colorSpace, int rowBytes, int left, int top);
    // Wrapping forms: the pixels stay the caller's.
    void Init(unsigned char* data, LUMO_STD::cRect* outer, LUMO_STD::cRect* inner, int bytesPlane,
              int bytesPix, int scale, short colorSpace, int rowBytes);
    void Init(unsigned char* data, int width, int height, int bytesPlane, int bytesPix, int border,
              int scale, short colorSpace, int rowBytes, int left, int top);
    // The geometry of src and memory of its own, filled from src (locked) when `copy`.
    void Init(int colorSpace, cPixelBlock* src, bool copy);

    static cPixelBlock* Native(int colorSpace);
    static cPixelBlock* Native(LUMO_STD::cRect* outer, LUMO_STD::cRect* inner, int bytesPlane,
                               int bytesPix, int scale, short colorSpace, int rowBytes);
    static cPixelBlock* Native(int width, int height, int bytesPlane, int bytesPix, int border,
                               int scale, short colorSpace, int rowBytes, int left, int top);
    static cPixelBlock* Native(unsigned char* data, LUMO_STD::cRect* outer, LUMO_STD::cRect* inner,
                               int bytesPlane, int bytesPix, int scale, short colorSpace,
                               int rowBytes);
    static cPixelBlock* Native(unsigned char* data, int width, int height, int bytesPlane,
                               int bytesPix, int border, int scale, short colorSpace, int rowBytes,
                               int left, int top);

    void Lock();
    void Unlock();
    bool Locked() const;
    // Forgets the description without freeing anything.
    void Empty();

    // Pipeline face: a block is its own result and registers its geometry.
    void GetParameters(__cFilterComponent__* node) override;
    cPixelBlock* filter() override { return this; }

    virtual cPixelBlock* Copy();
    virtual cPixelBlock* Copy(int colorSpace);
    virtual cPixelBlock* Clone();
    virtual cPixelBlock* Clone(int colorSpace);
    virtual void Copy(cPixelBlock* dst);
    virtual void Convert(cPixelBlock* dst);
    virtual cPixelBlock* SubBlockRef(int x, int y, int width, int height);
    virtual cPixel GetPixel(int x, int y);

    // The image operations. Each reads this block and writes `dest` over the inner rectangle
    // widened by the margin; the forms without a margin pass (0, 0). Blocks without an
    // implementation of their own work on an 8-bit RGB copy of themselves.
    virtual void Invert(cPixelBlock* dest, tPlus plus);
    void Invert(cPixelBlock* dest) { Invert(dest, tPlus{}); }
    virtual void Desaturate(cPixelBlock* dest, tPlus plus);
    void Desaturate(cPixelBlock* dest) { Desaturate(dest, tPlus{}); }
    virtual void Brightness(int channel, int amount, cPixelBlock* dest, tPlus plus);
    void Brightness(int channel, int amount, cPixelBlock* dest) {
        Brightness(channel, amount, dest, tPlus{});
    }
    virtual void Noise(int amount, cPixelBlock* dest, tPlus plus);
    void Noise(int amount, cPixelBlock* dest) { Noise(amount, dest, tPlus{}); }
    virtual void GaussNoise(int amount, cPixelBlock* dest, tPlus plus);
    void GaussNoise(int amount, cPixelBlock* dest) { GaussNoise(amount, dest, tPlus{}); }
    virtual void PixelNoise(int amount, cPixelBlock* dest, tPlus plus);
    void PixelNoise(int amount, cPixelBlock* dest) { PixelNoise(amount, dest, tPlus{}); }
    // Only the 32-bit working blocks carry the four-integer median, the split median and
    // the split blur; elsewhere they do nothing.
    virtual void Median(int radius, int threshold, int channel, int bits, cPixelBlock* dest,
                        tPlus plus);
    void Median(int radius, int threshold, int channel, int bits, cPixelBlock* dest) {
        Median(radius, threshold, channel, bits, dest, tPlus{});
    }
    virtual void SplitMedian(int radius, int threshold, int a, int b, int channel, int bits,
                             cPixelBlock* dest, tPlus plus);
    void SplitMedian(int radius, int threshold, int a, int b, int channel, int bits,
                     cPixelBlock* dest) {
        SplitMedian(radius, threshold, a, b, channel, bits, dest, tPlus{});
    }
    virtual void RealBlur(double p, cPixelBlock* dest, tPlus plus);
    void RealBlur(double p, cPixelBlock* dest) { RealBlur(p, dest, tPlus{}); }
    virtual void FasterBlur(float g, cPixelBlock* dest, tPlus plus);
    void FasterBlur(float g, cPixelBlock* dest) { FasterBlur(g, dest, tPlus{}); }
    virtual void LinearBlur(float r, cPixelBlock* dest, tPlus plus);
    void LinearBlur(float r, cPixelBlock* dest) { LinearBlur(r, dest, tPlus{}); }
    virtual void Blur(double p, cPixelBlock* dest, tPlus plus);
    void Blur(double p, cPixelBlock* dest) { Blur(p, dest, tPlus{}); }
    virtual void SplitBlur(double p, int channel, cPixelBlock* dest, tPlus plus);
    void SplitBlur(double p, int channel, cPixelBlock* dest) {
        SplitBlur(p, channel, dest, tPlus{});
    }
    virtual void Sharpen(int radius, int amount, cPixelBlock* dest, tPlus plus);
    void Sharpen(int radius, int amount, cPixelBlock* dest) {
        Sharpen(radius, amount, dest, tPlus{});
    }
    virtual void Highpass(int radius, cPixelBlock* dest, tPlus plus);
    void Highpass(int radius, cPixelBlock* dest) { Highpass(radius, dest, tPlus{}); }
    virtual void SobelC(cPixelBlock* dest, tPlus plus);
    void SobelC(cPixelBlock* dest) { SobelC(dest, tPlus{}); }
    virtual void SobelBW(cPixelBlock* dest, tPlus plus);
    void SobelBW(cPixelBlock* dest) { SobelBW(dest, tPlus{}); }
    virtual void Relief(float distance, float angle, int amount, cPixelBlock* dest, tPlus plus);
    void Relief(float distance, float angle, int amount, cPixelBlock* dest) {
        Relief(distance, angle, amount, dest, tPlus{});
    }
    virtual void MonoRelief(float distance, float angle, int amount, cPixelBlock* dest, tPlus plus);
    void MonoRelief(float distance, float angle, int amount, cPixelBlock* dest) {
        MonoRelief(distance, angle, amount, dest, tPlus{});
    }
    virtual void MonoReliefB(float distance, float angle, int amount, cPixelBlock* dest,
                             tPlus plus);
    void MonoReliefB(float distance, float angle, int amount, cPixelBlock* dest) {
        MonoReliefB(distance, angle, amount, dest, tPlus{});
    }
    virtual void Clouds(cPixelBlock* dest, tPlus plus);
    void Clouds(cPixelBlock* dest) { Clouds(dest, tPlus{}); }
    virtual void Fill(int, int, int) {}

    // A non-owning block over the same pixels.
    cPixelBlock* nativeRef();
    void CopyTile(cPixelBlock* dst, int dstX, int dstY, int srcX, int srcY, LUMO_STD::cRect rect);
    cPixelBlock& operator=(cComposite& composite);
    cPixelBlock& operator=(__cFilterComponent__& root);
    cPixelBlock* ScaleUp(unsigned factor, cPixelBlock* dst);

    void Move(int left, int top);
    void AddPlus(tPlus plus);
    void SubPlus(tPlus plus);

    void SwitchTrueLightOn() { trueLight = true; }
    void SwitchTrueLightOff() { trueLight = false; }
    void SetTrueLightParameters(int) {}
    int GetTrueLightParameters() const { return 3; }

    int Columns() const { return scale ? (outerRect.right - outerRect.left) / scale : 0; }
    int Rows() const { return scale ? (outerRect.bottom - outerRect.top) / scale : 0; }
    unsigned char* Row(int row) const { return data + static_cast<std::ptrdiff_t>(row) * rowBytes; }
    cMEM* Memory() const { return mem; }

    LUMO_STD::cRect outerRect;
    LUMO_STD::cRect innerRect;
    int scale = 0;
    short colorSpace = 0;
    unsigned char* data = nullptr;
    int bytesPlane = 0;
    int bytesPix = 0;
    int rowBytes = 0;
    cMEM* mem = nullptr;
    bool trueLight = false;

private:
    // The geometry of a block over part of this one (or all of it), without memory.
    cPixelBlock* Reference(unsigned char* at, int width, int height);
    // Copies or converts s into d when they are the same size.
    static void Transfer(cPixelBlock* s, cPixelBlock* d);
    template <typename S, typename D>
    void Conv(cPixelBlock* dst, S* src, D* out, unsigned char shift, unsigned char srcShift,
              unsigned char dstShift, bool widen, bool flag, unsigned int maxValue);
    template <typename S, typename D>
    void ConvTrueLight(cPixelBlock* dst, S* src, D* out, unsigned char shift,
                       unsigned char srcShift, unsigned char dstShift, bool widen, bool flag,
                       unsigned int maxValue);
    template <typename S>
    void ConvertFrom(cPixelBlock* dst, S* src);
};

}  // namespace KERNEL
