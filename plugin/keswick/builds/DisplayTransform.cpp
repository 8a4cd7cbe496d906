/*
 * Builds lcms2 transforms to sRGB and keeps the latest one for each of two sample depths. A
 * request locks the cache, rebuilds the entry if its colour space has changed, and returns a
 * shared reference. The two depths are tracked apart, so a new space is noticed by each at its own
 * next request.
 */
#include "plugin/keswick/builds/DisplayTransform.h"

#include <mutex>

namespace {

class TransformCache {
public:
    DisplayTransform Get(const ColourSpace& space, int depth) {
        std::lock_guard<std::mutex> lock(_mutex);
        Entry& entry = _entries[depth == 2 ? 1 : 0];
        // This compares pointers, not profile bytes: equal bytes in another vector cause a
        // rebuild. The space is stored before the transform is made, so a profile that fails is
        // remembered as empty and not tried again at each call.
        if (space != entry.space) {
            entry.space = space;
            cmsHTRANSFORM made = Make(*space, depth);
            entry.transform = made ? DisplayTransform(made, cmsDeleteTransform) : nullptr;
        }
        return entry.transform;
    }

private:
    struct Entry {
        ColourSpace space;
        DisplayTransform transform;
    };

    static cmsHTRANSFORM Make(const std::vector<std::uint8_t>& bytes, int depth) {
        cmsHPROFILE in = cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()));
        cmsHPROFILE out = cmsCreate_sRGBProfile();
        cmsHTRANSFORM transform = nullptr;
        if (in && out && cmsGetColorSpace(in) == cmsSigRgbData) {
            transform = cmsCreateTransform(in, depth == 2 ? TYPE_RGB_16 : TYPE_RGB_8, out,
                                           TYPE_RGB_8, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
        }
        // The transform does not need the profiles once it is made, so both are closed on success
        // and failure alike.
        if (in) {
            cmsCloseProfile(in);
        }
        if (out) {
            cmsCloseProfile(out);
        }
        return transform;
    }

    std::mutex _mutex;
    Entry _entries[2];
};

}  // namespace

DisplayTransform DisplayTransformFor(const ColourSpace& space, int depth) {
    static TransformCache cache;
    return space ? cache.Get(space, depth) : DisplayTransform();
}
