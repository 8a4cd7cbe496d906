// Times the preview's box reduction of one deterministic 6000 x 4000 16-bit RGB
// image (the host's 0 to 32768 range, interleaved) into a preview buffer at 1/4
// (the image fitted into about 1500 x 1000) and its copy at 100 %, beside libvips
// (vips_shrink) and OpenCV (cv::resize with INTER_AREA) on the same data in the
// same run, single-threaded on every side. Prints the median times, the peers'
// time over ours and megapixels of source per second.
//
// Then the time to the last tile of a 1500 x 1000 preview window over the same
// image served by the fake host, at fit and at 100 %: from the preview's making
// (host reads, reduction, the invert filter) until every display tile's bitmap
// is converted. Then, on one preview, the time until the window is complete
// again after a pan by one display tile at 100 % and after zoom steps from fit
// to 1/2 and to 1:1, with the share of display tiles the pan kept. None of
// these has a peer. It needs a display (run under xvfb-run).
#include <vips/vips.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>
#include <set>
#include <vector>

#include "bench/BenchTiming.h"
#include "classic/host/testing/FakeHost.h"
#include "classic/params/DynamicParametersCommon.h"
#include "classic/preview/HostCopy.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/control/PreviewTile.h"
#include "classic/preview/filtering/InvertFilter.h"
#include "platform/hostapi/Types.h"

namespace {

constexpr int kWidth = 6000, kHeight = 4000, kChannels = 3, kScale = 4;

std::vector<uint16_t> Image() {
    std::vector<uint16_t> image(size_t(kWidth) * kHeight * kChannels);
    std::mt19937 random(17);
    for (size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<uint16_t>(random() % 32769);
    }
    return image;
}

double MegapixelsPerSecond(double seconds) {
    return double(kWidth) * kHeight / seconds / 1e6;
}

// Runs every tile's conversion to its end.
void ConvertAll(Preview& preview) {
    for (bool more = true; more;) {
        more = false;
        for (PreviewTile* tile : preview.GetTiles()) {
            more = tile->CopyImgPart() || more;
        }
    }
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Makes the preview and runs every tile's conversion to its end; the seconds taken.
double TimeToLastTile(wxWindow* parent, FakeHost& host, FilterObjectPreview* filter, int num,
                      int den, Preview::PreviewZoom zoom) {
    const auto start = std::chrono::steady_clock::now();
    Preview preview(parent, wxID_ANY, num, den, Preview::MODE_FILTERED, host.Record(), nullptr,
                    filter, nullptr, nullptr, nullptr, nullptr, 0, wxPoint(0, 0),
                    wxSize(1500, 1000), false, zoom, false, Preview::APPEARANCE_DARK, nullptr, "",
                    "");
    ConvertAll(preview);
    return SecondsSince(start);
}

// The seconds until the window is complete after each view change, on one
// preview opened at 100 % in the middle of the image.
struct ViewChanges {
    double pan = 0, zoomToHalf = 0, zoomToFull = 0;
    size_t tilesBefore = 0, tilesKept = 0;
};

ViewChanges TimeViewChanges(wxWindow* parent, FakeHost& host, FilterObjectPreview* filter,
                            ScaleFactorArray* table) {
    ViewChanges times;
    Preview preview(parent, wxID_ANY, 1, 1, Preview::MODE_FILTERED, host.Record(), nullptr, filter,
                    nullptr, nullptr, nullptr, nullptr, 0, wxPoint(0, 0), wxSize(1500, 1000), false,
                    Preview::ZOOM_FIXED, false, Preview::APPEARANCE_DARK, table, "", "");
    const wxRealPoint middle(kWidth / 2.0, kHeight / 2.0);
    preview.ShowAt(middle, wxALIGN_CENTER);
    ConvertAll(preview);
    std::set<PreviewTile*> before;
    for (PreviewTile* tile : preview.GetTiles()) {
        before.insert(tile);
    }
    const int tileWidth = preview.GetTiles().GetFirst()->GetData()->GetRect()->width;

    auto start = std::chrono::steady_clock::now();
    preview.ShowAt(wxRealPoint(middle.x + tileWidth, middle.y), wxALIGN_CENTER);
    ConvertAll(preview);
    times.pan = SecondsSince(start);
    times.tilesBefore = before.size();
    for (PreviewTile* tile : preview.GetTiles()) {
        times.tilesKept += before.count(tile);
    }

    preview.ZoomToFull();
    ConvertAll(preview);
    start = std::chrono::steady_clock::now();
    preview.ChangeScaleFactor(true, middle);
    ConvertAll(preview);
    times.zoomToHalf = SecondsSince(start);
    start = std::chrono::steady_clock::now();
    preview.ChangeScaleFactor(true, middle);
    ConvertAll(preview);
    times.zoomToFull = SecondsSince(start);
    return times;
}

void PreviewTimes(int argc, char** argv, const std::vector<uint16_t>& image) {
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::printf("time to last tile: skipped (no display)\n");
        return;
    }
    {
        FakeHost host;
        std::vector<unsigned char> samples(image.size() * 2);
        std::memcpy(samples.data(), image.data(), samples.size());
        host.SetDocument(plugInModeRGB48, kWidth, kHeight, kChannels, 2, samples);
        FilterRecord* record = host.Record();
        record->filterRect = {0, 0, int16(kHeight), int16(kWidth)};
        record->bigDocumentData->filterRect32 = {0, 0, kHeight, kWidth};
        DynamicParametersCommon store;
        store.SetIntParam("slider_invert", 255, false);
        store.SetIntParam("checkbox_invert", 1, false);
        InvertFilterPrev filter(&store, wxSize(kWidth, kHeight), wxRect(0, 0, kWidth, kHeight),
                                plugInModeRGB48);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
        const orvane::bench::Runs runs{5, 30.0, true};
        const double fit = orvane::bench::medianSeconds(
            [&] { TimeToLastTile(frame, host, &filter, 0, 0, Preview::ZOOM_FIT); }, runs);
        const double full = orvane::bench::medianSeconds(
            [&] { TimeToLastTile(frame, host, &filter, 1, 1, Preview::ZOOM_FIXED); }, runs);
        std::printf(
            "time to last tile, 24 MP 16-bit RGB, 1500 x 1000 window: fit (1/4) %.1f ms, "
            "100 %% %.1f ms (invert filter, main thread, no peer)\n",
            fit * 1e3, full * 1e3);
        // The dialog's steps: fit, 1/4, 1/2, 1:1.
        int steps[4][2] = {{0, 0}, {1, 4}, {1, 2}, {1, 1}};
        ScaleFactorArray table;
        for (auto& step : steps) {
            table.Add(step);
        }
        std::vector<ViewChanges> all;
        for (int i = 0; i < 5; ++i) {
            all.push_back(TimeViewChanges(frame, host, &filter, &table));
        }
        const auto median = [&all](double ViewChanges::*field) {
            std::vector<double> values;
            for (const ViewChanges& v : all) {
                values.push_back(v.*field);
            }
            std::sort(values.begin(), values.end());
            return values[values.size() / 2];
        };
        std::printf(
            "window complete after a one-tile pan at 100 %%: %.1f ms (kept %zu of %zu display "
            "tiles); zoom step fit to 1/2: %.1f ms; 1/2 to 1:1: %.1f ms (no peer)\n",
            median(&ViewChanges::pan) * 1e3, all.back().tilesKept, all.back().tilesBefore,
            median(&ViewChanges::zoomToHalf) * 1e3, median(&ViewChanges::zoomToFull) * 1e3);
        frame->Destroy();
    }
    wxEntryCleanup();
}

}  // namespace

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0])) {
        vips_error_exit(nullptr);
    }
    vips_concurrency_set(1);
    cv::setNumThreads(1);
    const std::vector<uint16_t> image = Image();
    const long col = kChannels * 2, row = long(kWidth) * kChannels * 2;
    const int outWidth = (kWidth + kScale - 1) / kScale,
              outHeight = (kHeight + kScale - 1) / kScale;
    std::vector<uint16_t> reduced(size_t(outWidth) * outHeight * kChannels);
    std::vector<uint16_t> copied(image.size());
    const orvane::bench::Runs runs{5, 20.0, true};

    const double ours = orvane::bench::medianSeconds(
        [&] {
            copyData<uint16_t>(kChannels, kScale, kWidth, kHeight, col, row, 2, image.data(),
                               outWidth, outHeight, col, long(outWidth) * col, 2, reduced.data());
        },
        runs);
    VipsImage* in = vips_image_new_from_memory(image.data(), image.size() * 2, kWidth, kHeight,
                                               kChannels, VIPS_FORMAT_USHORT);
    const double vips = orvane::bench::medianSeconds(
        [&] {
            VipsImage* shrunk = nullptr;
            if (vips_shrink(in, &shrunk, double(kScale), double(kScale), nullptr)) {
                vips_error_exit(nullptr);
            }
            VipsImage* out = vips_image_new_memory();
            if (vips_image_write(shrunk, out)) {
                vips_error_exit(nullptr);
            }
            g_object_unref(out);
            g_object_unref(shrunk);
        },
        runs);
    g_object_unref(in);
    const cv::Mat source(kHeight, kWidth, CV_16UC3, const_cast<uint16_t*>(image.data()));
    cv::Mat cvOut;
    const double opencv = orvane::bench::medianSeconds(
        [&] { cv::resize(source, cvOut, cv::Size(outWidth, outHeight), 0, 0, cv::INTER_AREA); },
        runs);
    orvane::bench::printVersus("reduce 1/4", ours, "libvips vips_shrink", vips);
    orvane::bench::printVersus("reduce 1/4", ours, "OpenCV resize INTER_AREA", opencv);
    std::printf("reduce 1/4 megapixels/s: ours %.1f  libvips %.1f  OpenCV %.1f (1 thread)\n",
                MegapixelsPerSecond(ours), MegapixelsPerSecond(vips), MegapixelsPerSecond(opencv));

    const double copy = orvane::bench::medianSeconds(
        [&] {
            copyInterleaved<uint16_t>(kChannels, kWidth, kHeight, col, row, 2, image.data(), col,
                                      row, 2, copied.data());
        },
        runs);
    const cv::Mat target(kHeight, kWidth, CV_16UC3, copied.data());
    const double cvCopy = orvane::bench::medianSeconds([&] { source.copyTo(target); }, runs);
    orvane::bench::printVersus("copy at 100 %", copy, "OpenCV Mat::copyTo", cvCopy);
    vips_shutdown();
    PreviewTimes(argc, argv, image);
    return 0;
}
