/*
 * Translates the host's filter requests into calls on a module's entry-instance record. Each
 * request converts its rectangles into the module's coordinates, which start at the filter
 * rectangle's origin and shrink with the scale, wraps the pixels as images, makes the call and
 * drops the images again. Prefiltering has two steps: the module is asked which areas it wants,
 * then gets them as one image or as a series of tiles. A pending reset is shared by both steps and
 * is handed to whichever comes first.
 */
#include "plugin/pellow/src/app/ZUZFilterObject.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "plugin/pellow/src/image/ImageCreation.h"

// The class information made here is what wxDynamicCast tests in ApplyFilter. The first two
// classes can be built without arguments, as the dynamic form requires; the filter object cannot,
// so it takes the abstract form.
wxIMPLEMENT_DYNAMIC_CLASS(ZUZFilterData, FilterData);
wxIMPLEMENT_DYNAMIC_CLASS(ZUZFilterBuffer, PreviewBufferFiltered);
wxIMPLEMENT_ABSTRACT_CLASS(ZUZFilterObject, FilterObjectPreview);

namespace {

// Integer division already rounds a negative value towards zero, which is up, so only values from
// zero need the added term: 1001 by 2 gives 501, -3 by 2 gives -1.
int CeilDiv(int value, int by) {
    return value >= 0 ? (value + by - 1) / by : value / by;
}

// A denominator of zero or less counts as full size; 4 gives 0.25.
double ScaleOf(int denominator) {
    return denominator <= 1 ? 1.0 : 1.0 / denominator;
}

// Ends the image when its scope ends, after the module call has returned. unique_ptr skips the
// deleter for a null image.
struct ImageDeleter {
    void operator()(_lumoImage* image) const { DestroyLumoImage(image); }
};
using ImagePtr = std::unique_ptr<_lumoImage, ImageDeleter>;

}  // namespace

ZUZFilterObject::ZUZFilterObject(_zuzEntryInstance* instance, DynamicParameters* parameters,
                                 const wxSize& imageSize, const wxRect& filterRect, int mode,
                                 const wxString& id)
    : FilterObjectPreview(parameters, imageSize, filterRect, mode), _instance(instance), _id(id) {
    // The same layout GetPreferredLayout answers; CreateFilterBuffer hands it to each new buffer.
    _layout = 5;
}

int ZUZFilterObject::GetBestSupportedMode(int mode) {
    switch (mode) {
        case 1:
        case 3:
        case 4:
        case 9:
            return 3;
        case 10:
        case 11:
        case 12:
        case 13:
            return 11;
        default:
            return -1;
    }
}

// Reading the flag clears it, so one Reset reaches exactly one module call. Callers test for an
// instance first, so without one the reset stays pending.
int32_t ZUZFilterObject::TakeReset() {
    const int32_t reset = _resetPending ? 1 : 0;
    _resetPending = false;
    return reset;
}

// The origin is divided with truncation and the size is rounded up. With the filter rectangle at x
// 10, an area at x 15 and 101 wide becomes, at scale 2, x 2 and width 51.
lumoRect ZUZFilterObject::ModuleRect(const wxRect& rect, int scale) const {
    const int d = std::max(scale, 1);
    return {(rect.x - _filterRect.x) / d, (rect.y - _filterRect.y) / d, CeilDiv(rect.width, d),
            CeilDiv(rect.height, d)};
}

lumoSize ZUZFilterObject::ReducedFilterSize(int scale) const {
    const int d = std::max(scale, 1);
    return {CeilDiv(_filterRect.width, d), CeilDiv(_filterRect.height, d)};
}

// Works in 64 bits because a module rectangle times the scale may exceed an int before it is
// clipped. The left edge moves back to a multiple of the scale and the width grows to make up for
// it: at scale 4 with the filter at x 10, a rectangle at x 3 and 5 wide covers 22 to 42 and
// becomes 20 to 44.
wxRect ZUZFilterObject::ImageRect(const lumoRect& rect, int scale) const {
    const int64_t s = std::max(scale, 1);
    const int64_t x = _filterRect.x + rect.x * s;
    const int64_t y = _filterRect.y + rect.y * s;
    const int64_t mx = x % s, my = y % s;
    int64_t left = x - mx, top = y - my;
    const int64_t width = (s + mx + int64_t(rect.width) * s - 1) / s * s;
    const int64_t height = (s + my + int64_t(rect.height) * s - 1) / s * s;
    // Clipping comes after the alignment, so a right or bottom edge at the image border need not
    // be a multiple of the scale. A rectangle wholly outside ends with size zero.
    const int64_t right = std::min<int64_t>(left + width, _imageSize.x);
    const int64_t bottom = std::min<int64_t>(top + height, _imageSize.y);
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    return wxRect(int(left), int(top), int(std::max<int64_t>(right - left, 0)),
                  int(std::max<int64_t>(bottom - top, 0)));
}

wxRect ZUZFilterObject::GetRequiredInputRect(const wxRect& area, int scale) {
    ZUZ_CALL_GETFILTERBOUNDS call{};
    // The size passed here is the reduced one, in step with the reduced rectangles;
    // GetPreFilterRectsOf passes the full size as the image size and the reduced one separately.
    const lumoSize size = ReducedFilterSize(scale);
    call.imageWidth = size.width;
    call.imageHeight = size.height;
    call.outputRect = ModuleRect(area, scale);
    // The input area starts as the output area, so it is also the answer when there is no instance
    // or the module leaves it alone.
    call.inputRect = call.outputRect;
    call.scale = ScaleOf(scale);
    if (_instance) {
        _instance->getFilterBounds(_instance, &call);
    }
    return ImageRect(call.inputRect, scale);
}

int ZUZFilterObject::ApplyFilter(int scale, const wxRect& inRect, int inColumnBytes, int inRowBytes,
                                 int inPlaneBytes, void* inData, const wxRect& outRect,
                                 int outColumnBytes, int outRowBytes, int outPlaneBytes,
                                 void* outData, FilterData*) {
    if (!_instance) {
        return kNoInstance;
    }
    // Tested before any image is made, so interleaved samples never reach the module.
    if (!Planar(inColumnBytes) || !Planar(outColumnBytes)) {
        return kBadSamples;
    }
    lumoColorMode mode;
    InitColorMode(&mode, _colourMode);
    const lumoSize size = ReducedFilterSize(scale);
    auto relative = [&](const wxRect& r) {
        return lumoRect{r.x - _filterRect.x, r.y - _filterRect.y, r.width, r.height};
    };
    ImagePtr source(LumoImageFromBuffer(size, relative(inRect), mode, _depth,
                                        static_cast<unsigned long>(inRowBytes),
                                        static_cast<unsigned long>(inPlaneBytes), inData, true));
    ImagePtr destination(LumoImageFromBuffer(
        size, relative(outRect), mode, _depth, static_cast<unsigned long>(outRowBytes),
        static_cast<unsigned long>(outPlaneBytes), outData, true));
    ZUZ_CALL_FILTER call{source.get(),
                         destination.get(),
                         relative(outRect),
                         ScaleOf(scale),
                         scale <= 1 ? zuzModeFullSize : zuzModePreview,
                         0,
                         std::max(scale, 1)};
    return _instance->filter(_instance, &call);
}

int ZUZFilterObject::ApplyFilter(PreviewBufferFiltered* buffer, FilterData* data) {
    if (!_instance) {
        return kNoInstance;
    }
    const int d = buffer->GetScaleDenominator();
    PreviewBuffer* original = buffer->GetOrigBuffer();
    // Wrapping the preview buffers directly needs this module's own buffer and data classes and an
    // original to read from. Otherwise the raw pointers are fetched below and passed to the other
    // overload, which chooses its mode from the scale and so never reports a thumbnail.
    if (wxDynamicCast(buffer, ZUZFilterBuffer) && wxDynamicCast(data, ZUZFilterData) && original) {
        ImagePtr source(LumoImageFromBuffer(_filterRect, original, true));
        ImagePtr destination(LumoImageFromBuffer(_filterRect, buffer, false));
        ZUZ_CALL_FILTER call{source.get(),
                             destination.get(),
                             ModuleRect(buffer->GetRect(), d),
                             ScaleOf(d),
                             buffer->IsThumbnail() ? zuzModeThumbnail : zuzModePreview,
                             0,
                             std::max(d, 1)};
        return _instance->filter(_instance, &call);
    }
    void* out = nullptr;
    int outColumn = 0, outRow = 0, outPlane = 0;
    buffer->GetPtr(buffer->GetRect(), d, &out, &outColumn, &outRow, &outPlane, true);
    void* in = nullptr;
    int inColumn = 0, inRow = 0, inPlane = 0;
    if (original) {
        original->GetData(buffer->GetOrigRect(), d, &in, &inColumn, &inRow, &inPlane, true);
    }
    return ApplyFilter(d, buffer->GetOrigRect(), inColumn, inRow, inPlane, in, buffer->GetRect(),
                       outColumn, outRow, outPlane, out, data);
}

int ZUZFilterObject::GetPreFilterRectsOf(int scale, bool preview, wxRect** rects, int* rectScale,
                                         int* count, bool* tiled) {
    // Each output is optional, and is set to its empty answer before the first return so that a
    // caller can read it after a failure.
    if (count) {
        *count = 0;
    }
    if (rects) {
        *rects = nullptr;
    }
    if (rectScale) {
        *rectScale = 1;
    }
    if (tiled) {
        *tiled = false;
    }
    if (!_instance) {
        return kNoInstance;
    }
    ZUZ_CALL_GETPREFILTERTYPE call{};
    call.mode = preview ? 2 : 4;
    call.previewSize = ReducedFilterSize(scale);
    call.scale = ScaleOf(scale);
    call.imageWidth = _filterRect.width;
    call.imageHeight = _filterRect.height;
    // The question itself uses up a pending reset, even when the module then answers with an
    // error.
    call.reset = TakeReset();
    const int32_t result = _instance->getPrefilterType(_instance, &call);
    if (result != 0) {
        return result;
    }
    if (call.rectCount <= 0 || call.type == 0 || !call.rects) {
        return 0;
    }
    // Only type 1 answers in reduced pixels; the rectangles of the other types are already at full
    // resolution. At scale 4 an x of 10 is 40 pixels from the filter's origin for type 1 and 10
    // for the others.
    const int s = call.type == 1 ? std::max(scale, 1) : 1;
    if (count) {
        *count = call.rectCount;
    }
    if (rectScale) {
        *rectScale = s;
    }
    if (tiled) {
        *tiled = call.type == zuzPrefilterWholeImageTiled;
    }
    if (rects) {
        *rects = new wxRect[size_t(call.rectCount)];
        for (int i = 0; i < call.rectCount; ++i) {
            (*rects)[i] = ImageRect(call.rects[i], s);
        }
    }
    return 0;
}

// False does not promise rectangles: a successful answer that wants nothing also gives false, with
// a count of 0.
bool ZUZFilterObject::GetPreFilterRects(int scale, bool preview, wxRect** rects, int* rectScale,
                                        int* count, bool* tiled) {
    return GetPreFilterRectsOf(scale, preview, rects, rectScale, count, tiled) != 0;
}

// Each prefilter call to the module passes through here, which adds the instance check and the
// pending reset. The scale must be set beforehand, as it is copied into the second scale field.
int32_t ZUZFilterObject::CallPreFilter(ZUZ_CALL_PREFILTER* call) {
    if (!_instance) {
        return kNoInstance;
    }
    call->reset = TakeReset();
    call->scaleAgain = call->scale;
    return _instance->prefilter(_instance, call);
}

int ZUZFilterObject::PreFilter(PreviewBuffer* buffer, FilterData*) {
    const int d = buffer->GetScaleDenominator();
    ImagePtr image(LumoImageFromBuffer(_filterRect, buffer, true));
    lumoRect rect = ModuleRect(buffer->GetRect(), d);
    ZUZ_CALL_PREFILTER call{};
    call.image = image.get();
    call.scale = ScaleOf(d);
    call.mode = 1;
    call.imagePresent = 1;
    call.rect = &rect;
    // One buffer is the whole pass, so it is both first and last.
    call.flags = zuzPassFirst | zuzPassLast;
    return CallPreFilter(&call);
}

// The flags go both ways. On the way in they mark the ends of the pass: of six tiles, index 0 is
// first, index 5 last and the rest neither, while a single tile is both. On return the whole-image
// bit is read, and `*done` is false when it is set. `*done` is written even when the call failed,
// so the result has to be checked as well.
int32_t ZUZFilterObject::CallTiledPass(_lumoImage* image, lumoRect* rect, int scale, int tileCount,
                                       int tileIndex, bool* done) {
    ZUZ_CALL_PREFILTER call{};
    call.image = image;
    call.scale = ScaleOf(scale);
    call.mode = 16;
    call.imagePresent = 1;
    call.rect = rect;
    call.flags =
        (tileIndex == 0 ? zuzPassFirst : 0) | (tileIndex == tileCount - 1 ? zuzPassLast : 0);
    const int32_t result = CallPreFilter(&call);
    if (done) {
        *done = (call.flags & zuzPassWholeImageDone) == 0;
    }
    return result;
}

int ZUZFilterObject::PreFilterTile(PreviewBuffer* tile, FilterData*, int tileCount, int tileIndex,
                                   bool* done) {
    const int d = tile->GetScaleDenominator();
    ImagePtr image(LumoImageFromBuffer(_filterRect, tile, true));
    lumoRect rect = ModuleRect(tile->GetRect(), d);
    return CallTiledPass(image.get(), &rect, d, tileCount, tileIndex, done);
}

// Host tiles are at full resolution, hence the scale of 1 throughout.
int ZUZFilterObject::PreFilterHostTile(const wxRect& area, const HostPixels& pixels, int tileCount,
                                       int tileIndex, bool* done) {
    if (!Planar(pixels.columnBytes)) {
        return kBadSamples;
    }
    lumoColorMode mode;
    InitColorMode(&mode, _colourMode);
    lumoRect rect = ModuleRect(area, 1);
    ImagePtr image(LumoImageFromBuffer(
        ReducedFilterSize(1), rect, mode, _depth, static_cast<unsigned long>(pixels.rowBytes),
        static_cast<unsigned long>(pixels.planeBytes), pixels.data, true));
    return CallTiledPass(image.get(), &rect, 1, tileCount, tileIndex, done);
}

int ZUZFilterObject::PreFilterHostAreas(const wxRect* areas, const int* rowBytes,
                                        const int* planeBytes, void* const* pixels, int count) {
    ZUZ_CALL_PREFILTER call{};
    call.mode = 4;
    call.flags = zuzPassFirst | zuzPassLast;
    call.scale = 1.0;
    // With no areas the module is still called, in mode 1 and without an image.
    if (count < 1) {
        call.mode = 1;
        return CallPreFilter(&call);
    }
    lumoColorMode mode;
    InitColorMode(&mode, _colourMode);
    std::vector<lumoRect> rects(static_cast<size_t>(count));
    std::vector<unsigned long> rows(rects.size()), planes(rects.size());
    std::vector<void*> data(rects.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        rects[i] = ModuleRect(areas[i], 1);
        rows[i] = static_cast<unsigned long>(rowBytes[i]);
        planes[i] = static_cast<unsigned long>(planeBytes[i]);
        data[i] = pixels[i];
    }
    // A vector of bool packs its elements and has no bool array to pass on, so a plain array is
    // used.
    std::unique_ptr<bool[]> borrow(new bool[rects.size()]);
    std::fill(borrow.get(), borrow.get() + rects.size(), true);
    // The image is declared after the arrays it is built from, so it is destroyed before them.
    ImagePtr image(LumoImageFromBuffers(count, ReducedFilterSize(1), mode, _depth, rects.data(),
                                        rows.data(), planes.data(), data.data(), borrow.get()));
    call.image = image.get();
    call.imagePresent = 1;
    // Only a single area can be named by the one rectangle pointer; for several it is null and the
    // rectangles travel in the image.
    call.rect = count == 1 ? &rects[0] : nullptr;
    return CallPreFilter(&call);
}

int ZUZFilterObject::PreFilter(PreviewBuffer** buffers, int count, FilterData*, bool preview) {
    ZUZ_CALL_PREFILTER call{};
    call.flags = zuzPassFirst | zuzPassLast;
    if (count < 1 || !buffers) {
        call.mode = 1;
        call.scale = 1.0;
        return CallPreFilter(&call);
    }
    // The first buffer's scale is used for all of them, so the buffers of one call must share it.
    const int d = buffers[0]->GetScaleDenominator();
    lumoColorMode mode;
    InitColorMode(&mode, _colourMode);
    const size_t n = static_cast<size_t>(count);
    std::vector<lumoRect> rects(n);
    std::vector<unsigned long> rows(n), planes(n);
    std::vector<void*> data(n);
    std::unique_ptr<bool[]> borrow(new bool[n]);
    for (size_t i = 0; i < n; ++i) {
        rects[i] = ModuleRect(buffers[i]->GetRect(), d);
        int column = 0, row = 0, plane = 0;
        buffers[i]->GetData(buffers[i]->GetRect(), d, &data[i], &column, &row, &plane, true);
        rows[i] = static_cast<unsigned long>(row);
        planes[i] = static_cast<unsigned long>(plane);
        borrow[i] = true;
    }
    ImagePtr image(LumoImageFromBuffers(count, ReducedFilterSize(d), mode, _depth, rects.data(),
                                        rows.data(), planes.data(), data.data(), borrow.get()));
    call.image = image.get();
    call.scale = ScaleOf(d);
    // The same two values with which GetPreFilterRectsOf asks, so question and pass agree on
    // preview or final.
    call.mode = preview ? 2 : 4;
    call.imagePresent = 1;
    call.rect = count == 1 ? &rects[0] : nullptr;
    return CallPreFilter(&call);
}

// Repeats question and pass, since a tiled pass may lead to further requests. It ends with success
// when the module wants nothing more, or with the result of an area pass, which is not followed by
// another question. After four tiled rounds it gives up.
int ZUZFilterObject::PreFilterImage(const HostSource& source) {
    constexpr int kTile = 512;
    constexpr int kRounds = 4;
    const int sampleBytes = _depth;
    for (int round = 0; round < kRounds; ++round) {
        wxRect* rects = nullptr;
        int count = 0;
        bool tiled = false;
        const int asked = GetPreFilterRectsOf(1, false, &rects, nullptr, &count, &tiled);
        // Takes over the array at once, so every return below frees it.
        const std::unique_ptr<wxRect[]> owned(rects);
        if (asked != 0 || count == 0) {
            return asked;
        }
        if (tiled) {
            // A tiled pass covers one rectangle, so only the first is used.
            const wxRect whole = rects[0];
            // GetRight is the last column inside, so one is added to get the edge. Tiles lie on a
            // grid from the image's origin: a rectangle at x 0 and 1300 wide needs 3 columns, the
            // last clipped to 276.
            const int across = CeilDiv(whole.GetRight() + 1, kTile);
            const int down = CeilDiv(whole.GetBottom() + 1, kTile);
            bool done = true;
            // Both loops stop as soon as a tile comes back with `done` false, and the remaining
            // tiles of that round are skipped.
            for (int row = 0; row < down && done; ++row) {
                for (int column = 0; column < across && done; ++column) {
                    const wxRect tile =
                        wxRect(column * kTile, row * kTile, kTile, kTile).Intersect(whole);
                    HostPixels pixels;
                    if (tile.IsEmpty() || !source(tile, &pixels)) {
                        return -1;
                    }
                    // Tiles are numbered row by row over the full grid, which lets CallTiledPass
                    // recognise the first and the last.
                    const int result = PreFilterHostTile(tile, pixels, across * down,
                                                         row * across + column, &done);
                    if (result != 0) {
                        return result;
                    }
                }
            }
            // The module is asked again after a finished pass as well as a broken-off one, because
            // only its next answer tells whether it wants more.
            continue;
        }
        // Each area is copied, since the source keeps one area at a time.
        std::vector<std::vector<unsigned char>> copies(static_cast<size_t>(count));
        std::vector<int> rows(copies.size()), planes(copies.size());
        std::vector<void*> data(copies.size());
        std::vector<wxRect> areas(rects, rects + count);
        for (size_t i = 0; i < copies.size(); ++i) {
            HostPixels pixels;
            const wxRect& area = areas[i];
            if (area.IsEmpty() || !source(area, &pixels)) {
                return -1;
            }
            if (!Planar(pixels.columnBytes)) {
                return kBadSamples;
            }
            // Rows are padded to a multiple of 16 bytes: 101 samples of one byte take 112, of two
            // bytes 208.
            rows[i] = (area.width * sampleBytes + 15) / 16 * 16;
            planes[i] = rows[i] * area.height;
            // The 16 spare bytes leave room to move the start to an aligned address, which shifts
            // it by at most 15.
            copies[i].assign(size_t(planes[i]) * size_t(_channelCount) + 16, 0);
            auto* base = reinterpret_cast<unsigned char*>(
                (reinterpret_cast<uintptr_t>(copies[i].data()) + 15) & ~uintptr_t(15));
            for (int c = 0; c < _channelCount; ++c) {
                for (int y = 0; y < area.height; ++y) {
                    // Source and copy have different row and plane steps, so samples are copied
                    // row by row, and only the area's own width; the padding stays zero.
                    std::memcpy(base + size_t(c) * planes[i] + size_t(y) * rows[i],
                                static_cast<const unsigned char*>(pixels.data) +
                                    size_t(c) * pixels.planeBytes + size_t(y) * pixels.rowBytes,
                                size_t(area.width) * sampleBytes);
                }
            }
            // Points into the copy's storage, which must not be resized before the pass below has
            // returned.
            data[i] = base;
        }
        return PreFilterHostAreas(areas.data(), rows.data(), planes.data(), data.data(), count);
    }
    // The module asked for its tiled pass every time.
    return -1;
}

int ZUZFilterObject::PostFilter(PreviewBufferFiltered* buffer) {
    if (!_instance) {
        return kNoInstance;
    }
    // A buffer without an original is allowed; the module then gets a null original beside the
    // result.
    ImagePtr original(buffer->GetOrigBuffer()
                          ? LumoImageFromBuffer(_filterRect, buffer->GetOrigBuffer(), false)
                          : nullptr);
    ImagePtr result(LumoImageFromBuffer(_filterRect, buffer, false));
    ZUZ_CALL_POSTFILTER call{original.get(), result.get(), ScaleOf(buffer->GetScaleDenominator())};
    return _instance->postfilter(_instance, &call);
}

PreviewBuffer* ZUZFilterObject::CreateFilterBuffer(const wxRect& rect, int scale, int mode,
                                                   const wxRect& inRect, PreviewBuffer* source,
                                                   FilterData* data, ColourConverter* converter) {
    // The type matters: ApplyFilter wraps a buffer directly only when it is of this class.
    auto* buffer =
        new ZUZFilterBuffer(rect, scale, _layout, mode, inRect, source, this, data, _imageSize);
    // The buffer may be wanted in another mode than the filter works in; it then gets a companion
    // buffer in the working mode, with the converter to go between them.
    if (mode != _mode) {
        buffer->InitCompatibleBuf(_mode, converter);
    }
    return buffer;
}
