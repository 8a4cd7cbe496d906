/*
 * Copies a rectangle of pixels from one raw storage into another, converting when their native
 * formats differ. copyRegion() checks the request and picks the destination format, then
 * dispatches once to copyRegionAs() for that format. The source is read through an untyped view
 * from lockedRead(), so no instantiation per pair of formats is needed. The destination's mutex is
 * held for the whole copy, while the source locks itself in each call made on it.
 */
#include "common/libs/stdlib/debug/Log.h"
#include "imaging/ImageDataConversion.h"
#include "imaging/ImageDataOps.h"
#include "imaging/RawImageStorage.h"

// Region copies between raw storages, apart from the rest of the storage so
// that their per-format instantiations compile in parallel.
namespace lumo {
namespace imaging {

using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

bool RawImageStorage::copyRegion(const SharedPtr<ImageStorage>& src, const Recti& srcrect,
                                 const Vec2i& dstoffset, RegionCopyMode mode) {
    auto* raw = dynamic_cast<RawImageStorage*>(src.get());
    // Copying from itself is refused too; reading the source would lock the mutex already held
    // here.
    if (!raw || raw == this) {
        return false;
    }
    const int32_t srcWidth = raw->width();
    const int32_t srcHeight = raw->height();
    const RawPixelFormat from = raw->getCurrentPixelFormat();
    Lock lock(_mutex);
    // The checks do not stop at the first failure, so each violated condition gets its own report.
    bool valid = true;
    // A rectangle inside the source is unchanged by clipping. In a source 64 wide, columns 60 to
    // 70 clip to 60 to 64, so the comparison fails.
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
    // Returning before getDataTarget() means an empty region neither allocates a buffer nor drops
    // the converted copy.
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
                                   const Vec2i& dstoffset, RegionCopyMode mode) {
    // Relies on the mutex held by copyRegion(). It also drops a converted copy, which would no
    // longer match once the native pixels change.
    const DataPtr<D> target = getDataTarget<D>();
    if (from == D) {
        copyImageRegion(target, src.getData<D>(), srcrect, dstoffset, mode);
        return;
    }
    const Pixels source = src.lockedRead(from);
    // The converted pixels go into a temporary buffer of the region's size, so that
    // copyImageRegion() can apply the mode to pixels of one format.
    const DataPtr<D> region = Data<D>::create(srcrect.width(), srcrect.height());
    const ImageDataDesc regionDesc{D, static_cast<int64_t>(region->stride()),
                                   static_cast<uint64_t>(srcrect.width()),
                                   static_cast<uint64_t>(srcrect.height())};
    // Source stride with the region's width and height: the converter steps over full source rows
    // but reads just the region.
    const ImageDataDesc sourceDesc{from, static_cast<int64_t>(source.stride), regionDesc.width,
                                   regionDesc.height};
    // Counted in samples and turned into bytes below. For RGBA16 with a stride of 400 and a corner
    // at (10, 2), this is 800 + 40 = 840 samples, or 1680 bytes.
    const uint64_t offset =
        static_cast<uint64_t>(srcrect.mins.y) * source.stride +
        static_cast<uint64_t>(srcrect.mins.x) * RAW_PF_EXTRACT_NUM_CHANNELS(from);
    const auto* first =
        static_cast<const unsigned char*>(source.data) + offset * (RAW_PF_EXTRACT_BITS(from) / 8);
    convertImageData(regionDesc, region->data(), sourceDesc, first);
    copyImageRegion(target, region, Recti(Vec2i(0, 0), srcrect.size()), dstoffset, mode);
}

// The slot of this format must already be filled, which lockedRead() ensures through
// switchToFormat(). A format without a slot leaves the view empty.
RawImageStorage::Pixels RawImageStorage::pixelsOf(RawPixelFormat format) {
    Pixels pixels;
    forStorageFormat(format, [&](auto tag) {
        const auto data = slot<decltype(tag)::value>()->getData(true);
        pixels.data = data->data();
        pixels.stride = data->stride();
        pixels.width = data->width();
        pixels.height = data->height();
        // Storing a copy of the typed pointer behind shared_ptr<const void> keeps the pixels alive
        // after the lock is released, without naming their type.
        pixels.holder = std::make_shared<decltype(data)>(data);
    });
    return pixels;
}

RawImageStorage::Pixels RawImageStorage::lockedRead(RawPixelFormat format) {
    Lock lock(_mutex);
    switchToFormat(format, true);
    return pixelsOf(format);
}

}  // namespace imaging
}  // namespace lumo
