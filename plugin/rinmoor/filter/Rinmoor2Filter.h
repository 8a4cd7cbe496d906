#pragma once

#include "classic/plugin/FilterObject.h"
#include "plugin/rinmoor/filter/FilterTile.h"
#include "plugin/rinmoor/filter/Rinmoor2FilterData.h"

class DynamicParametersExt;
class PreviewBufferRinmoor2;

// The noise-reduction filter: the classic filter interface around the rinmoor2_
// engine. Translates the parameter set of group "Rinmoor_2_0" into engine
// settings and filters host tiles side by side, each in small parts, on the
// engine's thread pool.
class Rinmoor2Filter : public FilterObjectPreview {
public:
    Rinmoor2Filter();
    Rinmoor2Filter(DynamicParametersExt* parameters, const wxSize& imageSize,
                   const wxRect& filterRect, int mode);

    wxRect GetRequiredInputRect(const wxRect& outRect, int scale) override;
    int GetPreferredLayout() override { return 0; }
    bool IsSupportedMode(int) override { return true; }
    int SetBestSupportedMode(int mode) override { return SetMode(mode); }
    // The engine keeps no state between calls and a tile only reads its filter data, so a
    // row of tiles runs on the engine's pool.
    bool FiltersTilesSideBySide() override { return true; }
    void ApplyFilterSideBySide(const std::vector<HostTile>& tiles, int inColumnBytes,
                               int inRowBytes, int inPlaneBytes, int outColumnBytes,
                               int outRowBytes, int outPlaneBytes, FilterData* data,
                               const std::function<bool(int, int)>& ended) override;
    int ApplyFilter(int scale, const wxRect& inRect, int inColumnBytes, int inRowBytes,
                    int inPlaneBytes, void* inData, const wxRect& outRect, int outColumnBytes,
                    int outRowBytes, int outPlaneBytes, void* outData, FilterData* data) override;
    FilterData* CreateFilterData(int scale) override;
    void CalculateFilterData(FilterData* data) override;
    void Reset() override {}
    // The preview's filtering at the buffer's scale, keeping each stage's
    // result in a noise buffer so that a change redoes only what depends on it;
    // 0 when the buffer was written.
    int ApplyFilter(PreviewBufferFiltered* buffer, FilterData* data) override;
    // A noise buffer of the rectangle over `source`, with a compatible copy in the
    // filter's mode when the buffer's differs.
    PreviewBuffer* CreateFilterBuffer(const wxRect& rect, int scale, int mode, const wxRect& inRect,
                                      PreviewBuffer* source, FilterData* data,
                                      ColourConverter* converter) override;
    // Makes or refreshes the noise buffer's blending mask; an engine result.
    int CreateBlendingMask(PreviewBufferRinmoor2* buffer, Rinmoor2FilterData* data,
                           const lbTile* denoised, bool force);
    int EstimateUpdateTime(FilterData* data) override;

    void FillUIParams(Rinmoor2FilterData* data);
    void CalcPreProcParams(Rinmoor2FilterData* data);
    void CalcPostProcParams(Rinmoor2FilterData* data);

    static int GetPreferredIntermediateLayout() { return 5; }
    static bool SupportsMode(int) { return true; }
    static int GetBestSupportedMode(int mode) { return mode; }

private:
    DynamicParametersExt* Store() const;
    // What one filtering at `scale` takes from the data and the image.
    TileSettings SettingsFor(const Rinmoor2FilterData& data, int scale) const;
    // The dotted name of a parameter below the removal group.
    static wxString RemovalName(const wxString& path);
    wxString MethodGroup() const;

    wxDECLARE_DYNAMIC_CLASS(Rinmoor2Filter);
};

// The union over the channels of the rectangles the wavelet levels need.
lbRect GetRequiredTransformRect(const lbRect& rect, int channelCount, int scale);
