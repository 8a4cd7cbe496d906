#pragma once

#include <cstdint>

#include "plugin/rinmoor/src/kernel/Rect.h"

namespace KERNEL {

class cColorConversion;
class cColorTableFactory;
class cPixelBlock;

// The identifier of one host buffer.
struct cHostHandle {
    std::uint64_t id = 0;
};

// The engine's view of the host: buffer memory, the image, its tiles and its colour services.
class cHost {
public:
    virtual ~cHost() = default;
    // Null when the host refuses the buffer.
    virtual cHostHandle* Alloc(unsigned long size) = 0;
    virtual void Free(cHostHandle* handle) = 0;
    virtual void* Lock(cHostHandle* handle) = 0;
    virtual void Unlock(cHostHandle* handle) = 0;
    virtual cColorConversion* GetColorConversion(unsigned int source, unsigned int destination) = 0;
    virtual void SetColorTableFactory(cColorTableFactory* factory) = 0;
    virtual void GetFilterRect(LUMO_STD::cRect& rect) = 0;
    virtual int ImageMode() = 0;
    virtual void ImageSize(int& width, int& height) = 0;
    virtual void ImageRes(float& horizontal, float& vertical) = 0;
    virtual bool HaveMask() = 0;
    virtual cPixelBlock* GetInPixelBlock(cPixelBlock** out) = 0;
    virtual cPixelBlock* GetOutPixelBlock(cPixelBlock** out) = 0;
    virtual cPixelBlock* GetMaskBlock(cPixelBlock** out) = 0;
    virtual int SwitchToBlock(LUMO_STD::cRect& rect, int rate) = 0;
    virtual int Error() = 0;
};

}  // namespace KERNEL
