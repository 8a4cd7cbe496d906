#pragma once
// What Tessel's benchmarks share: a fresh default thread pool of a given size, 16-bit RGB
// pixels as an image, and three 16-bit exposures a quarter, one and four times the light of a
// made scene through the synthetic camera's response, with their 8-bit versions for OpenCV.

#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "imaging/Image.h"
#include "imaging/ImageData.h"
#include "lbase/lbTile.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/SyntheticCamera.h"

namespace kelda_bench {

using lumo::lbwrap::Rect;
using lumo::lbwrap::TilePtr;

inline const std::vector<float> kFactors = {0.25f, 1.0f, 4.0f};

inline void usePool(int threads) {
    lumo::thread::JobDispatcher::releaseDefault();
    lumo::thread::freeDefaultThreadPool();
    lumo::thread::defaultThreadPool(threads, lumo::thread::ThreadPriorityNormal);
}

// A copy of 16-bit RGB pixels as an image.
inline lumo::util::SharedPtr<lumo::imaging::Image> toImage(const cv::Mat& m) {
    auto data = lumo::imaging::ImageData<uint16_t, 3>::create(m.cols, m.rows);
    for (int y = 0; y < m.rows; ++y) {
        std::memcpy(data->line(y), m.ptr<uint16_t>(y), size_t(m.cols) * 6);
    }
    return lumo::imaging::Image::create(data);
}

// Radiance over about 12 stops in smooth waves.
inline double radiance(int x, int y, int w, int h) {
    const double u =
        0.5 + 0.25 * std::sin(x * 12.0 / w) + 0.25 * std::cos(y * 9.0 / h + x * 3.0 / w);
    return std::pow(2.0, -8.0 + 12.0 * u);
}

// The camera's 16-bit value of an exposure, through its inverse response table.
struct Camera {
    std::vector<double> inverse;
    Camera() : inverse(65536) {
        for (int j = 0; j < 65536; ++j) {
            inverse[size_t(j)] = kelda_test::cameraInverse(j / 65535.0);
        }
    }
    uint16_t value(double x) const {
        return uint16_t(std::min<ptrdiff_t>(
            65535, std::lower_bound(inverse.begin(), inverse.end(), x) - inverse.begin()));
    }
};

struct Exposures {
    std::vector<TilePtr> tiles16;
    std::vector<cv::Mat> mats8;
};

inline Exposures render(int w, int h) {
    const Camera camera;
    Exposures e;
    for (float f : kFactors) {
        const TilePtr t =
            lumo::lbwrap::createTile(Rect(0, 0, w, h), LB_SAMPLE_UINT16, LB_CHANNELS_RGB);
        cv::Mat m(h, w, CV_8UC3);
        lbLockTile(t.get(), LB_LOCKMODE_WRITE);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint16_t*>(t->data + int64_t(y) * t->rowStride);
            uint8_t* row8 = m.ptr<uint8_t>(y);
            for (int x = 0; x < w; ++x) {
                const uint16_t v = camera.value(radiance(x, y, w, h) * f);
                for (int k = 0; k < 3; ++k) {
                    row[3 * x + k] = uint16_t(std::min(65535.0, v * (0.97 + 0.03 * k)));
                    row8[3 * x + k] = uint8_t(row[3 * x + k] >> 8);
                }
            }
        }
        lbUnlockTile(t.get());
        e.tiles16.push_back(t);
        e.mats8.push_back(m);
    }
    return e;
}

}  // namespace kelda_bench
