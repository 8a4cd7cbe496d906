#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>

#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageData.h"
#include "imaging/ImageDataAdapter.h"
#include "imaging/ImageStorage.h"
#include "imaging/StorageFormats.h"

namespace lumo {
namespace imaging {

// The CPU storage of a tile: one buffer slot per storage format, holding the
// native (authoritative) data and at most one converted copy in the format a
// reader asked for last. Writers get a buffer that is from then on the only one.
// Every buffer is registered with the storage manager.
class RawImageStorage : public ImageStorage {
public:
    template <RawPixelFormat PF>
    using Data = ImageData<SampleOf<PF>, PixelFormatTraits<PF>::channels>;
    template <RawPixelFormat PF>
    using Adapter = ImageDataAdapter<SampleOf<PF>, PixelFormatTraits<PF>::channels>;
    template <RawPixelFormat PF>
    using DataPtr = lumo::util::SharedPtr<Data<PF>>;

    RawImageStorage(int32_t width, int32_t height,
                    const lumo::util::WeakSharedPtr<ImageTile>& parent);
    ~RawImageStorage() override;

    void unregisterMemory() override;
    RawPixelFormat getCurrentPixelFormat() const override;
    int32_t width() const override;
    int32_t height() const override;
    lumo::util::SharedPtr<RawImageStorage> readBack(RawPixelFormat format,
                                                    RawImageStorage* target) override;
    // Copies `srcrect` of another CPU storage to `dstoffset`, converted to this
    // storage's native format (the source's when this one is empty), so the
    // pixels outside the region keep their format. Refuses, touching nothing,
    // a rectangle that does not fit.
    bool copyRegion(const lumo::util::SharedPtr<ImageStorage>& src,
                    const lumo::math::Recti& srcrect, const lumo::math::Vec2i& dstoffset,
                    RegionCopyMode mode) override;
    uint64_t memorySize() const override;
    bool discardFormat(RawPixelFormat format) override;

    // Replaces the whole content with a copy of `data`.
    template <RawPixelFormat PF>
    void setData(const DataPtr<PF>& data) {
        Lock lock(_mutex);
        setAllocatedFormats(PfInvalid, PfInvalid);
        releaseAllBuffers();
        _width = data->width();
        _height = data->height();
        slot<PF>() = createBuffer<PF>(_width, _height);
        slot<PF>()->getData(false)->copyFrom(
            lumo::math::Vec2i(0, 0), data,
            lumo::math::Recti(lumo::math::Vec2i(0, 0), lumo::math::Vec2i(_width, _height)));
        setAllocatedFormats(PF, PfInvalid);
    }

    // Read access, converting from the native data on demand; an empty storage
    // reads as zeros.
    template <RawPixelFormat PF>
    DataPtr<PF> getData() {
        Lock lock(_mutex);
        switchToFormat(PF, true);
        return slot<PF>()->getData(true);
    }

    // Write access for a caller that holds the mutex: PF becomes the only buffer.
    template <RawPixelFormat PF>
    DataPtr<PF> getDataTarget() {
        if (switchToFormat(PF, false)) {
            discardConvertedData();
        } else {
            discardNativeData();
            setAllocatedFormats(PF, PfInvalid);
        }
        return slot<PF>()->getData(false);
    }

    template <RawPixelFormat PF>
    DataPtr<PF> lockedGetDataTarget() {
        Lock lock(_mutex);
        return getDataTarget<PF>();
    }

#define LUMO_RAW_STORAGE_ACCESS(NAME)                                              \
    void setData##NAME(const DataPtr<Pf##NAME>& data) { setData<Pf##NAME>(data); } \
    DataPtr<Pf##NAME> getData##NAME() { return getData<Pf##NAME>(); }              \
    DataPtr<Pf##NAME> getDataTarget##NAME() { return getDataTarget<Pf##NAME>(); }  \
    DataPtr<Pf##NAME> lockedGetDataTarget##NAME() { return lockedGetDataTarget<Pf##NAME>(); }
    LUMO_RAW_STORAGE_ACCESS(L8)
    LUMO_RAW_STORAGE_ACCESS(L16)
    LUMO_RAW_STORAGE_ACCESS(L32)
    LUMO_RAW_STORAGE_ACCESS(L16F)
    LUMO_RAW_STORAGE_ACCESS(L32F)
    LUMO_RAW_STORAGE_ACCESS(RGB8)
    LUMO_RAW_STORAGE_ACCESS(RGB16)
    LUMO_RAW_STORAGE_ACCESS(RGB32)
    LUMO_RAW_STORAGE_ACCESS(RGB16F)
    LUMO_RAW_STORAGE_ACCESS(RGB32F)
    LUMO_RAW_STORAGE_ACCESS(RGBA8)
    LUMO_RAW_STORAGE_ACCESS(RGBA16)
    LUMO_RAW_STORAGE_ACCESS(RGBA32)
    LUMO_RAW_STORAGE_ACCESS(RGBA16F)
    LUMO_RAW_STORAGE_ACCESS(RGBA32F)
    LUMO_RAW_STORAGE_ACCESS(BGRA8)
    LUMO_RAW_STORAGE_ACCESS(R8)
    LUMO_RAW_STORAGE_ACCESS(R16)
    LUMO_RAW_STORAGE_ACCESS(R32)
    LUMO_RAW_STORAGE_ACCESS(R16F)
    LUMO_RAW_STORAGE_ACCESS(R32F)
#undef LUMO_RAW_STORAGE_ACCESS

    // The converted copy of the native data in PF's buffer; one kernel per
    // target format, each accepting every storage format as native.
    template <RawPixelFormat PF>
    void convertFromNative();

private:
    using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

    // Pixels of one buffer behind an untyped pointer, kept alive by `holder`;
    // lets conversions and region copies select the format once per side
    // instead of once per pair.
    struct Pixels {
        std::shared_ptr<const void> holder;
        const void* data = nullptr;
        uint64_t stride = 0;
        int32_t width = 0;
        int32_t height = 0;
    };
    Pixels pixelsOf(RawPixelFormat format);
    Pixels lockedRead(RawPixelFormat format);

    template <size_t... I>
    static auto slotsOf(std::index_sequence<I...>)
        -> std::tuple<lumo::util::SharedPtr<Adapter<kStorageFormats[I]>>...>;
    using Slots = decltype(slotsOf(std::make_index_sequence<21>()));

    template <RawPixelFormat PF>
    lumo::util::SharedPtr<Adapter<PF>>& slot() {
        return std::get<storageFormatIndex(PF)>(_slots);
    }

    template <RawPixelFormat PF>
    static lumo::util::SharedPtr<Adapter<PF>> createBuffer(int32_t width, int32_t height) {
        return Adapter<PF>::create(width, height);
    }

    template <RawPixelFormat PF>
    lumo::util::SharedPtr<Adapter<PF>> allocateAndConvert(const void* srcPixels,
                                                          RawPixelFormat srcFormat,
                                                          uint64_t srcStride, int32_t width,
                                                          int32_t height);
    template <RawPixelFormat D>
    void copyRegionAs(RawImageStorage& src, RawPixelFormat from, const lumo::math::Recti& srcrect,
                      const lumo::math::Vec2i& dstoffset, RegionCopyMode mode);

    bool hasBuffers() const;
    void releaseAllBuffers();
    void freeFormatBuffer(RawPixelFormat format);
    void setAllocatedFormats(RawPixelFormat native, RawPixelFormat converted);
    void discardConvertedData();
    void discardNativeData();
    bool switchToFormat(RawPixelFormat format, bool readAccess);
    bool convertTo(RawPixelFormat format);
    void registerFormat(RawPixelFormat format);

    mutable lumo::thread::Mutex _mutex;
    RawPixelFormat _nativeFormat = PfInvalid;
    RawPixelFormat _convertedFormat = PfInvalid;
    int32_t _width;
    int32_t _height;
    Slots _slots;
};

// The raw storage's entry in the tiles' registry of storage kinds; tiles make
// raw storages themselves.
class RawImageStorageHandler : public ImageStorageHandler {
public:
    bool supportsReadBack() const override { return true; }
    lumo::util::SharedPtr<ImageStorage> createStorage(
        const lumo::math::Vec2i& size, RawPixelFormat format,
        const lumo::util::WeakSharedPtr<ImageTile>& parent,
        const DrawParameters& parameters) override;
    lumo::util::SharedPtr<ImageStorage> createFromRaw(
        const lumo::util::SharedPtr<RawImageStorage>& raw, RawPixelFormat format,
        const lumo::util::WeakSharedPtr<ImageTile>& parent,
        const DrawParameters& parameters) override;
};

}  // namespace imaging
}  // namespace lumo
