// The film looks on one deterministic 6000 x 4000 RGB 16-bit image, each side on all cores,
// interleaved, each look at its defaults and computed whole:
// - Film Types and Cross Processing 2 against vips_maplut of a table per channel of the format
//   (their tone curves as one lookup) and ImageMagick's sigmoidal contrast per channel, peers
//   of a comparable cost;
// - Film Grain against cv::randn, cv::GaussianBlur and cv::add;
// - the nostalgic look (engine, soft focus, vignette, grain, curves) against the sum of its
//   stages, each run alone over the input.
#include <vips/vips.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "bench/filters/FilmBenchSupport.h"
#include "bench/filters/MagickPeer.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/CrossProcessing2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmGrain.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmTypeNostalgic.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmTypes.h"

namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;
namespace magick = orvane::bench::magick;

const Vec2i kImage(6000, 4000);
const int kTile = 256;
const int kReps = 5;

struct Input {
    ImagePtr image;
    // "inputImage", "originalImage" and the six tile histograms, computed.
    std::vector<ImagePtr> engineInputs;
    cv::Mat matrix;
    VipsImage* vips = nullptr;
    magick::Picture* picture = nullptr;
};

// A new filter's result over `sources`, its full-resolution size set, made untimed.
ImagePtr resultOf(const SharedFilter& filter, const std::vector<ImagePtr>& sources) {
    filter->writeLock()->setParameter(String("originalWidth"), float(kImage.x));
    filter->writeLock()->setParameter(String("originalHeight"), float(kImage.y));
    return filter->readLock()->createResultImage(sources);
}

void compare(const char* what, const std::function<ImagePtr()>& make, const char* peerName,
             const std::function<void()>& peer, const std::function<void()>& preparePeer = {}) {
    ImagePtr result;
    orvane::bench::printInterleaved(
        what, peerName,
        orvane::bench::interleaved([&] { lumo::filtering::computeImage(result); }, peer, kReps,
                                   [&] { result = make(); }, preparePeer));
}

// vips_maplut of a 16-bit table per channel and ImageMagick's sigmoidal contrast per channel.
void againstLookups(const char* what, const Input& in,
                    const std::function<SharedFilter()>& create) {
    std::vector<uint16_t> table(65536 * 3);
    for (int i = 0; i < 65536; ++i) {
        const double x = i / 65535.0;
        for (int c = 0; c < 3; ++c) {
            table[size_t(i) * 3 + c] = uint16_t(65535.0 * std::pow(x, 0.8 + 0.1 * c) + 0.5);
        }
    }
    VipsImage* lut =
        vips_image_new_from_memory(table.data(), table.size() * 2, 65536, 1, 3, VIPS_FORMAT_USHORT);
    const auto make = [&] { return resultOf(create(), {in.image}); };
    compare(what, make, "vips_maplut", [&] {
        VipsImage* out = nullptr;
        if (vips_maplut(in.vips, &out, lut, nullptr)) {
            vips_error_exit(nullptr);
        }
        g_free(vips_image_write_to_memory(out, nullptr));
        g_object_unref(out);
    });
    g_object_unref(lut);
    magick::Picture* copy = nullptr;
    compare(
        what, make, "IM sigmoidal", [&] { magick::sigmoidalContrastPerChannel(copy); },
        [&] {
            magick::destroy(copy);
            copy = magick::copy(in.picture);
        });
    magick::destroy(copy);
}

void filmGrain(const Input& in) {
    compare(
        "film grain",
        [&] { return resultOf(lumo::brisa::FilmGrainFilter::create(false), {in.image}); },
        "cv randn+blur+add",
        [&] {
            cv::Mat noise(in.matrix.size(), CV_16SC3);
            cv::randn(noise, cv::Scalar::all(0), cv::Scalar::all(2000));
            cv::Mat blurred;
            cv::GaussianBlur(noise, blurred, cv::Size(), 1.2);
            cv::Mat out;
            cv::add(in.matrix, blurred, out, cv::noArray(), CV_16UC3);
        });
}

// The look against its stages, each a new filter over the input alone.
void nostalgic(const Input& in) {
    std::vector<ImagePtr> stages;
    compare(
        "nostalgic look",
        [&] {
            return resultOf(lumo::brisa::FilmTypeNostalgicFilter::create(false), in.engineInputs);
        },
        "stages alone",
        [&] {
            for (const ImagePtr& stage : stages) {
                lumo::filtering::computeImage(stage);
            }
        },
        [&] {
            const SharedFilter look = lumo::brisa::FilmTypeNostalgicFilter::create(false);
            const auto* filter =
                static_cast<lumo::brisa::FilmTypeNostalgicFilter*>(look->unsafeGet());
            resultOf(look, in.engineInputs);
            stages = {filter->engine()->readLock()->createResultImage(in.engineInputs),
                      filter->softFocus()->readLock()->createResultImage({in.image}),
                      filter->vignette()->readLock()->createResultImage({in.image}),
                      filter->grain()->readLock()->createResultImage({in.image}),
                      filter->curves()->readLock()->createResultImage({in.image})};
        });
}

}  // namespace

int main() {
    vips_init("bench_film_looks");
    // Every run computes: no answer from libvips' operation cache.
    vips_cache_set_max(0);
    magick::start();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    std::printf("threads: %u (ours and the peers alike), %d x %d pixels, RGB16\n",
                std::thread::hardware_concurrency(), kImage.x, kImage.y);
    std::vector<uint16_t> words = orvane::bench::pictureRGB16(kImage);
    Input in;
    in.image = orvane::bench::tiledImage<lumo::imaging::PfRGB16>(
        kImage, kTile, [&](int x, int y, uint16_t* p) {
            std::copy_n(words.data() + (size_t(y) * kImage.x + x) * 3, 3, p);
        });
    in.image = lumo::filtering::computeImage(in.image);
    in.engineInputs = {in.image, in.image};
    for (const ImagePtr& histogram : orvane::bench::laneHistograms(in.image)) {
        in.engineInputs.push_back(lumo::filtering::computeImage(histogram));
    }
    in.matrix = cv::Mat(kImage.y, kImage.x, CV_16UC3, words.data());
    in.vips = vips_image_new_from_memory(words.data(), words.size() * 2, kImage.x, kImage.y, 3,
                                         VIPS_FORMAT_USHORT);
    in.picture = magick::fromPixels(words.data(), size_t(kImage.x), size_t(kImage.y), true);
    againstLookups("film types", in,
                   [] { return lumo::pluginfilter::FilmTypesFilter::create(false); });
    againstLookups("cross processing 2", in,
                   [] { return lumo::brisa::CrossProcessing2Filter::create(false); });
    filmGrain(in);
    nostalgic(in);
    magick::destroy(in.picture);
    g_object_unref(in.vips);
    magick::stop();
    vips_shutdown();
    return 0;
}
