// The final processing of each sharpening application on a 24-megapixel 16-bit TIFF (read,
// whole-image analysis where the application makes one, output sharpening or raw
// pre-sharpening tile by tile, write beside the file and rename), each stage timed, beside
// libvips reading, sharpening (vips_sharpen) and writing the same file in the same run,
// interleaved.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchTiming.h"
#include "bench/keswick/KeswickBenchInput.h"
#include "plugin/keswick/app/FinalProcessing.h"
#include "plugin/keswick/app/KSW3Product.h"
#include "plugin/keswick/rawpresharpening/KSW3RawPresharpeningProduct.h"

namespace {

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One application's final processing of `file` against the peer's; the figures printed.
void Measure(const KSW3Product& product, const char* name, const std::string& folder,
             const std::string& file, const std::string& peerOut) {
    UseKSW3Product(product);
    KSW3Host host(wxString::FromUTF8(folder + "/bench_keswick_work"));
    DynamicParametersHostZUZ params;
    product.initParameters(host.Record(), &params);
    keswick::TileCache cache(512);
    cache.open();
    std::unique_ptr<KSW3FilterObjectPreview> filter =
        product.makeFilter(&cache, &params, wxSize(0, 0), wxRect(0, 0, 0, 0), 1);
    const wxString path = wxString::FromUTF8(file);
    host.MacOpenFiles(wxArrayString(1, &path));
    host.enableImages();

    double prepare = 0, tiles = 0, write = 0;
    auto ours = [&] {
        FinalProcessing processing(host.Callbacks(), host.Record(), filter.get(), &params,
                                   host.Images(), 1);
        auto start = std::chrono::steady_clock::now();
        processing.PrepareImage(0);
        prepare = Since(start);
        start = std::chrono::steady_clock::now();
        while (processing.FilterNextTile()) {
        }
        tiles = Since(start);
        start = std::chrono::steady_clock::now();
        if (processing.FinishImage() != FinalProcessing::Outcome::Written) {
            std::fprintf(stderr, "the final processing did not write the file\n");
        }
        write = Since(start);
        host.useCommonBufForInput();
    };
    auto peer = [&] { keswick_bench::VipsSharpen(file, peerOut); };
    const orvane::bench::Versus v = orvane::bench::interleaved(ours, peer, 5);
    orvane::bench::printInterleaved(name, "vips sharpen", v);
    std::printf(
        "stages of the last run: read and analysis %.1f ms, sharpening %.1f ms, write "
        "%.1f ms\n",
        prepare * 1e3, tiles * 1e3, write * 1e3);
    cache.close();
}

}  // namespace

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0])) {
        return 1;
    }
    const std::string folder = argc > 1 ? argv[1] : "/tmp";
    const std::string ourFile = folder + "/bench_keswick_final.tif";
    const std::string peerOut = folder + "/bench_keswick_final_vips.tif";
    orvane::imagefile::writeImageFile(keswick_bench::Photo(6000, 4000), ourFile);
    Measure(kOutputSharpeningProduct, "output sharpening final 6000x4000 16-bit", folder, ourFile,
            peerOut);
    Measure(kRawPresharpeningProduct, "raw pre-sharpening final 6000x4000 16-bit", folder, ourFile,
            peerOut);
    std::remove(ourFile.c_str());
    std::remove(peerOut.c_str());
    vips_shutdown();
    return 0;
}
