/*
 * Runs the passes of one Filter call in order and reports 0 or a failure status. The weighting
 * pass fills the brightness, tone, colour and structure images, the blur derives a smoothed
 * brightness from the first, and the effect pass combines them all into the destination. Working
 * images belong to the call and are released when it ends, whereas the prepared image goes to the
 * cache, which outlives it.
 */
#include <vector>

#include "plugin/pellow/ipmmodule/PixelVariants.h"
#include "plugin/pellow/ipmmodule/Stripes.h"
#include "plugin/pellow/ipmmodule/zuzTolvar.h"

// The rendering of the adjusted image for one Filter call: pre-processing and the
// local-luminance plane (both cached per region and reduction), the weighting pass,
// the blur of the brightness map and the effect pass, the two passes spread over the
// pool; thumbnails then hand the output histogram to the host.

namespace {

// Images of one call, given back to the host on every path out.
class CallImages {
public:
    explicit CallImages(const lumoHostInterface& host) : host_(host) {}
    ~CallImages() {
        for (_lumoImage* image : images_) {
            host_.imageRelease(image);
        }
    }
    CallImages(const CallImages&) = delete;
    CallImages& operator=(const CallImages&) = delete;

    // The new image takes its size and colour mode from `like`. It stays owned by this object, so
    // callers must neither release it nor keep it beyond the call.
    _lumoImage* add(const _lumoImage* like, int32_t bits, lumoRect rect) {
        _lumoImage* image = host_.imageCreate4Params(like->size.width, like->size.height,
                                                     like->colorMode, bits, &rect);
        images_.push_back(image);
        return image;
    }

private:
    // Held by reference: the host interface must outlive this object, whose destructor still uses
    // it.
    const lumoHostInterface& host_;
    std::vector<_lumoImage*> images_;
};

}  // namespace

template <class P>
int32_t zuzTolvar::render(ZUZ_CALL_FILTER* call) {
    using Impl = typename PixelVariant<P>::Impl;
    using V = tolvar::LaneType<Impl>;
    const lumoHostInterface& host = hostInterface();
    vColorHandles<V> vectors;
    BuildHandleVectors(call, &vectors);
    if (call->mode == zuzModeThumbnail) {
        // The effect bands only add to the histogram, so counts of an earlier thumbnail would
        // remain without this.
        std::fill(&histogram[0][0], &histogram[0][0] + 3 * 256, 0);
    }
    lumoRect conversion, first, second, output;
    BuildPreprocessRects(call, &conversion, &first, &second, &output);

    // Every image is made before any pass runs, so that a host that cannot make one
    // gets a failure instead of a half-rendered rectangle.
    CallImages images(host);
    // 96 bits are three float channels, 48 bits three 16-bit ones. The blurred map covers just the
    // requested rectangle, the others the `output` rectangle that the weighting pass fills.
    _lumoImage* brightness = images.add(call->source, 96, output);
    _lumoImage* tone = images.add(call->source, 48, output);
    _lumoImage* colour = images.add(call->source, 48, output);
    _lumoImage* structure = images.add(call->source, 96, output);
    _lumoImage* blurred = images.add(call->source, 96, call->rect);
    if (brightness == nullptr || tone == nullptr || colour == nullptr || structure == nullptr ||
        blurred == nullptr) {
        return kNoImage;
    }

    TileCacheEntryPrep prep(call->scaleDenominator, call->rect);
    if (!prepCache->find(prep)) {
        prep.image = host.imageCreate4Params(call->source->size.width, call->source->size.height,
                                             call->source->colorMode, 96, &output);
        const int32_t status = prep.image == nullptr ? kNoImage
                                                     : preprocess<P>(call, prep.image, &conversion,
                                                                     &first, &second, &output);
        if (status != 0) {
            // Until it is inserted the image has no other owner, so a failed preparation must
            // release it here. After insertion this function no longer releases it.
            host.imageRelease(prep.image);
            return status;
        }
        prepCache->insertComputed(prep, call->rect, call->scaleDenominator);
    }
    _lumoImage* plane = nullptr;
    // The local-luminance plane comes back through `plane`; it is not added to `images`, so this
    // call does not release it.
    if (const int32_t status = lsc<P>(call, plane, &output, &second); status != 0) {
        return status;
    }
    const int32_t bands = lumo::thread::getNumberOfProcessors();
    {
        // The weighting has to be complete before the blur starts, because a blurred row near a
        // band's edge draws on rows from the neighbouring band.
        Stripes stripes(*threadPool);
        stripes.run(output.y, output.height, bands, [&](int32_t firstRow, int32_t lastRow) {
            velm_stripe<P, V>(velm_loop_params<V>{firstRow, lastRow, brightness, tone, colour,
                                                  structure, prep.image, output, call, &vectors});
        });
    }
    // Passing this point after a cancel would blur and show a brightness map that is only partly
    // filled.
    if (host.checkAbort()) {
        return kAborted;
    }
    // At full size the radius is fixed at 2. Otherwise -1 derives it from sigma: a scale of 0.5
    // gives radius 1, and 0.25 gives 0, which makes the blur a plain copy.
    gaussianBlur<P>(brightness, blurred, &call->rect, float(call->scale),
                    call->scaleDenominator == 1 ? 2 : -1);
    {
        Stripes stripes(*threadPool);
        stripes.run(call->rect.y, call->rect.height, bands, [&](int32_t firstRow, int32_t lastRow) {
            effect_stripe<P>(effect_loop_params{firstRow, lastRow, brightness, blurred, nullptr,
                                                plane, nullptr, tone, colour, structure, prep.image,
                                                call});
        });
    }
    // Effect bands stop silently on a cancel, so this is where it becomes a status; it also keeps
    // an incomplete histogram from the host.
    if (host.checkAbort()) {
        return kAborted;
    }
    if (call->mode == zuzModeThumbnail) {
        // The record only points at these vectors, so they must live until the host call below has
        // returned.
        std::vector<double> counts[3];
        _lumoHistogram record{};
        record.count = 3;
        record.bins = 256;
        for (int c = 0; c < 3; ++c) {
            counts[c].assign(&histogram[c][0], &histogram[c][0] + 256);
            record.values[c] = counts[c].data();
        }
        host.setHistogramParameter("LevelsAndCurves.histogram", &record);
    }
    return 0;
}

#define TOLVAR_VARIANT(Impl, S, B) \
    template int32_t zuzTolvar::render<lumoPixel<Impl, S, 3, B>>(ZUZ_CALL_FILTER*);
TOLVAR_FOR_EACH_VARIANT(TOLVAR_VARIANT)
#undef TOLVAR_VARIANT
