#pragma once

// What the preview's tests share: a fake host document and a preview over it
// in a frame.

#include <wx/frame.h>

#include <array>
#include <memory>
#include <vector>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/host/testing/FakeHost.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/control/PreviewTile.h"
#include "platform/hostapi/Types.h"

namespace preview_testing {

// The sample of channel c at (x, y) of the test documents.
inline unsigned char SampleAt(int x, int y, int c) {
    return static_cast<unsigned char>(x * 7 + y * 3 + c * 50);
}

// An 8-bit RGB document of w x h pixels whose filter rectangle is `filter`
// (the whole image when empty).
inline void MakeDocument(FakeHost& host, int w, int h, wxRect filter = wxRect()) {
    std::vector<unsigned char> samples(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                samples[(size_t(y) * w + x) * 3 + c] = SampleAt(x, y, c);
            }
        }
    }
    host.SetDocument(plugInModeRGBColor, w, h, 3, 1, samples);
    if (filter.IsEmpty()) {
        filter = wxRect(0, 0, w, h);
    }
    FilterRecord* record = host.Record();
    record->filterRect = {static_cast<int16>(filter.y), static_cast<int16>(filter.x),
                          static_cast<int16>(filter.GetBottom() + 1),
                          static_cast<int16>(filter.GetRight() + 1)};
    record->bigDocumentData->filterRect32 = {filter.y, filter.x, filter.GetBottom() + 1,
                                             filter.GetRight() + 1};
}

struct Options {
    wxSize size{400, 300};
    int num = 1, den = 1;
    Preview::PreviewMode mode = Preview::MODE_ORIGINAL;
    bool decorated = false;
    Preview::PreviewZoom zoom = Preview::ZOOM_FIXED;
    ScaleFactorArray* table = nullptr;
    FilterObjectPreview* filter = nullptr;
    FilterThreadManager* manager = nullptr;
    Thumbnail* thumbnail = nullptr;
    Preview::PreviewAppearance appearance = Preview::APPEARANCE_DARK;
    wxString caption1, caption2;
};

// A preview as a child of `parent`, deleted with the returned pointer.
inline std::unique_ptr<Preview> MakePreview(wxWindow* parent, FakeHost& host, const Options& o) {
    return std::make_unique<Preview>(parent, wxID_ANY, o.num, o.den, o.mode, host.Record(), nullptr,
                                     o.filter, nullptr, o.thumbnail, o.manager, nullptr, 0,
                                     wxPoint(0, 0), o.size, o.decorated, o.zoom, false,
                                     o.appearance, o.table, o.caption1, o.caption2);
}

// Runs every tile's conversion to its end, as the preview's event handler would.
inline void ConvertAll(Preview& preview) {
    for (int round = 0; round < 10000; ++round) {
        bool more = false;
        for (PreviewTile* tile : preview.GetTiles()) {
            more = tile->CopyImgPart() || more;
        }
        if (!more) {
            return;
        }
    }
}

// The scale table of a dialog: fit, then the given pairs.
class ScaleTable {
public:
    explicit ScaleTable(std::vector<std::pair<int, int>> entries) {
        for (const auto& e : entries) {
            pairs.push_back({e.first, e.second});
        }
        for (auto& p : pairs) {
            array.Add(p.data());
        }
    }
    ScaleTable(const ScaleTable&) = delete;
    ScaleTable& operator=(const ScaleTable&) = delete;
    ScaleFactorArray* get() { return &array; }

private:
    std::vector<std::array<int, 2>> pairs;
    ScaleFactorArray array;
};

}  // namespace preview_testing
