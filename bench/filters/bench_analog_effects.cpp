// The analog print effects on one deterministic 6000 x 4000 image in RGB 16-bit and RGB 8-bit,
// each side on all cores, interleaved, each effect at its defaults and computed whole (blurs
// and passes included) against peers of the same or a comparable cost:
// - solarization against ImageMagick's solarize and vips_maplut of a table of the format;
// - duplex and paper toner against ImageMagick's sepia tone;
// - old photo and Polaroid transfer against cv::GaussianBlur of the effect's radius, cv::randn
//   and cv::addWeighted;
// - infrared film against cv::transform of a 3 x 3 matrix and cv::GaussianBlur.
#include <vips/vips.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "bench/filters/MagickPeer.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Duplex.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/InfraredFilm.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/OldPhoto.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PaperToner.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PolaroidTransfer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Solarization.h"

namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

const Vec2i kImage(6000, 4000);
const int kTile = 256;
const int kReps = 5;
// The effects' blur radii as sigmas on this image's diagonal.
const double kDiagonal = 7211.1;
const double kEffectSigma = 0.0043141926 * kDiagonal;
const double kPolaroidSigma = 0.008628385 * kDiagonal;

// One input format: our tiled image, the same samples for OpenCV, libvips and ImageMagick.
struct Input {
    const char* name;
    ImagePtr image;
    cv::Mat matrix;
    VipsImage* vips = nullptr;
    orvane::bench::magick::Picture* picture = nullptr;
};

template <lumo::imaging::RawPixelFormat PF, class T>
Input makeInput(const char* name, std::vector<T>& pixels, int cvType, VipsBandFormat vipsFormat) {
    Input in;
    in.name = name;
    in.image = orvane::bench::tiledImage<PF>(kImage, kTile, [&](int x, int y, T* p) {
        std::copy_n(pixels.data() + (size_t(y) * kImage.x + x) * 3, 3, p);
    });
    in.matrix = cv::Mat(kImage.y, kImage.x, cvType, pixels.data());
    in.vips = vips_image_new_from_memory(pixels.data(), pixels.size() * sizeof(T), kImage.x,
                                         kImage.y, 3, vipsFormat);
    in.picture = orvane::bench::magick::fromPixels(pixels.data(), size_t(kImage.x),
                                                   size_t(kImage.y), sizeof(T) == 2);
    return in;
}

// Times the effect's whole render (a new filter and result per run, made untimed) against
// `peer`.
void compare(const char* what, const Input& in, const std::function<SharedFilter()>& create,
             const char* peerName, const std::function<void()>& peer,
             const std::function<void()>& preparePeer = {}) {
    ImagePtr result;
    const auto prepare = [&] {
        const SharedFilter effect = create();
        effect->writeLock()->setParameter(String("originalWidth"), float(kImage.x));
        effect->writeLock()->setParameter(String("originalHeight"), float(kImage.y));
        result = effect->readLock()->createResultImage({in.image});
    };
    const auto ours = [&] { lumo::filtering::computeImage(result); };
    char line[96];
    std::snprintf(line, sizeof line, "%s %s", what, in.name);
    orvane::bench::printInterleaved(
        line, peerName, orvane::bench::interleaved(ours, peer, kReps, prepare, preparePeer));
    result = ImagePtr();
}

// ImageMagick's operation on a fresh copy of the input, made untimed.
void compareMagick(const char* what, const Input& in, const std::function<SharedFilter()>& create,
                   const char* peerName, void (*operation)(orvane::bench::magick::Picture*)) {
    orvane::bench::magick::Picture* copy = nullptr;
    compare(
        what, in, create, peerName, [&] { operation(copy); },
        [&] {
            orvane::bench::magick::destroy(copy);
            copy = orvane::bench::magick::copy(in.picture);
        });
    orvane::bench::magick::destroy(copy);
}

void solarization(const Input& in, bool sixteen) {
    const auto create = [] { return lumo::pluginfilter::SolarizationFilter::create(false); };
    compareMagick("solarization", in, create, "IM solarize", &orvane::bench::magick::solarize);
    // A solarizing table of the format: rising to the middle, falling beyond it.
    const int entries = sixteen ? 65536 : 256;
    std::vector<uint16_t> words(static_cast<size_t>(entries));
    std::vector<uint8_t> bytes(static_cast<size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        words[size_t(i)] = uint16_t(std::min(i, entries - 1 - i) * 2);
        bytes[size_t(i)] = uint8_t(std::min(i, entries - 1 - i) * 2);
    }
    VipsImage* table = sixteen ? vips_image_new_from_memory(words.data(), words.size() * 2, entries,
                                                            1, 1, VIPS_FORMAT_USHORT)
                               : vips_image_new_from_memory(bytes.data(), bytes.size(), entries, 1,
                                                            1, VIPS_FORMAT_UCHAR);
    compare("solarization", in, create, "vips_maplut", [&] {
        VipsImage* out = nullptr;
        if (vips_maplut(in.vips, &out, table, nullptr)) {
            vips_error_exit(nullptr);
        }
        g_free(vips_image_write_to_memory(out, nullptr));
        g_object_unref(out);
    });
    g_object_unref(table);
}

void toned(const Input& in) {
    const auto sepia = &orvane::bench::magick::sepiaTone;
    compareMagick(
        "duplex", in, [] { return lumo::pluginfilter::DuplexFilter::create(false); }, "IM sepia",
        sepia);
    compareMagick(
        "paper toner", in, [] { return lumo::pluginfilter::PaperTonerFilter::create(false); },
        "IM sepia", sepia);
}

void blurredWithNoise(const Input& in) {
    const auto chain = [&](double sigma) {
        return [&in, sigma] {
            cv::Mat blurred;
            cv::GaussianBlur(in.matrix, blurred, cv::Size(), sigma);
            cv::Mat noise(in.matrix.size(), in.matrix.type());
            cv::randn(noise, cv::Scalar::all(0),
                      cv::Scalar::all(in.matrix.depth() == CV_16U ? 2000 : 8));
            cv::Mat mixed;
            cv::addWeighted(in.matrix, 0.5, blurred, 0.5, 0.0, mixed);
            cv::addWeighted(mixed, 1.0, noise, 1.0, 0.0, mixed);
        };
    };
    compare(
        "old photo", in, [] { return lumo::pluginfilter::OldPhotoFilter::create(false); },
        "cv blur+noise", chain(kEffectSigma));
    compare(
        "Polaroid transfer", in,
        [] { return lumo::pluginfilter::PolaroidTransferFilter::create(false); }, "cv blur+noise",
        chain(kPolaroidSigma));
}

void infrared(const Input& in) {
    const cv::Matx33f mix(0.3f, 0.6f, 0.1f, 0.2f, 0.7f, 0.1f, 0.1f, 0.8f, 0.1f);
    compare(
        "infrared film", in, [] { return lumo::pluginfilter::InfraredFilmFilter::create(false); },
        "cv transform+blur",
        [&] {
            cv::Mat mixed;
            cv::transform(in.matrix, mixed, mix);
            cv::Mat blurred;
            cv::GaussianBlur(in.matrix, blurred, cv::Size(), kEffectSigma);
        });
}

}  // namespace

int main() {
    vips_init("bench_analog_effects");
    // Every run computes: no answer from libvips' operation cache.
    vips_cache_set_max(0);
    orvane::bench::magick::start();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    std::printf("threads: %u (ours and the peers alike), %d x %d pixels\n",
                std::thread::hardware_concurrency(), kImage.x, kImage.y);
    std::vector<uint16_t> words = orvane::bench::pictureRGB16(kImage);
    std::vector<uint8_t> bytes(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        bytes[i] = uint8_t(words[i] >> 8);
    }
    Input inputs[2] = {
        makeInput<lumo::imaging::PfRGB16>("RGB16", words, CV_16UC3, VIPS_FORMAT_USHORT),
        makeInput<lumo::imaging::PfRGB8>("RGB8", bytes, CV_8UC3, VIPS_FORMAT_UCHAR)};
    for (int i = 0; i < 2; ++i) {
        solarization(inputs[i], i == 0);
        toned(inputs[i]);
        blurredWithNoise(inputs[i]);
        infrared(inputs[i]);
    }
    for (Input& in : inputs) {
        g_object_unref(in.vips);
        orvane::bench::magick::destroy(in.picture);
    }
    orvane::bench::magick::stop();
    vips_shutdown();
    return 0;
}
