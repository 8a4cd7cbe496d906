// The colour-managed bitmaps of the sharpening applications' preview on a 24-megapixel RGB
// image with a wide-gamut profile, at fit (the image reduced to 1200 x 800, as a 1280 x 800
// window shows it) and at 100 %: the conversion alone, banded on the task pool, beside lcms2
// transforming the same pixels in one call; and the whole bitmap made from an image, beside
// lcms2's transform followed by an ordinary bitmap of the result. Each pair is interleaved
// in one run. Runs under a display (the bitmaps are the toolkit's).
#include <lcms2.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchTiming.h"
#include "common/libs/stdlib-classic/thread/ThreadPool.h"
#include "plugin/keswick/builds/ColorManagedBitmap.h"
#include "plugin/keswick/builds/tests/window/Profiles.h"

namespace {

wxImage Photo(int width, int height) {
    wxImage image(width, height, false);
    unsigned char* p = image.GetData();
    uint32_t seed = 7;
    for (size_t i = 0; i < size_t(width) * size_t(height) * 3; ++i) {
        seed = seed * 1664525u + 1013904223u;
        p[i] = static_cast<unsigned char>(seed >> 24);
    }
    return image;
}

void Compare(const char* what, const wxImage& image, const ColourSpace& space) {
    const size_t pixels = size_t(image.GetWidth()) * size_t(image.GetHeight());
    const DisplayTransform ours = DisplayTransformFor(space, 1);
    cmsHPROFILE in = cmsOpenProfileFromMem(space->data(), cmsUInt32Number(space->size()));
    cmsHPROFILE out = cmsCreate_sRGBProfile();
    cmsHTRANSFORM peer =
        cmsCreateTransform(in, TYPE_RGB_8, out, TYPE_RGB_8, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
    std::vector<unsigned char> a(pixels * 3), b(pixels * 3);

    const orvane::bench::Versus conversion = orvane::bench::interleaved(
        [&] { ConvertToDisplay(ours, image.GetData(), a.data(), pixels); },
        [&] { cmsDoTransform(peer, image.GetData(), b.data(), cmsUInt32Number(pixels)); });
    if (a != b) {
        std::fprintf(stderr, "%s: the banded conversion differs from lcms2's\n", what);
    }
    char line[64];
    std::snprintf(line, sizeof line, "%s conversion", what);
    orvane::bench::printInterleaved(line, "lcms2", conversion);

    wxBitmap managed, plain;
    const orvane::bench::Versus bitmap = orvane::bench::interleaved(
        [&] { CreateColorManagedBitmap(managed, image, 32); },
        [&] {
            wxImage shown(image.GetWidth(), image.GetHeight(), false);
            cmsDoTransform(peer, image.GetData(), shown.GetData(), cmsUInt32Number(pixels));
            plain = wxBitmap(shown, 32);
        });
    std::snprintf(line, sizeof line, "%s bitmap", what);
    orvane::bench::printInterleaved(line, "lcms2+bitmap", bitmap);
    cmsDeleteTransform(peer);
    cmsCloseProfile(in);
    cmsCloseProfile(out);
}

}  // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "no display for the toolkit\n");
        return 1;
    }
    const ColourSpace space = keswick_builds_test::WideGamut();
    SetGlobalColorSpace(space);
    const wxImage full = Photo(6000, 4000);
    const wxImage fit = full.Scale(1200, 800, wxIMAGE_QUALITY_BILINEAR);
    std::printf("24-megapixel RGB preview, wide-gamut profile to sRGB, %d cores\n",
                lumo::thread::getNumberOfProcessors());
    Compare("fit 1200x800", fit, space);
    Compare("100% 6000x4000", full, space);
    ReleaseGlobalColorSpace();
    lumo::thread::freeDefaultThreadPool();
    wxEntryCleanup();
    return 0;
}
