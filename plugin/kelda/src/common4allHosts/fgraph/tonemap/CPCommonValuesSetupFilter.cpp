/*
 * Builds a small float table that describes each active control point by the colour around it. The
 * image source first works out which source tiles the points need, then the task smooths the
 * pixels around each point with a binomial kernel and derives nine values per row. Both sides
 * compute the point's pixel and the kernel radius in the same way, and that agreement guarantees
 * that the sampled tiles were requested. Row order follows activeControlPoints, which the
 * parameter tables use too, so row k means the same point in all of them.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/CPCommonValuesSetupFilter.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/RawImageStorage.h"
#include "plugin/kelda/src/common4allHosts/backend/FastMath.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrControlPoints.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrToneMapParams.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ControlPoints.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda {

using filtering::FilterDataPtr;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;
using namespace tonemap;

namespace {

// Must equal the number of consecutive floats in CPCommonValuesRecord, because the row is copied
// from the record as a plain run of floats.
constexpr int32_t kFields = 9;

// The point's pixel: the centre times the size, truncated; a centre outside [0, 1] is
// reported and held to it.
Vec2i pixelCentre(const filtering::FilterData& data, int64_t id, const Vec2i& size) {
    const float* c = data.handleParameterValues(id, String("center"));
    float x = c[0], y = c[1];
    // The test is written as a negation so that NaN, which fails every comparison, also enters the
    // branch.
    if (!(x >= 0.0f && x <= 1.0f && y >= 0.0f && y <= 1.0f)) {
        LUMO_FAIL("math::clamp(cpRelCenter, Vec2f(0, 0), Vec2f(1.0f, 1.0f)) == cpRelCenter");
        // std::clamp would pass NaN through, and converting NaN to int is undefined, so it is
        // replaced by 0 first.
        x = std::isnan(x) ? 0.0f : std::clamp(x, 0.0f, 1.0f);
        y = std::isnan(y) ? 0.0f : std::clamp(y, 0.0f, 1.0f);
    }
    // A coordinate of 1 gives the size itself, one past the last pixel: with a width of 600 the
    // result is 600, while 0.5 gives 300. Callers have to hold the position inside the image
    // before reading.
    return Vec2i(int(x * float(size.x)), int(y * float(size.y)));
}

// The pixels the smoothing reads around a point, inside the image (a point on the far edge
// reads the edge pixel).
Recti window(const Vec2i& centre, int32_t radius, const Vec2i& size) {
    // With a width of 600, a centre at 600 and radius 4, the centre becomes 599 and the span 595
    // to 604 is cut to 595 to 600, the end being exclusive. The sampling loop clamps its positions
    // to 596 to 599, which lies within that span.
    const Vec2i c(std::min(centre.x, size.x - 1), std::min(centre.y, size.y - 1));
    return Recti(c - Vec2i(radius, radius), c + Vec2i(radius + 1, radius + 1)) & Recti(size);
}

}  // namespace

class CPCommonValuesSetupFilter::Task : public filtering::GenericCPUFilter::Task {
public:
    Task(filtering::FilterImageSource* source, const TaskInfo& info, const ImagePtr& full)
        : GenericCPUFilter::Task(source, info), _full(full) {}

    void computeTile(const util::SharedPtr<imaging::ImageTile>& result,
                     const std::vector<filtering::InputTileMap>& inputs, const FilterDataPtr& data,
                     const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                     const std::vector<Vec2i>&) override {
        const auto out =
            result->getTargetStorage<imaging::RawImageStorage>()->getDataTarget<imaging::PfR32F>();
        // The table is written in one go, so the target has to be the whole table and not a part
        // of it.
        if (!out || out->width() != kFields || out->height() != kControlPointRows) {
            LUMO_FAIL("(dstRect + destinationLayout.origin) == Recti(0, 0, 9, CC_MAXIMAL_CPCOUNT)");
            raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
        }
        // Rows without a point are not read by anyone; they are cleared all the same.
        for (int32_t y = 0; y < kControlPointRows; ++y) {
            std::fill(out->line(y), out->line(y) + kFields, 0.0f);
        }
        const std::vector<int64_t> points = activeControlPoints(*data);
        if (points.empty()) {
            return;
        }
        const imaging::TileLayout& layout = info().sourceLayouts[0];
        const Vec2i size = layout.imageSize;
        // Without a full-resolution image the level serves as its own reference and the scale
        // becomes 1.
        const Vec2i full = _full ? _full->size() : size;
        // The ratio of the diagonals tells how much smaller this level is. For a full size of 6000
        // x 4000 and a level of 1500 x 1000 it is 0.25, and the mean side becomes 5000 * 0.25 =
        // 1250 pixels. Taking the mean from the full size avoids the rounding in the level's own
        // sides.
        const double scale = std::sqrt(double(size.x) * size.x + double(size.y) * size.y) /
                             std::sqrt(double(full.x) * full.x + double(full.y) * full.y);
        const float meanSize = float(full.x + full.y) * 0.5f * float(scale);
        const float ls = merge::scalar(*data, "cpLumStrength");
        const float cs = merge::scalar(*data, "cpChromaStrength");
        const float q = merge::scalar(*data, "cpDistanceStrength");
        // The radius must come from the same size as in inputTiles; a larger one here would reach
        // into tiles that were not requested.
        const BinomialKernel kernel(BinomialKernel::radiusFor(size.x, size.y));
        const int32_t r = kernel.getRadius();
        const hdrSoftKneeCurve& knee = hdrCpSoftKnee();

        for (size_t k = 0; k < points.size(); ++k) {
            const Vec2i c = pixelCentre(*data, points[k], size);
            const float d = data->handleParameterValues(points[k], String("diameter"))[0];
            float s = 0.0f, a = 0.0f, b = 0.0f;
            // The weights are separable, a row weight times a column weight. Positions outside the
            // image are clamped to the border, so border pixels count several times and the
            // weights need no renormalising near an edge.
            for (int32_t y = c.y - r; y <= c.y + r; ++y) {
                const float wy = kernel(c.y - y);
                for (int32_t x = c.x - r; x <= c.x + r; ++x) {
                    const float w = kernel(c.x - x) * wy;
                    const float* p =
                        sample(inputs[0], layout,
                               Vec2i(std::clamp(x, 0, size.x - 1), std::clamp(y, 0, size.y - 1)));
                    s += p[0] * w;
                    a += p[1] * w;
                    b += p[2] * w;
                }
            }
            float f = 1.0f;
            // Bright points get weaker similarity strengths. The factor stays 1 up to 0.7, falls
            // linearly and stops at 0.1 from 2.0 on; for s = 1.35 it is 1 - 0.9 * 0.5 = 0.55.
            if (s > 0.7f) {
                f = 1.0f - 0.9f * std::min((s - 0.7f) / (2.0f - 0.7f), 1.0f);
            }
            const float lk = knee.evaluate(s);
            // Lk / S tends to 1 as S goes to 0.
            const float ratio = s != 0.0f ? lk / s : 1.0f;
            // Chroma is scaled by the same ratio as luminance, so the knee changes brightness
            // without shifting the balance between them. The logarithm is taken of the smoothed
            // value before the knee. With ls = cs = 0.5 and f = 0.55 the last two fields are 275
            // and 165.
            const CPCommonValuesRecord v{float(c.x),
                                         float(c.y),
                                         hdrCpDistanceScale(d, meanSize, q),
                                         lk,
                                         a * ratio,
                                         b * ratio,
                                         3.0f * fastLog2(s),
                                         ls * 1000.0f * f,
                                         f * cs * 600.0f};
            std::copy(&v.centerX, &v.centerX + kFields, out->line(int32_t(k)));
        }
    }

private:
    // The pixel's three floats from the tile that holds it.
    static const float* sample(const filtering::InputTileMap& tiles,
                               const imaging::TileLayout& layout, const Vec2i& at) {
        const Vec2i t = layout.tileContaining(at);
        const auto it = tiles.find(t);
        // A tile that was not requested or not delivered raises an error here instead of being
        // read as black.
        if (it == tiles.end() || !it->second) {
            raiseOnError(LB_ERROR_EMPTY_REGION);
        }
        const Recti rect = layout.tileRect(t.x, t.y);
        const auto data =
            it->second->getStorage<imaging::RawImageStorage>()->getData<imaging::PfRGB32F>();
        if (!data) {
            raiseOnError(LB_ERROR_LOCK_FAILED);
        }
        // Storage is addressed relative to its tile: pixel 300 in a tile that starts at 256 is
        // column 44.
        return data->pixel(at.x - rect.mins.x, at.y - rect.mins.y);
    }

    // Only its size is read; no pixels of the full-resolution image are used.
    ImagePtr _full;
};

class CPCommonValuesSetupFilter::ImageSource : public filtering::GenericCPUFilter::ImageSource {
public:
    // The table size is passed twice, so a single tile covers the table, as computeTile demands.
    ImageSource(const filtering::SharedFilter& filter, const std::vector<ImagePtr>& inputs,
                const ImagePtr& full)
        : GenericCPUFilter::ImageSource(filter, Vec2i(kFields, kControlPointRows), inputs,
                                        Vec2i(kFields, kControlPointRows), imaging::PfR32F),
          _full(full) {}

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override {
        return util::SharedPtr<filtering::FilterTask>(
            new Task(this, static_cast<const TaskInfo&>(info), _full));
    }

    // Only the windows around the active points, in the bounding rectangle from the origin.
    Recti inputTiles(const FilterDataPtr& data, const std::vector<Vec2i>& sizes, uint32_t index,
                     const Recti&, imaging::TileCoordinateSet& tiles) override {
        LUMO_ASSERT_MSG(index == 0, "sourceIndex == 0");
        const std::vector<int64_t> points = activeControlPoints(*data);
        // Without active points no source pixels are needed, and computeTile likewise returns
        // before it touches its inputs.
        if (index != 0 || points.empty() || sizes.empty()) {
            return Recti();
        }
        std::vector<ImagePtr> images;
        appendInputImages(images);
        const imaging::TileLayout layout = images[0]->tileLayout();
        const Vec2i size = sizes[0];
        const int32_t r = BinomialKernel::radiusFor(size.x, size.y);
        // The rectangle starts at the origin and only its far corner grows, whereas the tile set
        // lists just the tiles the windows touch. Windows ending at x = 105 and x = 305 give
        // bounds from 0 to 305, yet tiles lying between them are not added.
        Recti bounds(Vec2i(0, 0), Vec2i(0, 0));
        for (const int64_t id : points) {
            const Recti w = window(pixelCentre(*data, id, size), r, size);
            bounds.maxs =
                Vec2i(std::max(bounds.maxs.x, w.maxs.x), std::max(bounds.maxs.y, w.maxs.y));
            layout.tilesInRect(w, tiles);
        }
        LUMO_ASSERT_MSG(!tiles.empty(), "!tiles.empty()");
        return bounds & Recti(size);
    }

private:
    ImagePtr _full;
};

CPCommonValuesSetupFilter::CPCommonValuesSetupFilter(const ImagePtr& fullImage)
    : GenericCPUFilter(kControlPointRows, true), _fullImage(fullImage) {
    // This is the only source, index 0, which both computeTile and inputTiles rely on.
    addSource(kInputImage);
    hdrToneMapParams p;
    hdrToneMapParamsInit(&p);
    merge::addScalar(*this, "cpDistanceStrength", p.cpDistanceStrength, 0.0f, 1.0f, false);
    merge::addScalar(*this, "cpLumStrength", p.cpLumStrength, 0.0f, 1.0f, false);
    merge::addScalar(*this, "cpChromaStrength", p.cpChromaStrength, 0.0f, 1.0f, false);
    merge::addScalar(*this, "disableAllControlPoints", 0.0f, 0.0f, 1.0f, true);
    addControlPointHandleParameters(*this);
}

filtering::SharedFilter CPCommonValuesSetupFilter::create(const ImagePtr& fullImage) {
    return makeSharedFilter(new CPCommonValuesSetupFilter(fullImage));
}

Vec2i CPCommonValuesSetupFilter::resultSize(const std::vector<ImagePtr>&) const {
    return Vec2i(kFields, kControlPointRows);
}

ImagePtr CPCommonValuesSetupFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    // A missing input is reported and answered with an empty image, so the caller has to check the
    // result.
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("sources.size() == 1");
        return ImagePtr();
    }
    auto* source = new ImageSource(holder(), sources, _fullImage);
    return imaging::Image::create(source->selfRef());
}

}  // namespace lumo::kelda
