/*
 * Builds a pellow::Preview over a fake host's record from a set of options, whose defaults give a
 * fixed 1:1 view of 400 x 300, and reads the resulting scale back.
 */
#pragma once

// A Pellow preview over the shared preview tests' fake document.

#include <memory>

#include "classic/preview/control/tests/PreviewTesting.h"
#include "plugin/pellow/src/preview/Preview.h"

namespace pellow_preview_testing {

struct Options {
    wxSize size{400, 300};
    int num = 1, den = 1;
    ::Preview::PreviewMode mode = ::Preview::MODE_ORIGINAL;
    bool framed = false;
    ::Preview::PreviewZoom zoom = ::Preview::ZOOM_FIXED;
    ::Preview::PreviewAppearance appearance = ::Preview::APPEARANCE_DARK;
    wxString fileName, imageInfo;
    FilterObjectPreview* filter = nullptr;
    bool rotateButton = false;
};

inline std::unique_ptr<pellow::Preview> MakePreview(wxWindow* parent, FakeHost& host,
                                                    const Options& o) {
    // Passes no filter thread manager and no child object lists; tests that need either construct
    // the preview themselves. The preview is given the host's record, so the host must outlive it.
    return std::make_unique<pellow::Preview>(parent, 1001, o.num, o.den, o.mode, host.Record(),
                                             nullptr, o.filter, nullptr, nullptr, nullptr, nullptr,
                                             0, wxPoint(0, 0), o.size, o.framed, o.zoom,
                                             o.rotateButton, o.appearance, o.fileName, o.imageInfo);
}

inline std::pair<int, int> ScaleOf(const ::Preview& preview) {
    // Numerator first: a reduction to a third is {1, 3}.
    std::pair<int, int> scale;
    preview.GetScaleFactor(&scale.first, &scale.second);
    return scale;
}

}  // namespace pellow_preview_testing
