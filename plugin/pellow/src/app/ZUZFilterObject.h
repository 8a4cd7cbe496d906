#pragma once

#include <functional>

#include <wx/string.h>

#include "classic/plugin/FilterObject.h"
#include "classic/preview/filtering/PreviewBufferFiltered.h"
#include "plugin/pellow/src/filtermodule/ZuzCalls.h"

// The filter data of a module filter: only its scale denominator.
class ZUZFilterData : public FilterData {
public:
    explicit ZUZFilterData(int scaleDenominator = 1) : FilterData(scaleDenominator) {}

private:
    wxDECLARE_DYNAMIC_CLASS(ZUZFilterData);
};

// A module filter's preview buffer, recognised by its filter object.
class ZUZFilterBuffer : public PreviewBufferFiltered {
public:
    ZUZFilterBuffer() = default;
    using PreviewBufferFiltered::PreviewBufferFiltered;

private:
    wxDECLARE_DYNAMIC_CLASS(ZUZFilterBuffer);
};

// The filter object of one module filter: every request becomes the matching call to the
// filter's entry-instance record, with the host's pixels wrapped, never copied, as images
// that live for that call only. Results are the module's, unchanged; without an instance
// every call answers 2 (no filter). Works in RGB of 8 or 16 bits per channel.
class ZUZFilterObject : public FilterObjectPreview {
public:
    static constexpr int kNoInstance = 2;
    // Samples the module cannot take: interleaved pixels (it reads planes).
    static constexpr int kBadSamples = 80;

    // Full-resolution samples of an image area, planar, valid until the next request.
    struct HostPixels {
        void* data = nullptr;
        int columnBytes = 0;
        int rowBytes = 0;
        int planeBytes = 0;
    };
    using HostSource = std::function<bool(const wxRect& area, HostPixels* pixels)>;

    ZUZFilterObject(_zuzEntryInstance* instance, DynamicParameters* parameters,
                    const wxSize& imageSize, const wxRect& filterRect, int mode,
                    const wxString& id);

    const wxString& GetFilterID() const { return _id; }
    _zuzEntryInstance* GetInstance() const { return _instance; }

    // The working mode for an image mode: RGB of 8 bits for grey, RGB, CMYK and Lab, RGB of
    // 16 bits for their 16-bit forms, -1 otherwise.
    static int GetBestSupportedMode(int mode);
    bool IsSupportedMode(int mode) const { return mode == 3 || mode == 11; }
    bool IsSupportedMode(int mode) override { return mode == 3 || mode == 11; }
    int SetBestSupportedMode(int mode) override { return SetMode(GetBestSupportedMode(mode)); }
    int GetPreferredLayout() override { return 5; }

    // The full-resolution source the module needs for `area` at scale 1/`scale`, aligned to
    // whole reduced pixels and clipped to the image.
    wxRect GetRequiredInputRect(const wxRect& area, int scale) override;
    // kBadSamples, calling nothing, for pixels that are not planes of single samples.
    int ApplyFilter(int scale, const wxRect& inRect, int inColumnBytes, int inRowBytes,
                    int inPlaneBytes, void* inData, const wxRect& outRect, int outColumnBytes,
                    int outRowBytes, int outPlaneBytes, void* outData, FilterData* data) override;
    int ApplyFilter(PreviewBufferFiltered* buffer, FilterData* data) override;
    FilterData* CreateFilterData(int scale) override { return new ZUZFilterData(scale); }
    void Reset() override { _resetPending = true; }

    // What the module wants prefiltered. `*rects` (new[], the caller's) are in image pixels
    // at the reported scale; a failed, empty or typeless answer leaves no rectangles, scale
    // 1, not tiled, and passes the module's result on.
    int GetPreFilterRectsOf(int scale, bool preview, wxRect** rects, int* rectScale, int* count,
                            bool* tiled);
    // The same for the preview's thumbnail, which reads true as "nothing to prefilter":
    // true when the module's answer is not 0.
    bool GetPreFilterRects(int scale, bool preview, wxRect** rects, int* rectScale, int* count,
                           bool* tiled) override;
    int PreFilter(PreviewBuffer** buffers, int count, FilterData* data, bool preview) override;
    int PreFilter(PreviewBuffer* buffer, FilterData* data) override;
    int PreFilterTile(PreviewBuffer* tile, FilterData* data, int tileCount, int tileIndex,
                      bool* done) override;
    // The same passes over host pixels: one full-resolution tile of a tiled pass, and the
    // rectangles of one call (`count` areas, each with its own samples).
    int PreFilterHostTile(const wxRect& area, const HostPixels& pixels, int tileCount,
                          int tileIndex, bool* done);
    int PreFilterHostAreas(const wxRect* areas, const int* rowBytes, const int* planeBytes,
                           void* const* pixels, int count);
    // Runs every prefilter pass the module asks for at full resolution, its tiled pass in
    // tiles of 512 by 512, over samples from `source`; a pass is asked for at most four
    // times. The first failing result; -1 when `source` has no samples for an area or the
    // module never leaves its tiled pass.
    int PreFilterImage(const HostSource& source);

    int PostFilter(PreviewBufferFiltered* buffer) override;
    PreviewBuffer* CreateFilterBuffer(const wxRect& rect, int scale, int mode, const wxRect& inRect,
                                      PreviewBuffer* source, FilterData* data,
                                      ColourConverter* converter) override;
    int EstimateUpdateTime(FilterData*) override { return 0; }

private:
    // Taken by the next prefilter-related call.
    int32_t TakeReset();
    // `rect` relative to the filter rectangle's origin, reduced by `scale`.
    lumoRect ModuleRect(const wxRect& rect, int scale) const;
    lumoSize ReducedFilterSize(int scale) const;
    // A module rectangle at scale `scale` as a full-resolution image rectangle.
    wxRect ImageRect(const lumoRect& rect, int scale) const;
    int32_t CallPreFilter(ZUZ_CALL_PREFILTER* call);
    // One tile of the tiled pass; `*done` false when the module asks for the pass again.
    int32_t CallTiledPass(_lumoImage* image, lumoRect* rect, int scale, int tileCount,
                          int tileIndex, bool* done);
    // Column steps of planar samples: 0 (unsaid) or one sample.
    bool Planar(int columnBytes) const { return columnBytes == 0 || columnBytes == _depth; }

    _zuzEntryInstance* _instance;
    wxString _id;
    bool _resetPending = false;

    wxDECLARE_ABSTRACT_CLASS(ZUZFilterObject);
};
