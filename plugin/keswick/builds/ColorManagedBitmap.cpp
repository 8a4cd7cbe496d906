/*
 * Turns images into bitmaps whose pixels are already converted for the display. The image's 8-bit
 * RGB goes through the transform of the installed colour space into a second image, which then
 * receives the alpha and the mask and becomes the bitmap. Large conversions are cut into bands
 * shared between the calling thread and the task pool.
 */
#include "plugin/keswick/builds/ColorManagedBitmap.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "common/libs/stdlib-classic/thread/Thread.h"
#include "common/libs/stdlib-classic/thread/ThreadPool.h"

namespace {

// Below this many pixels a conversion runs on the calling thread alone.
constexpr size_t kPixelsPerBand = 1 << 16;

void ConvertBand(const DisplayTransform& transform, const unsigned char* in, unsigned char* out,
                 size_t from, size_t to) {
    // Offsets are in bytes, three to a pixel, while lcms2 takes its count in pixels.
    cmsDoTransform(transform.get(), in + 3 * from, out + 3 * from, cmsUInt32Number(to - from));
}

}  // namespace

void ConvertToDisplay(const DisplayTransform& transform, const unsigned char* in,
                      unsigned char* out, size_t pixels) {
    // 500000 pixels give 7 bands if there are at least 7 processors. Anything under 131072 pixels
    // gives one band and leaves the pool alone.
    const size_t wanted = std::max<size_t>(1, pixels / kPixelsPerBand);
    const size_t bands =
        std::min<size_t>(wanted, size_t(std::max(1, lumo::thread::getNumberOfProcessors())));
    if (bands == 1) {
        ConvertBand(transform, in, out, 0, pixels);
        return;
    }
    // Each band is taken once, by a worker or by this thread, which takes every band no
    // worker has begun, so the call never waits on a queue it may itself hold up.
    std::unique_ptr<std::atomic<bool>[]> taken(new std::atomic<bool>[bands]);
    for (size_t k = 0; k < bands; ++k) {
        taken[k].store(false, std::memory_order_relaxed);
    }
    const auto band = [&](size_t k) {
        if (!taken[k].exchange(true, std::memory_order_acq_rel)) {
            // Neighbouring bands compute their common limit with the same formula, so rounding
            // leaves no gap or overlap. With 500000 pixels in 7 bands, band 1 runs from 71428 to
            // 142857, where band 2 begins.
            ConvertBand(transform, in, out, pixels * k / bands, pixels * (k + 1) / bands);
        }
    };
    lumo::thread::ThreadPool* pool =
        lumo::thread::defaultThreadPool(0, lumo::thread::PRIORITY_MEDIUM).get();
    std::vector<lumo::util::SharedPtr<lumo::thread::Task>> tasks;
    for (size_t k = 1; k < bands; ++k) {
        tasks.push_back(pool->addTask([&band, k] { band(k); }, 0, false, "display conversion"));
    }
    for (size_t k = 0; k < bands; ++k) {
        band(k);
    }
    // The tasks hold references to `band`, and through it to `taken` and the buffers, so none may
    // still be running when this function returns. A worker may also be in the middle of a band
    // this thread passed over.
    for (const auto& task : tasks) {
        pool->cancelTask(task);
        pool->waitTask(task, 0);
    }
}

bool CreateColorManagedBitmap(wxBitmap& bitmap, const wxImage& image, int depth) {
    if (!image.IsOk() || image.GetWidth() < 1 || image.GetHeight() < 1) {
        return false;
    }
    const DisplayTransform transform = DisplayTransformFor(GetGlobalColorSpace(), 1);
    // The transform is empty both when no space is installed and when its profile could not be
    // used; either way the image is shown as it is.
    if (!transform) {
        bitmap = wxBitmap(image, depth);
        return true;
    }
    const size_t pixels = size_t(image.GetWidth()) * size_t(image.GetHeight());
    // The new image is left uncleared because the conversion writes all of its pixels.
    wxImage shown(image.GetWidth(), image.GetHeight(), false);
    ConvertToDisplay(transform, image.GetData(), shown.GetData(), pixels);
    if (image.HasAlpha()) {
        shown.InitAlpha();
        std::copy(image.GetAlpha(), image.GetAlpha() + pixels, shown.GetAlpha());
    }
    if (image.HasMask()) {
        // Masked pixels keep the mask colour, so that the mask still finds them.
        const unsigned char r = image.GetMaskRed(), g = image.GetMaskGreen(),
                            b = image.GetMaskBlue();
        const unsigned char* in = image.GetData();
        unsigned char* out = shown.GetData();
        for (size_t i = 0; i < 3 * pixels; i += 3) {
            // The mask colour is looked for in the original pixels, since conversion may have
            // changed it in `shown`.
            if (in[i] == r && in[i + 1] == g && in[i + 2] == b) {
                out[i] = r;
                out[i + 1] = g;
                out[i + 2] = b;
            }
        }
        shown.SetMaskColour(r, g, b);
    }
    bitmap = wxBitmap(shown, depth);
    return true;
}

bool CreateColorManagedBitmap(wxBitmap& bitmap, int width, int height, int depth) {
    if (width < 1 || height < 1) {
        return false;
    }
    bitmap = wxBitmap(width, height, depth);
    return true;
}
