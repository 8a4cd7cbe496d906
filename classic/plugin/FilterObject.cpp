#include "classic/plugin/FilterObject.h"

wxIMPLEMENT_DYNAMIC_CLASS(FilterData, wxObject);
wxIMPLEMENT_ABSTRACT_CLASS(FilterObject, wxObject);
wxIMPLEMENT_ABSTRACT_CLASS(FilterObjectPreview, FilterObject);

FilterObject::FilterObject(DynamicParameters* parameters, const wxSize& imageSize,
                           const wxRect& filterRect, int mode)
    : _parameters(parameters), _imageSize(imageSize), _filterRect(filterRect), _mode(mode) {
    if (_filterRect == wxRect(-1, -1, -1, -1)) {
        _filterRect = wxRect(0, 0, imageSize.GetWidth(), imageSize.GetHeight());
    }
    UpdateDepthAndChannels();
}

void FilterObject::UpdateDepthAndChannels() {
    if (!SetVariablesFromImageMode(_mode, &_colourMode, &_channelCount, &_depth)) {
        _colourMode = ColourModeRGB;
        _channelCount = 1;
        _depth = 1;
    }
}

int FilterObject::SetMode(int mode) {
    _mode = mode;
    UpdateDepthAndChannels();
    return 0;
}

bool FilterObject::GetPreFilterRects(int, bool, wxRect** rects, int* preScale, int* count,
                                     bool* tiled) {
    if (rects) {
        *rects = nullptr;
    }
    if (preScale) {
        *preScale = 1;
    }
    if (count) {
        *count = 0;
    }
    if (tiled) {
        *tiled = false;
    }
    return false;
}

namespace {

FilterBufferMaker filterBufferMaker = nullptr;

}  // namespace

void SetFilterBufferMaker(FilterBufferMaker maker) {
    filterBufferMaker = maker;
}

PreviewBuffer* FilterObject::CreateFilterBuffer(const wxRect& rect, int scale, int mode,
                                                const wxRect& inRect, PreviewBuffer* source,
                                                FilterData* data, ColourConverter*) {
    auto* filter = dynamic_cast<FilterObjectPreview*>(this);
    if (filter == nullptr || filterBufferMaker == nullptr) {
        return nullptr;
    }
    return filterBufferMaker(filter, rect, scale, mode, inRect, source, data);
}

void FilterObject::ApplyFilterSideBySide(const std::vector<HostTile>& tiles, int inColumnBytes,
                                         int inRowBytes, int inPlaneBytes, int outColumnBytes,
                                         int outRowBytes, int outPlaneBytes, FilterData* data,
                                         const std::function<bool(int, int)>& ended) {
    for (size_t i = 0; i < tiles.size(); ++i) {
        const HostTile& t = tiles[i];
        const int answer =
            ApplyFilter(1, t.in, inColumnBytes, inRowBytes, inPlaneBytes, t.inData, t.out,
                        outColumnBytes, outRowBytes, outPlaneBytes, t.outData, data);
        if (!ended(int(i), answer)) {
            return;
        }
    }
}
