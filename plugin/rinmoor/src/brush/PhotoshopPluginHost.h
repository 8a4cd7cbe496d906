#pragma once

#include <memory>

#include "platform/hostapi/FilterRecord.h"
#include "plugin/rinmoor/src/kernel/ColorTables.h"
#include "plugin/rinmoor/src/kernel/Host.h"

class cPhotoshopPluginHost;

// Converts colours through the host's colour services behind the colour cache of the pair.
// A conversion the host refuses leaves the colour as it was and is not cached.
class cPhotoshopColorConversion : public KERNEL::cColorConversion {
public:
    cPhotoshopColorConversion(unsigned int source, unsigned int destination,
                              KERNEL::cColorTableFactory* factory, cPhotoshopPluginHost* host);
    void Convert() override;
    short* Data() override { return info.colorComponents; }
    void Set(unsigned int source, unsigned int destination) override;
    // Conversions the host refused since the adapter was made.
    int Refused() const { return refused; }

private:
    unsigned int sourceSpace;
    unsigned int destinationSpace;
    cPhotoshopPluginHost* host;
    ColorServicesInfo info{};
    KERNEL::cColorTableFactory* factory;
    KERNEL::cColorTable* table = nullptr;
    int refused = 0;
};

// The engine's host over the filter record of the current call.
class cPhotoshopPluginHost : public KERNEL::cHost {
public:
    static void Init(FilterRecord* record) { filterParameters = record; }
    static FilterRecord* filterParameters;

    KERNEL::cHostHandle* Alloc(unsigned long size) override;
    void Free(KERNEL::cHostHandle* handle) override;
    void* Lock(KERNEL::cHostHandle* handle) override;
    void Unlock(KERNEL::cHostHandle* handle) override;
    KERNEL::cColorConversion* GetColorConversion(unsigned int source,
                                                 unsigned int destination) override;
    void SetColorTableFactory(KERNEL::cColorTableFactory* f) override { factory = f; }
    void GetFilterRect(LUMO_STD::cRect& rect) override;
    int ImageMode() override { return filterParameters->imageMode; }
    void ImageSize(int& width, int& height) override;
    void ImageRes(float& horizontal, float& vertical) override;
    bool HaveMask() override { return filterParameters->haveMask != 0; }
    KERNEL::cPixelBlock* GetInPixelBlock(KERNEL::cPixelBlock** out) override;
    KERNEL::cPixelBlock* GetOutPixelBlock(KERNEL::cPixelBlock** out) override;
    KERNEL::cPixelBlock* GetMaskBlock(KERNEL::cPixelBlock** out) override;
    int SwitchToBlock(LUMO_STD::cRect& rect, int rate) override;
    int Error() override { return 0; }

    // The plane step of a host buffer: its own, or the mode's sample size when it is 0.
    static int PlaneBytes(int planeBytes, int mode);
    // The pixel step: planeBytes x planes, or the mode's pixel size when that is 0.
    static int PixelBytes(int planeBytes, int hiPlane, int mode);

private:
    KERNEL::cPixelBlock* Wrap(void* data, int planeBytes, int pixelBytes, short space,
                              int rowBytes);

    KERNEL::cColorTableFactory* factory = nullptr;
    std::unique_ptr<cPhotoshopColorConversion> conversion;
    int rate = 0;
    Rect block{};
};
