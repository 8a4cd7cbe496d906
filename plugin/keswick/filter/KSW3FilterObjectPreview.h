#pragma once

#include "classic/host/ExtColourInfo.h"
#include "classic/params/DynamicParametersCommon.h"
#include "classic/plugin/FilterObject.h"
#include "common/libs/stdlib-classic/thread/IThreadPool.h"
#include "plugin/keswick/engine/TileCache.h"
#include "plugin/keswick/filter/KSW3FilterData.h"

// The sharpening application's filter object: it turns the parameters into a
// KSW3FilterData and applies it to a rectangle of the host image or to a preview buffer,
// the output split into at most 16 row bands filtered at once on the task pool (and on the
// calling thread), each band through the driver its display mode chooses. The tile cache is the
// application's; it is kept read-only. The record is computed from the parameter store: creative
// sharpening, then output sharpening, then the selection; without a store it stays as Init leaves
// it.
class KSW3FilterObjectPreview : public FilterObjectPreview {
public:
    KSW3FilterObjectPreview(keswick::TileCache* cache, DynamicParametersCommon* parameters,
                            const wxSize& imageSize, const wxRect& filterRect, int mode);
    ~KSW3FilterObjectPreview() override = default;

    wxRect GetRequiredInputRect(const wxRect& outRect, int scale) override;
    int GetPreferredLayout() override { return 0; }
    bool IsSupportedMode(int) override { return true; }
    int SetBestSupportedMode(int mode) override { return SetMode(mode); }
    // 0 when every band was written, else the first failing band's code (in band order):
    // a band its driver could not finish is never reported as done.
    int ApplyFilter(int scale, const wxRect& inRect, int inColumnBytes, int inRowBytes,
                    int inPlaneBytes, void* inData, const wxRect& outRect, int outColumnBytes,
                    int outRowBytes, int outPlaneBytes, void* outData, FilterData* data) override;
    FilterData* CreateFilterData(int scale) override { return new KSW3FilterData(scale); }
    // Nothing for a null or foreign record.
    void CalculateFilterData(FilterData* data) override;
    // The parts of the computation, each on a record Init has just reset, with a store.
    // Creative sharpening: the global sliders, the local-contrast data (not copied) and
    // the accepted control points (at most 64, taken in index order).
    void CalculateFilterDataCS(KSW3FilterData* data);
    void CalculateFilterDataCSVelm(KSW3FilterData* data);
    // Output sharpening: printed size, device, inks, view and histogram; after the creative
    // part, whose inking view it keeps when the view choice is the sharpened image.
    void CalculateFilterDataOS(KSW3FilterData* data);
    // Raw pre-sharpening's part, for that application's build.
    void CalculateFilterDataRPS(KSW3FilterData* data);
    // The master strength and the selection (colour ranges or control points); after the
    // output part, whose device it reads.
    void FillUIParams(KSW3FilterData* data);
    // An extended colour in the working Y, Cb, Cr; an unknown colour mode leaves them.
    static void TransformColor2YCbCr(const stExtColourInfo& colour, float* y, float* cb, float* cr);
    // Empties the cache, which stays as read-only as it was.
    void Reset() override;
    int ApplyFilter(PreviewBufferFiltered* buffer, FilterData* data) override;
    // A KSW3PreviewBuffer over `rect` in the filter's layout; when `mode` is not the
    // filter's image mode, it keeps a compatible copy in the image mode. The caller owns it.
    PreviewBuffer* CreateFilterBuffer(const wxRect& rect, int scale, int mode, const wxRect& inRect,
                                      PreviewBuffer* source, FilterData* data,
                                      ColourConverter* converter) override;
    int EstimateUpdateTime(FilterData*) override { return 1; }

    // One band, by the record's display mode.
    virtual lbError ApplyKSW3Filter(const KSW3FilterData* data, const lbImage* in, double scale,
                                    lbImage* out);
    // The band count for `processors`: at most 16.
    static int BandCount(int processors);
    // A one-tile image over a caller's buffer, as the bands use them.
    static lbImage* LbImageFromBuffer(const lbRect& rect, lbChannelDetails details, int depth,
                                      int pixelStride, int rowStride, int channelStride,
                                      void* data);
    lbChannelDetails ChannelDetails() const;

    // The pool the bands run on; null (the default) is the process-wide pool. Not owned.
    void SetThreadPool(lumo::thread::IThreadPool* pool) { _pool = pool; }

    float GetMaxPrintingSize(int index);
    double GetPIScalingFactor();

protected:
    // A filter whose selection, control points and display choice are read under
    // "KSW_3_0.<section>." (the output-sharpening filter's is "OutputSharpening").
    KSW3FilterObjectPreview(keswick::TileCache* cache, DynamicParametersCommon* parameters,
                            const wxSize& imageSize, const wxRect& filterRect, int mode,
                            const char* section);
    // The strength, in percent, the selection blends with (the record's master strength is
    // its half), for the effect switch and selection method read.
    virtual long StrengthPercent(long effect, long method) const;
    // `wanted` (at `scale`) grown by the filter's margins into `needed`: output sharpening's,
    // then creative sharpening's; `wanted` itself when they cannot be computed.
    virtual void AddMargins(const KSW3FilterData& record, const lbRect& wanted, lbRect* needed,
                            double scale);
    // "KSW_3_0.<section>.<name>".
    wxString Key(const char* name) const;
    const DynamicParametersCommon* Store() const;

private:
    // `count` bounded by the handles the store holds parameters for.
    long HandleLimit(long count) const;

    lumo::thread::IThreadPool* Pool() const;

    keswick::TileCache* _cache;
    lumo::thread::IThreadPool* _pool = nullptr;
    wxString _section;
};
