// Pellow 2's final processing of a 24-megapixel 16-bit TIFF with eight control points
// (read with the module's whole-image prefilter passes, the module's render tile by tile,
// write beside the file and rename), each stage timed, beside the module's render alone of
// the same decoded pixels through the same filter object in the same run, interleaved; and
// libvips reading and writing the same file for the two stages around the render.
#include <vips/vips.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/BenchTiming.h"
#include "classic/host/PSDim.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterTable.h"
#include "plugin/pellow/src/app/PellowFinalProcessing.h"

namespace {

// Writes a synthetic TIFF, opens it through a KSW3Host, and times the file-to-file processing
// against the filter object driven directly. StoreSettings fills the opened image's parameter
// block and selects the filter in the store. Both timed lambdas work on the same host record and
// binding, so each prepares that shared state again before it renders. The stage times are
// overwritten by every final run, and the libvips figures are taken afterwards, while the input
// file still exists.
constexpr int W = 6000, H = 4000;

// The steady clock does not jump when the system time is set, so an interval cannot come out
// negative.
double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

orvane::imagefile::ImageFile Photo() {
    orvane::imagefile::ImageFile image;
    image.type = orvane::imagefile::FileType::Tiff;
    image.width = W;
    image.height = H;
    image.bitsPerSample = 16;
    image.samples.resize(image.rowBytes() * size_t(H));
    auto* samples = reinterpret_cast<uint16_t*>(image.samples.data());
    uint32_t seed = 7;
    for (size_t i = 0; i < image.samples.size() / 2; ++i) {
        // The unsigned product wraps modulo 2^32, which is well defined and gives the same
        // sequence on each run.
        seed = seed * 1664525u + 1013904223u;
        const size_t pixel = i / 3;
        // Samples are interleaved, three to a pixel. For i = 18004 the pixel is 6001, so x = 1, y
        // = 1 and the channel is 18004 % 3 = 1.
        const int x = int(pixel % size_t(W)), y = int(pixel / size_t(W));
        // The shift keeps the top ten bits of the seed, 0 to 1023, because the low bits of such a
        // generator repeat quickly. The largest sample is 48000 + 5000 + 1023 = 54023, so the cast
        // to 16 bits loses nothing.
        samples[i] = uint16_t(((x / 500 + y / 400 + int(i % 3)) % 5) * 12000 + 5000 + (seed >> 22));
    }
    return image;
}

// Eight points over the picture, the global structure and contrast, one curve point.
void StoreSettings(pellow::ParameterStore* store, ParamBlockBytes* block) {
    // The settings are built in a temporary store and leave it through StoreParams into the
    // image's block. The caller's store gets only the initial values and the name of the selected
    // filter.
    pellow::ParameterStore editor;
    pellow::initParameters(&editor);
    const wxString f = pellow::kVelmFilter;
    editor.SetDoubleParam(pellow::FullName(f, NAME_GLOBAL_STUCTURE), 30.0, false);
    editor.SetDoubleParam(pellow::FullName(f, NAME_GLOBAL_CONTRAST), 20.0, false);
    editor.SetIntParam(f + ".LevelsAndCurves.Number_CP_RGB", 1L, false);
    editor.SetDoubleParam(f + ".LevelsAndCurves.CP_RGB[0]_x", 0.4, false);
    editor.SetDoubleParam(f + ".LevelsAndCurves.CP_RGB[0]_y", 0.5, false);
    editor.SetIntParam(pellow::FullName(f, NAME_CONTROLPOINT_COUNT), 8L, false);
    for (int i = 0; i < 8; ++i) {
        lumoVelmHandle h{};
        h.kind = 1;
        h.active = 1;
        // Point 6, for example, lies at (3400, 2800) with size 60, brightness 25, saturation -10,
        // warmth 22 and a Structure of 48.
        h.handle.x = 400 + (i % 4) * 1500;
        h.handle.y = 800 + (i / 4) * 2000;
        h.handle.size = 30 + 5 * i;
        h.handle.brightness = float(i * 10 - 35);
        h.handle.saturation = float(20 - i * 5);
        h.handle.warmth = float(i * 7 - 20);
        h.handle.contrast = 15;
        editor.SetVelmHandleParam(pellow::HandleName(f, i), &h, false);
        editor.SetDoubleParam(pellow::HandleName(f, i) + ".Structure", double(i * 8), false);
        editor.SetDoubleParam(pellow::HandleName(f, i) + ".Shadow", 10.0, false);
    }
    editor.StoreParams(f, block);
    pellow::initParameters(store);
    store->SetStringParam("SelectedFilter", f, false);
}

}  // namespace

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0])) {
        return 1;
    }
    const std::string folder = argc > 1 ? argv[1] : "/tmp";
    const std::string ourFile = folder + "/bench_pellow_final.tif";
    const std::string peerOut = folder + "/bench_pellow_final_vips.tif";
    // The picture is a temporary, so its 144 MB of samples (6000 x 4000 x 3 x 2 bytes) are
    // released once the file is written.
    orvane::imagefile::writeImageFile(Photo(), ourFile);

    KSW3Host host(wxString::FromUTF8(folder + "/bench_pellow_work"), "LumoSoftPLW");
    host.SetPlanarSamples(true);
    pellow::ParameterStore store;
    VUZUzazDLLHandler binding(host.Record(), &store, wxSize(0, 0), wxRect(0, 0, 0, 0), 1);
    if (binding.LoadZUZ("", true) != 0) {
        return 1;
    }
    const wxString path = wxString::FromUTF8(ourFile);
    host.MacOpenFiles(wxArrayString(1, &path));
    host.enableImages();
    // The parameter block belongs to the opened image, so this must follow MacOpenFiles, and
    // front() needs at least one image in the list.
    StoreSettings(&store, &host.Images()->front()->parameters);
    host.Images()->front()->needsInit = false;

    double prepare = 0, tiles = 0, write = 0;
    auto final = [&] {
        // Creating the object, and the useCommonBufForInput call at the end, fall outside the
        // three stages but inside the time of the whole run, so the stages add up to slightly less
        // than that run.
        auto processing = pellow::FinalProcessing::Create(host.Callbacks(), host.Record(), &binding,
                                                          &store, host.Images(), 1);
        auto start = std::chrono::steady_clock::now();
        processing->PrepareImage(0);
        prepare = Since(start);
        start = std::chrono::steady_clock::now();
        // The body is empty because the call itself does the work; a false return ends the loop.
        while (processing->FilterNextTile()) {
        }
        tiles = Since(start);
        start = std::chrono::steady_clock::now();
        if (processing->FinishImage() != FinalProcessing::Outcome::Written) {
            std::fprintf(stderr, "the final processing did not write the file\n");
        }
        write = Since(start);
        host.useCommonBufForInput();
    };
    // The module alone: the image decoded once, then its prefilter passes and one render of
    // the whole image in 1024-pixel tiles, straight from and into memory.
    StandaloneFilterRecord* r = host.Record();
    ZUZFilterObject* object = binding.GetFilterObject(pellow::kVelmFilter);
    auto alone = [&] {
        host.loadImage(0);
        host.preLoad();
        const wxRect whole(wxPoint(0, 0), PSDimGetImageSize(r));
        // The size, rectangle and mode are set after the reset and before PreFilterImage, and the
        // prefilter passes run over the whole image before the first tile is rendered.
        object->Reset();
        object->SetImageSize(whole.GetSize());
        object->SetFilterRect(whole);
        object->SetBestSupportedMode(r->imageMode);
        r->inputRate = r->maskRate = 0x10000;
        object->PreFilterImage(pellow::RecordPixels(r));
        for (int y = 0; y < whole.height; y += 1024) {
            for (int x = 0; x < whole.width; x += 1024) {
                // Clipping matters at the edges: the last column starts at 5120 and is 880 wide,
                // the last row starts at 3072 and is 928 high.
                const wxRect tile = wxRect(x, y, 1024, 1024).Intersect(whole);
                PSDimSetOutRect(r, tile);
                // The input rectangle is what the filter asks for to render this tile. Both
                // rectangles must be set before advanceState, and the data pointers and strides of
                // the record are read after it, because they belong to the rectangles just
                // requested.
                PSDimSetInRect(r, object->GetRequiredInputRect(tile, 1));
                r->advanceState();
                object->ApplyFilter(1, object->GetRequiredInputRect(tile, 1), r->inColumnBytes,
                                    r->inRowBytes, r->inPlaneBytes, r->inData, tile,
                                    r->outColumnBytes, r->outRowBytes, r->outPlaneBytes, r->outData,
                                    nullptr);
            }
        }
    };
    const orvane::bench::Versus v = orvane::bench::interleaved(final, alone, 3);
    orvane::bench::printInterleaved("pellow final 6000x4000 16-bit, 8 points",
                                    "the module's render alone", v);
    std::printf(
        "stages of the last final run: read and prefilter passes %.1f ms, render %.1f ms, "
        "write %.1f ms\n",
        prepare * 1e3, tiles * 1e3, write * 1e3);
    const double vipsRead = orvane::bench::medianSeconds([&] {
        VipsImage* in = vips_image_new_from_file(ourFile.c_str(), nullptr);
        if (in) {
            // Opening a file in libvips need not decode its pixels; writing to memory forces the
            // whole image through, so the decoding is timed.
            vips_image_write_to_memory(in, nullptr);
            g_object_unref(in);
        }
    });
    const double vipsReadWrite = orvane::bench::medianSeconds([&] {
        VipsImage* in = vips_image_new_from_file(ourFile.c_str(), nullptr);
        // The save pulls the pixels through the reader, so this figure holds both reading and
        // writing. A failed open skips the save and leaves nothing to release.
        if (!in || vips_tiffsave(in, peerOut.c_str(), nullptr)) {
            std::fprintf(stderr, "vips: %s\n", vips_error_buffer());
        }
        if (in) {
            g_object_unref(in);
        }
    });
    std::printf("vips on the same file: read %.1f ms, read and write %.1f ms\n", vipsRead * 1e3,
                vipsReadWrite * 1e3);
    std::remove(ourFile.c_str());
    std::remove(peerOut.c_str());
    vips_shutdown();
    return 0;
}
