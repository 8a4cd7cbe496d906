#include "imaging/RawImageStorage.h"

#include <cstring>

#include "common/libs/stdlib/debug/Log.h"
#include "imaging/ImageDataConversion.h"
#include "imaging/ImageDataOps.h"
#include "imaging/ImageStorageManager.h"

namespace lumo {
namespace imaging {

using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using lumo::util::WeakSharedPtr;

namespace {

const char* const kSlotNames[21] = {
    "_dataLum8",   "_dataLum16",   "_dataLum32",   "_dataLum16F", "_dataLum32F", "_dataRGB8",
    "_dataRGB16",  "_dataRGB32",   "_dataRGB16F",  "_dataRGB32F", "_dataRGBA8",  "_dataRGBA16",
    "_dataRGBA32", "_dataRGBA16F", "_dataRGBA32F", "_dataBGRA8",  "_dataRed8",   "_dataRed16",
    "_dataRed32",  "_dataRed16F",  "_dataRed32F"};

}  // namespace

RawImageStorage::RawImageStorage(int32_t width, int32_t height,
                                 const WeakSharedPtr<ImageTile>& parent)
    : ImageStorage(parent), _width(width), _height(height) {}

RawImageStorage::~RawImageStorage() {
    for (RawPixelFormat format : kStorageFormats) {
        forStorageFormat(format, [&](auto tag) {
            const auto& buffer = slot<decltype(tag)::value>();
            if (buffer && !buffer.unique()) {
                LUMO_LOGF(WARNING, "%* not unique on ~RawImageStorage!") %
                    kSlotNames[storageFormatIndex(format)];
                LUMO_FAIL("false");
            }
        });
    }
}

void RawImageStorage::unregisterMemory() {
    ImageStorageManager& manager = ImageStorageManager::instance();
    if (_nativeFormat != PfInvalid) {
        manager.unregisterStorage(weakSelf(), _nativeFormat);
    }
    if (_convertedFormat != PfInvalid) {
        manager.unregisterStorage(weakSelf(), _convertedFormat);
    }
}

RawPixelFormat RawImageStorage::getCurrentPixelFormat() const {
    Lock lock(_mutex);
    return _nativeFormat;
}

int32_t RawImageStorage::width() const {
    Lock lock(_mutex);
    return _width;
}

int32_t RawImageStorage::height() const {
    Lock lock(_mutex);
    return _height;
}

SharedPtr<RawImageStorage> RawImageStorage::readBack(RawPixelFormat format, RawImageStorage*) {
    LUMO_ASSERT(format == getCurrentPixelFormat());
    return weakSelf().lock().static_cast_to<RawImageStorage>();
}

bool RawImageStorage::copyRegion(const SharedPtr<ImageStorage>& src, const Recti& srcrect,
                                 const Vec2i& dstoffset, uint32_t mode) {
    auto* raw = dynamic_cast<RawImageStorage*>(src.get());
    if (!raw || raw == this) {
        return false;
    }
    const int32_t srcWidth = raw->width();
    const int32_t srcHeight = raw->height();
    const RawPixelFormat from = raw->getCurrentPixelFormat();
    Lock lock(_mutex);
    bool valid = true;
    if (!((srcrect & Recti(0, 0, srcWidth, srcHeight)) == srcrect)) {
        LUMO_FAIL("(srcrect & math::Recti(0, 0, src->width(), src->height())) == srcrect");
        valid = false;
    }
    if (!(dstoffset.x >= 0 && dstoffset.y >= 0)) {
        LUMO_FAIL("dstoffset.x >= 0 && dstoffset.y >= 0");
        valid = false;
    }
    if (!(dstoffset.x + srcrect.width() <= _width)) {
        LUMO_FAIL("dstoffset.x + srcrect.width() <= _width");
        valid = false;
    }
    if (!(dstoffset.y + srcrect.height() <= _height)) {
        LUMO_FAIL("dstoffset.y + srcrect.height() <= _height");
        valid = false;
    }
    if (!valid) {
        return false;
    }
    if (storageFormatIndex(from) < 0) {
        LUMO_LOGF(WARNING, "UNSUPPORTED image format to read from: %*") % pixelFormatToString(from);
        LUMO_FAIL("false");
        return false;
    }
    if (srcrect.empty()) {
        return true;
    }
    const RawPixelFormat to = _nativeFormat == PfInvalid ? from : _nativeFormat;
    forStorageFormat(to, [&](auto toTag) {
        copyRegionAs<decltype(toTag)::value>(*raw, from, srcrect, dstoffset, mode);
    });
    return true;
}

// The region lands in this storage's format D; only the copied pixels of the
// source are converted.
template <RawPixelFormat D>
void RawImageStorage::copyRegionAs(RawImageStorage& src, RawPixelFormat from, const Recti& srcrect,
                                   const Vec2i& dstoffset, uint32_t mode) {
    const DataPtr<D> target = getDataTarget<D>();
    if (from == D) {
        copyImageRegion(target, src.getData<D>(), srcrect, dstoffset, mode);
        return;
    }
    const Pixels source = src.lockedRead(from);
    const DataPtr<D> region = Data<D>::create(srcrect.width(), srcrect.height());
    const ImageDataDesc regionDesc{D, static_cast<int64_t>(region->stride()),
                                   static_cast<uint64_t>(srcrect.width()),
                                   static_cast<uint64_t>(srcrect.height())};
    const ImageDataDesc sourceDesc{from, static_cast<int64_t>(source.stride), regionDesc.width,
                                   regionDesc.height};
    const uint64_t offset =
        static_cast<uint64_t>(srcrect.mins.y) * source.stride +
        static_cast<uint64_t>(srcrect.mins.x) * RAW_PF_EXTRACT_NUM_CHANNELS(from);
    const auto* first =
        static_cast<const unsigned char*>(source.data) + offset * (RAW_PF_EXTRACT_BITS(from) / 8);
    convertImageData(regionDesc, region->data(), sourceDesc, first);
    copyImageRegion(target, region, Recti(Vec2i(0, 0), srcrect.size()), dstoffset, mode);
}

RawImageStorage::Pixels RawImageStorage::pixelsOf(RawPixelFormat format) {
    Pixels pixels;
    forStorageFormat(format, [&](auto tag) {
        const auto data = slot<decltype(tag)::value>()->getData(true);
        pixels.data = data->data();
        pixels.stride = data->stride();
        pixels.width = data->width();
        pixels.height = data->height();
        pixels.holder = std::make_shared<decltype(data)>(data);
    });
    return pixels;
}

RawImageStorage::Pixels RawImageStorage::lockedRead(RawPixelFormat format) {
    Lock lock(_mutex);
    switchToFormat(format, true);
    return pixelsOf(format);
}

uint64_t RawImageStorage::memorySize() const {
    return imageMemorySize(_width, _height, _nativeFormat) +
           imageMemorySize(_width, _height, _convertedFormat);
}

bool RawImageStorage::discardFormat(RawPixelFormat format) {
    Lock lock(_mutex, false);
    if (!lock.tryLock()) {
        return false;
    }
    const SharedPtr<ImageTile> tile = parent().lock();
    if (tile && _convertedFormat == tile->pixelFormat() && format == _nativeFormat &&
        _convertedFormat != PfInvalid) {
        std::swap(_nativeFormat, _convertedFormat);
    } else if (format != _convertedFormat || format == PfInvalid) {
        return false;
    }
    freeFormatBuffer(format);
    setAllocatedFormats(_nativeFormat, PfInvalid);
    return true;
}

bool RawImageStorage::hasBuffers() const {
    bool any = false;
    std::apply([&](const auto&... buffers) { any = (static_cast<bool>(buffers) || ...); }, _slots);
    return any;
}

void RawImageStorage::releaseAllBuffers() {
    std::apply([](auto&... buffers) { ((buffers = std::decay_t<decltype(buffers)>()), ...); },
               _slots);
}

void RawImageStorage::freeFormatBuffer(RawPixelFormat format) {
    if (format == PfInvalid) {
        return;
    }
    const bool known = forStorageFormat(format, [&](auto tag) {
        auto& buffer = slot<decltype(tag)::value>();
        buffer = std::decay_t<decltype(buffer)>();
    });
    if (!known) {
        LUMO_FAIL("false");
    }
}

void RawImageStorage::registerFormat(RawPixelFormat format) {
    ImageStorageManager::instance().registerStorage(storageTypeName<RawImageStorage>(), weakSelf(),
                                                    format,
                                                    imageMemorySize(_width, _height, format));
}

void RawImageStorage::setAllocatedFormats(RawPixelFormat native, RawPixelFormat converted) {
    if (native == _nativeFormat && converted == _convertedFormat) {
        return;
    }
    ImageStorageManager& manager = ImageStorageManager::instance();
    const RawPixelFormat oldNative = _nativeFormat;
    const RawPixelFormat oldConverted = _convertedFormat;
    if (native != oldNative && oldNative != PfInvalid) {
        manager.unregisterStorage(weakSelf(), oldNative);
    }
    if (converted != oldConverted && oldConverted != PfInvalid) {
        manager.unregisterStorage(weakSelf(), oldConverted);
    }
    _nativeFormat = native;
    _convertedFormat = converted;
    if (native != oldNative && native != PfInvalid) {
        registerFormat(native);
    }
    if (converted != oldConverted && converted != PfInvalid) {
        registerFormat(converted);
    }
}

void RawImageStorage::discardConvertedData() {
    freeFormatBuffer(_convertedFormat);
    setAllocatedFormats(_nativeFormat, PfInvalid);
}

void RawImageStorage::discardNativeData() {
    freeFormatBuffer(_nativeFormat);
    setAllocatedFormats(PfInvalid, _convertedFormat);
}

bool RawImageStorage::switchToFormat(RawPixelFormat format, bool readAccess) {
    if (!hasBuffers()) {
        const bool known = forStorageFormat(format, [&](auto tag) {
            auto& buffer = slot<decltype(tag)::value>();
            buffer = createBuffer<decltype(tag)::value>(_width, _height);
            if (readAccess) {
                // Nothing was ever written: readers see black, not old memory.
                const auto data = buffer->getData(false);
                std::memset(data->data(), 0,
                            data->stride() * data->height() * sizeof(*data->data()));
            }
        });
        if (!known) {
            LUMO_FAIL("false");
        }
        setAllocatedFormats(format, PfInvalid);
        return true;
    }
    ImageStorageManager& manager = ImageStorageManager::instance();
    if (format == _nativeFormat) {
        manager.touch(weakSelf(), format);
        return true;
    }
    if (format == _convertedFormat) {
        manager.touch(weakSelf(), format);
        return false;
    }
    discardConvertedData();
    if (!convertTo(format)) {
        LUMO_LOGF(CRITICAL, "Trying to switch TO unsupported pixel format: %*") %
            pixelFormatToString(format);
        LUMO_FAIL("false");
    }
    setAllocatedFormats(_nativeFormat, format);
    return false;
}

SharedPtr<ImageStorage> RawImageStorageHandler::createStorage(const Vec2i&, RawPixelFormat,
                                                              const WeakSharedPtr<ImageTile>&,
                                                              const DrawParameters&) {
    return SharedPtr<ImageStorage>();
}

SharedPtr<ImageStorage> RawImageStorageHandler::createFromRaw(const SharedPtr<RawImageStorage>&,
                                                              RawPixelFormat,
                                                              const WeakSharedPtr<ImageTile>&,
                                                              const DrawParameters&) {
    LUMO_FAIL("false");
    return SharedPtr<ImageStorage>();
}

}  // namespace imaging
}  // namespace lumo
