/*
 * Carries pixels between CPU storages and textures by turning a pixel format known at run time
 * into a template argument. The public functions pack their arguments into a small job struct and
 * hand it to dispatch(), which calls its run() with the matching format; from there typed data
 * reaches the texture's upload or the target's read-back. Mirrored uploads take a detour through a
 * copy in per-thread scratch memory, while plain ones go straight from the storage.
 */
#include "gpu/TextureUploads.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/thread/ScratchPad.h"
#include "imaging/ImageDataOps.h"

namespace lumo {
namespace gpu {

using imaging::RawImageStorage;
using imaging::RawPixelFormat;
using math::Recti;
using math::Vec2i;

namespace {

template <RawPixelFormat PF>
using Data = RawImageStorage::DataPtr<PF>;

template <RawPixelFormat PF>
void uploadTo(Texture& texture, const Data<PF>& image, const Recti& rect, const Vec2i& pos) {
    // Overloads are picked by sample type and channel count, and BGRA8 shares both with RGBA8, so
    // the channel order has to be told by calling a different function.
    if constexpr (PF == imaging::PfBGRA8) {
        texture.uploadBGRA(image, rect, pos);
    } else {
        texture.upload(image, rect, pos);
    }
}

template <RawPixelFormat PF>
void readFrom(TextureTarget& target, const Data<PF>& image, const Recti& rect) {
    if constexpr (PF == imaging::PfBGRA8) {
        target.readBackBGRA(image, rect);
    } else {
        target.readBack(image, rect);
    }
}

// A copy of `rect` of `image` at the same place in an image over the calling
// thread's scratch buffer, mirrored as `flags` say.
template <RawPixelFormat PF>
Data<PF> mirroredCopy(const Data<PF>& image, const Recti& rect, uint32_t flags) {
    using Image = RawImageStorage::Data<PF>;
    using Sample = imaging::SampleOf<PF>;
    // The image reaches from (0, 0) to the rectangle's far corner, so that rect stays valid in it:
    // for (10, 20) to (30, 50) it is 30 by 50, of which the 20 by 30 part is filled. The stride
    // counts samples, hence the sizeof in the buffer size.
    const uint64_t stride = Image::rowStride(rect.maxs.x);
    Sample* memory = static_cast<Sample*>(
        lumo::thread::globalScratchPad()->getBuffer(stride * rect.maxs.y * sizeof(Sample)));
    Data<PF> temporary = Image::create(rect.maxs.x, rect.maxs.y, memory, stride, false);
    imaging::copyImageRegion(temporary, image, rect, rect.mins, flags);
    return temporary;
}

template <RawPixelFormat PF>
void uploadRegion(Texture& texture, RawImageStorage& source, const Recti& rect, const Vec2i& pos,
                  uint32_t flags) {
    Data<PF> image = source.getData<PF>();
    if (flags != 0) {
        // Tested before the mirrored copy, which reads the source by this rectangle; when it does
        // not fit, nothing is uploaded.
        if (!Recti(Vec2i(source.width(), source.height())).contains(rect)) {
            LUMO_FAIL("Recti(Vec2i(src->width(), src->height())).contains(srcrect)");
            return;
        }
        image = mirroredCopy<PF>(image, rect, flags);
    }
    uploadTo<PF>(texture, image, rect, pos);
}

template <RawPixelFormat PF>
void readBackWhole(TextureTarget& target, RawImageStorage& destination) {
    // The extent comes from the target's size, not from the storage's.
    readFrom<PF>(target, destination.getDataTarget<PF>(),
                 Recti(Vec2i(target.size().x, target.size().y)));
}

// Calls `run.template run<PF>()` for the transfer format.
template <class Run>
void dispatch(RawPixelFormat format, Run&& run) {
    using namespace imaging;
    // Each case instantiates the whole path for one format, so a new format needs a case here as
    // well as a matching overload in Texture and TextureTarget.
    switch (format) {
        case PfR8:
            return run.template run<PfR8>();
        case PfR16:
            return run.template run<PfR16>();
        case PfR16F:
            return run.template run<PfR16F>();
        case PfR32F:
            return run.template run<PfR32F>();
        case PfRGB8:
            return run.template run<PfRGB8>();
        case PfRGB16:
            return run.template run<PfRGB16>();
        case PfRGB16F:
            return run.template run<PfRGB16F>();
        case PfRGB32F:
            return run.template run<PfRGB32F>();
        case PfRGBA8:
            return run.template run<PfRGBA8>();
        case PfBGRA8:
            return run.template run<PfBGRA8>();
        case PfRGBA16:
            return run.template run<PfRGBA16>();
        case PfRGBA16F:
            return run.template run<PfRGBA16F>();
        case PfRGBA32F:
            return run.template run<PfRGBA32F>();
        default:
            LUMO_FAIL("false");
            return run.template run<PfRGBA8>();
    }
}

// Holds references, which is enough because the job is a temporary that lives until dispatch()
// returns, and run() is called before that.
struct RegionUpload {
    Texture& texture;
    RawImageStorage& source;
    Recti rect;
    Vec2i pos;
    uint32_t flags;
    template <RawPixelFormat PF>
    void run() {
        uploadRegion<PF>(texture, source, rect, pos, flags);
    }
};

struct WholeReadBack {
    TextureTarget& target;
    RawImageStorage& destination;
    template <RawPixelFormat PF>
    void run() {
        readBackWhole<PF>(target, destination);
    }
};

}  // namespace

void uploadWholeStorage(Texture& texture, RawImageStorage& source, RawPixelFormat format) {
    // Flags of 0 keep this upload off the scratch copy.
    dispatch(format, RegionUpload{texture, source, Recti(Vec2i(source.width(), source.height())),
                                  Vec2i(0, 0), 0});
}

void uploadStorageRegion(Texture& texture, RawImageStorage& source, RawPixelFormat format,
                         const Recti& rect, const Vec2i& pos, uint32_t flags) {
    dispatch(format, RegionUpload{texture, source, rect, pos, flags});
}

void readBackWholeTarget(TextureTarget& target, RawImageStorage& destination,
                         RawPixelFormat format) {
    dispatch(format, WholeReadBack{target, destination});
}

}  // namespace gpu
}  // namespace lumo
