#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "plugin/rinmoor/src/kernel/ColorTables.h"
#include "plugin/rinmoor/src/kernel/Host.h"

namespace kernel_testing {

// A host for the engine's tests: buffers from the heap (refused on request), and colour
// conversions through a function of the test's choosing, counted, backed by the colour
// caches as a host's conversion is. Installs itself as the engine's host while it lives.
class MemoryHost : public KERNEL::cHost {
public:
    using Conversion = std::function<void(unsigned src, unsigned dst, short* components)>;

    MemoryHost();
    ~MemoryHost() override;

    // After `count` more allocations every further one is refused; -1 never refuses.
    void RefuseAfter(int count) { _allowed = count; }
    void SetConversion(Conversion conversion) { _conversion = std::move(conversion); }
    int ConversionCalls() const { return _conversionCalls; }
    size_t LiveBuffers() const { return _buffers.size(); }

    KERNEL::cHostHandle* Alloc(unsigned long size) override;
    void Free(KERNEL::cHostHandle* handle) override;
    void* Lock(KERNEL::cHostHandle* handle) override;
    void Unlock(KERNEL::cHostHandle*) override {}
    KERNEL::cColorConversion* GetColorConversion(unsigned int source,
                                                 unsigned int destination) override;
    void SetColorTableFactory(KERNEL::cColorTableFactory* factory) override { _factory = factory; }
    void GetFilterRect(LUMO_STD::cRect& rect) override { rect = LUMO_STD::cRect(); }
    int ImageMode() override { return 3; }
    void ImageSize(int& width, int& height) override { width = height = 0; }
    void ImageRes(float& horizontal, float& vertical) override { horizontal = vertical = 72; }
    bool HaveMask() override { return false; }
    KERNEL::cPixelBlock* GetInPixelBlock(KERNEL::cPixelBlock** out) override {
        return *out = nullptr;
    }
    KERNEL::cPixelBlock* GetOutPixelBlock(KERNEL::cPixelBlock** out) override {
        return *out = nullptr;
    }
    KERNEL::cPixelBlock* GetMaskBlock(KERNEL::cPixelBlock** out) override { return *out = nullptr; }
    int SwitchToBlock(LUMO_STD::cRect&, int) override { return 0; }
    int Error() override { return 0; }

private:
    class Converter;
    std::map<KERNEL::cHostHandle*, std::vector<unsigned char>> _buffers;
    int _allowed = -1;
    Conversion _conversion;
    int _conversionCalls = 0;
    KERNEL::cColorTableFactory* _factory = nullptr;
    std::unique_ptr<Converter> _converter;
};

}  // namespace kernel_testing
