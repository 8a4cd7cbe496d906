// The black-and-white product's chain against peers on one deterministic 6000 x 4000 16-bit RGB
// image, every side on all cores, ours and the peer interleaved rep by rep:
// - the seven transfer-function images (local-structure-contrast and sinter tables at the
//   chain's tile sizes) against vips_hist_local, the local histogram equalisation of libvips;
// - the whole chain at its defaults and with a film type (film curve and grain), toning, a
//   vignette and eight control points, against OpenCV's conversion to grey plus its CLAHE and
//   against vips_colourspace to B_W plus vips_hist_local, as cost peers of a conversion with
//   local contrast;
// - the chain on the CPU against the same chain on llvmpipe.
#include <vips/vips.h>

#include <cstdio>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "bench/filters/FilmBenchSupport.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/LSCFilter.h"
#include "filters/SinterFilter.h"
#include "gpu/TextureImageStorage.h"
#include "plugin/vatra/src/common4allHosts/filters/VatraFilter.h"

namespace {

using lumo::filtering::Filter;
using lumo::filtering::GPUAutoSwitchFilter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

const Vec2i kImage(6000, 4000);
const int kTile = 256;
const int kPoints = 8;

// The transfer-function images in the graph's source order (6 to 12), each graph with the tile
// size of the transfer that reads it.
std::vector<ImagePtr> transferImages(const ImagePtr& input) {
    const auto tables = [&](Filter* graph, float tile) {
        const SharedFilter f = Filter::makeSharedFilter(graph);
        f->writeLock()->setParameter(String("tileSize"), tile, tile);
        return lumo::filtering::computeImage(f->readLock()->createResultImage({input}));
    };
    using lumo::filtering::LSCFilter;
    using lumo::filtering::SinterFilter;
    return {tables(new LSCFilter(false, 2), 0.03125f), tables(new LSCFilter(false, 2), 0.03f),
            tables(new LSCFilter(false, 2), 0.05f),    tables(new SinterFilter(2, false), 0.02f),
            tables(new SinterFilter(2, false), 0.15f), tables(new SinterFilter(2, false), 0.2f),
            tables(new SinterFilter(2, false), 0.167f)};
}

// Five border textures of 512 x 512.
std::vector<ImagePtr> textures() {
    std::vector<ImagePtr> out;
    for (int k = 0; k < 5; ++k) {
        out.push_back(orvane::bench::tiledImage<lumo::imaging::PfRGBA8>(
            Vec2i(512, 512), kTile, [k](int x, int y, uint8_t* p) {
                for (int c = 0; c < 4; ++c) {
                    p[c] = uint8_t(orvane::bench::sampleAt(x + 97 * k, y, c) >> 8);
                }
            }));
    }
    return out;
}

SharedFilter chain(bool styled) {
    const SharedFilter filter = Filter::makeSharedFilter(new lumo::vatra::VatraFilter(1, 0));
    auto f = filter->writeLock();
    f->setParameter(String("originalWidth"), float(kImage.x));
    f->setParameter(String("originalHeight"), float(kImage.y));
    if (!styled) {
        return filter;
    }
    const std::pair<const char*, float> values[] = {
        {"adaptiveBrightness", 40},   {"globalContrast", 25}, {"softContrast", 30},
        {"globalStructure", 50},      {"fineStructure", 35},  {"colorFilterHue", 30},
        {"colorFilterStrength", 80},  {"numPoints", 3},       {"gamma", 0.2f},
        {"grainSliderStrength", 150}, {"toningStrength", 60}, {"toneStrengthLow", 40},
        {"toneStrengthHigh", 30},     {"vigStrength", -50},   {"vigSize", 60}};
    for (const auto& [name, value] : values) {
        f->setParameter(String(name), value);
    }
    f->setParameter(String("point2"), 0.4f, 0.55f);
    for (int i = 0; i < kPoints; ++i) {
        const int64_t id = f->addHandle();
        f->setHandleParameter(id, String("center"), 0.125f + 0.25f * float(i % 4),
                              0.25f + 0.5f * float(i / 4));
        f->setHandleParameter(id, String("diameter"), 0.2f);
        f->setHandleParameter(id, String("brightness"), 0.3f * float(i % 3) - 0.3f);
        f->setHandleParameter(id, String("structure"), 0.4f);
    }
    return filter;
}

void runChain(bool styled, const std::vector<ImagePtr>& sources, bool onGL) {
    const ImagePtr result = chain(styled)->readLock()->createResultImage(sources);
    if (onGL) {
        orvane::bench::withGLThread([&] { lumo::filtering::computeImage(result); });
        lumo::gpu::TextureStorageCollector::collect();
    } else {
        lumo::filtering::computeImage(result);
    }
}

// Grey, then local histogram equalisation over tiles of about the chain's adaptive tiles.
void opencvPeer(const cv::Mat& image) {
    static const cv::Ptr<cv::CLAHE> clahe = cv::createCLAHE(2.0, cv::Size(50, 33));
    cv::Mat grey, equalised;
    cv::cvtColor(image, grey, cv::COLOR_RGB2GRAY);
    clahe->apply(grey, equalised);
}

void vipsPeer(VipsImage* in) {
    VipsImage *grey = nullptr, *eight = nullptr, *local = nullptr;
    if (vips_colourspace(in, &grey, VIPS_INTERPRETATION_B_W, nullptr) != 0 ||
        vips_cast_uchar(grey, &eight, "shift", TRUE, nullptr) != 0 ||
        vips_hist_local(eight, &local, 120, 120, "max_slope", 3, nullptr) != 0) {
        vips_error_exit("vips_colourspace + vips_hist_local");
    }
    orvane::bench::vipsComputeAndRelease(local, {local, eight, grey}, "vips_hist_local");
}

VipsImage* vipsInput(std::vector<uint16_t>& pixels) {
    VipsImage* raw = vips_image_new_from_memory(pixels.data(), pixels.size() * sizeof(uint16_t),
                                                kImage.x, kImage.y, 3, VIPS_FORMAT_USHORT);
    VipsImage* in = nullptr;
    // Tagged as 16-bit sRGB, so that the conversion to B_W knows what it converts.
    if (vips_copy(raw, &in, "interpretation", VIPS_INTERPRETATION_RGB16, nullptr) != 0) {
        vips_error_exit("vips_copy");
    }
    g_object_unref(raw);
    return in;
}

void benchTransferImages(std::vector<uint16_t>& pixels, const ImagePtr& input) {
    VipsImage* in = vipsInput(pixels);
    const orvane::bench::Versus v =
        orvane::bench::interleaved([&] { transferImages(input); }, [&] { vipsPeer(in); }, 3);
    orvane::bench::printInterleaved("7 transfer images", "vips_hist_local", v);
    g_object_unref(in);
}

void benchChain(std::vector<uint16_t>& pixels, const std::vector<ImagePtr>& sources) {
    const cv::Mat image(kImage.y, kImage.x, CV_16UC3, pixels.data());
    VipsImage* in = vipsInput(pixels);
    for (bool styled : {false, true}) {
        const std::string what = styled ? "chain styled" : "chain defaults";
        GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
        const auto ours = [&] { runChain(styled, sources, false); };
        const orvane::bench::Versus cv = orvane::bench::interleaved(
            ours, [&] { opencvPeer(image); }, 3);
        orvane::bench::printInterleaved(what.c_str(), "grey+CLAHE", cv);
        const orvane::bench::Versus vips = orvane::bench::interleaved(
            ours, [&] { vipsPeer(in); }, 3);
        orvane::bench::printInterleaved(what.c_str(), "B_W+hist_loc", vips);
    }
    g_object_unref(in);
    orvane::bench::withRenderer("chain on llvmpipe", ORVANE_SHADER_DIR, [&] {
        for (bool styled : {false, true}) {
            const orvane::bench::Versus gl = orvane::bench::interleaved(
                [&] {
                    GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
                    runChain(styled, sources, false);
                },
                [&] {
                    GPUAutoSwitchFilter::setGPUFilteringGlobally(true);
                    runChain(styled, sources, true);
                },
                2);
            orvane::bench::printInterleaved(styled ? "chain styled CPU" : "chain defaults CPU",
                                            "llvmpipe", gl);
        }
    });
    GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
}

}  // namespace

int main() {
    vips_init("bench_bw_chain");
    // Every run computes: no answer from libvips' operation cache.
    vips_cache_set_max(0);
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    std::printf("%d x %d RGB16, %u cores (ours and the peers alike), %d control points\n", kImage.x,
                kImage.y, std::thread::hardware_concurrency(), kPoints);
    std::vector<uint16_t> pixels = orvane::bench::pictureRGB16(kImage, 0);
    const ImagePtr input = orvane::bench::tiledRGB16(kImage, kTile, pixels);
    benchTransferImages(pixels, input);
    std::vector<ImagePtr> sources{input};
    const std::vector<ImagePtr> t = textures();
    sources.insert(sources.end(), t.begin(), t.end());
    const std::vector<ImagePtr> transfers = transferImages(input);
    sources.insert(sources.end(), transfers.begin(), transfers.end());
    benchChain(pixels, sources);
    vips_shutdown();
    return 0;
}
