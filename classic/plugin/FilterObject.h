#pragma once

#include <functional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/object.h>

#include "classic/preview/ImageMode.h"

class DynamicParameters;
class PreviewBuffer;
class PreviewBufferFiltered;
class ColourConverter;

// Values a filter derives from its parameters for one scale (1 is full size, n
// one pixel per n x n image pixels). Filled before filtering; the filtering
// itself only reads them.
class FilterData : public wxObject {
public:
    explicit FilterData(int scaleDenominator = 1) : _scaleDenominator(scaleDenominator) {}
    int GetScaleDenominator() const { return _scaleDenominator; }

private:
    int _scaleDenominator;

    wxDECLARE_DYNAMIC_CLASS(FilterData);
};

// One host tile of a row of tiles handed to a filter at once: its rectangles and the
// addresses of their first samples.
struct HostTile {
    wxRect in;
    void* inData;
    wxRect out;
    void* outData;
};

// The base of every classic image filter: one interface through which the final
// render hands it host tiles and the preview hands it reduced buffers. Every
// operation but the two ApplyFilter forms and EstimateUpdateTime has a default.
class FilterObject : public wxObject {
public:
    FilterObject(DynamicParameters* parameters, const wxSize& imageSize, const wxRect& filterRect,
                 int mode);

    void SetImageSize(const wxSize& size) { _imageSize = size; }
    const wxSize& GetImageSize() const { return _imageSize; }
    void SetFilterRect(const wxRect& rect) { _filterRect = rect; }
    const wxRect& GetFilterRect() const { return _filterRect; }
    void SetParameters(DynamicParameters* parameters) { _parameters = parameters; }
    int GetMode() const { return _mode; }
    int GetDepth() const { return _depth; }
    int GetChannelCount() const { return _channelCount; }
    int GetLayout() const { return _layout; }
    ColourMode GetColourMode() const { return _colourMode; }
    bool SupportsMode(int) const { return false; }
    int GetBestSupportedMode(int) const { return -1; }
    void UpdateDepthAndChannels();

    virtual int SetMode(int mode);
    virtual int SetLayout(int layout) { return layout == _layout ? 0 : -1; }
    virtual int GetRequiredScaleDenominator(int scale) { return scale; }
    virtual wxRect GetRequiredInputRect(const wxRect& outRect, int scale) { return outRect; }
    virtual int GetPreferredLayout() { return 0; }
    virtual bool SupportsLayout(int layout) { return GetPreferredLayout() == layout; }
    virtual bool NeedUnscaledData() { return false; }
    virtual bool NeedWholeImage() { return false; }
    virtual bool IsSupportedMode(int) { return false; }
    virtual int SetBestSupportedMode(int) { return SetMode(-1); }
    // Filters one rectangle of host samples; 0 when every part of it was written.
    // Whether ApplyFilterSideBySide spreads a row of tiles over threads; the final render
    // then asks the host for the whole row at once.
    virtual bool FiltersTilesSideBySide() { return false; }
    // Filters a row of host tiles whose buffers share the given steps with the host-tile form
    // of ApplyFilter, and hands each tile's index and answer to `ended` on the calling thread
    // as the tile is done; once `ended` answers false, tiles not yet begun are skipped. The
    // base filters them one after the other.
    virtual void ApplyFilterSideBySide(const std::vector<HostTile>& tiles, int inColumnBytes,
                                       int inRowBytes, int inPlaneBytes, int outColumnBytes,
                                       int outRowBytes, int outPlaneBytes, FilterData* data,
                                       const std::function<bool(int, int)>& ended);
    virtual int ApplyFilter(int scale, const wxRect& inRect, int inColumnBytes, int inRowBytes,
                            int inPlaneBytes, void* inData, const wxRect& outRect,
                            int outColumnBytes, int outRowBytes, int outPlaneBytes, void* outData,
                            FilterData* data) = 0;
    virtual FilterData* CreateFilterData(int) { return nullptr; }
    virtual void CalculateFilterData(FilterData*) {}
    virtual void Reset() {}
    virtual int ApplyFilter(PreviewBufferFiltered* buffer, FilterData* data) = 0;
    virtual bool GetPreFilterRects(int scale, bool flag, wxRect** rects, int* preScale, int* count,
                                   bool* tiled);
    virtual int PreFilter(PreviewBuffer**, int, FilterData*, bool) { return 0; }
    virtual int PreFilter(PreviewBuffer*, FilterData*) { return 0; }
    virtual int PreFilterTile(PreviewBuffer*, FilterData*, int, int, bool*) { return 0; }
    virtual int PostFilter(PreviewBufferFiltered*) { return 0; }
    // The preview's filtered buffer of a rectangle: by default the one the
    // registered maker gives for a preview filter, null without a maker.
    virtual PreviewBuffer* CreateFilterBuffer(const wxRect& rect, int scale, int mode,
                                              const wxRect& inRect, PreviewBuffer* source,
                                              FilterData* data, ColourConverter* converter);
    virtual int EstimateUpdateTime(FilterData* data) = 0;

protected:
    DynamicParameters* _parameters;
    wxSize _imageSize;
    wxRect _filterRect;
    int _mode;
    int _depth = 1;
    int _channelCount = 1;
    int _layout = 0;
    ColourMode _colourMode = ColourModeRGB;

    wxDECLARE_ABSTRACT_CLASS(FilterObject);
};

class FilterObjectPreview : public FilterObject {
public:
    using FilterObject::FilterObject;

    wxDECLARE_ABSTRACT_CLASS(FilterObjectPreview);
};

// Makes the preview's filtered buffer of `rect` from `source` for a filter
// that has no buffer class of its own. The layer that holds the filtered
// buffers, above this one, registers it when it is linked in.
using FilterBufferMaker = PreviewBuffer* (*)(FilterObjectPreview* filter, const wxRect& rect,
                                             int scale, int mode, const wxRect& inRect,
                                             PreviewBuffer* source, FilterData* data);
void SetFilterBufferMaker(FilterBufferMaker maker);
