/*
 * Runs the sharpening drivers over preview pixels. The preview-buffer overload of ApplyFilter
 * fetches pointers and scales its rectangles, then hands over to the rectangle overload, which
 * cuts the output into row bands and filters them on the pool and the calling thread. The bands
 * share one input image and one parameter record that they only read, while each has its own
 * output image and result slot. The queries for margins, printing size and scaling factor do not
 * use a caller's record but compute a fresh one from the current parameters.
 */
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

#include "classic/preview/filtering/PreviewBufferFiltered.h"
#include "common/libs/stdlib-classic/thread/Thread.h"
#include "common/libs/stdlib-classic/thread/ThreadPool.h"
#include "plugin/keswick/engine/ksw3ColourSpace.h"
#include "plugin/keswick/engine/ksw3CreativeSharpening.h"
#include "plugin/keswick/engine/ksw3Drivers.h"
#include "plugin/keswick/engine/ksw3OutputSharpening.h"
#include "plugin/keswick/filter/KSW3PreviewBuffer.h"

using namespace keswick;

namespace {

lbRect toLb(const wxRect& r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

KSW3FilterObjectPreview::KSW3FilterObjectPreview(TileCache* cache,
                                                 DynamicParametersCommon* parameters,
                                                 const wxSize& imageSize, const wxRect& filterRect,
                                                 int mode)
    : KSW3FilterObjectPreview(cache, parameters, imageSize, filterRect, mode, "OutputSharpening") {}

// The stored prefix ends in a dot so that names can be appended directly, as in
// "KSW_3_0.OutputSharpening." followed by "method". The cache may be null.
KSW3FilterObjectPreview::KSW3FilterObjectPreview(TileCache* cache,
                                                 DynamicParametersCommon* parameters,
                                                 const wxSize& imageSize, const wxRect& filterRect,
                                                 int mode, const char* section)
    : FilterObjectPreview(parameters, imageSize, filterRect, mode),
      _cache(cache),
      _section(wxString("KSW_3_0.") + section + ".") {
    SetLayout(0);
    if (_cache) {
        _cache->setReadOnly(true);
    }
}

// Any colour mode other than CMYK, grey and Lab is treated as RGB.
lbChannelDetails KSW3FilterObjectPreview::ChannelDetails() const {
    switch (GetColourMode()) {
        case ColourModeCMYK:
            return ksw3_channelsCMYK;
        case ColourModeGray:
            return LB_CHANNELS_GREY;
        case ColourModeLab:
            return LB_CHANNELS_LAB;
        default:
            return LB_CHANNELS_RGB;
    }
}

lumo::thread::IThreadPool* KSW3FilterObjectPreview::Pool() const {
    return _pool ? _pool : lumo::thread::defaultThreadPool(0, lumo::thread::PRIORITY_MEDIUM).get();
}

// For example 8 processors give 8 bands and 32 give 16.
int KSW3FilterObjectPreview::BandCount(int processors) {
    return std::min(16, processors);
}

// The image only points into the buffer, so the buffer must outlive it, and the caller deletes the
// image. A depth of 1 means 8-bit samples and any other value 16-bit. The tile lists its strides
// as plane, row, pixel, the reverse of the parameter order here.
lbImage* KSW3FilterObjectPreview::LbImageFromBuffer(const lbRect& rect, lbChannelDetails details,
                                                    int depth, int pixelStride, int rowStride,
                                                    int channelStride, void* data) {
    lbImage* image = new lbImage;
    std::memset(image, 0, sizeof *image);
    image->kind = LB_IMAGE_TILE;
    image->tile = {rect,          depth == 1 ? LB_SAMPLE_UINT8 : LB_SAMPLE_UINT16,
                   details,       19,
                   channelStride, rowStride,
                   pixelStride,   static_cast<unsigned char*>(data),
                   nullptr};
    return image;
}

// The inking view needs only the creative parameters; overlay and mask need the output parameters,
// the selection and the master strength. Only the default driver uses the cache, the
// local-contrast data and the histogram, and it takes the scale before the images.
lbError KSW3FilterObjectPreview::ApplyKSW3Filter(const KSW3FilterData* d, const lbImage* in,
                                                 double scale, lbImage* out) {
    switch (d->displayMode) {
        case 1:
            return applyFilterCOSInking(&d->cs, in, scale, out);
        case 2:
            return applyFilterCOSOverlay(&d->os, &d->ui, d->masterStrength, in, scale, out);
        case 3:
            return applyFilterCOSMask(&d->os, &d->ui, d->masterStrength, in, scale, out);
        default:
            return applyFilterCOS(_cache, &d->cs, &d->lsc, &d->os, &d->osHistogram, &d->ui,
                                  d->masterStrength, scale, in, out);
    }
}

int KSW3FilterObjectPreview::ApplyFilter(int scale, const wxRect& inRect, int inColumnBytes,
                                         int inRowBytes, int inPlaneBytes, void* inData,
                                         const wxRect& outRect, int outColumnBytes, int outRowBytes,
                                         int outPlaneBytes, void* outData, FilterData* data) {
    auto* record = dynamic_cast<KSW3FilterData*>(data);
    // Tested before the record and the scale, so an empty output succeeds whatever the other
    // arguments are.
    if (outRect.width <= 0 || outRect.height <= 0) {
        return 0;
    }
    if (!record || scale <= 0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    const int bands = BandCount(lumo::thread::getNumberOfProcessors());
    if (bands <= 0) {
        return 0;
    }
    const wxPoint origin = GetFilterRect().GetPosition();
    const lbChannelDetails details = ChannelDetails();
    std::unique_ptr<lbImage> in(
        LbImageFromBuffer({inRect.x - origin.x, inRect.y - origin.y, inRect.width, inRect.height},
                          details, GetDepth(), inColumnBytes, inRowBytes, inPlaneBytes, inData));
    std::vector<std::unique_ptr<lbImage>> outs;
    int start = 0;
    for (int k = 0; k < bands; ++k) {
        // Dividing the cumulative height makes the bands meet without gaps and spreads the
        // remainder: 10 rows in 4 bands end at 2, 5, 7 and 10. With fewer rows than bands some
        // bands are empty, as the first of 4 is for 3 rows.
        const int end = outRect.height * (k + 1) / bands;
        outs.emplace_back(LbImageFromBuffer(
            {outRect.x - origin.x, outRect.y - origin.y + start, outRect.width, end - start},
            details, GetDepth(), outColumnBytes, outRowBytes, outPlaneBytes,
            static_cast<unsigned char*>(outData) + (ptrdiff_t)start * outRowBytes));
        start = end;
    }
    // Each band is taken once, by a pool worker or by this thread. The workers start from the
    // first queued band, this thread from the last, and whatever no worker has begun is done
    // here; so the call never waits on a queue it may itself be holding up.
    std::vector<lbError> results(bands, LB_ERROR_NONE);
    std::unique_ptr<std::atomic<bool>[]> taken(new std::atomic<bool>[bands]);
    for (int k = 0; k < bands; ++k) {
        taken[k].store(false, std::memory_order_relaxed);
    }
    const auto band = [&, this](int k) {
        // exchange returns the previous value, so just one caller sees false and filters band k; a
        // later one returns at once.
        if (!taken[k].exchange(true, std::memory_order_acq_rel)) {
            // The denominator becomes a factor, so scale 4 passes 0.25. Each band writes a
            // different element of results, which therefore needs no lock.
            results[k] = ApplyKSW3Filter(record, in.get(), 1.0 / scale, outs[k].get());
        }
    };
    lumo::thread::IThreadPool* pool = Pool();
    std::vector<lumo::util::SharedPtr<lumo::thread::Task>> tasks;
    for (int k = 1; k < bands; ++k) {
        // The task refers to band, and through it to the images, flags and results, all of them
        // locals of this call. No task may still run once the function returns.
        tasks.push_back(pool->addTask([&band, k] { band(k); }, 0, false, "KSW3 band"));
    }
    band(0);
    for (int k = bands - 1; k > 0; --k) {
        band(k);
    }
    // A worker may still be filtering a band it claimed when the loop above ends, so the results
    // are read only after the waits.
    for (const auto& task : tasks) {
        pool->cancelTask(task);
        pool->waitTask(task, 0);
    }
    for (lbError e : results) {
        if (e != LB_ERROR_NONE) {
            return e;
        }
    }
    return 0;
}

// The buffers are asked for their data with the unscaled rectangles and the denominator; only the
// rectangles passed on to the other overload are scaled down.
int KSW3FilterObjectPreview::ApplyFilter(PreviewBufferFiltered* buffer, FilterData* data) {
    const int s = buffer->GetScaleDenominator();
    const wxRect r = buffer->GetRect(), o = buffer->GetOrigRect();
    if (r.width <= 0 || r.height <= 0 || s <= 0) {
        return 0;
    }
    void *outData = nullptr, *inData = nullptr;
    int outCol = 0, outRow = 0, outPlane = 0, inCol = 0, inRow = 0, inPlane = 0;
    if (!buffer->GetPtr(r, s, &outData, &outCol, &outRow, &outPlane, true)) {
        return LB_ERROR_FAILED;
    }
    wxRect source = o;
    if (PreviewBuffer* orig = buffer->GetOrigBuffer()) {
        if (!orig->GetData(o, s, &inData, &inCol, &inRow, &inPlane, true)) {
            return LB_ERROR_FAILED;
        }
    } else {
        // Without an original buffer the input is an empty rectangle with a null data pointer.
        source = wxRect();
    }
    // Positions round down and sizes round up: with s = 4, x 10 and width 9 become 2 and 3.
    const auto down = [s](const wxRect& x) {
        return wxRect(x.x / s, x.y / s, (x.width + s - 1) / s, (x.height + s - 1) / s);
    };
    return ApplyFilter(s, down(source), inCol, inRow, inPlane, inData, down(r), outCol, outRow,
                       outPlane, outData, data);
}

PreviewBuffer* KSW3FilterObjectPreview::CreateFilterBuffer(const wxRect& rect, int scale, int mode,
                                                           const wxRect& inRect,
                                                           PreviewBuffer* source, FilterData* data,
                                                           ColourConverter* converter) {
    auto* buffer = new KSW3PreviewBuffer(rect, scale, GetLayout(), mode, inRect, source, this, data,
                                         GetImageSize());
    if (mode != GetMode()) {
        buffer->InitCompatibleBuf(GetMode(), converter);
    }
    return buffer;
}

// The margins are worked out in scaled pixels, then the result is multiplied back and cut to the
// image. Rounding alone can enlarge a rectangle: a width of 10 at scale 4 becomes 3 and then 12.
wxRect KSW3FilterObjectPreview::GetRequiredInputRect(const wxRect& outRect, int scale) {
    if (scale <= 0) {
        return outRect;
    }
    const lbRect scaled = {outRect.x / scale, outRect.y / scale,
                           (outRect.width + scale - 1) / scale,
                           (outRect.height + scale - 1) / scale};
    std::unique_ptr<FilterData> data(CreateFilterData(scale));
    CalculateFilterData(data.get());
    lbRect needed = scaled;
    // The cast relies on CreateFilterData returning a KSW3FilterData or a class derived from it,
    // which an override has to respect.
    AddMargins(*static_cast<const KSW3FilterData*>(data.get()), scaled, &needed, 1.0 / scale);
    const wxRect up(needed.x * scale, needed.y * scale, needed.width * scale,
                    needed.height * scale);
    return up.Intersect(wxRect(wxPoint(0, 0), GetImageSize()));
}

void KSW3FilterObjectPreview::AddMargins(const KSW3FilterData& record, const lbRect& wanted,
                                         lbRect* needed, double scale) {
    if (ksw3_osGetRequiredRect4Filter(&record.os, &wanted, needed, scale) == LB_ERROR_NONE) {
        // Reads and writes the same rectangle, so the creative margins are added on top of the
        // output margins already in it.
        ksw3_csGetRequiredRect4Filter(&record.cs, needed, needed, scale);
    } else {
        *needed = wanted;
    }
}

void KSW3FilterObjectPreview::Reset() {
    if (!_cache) {
        return;
    }
    // Remembered across closing and opening, so that the cycle cannot change the flag.
    const bool readOnly = _cache->isReadOnly();
    _cache->close();
    _cache->open();
    _cache->setReadOnly(readOnly);
}

// Index 0 to 5 stands for viewing distance 1 to 6; any other index, such as -1, uses the distance
// in the current parameters.
float KSW3FilterObjectPreview::GetMaxPrintingSize(int index) {
    std::unique_ptr<FilterData> data(CreateFilterData(1));
    CalculateFilterData(data.get());
    const auto* record = static_cast<const KSW3FilterData*>(data.get());
    const int32_t distance = index >= 0 && index <= 5 ? index + 1 : record->os.viewingDistance;
    float size = 180.0f;
    if (ksw3_osViewingDistanceSlider2MaxPrintingSize(distance, &size, record->os.printWidth,
                                                     record->os.printHeight) != LB_ERROR_NONE) {
        // The literal is returned rather than size, so nothing a failed call may have stored there
        // is used.
        return 180.0f;
    }
    return size;
}

double KSW3FilterObjectPreview::GetPIScalingFactor() {
    std::unique_ptr<FilterData> data(CreateFilterData(1));
    CalculateFilterData(data.get());
    double factor = 0.0;
    if (ksw3_osGetPIScalingFactor(&static_cast<const KSW3FilterData*>(data.get())->os, &factor) !=
        LB_ERROR_NONE) {
        // 0 tells the caller that no factor could be computed, so it has to be tested before
        // dividing by it.
        return 0.0;
    }
    return factor;
}
