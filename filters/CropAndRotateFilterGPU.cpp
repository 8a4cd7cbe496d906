/*
 * Runs the crop as a shader, with the mapping from output to source pixels supplied as uniforms.
 * The constructor fixes the part that depends only on the rectangle and angle; the part that needs
 * the input's size is worked out from the task handed to each conversion, whose ImageSource knows
 * that size. createResultImage decides whether a shader source is needed at all. That source then
 * answers two opposite questions: sourceRect goes from an output area to the input it needs,
 * computableRect from an available input area to the output it can produce.
 */
#include "filters/CropAndRotateFilterGPU.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "filters/ShaderFilterTask.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {

using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

// Yields 0x0 when there is no task or its source is of another type, so the uniforms below must
// cope with an empty size.
Vec2i inputSizeOf(const ShaderFilterTask* task) {
    const auto* source =
        task ? dynamic_cast<const CropAndRotateFilterGPU::ImageSource*>(task->source()) : nullptr;
    return source ? source->inputSize() : Vec2i(0, 0);
}

// Limits the value before the cast, because converting a double outside the int range is
// undefined.
int clampToInt(double v) {
    return int(std::min(std::max(v, -2147483648.0), 2147483647.0));
}

}  // namespace

CropAndRotateFilterGPU::CropAndRotateFilterGPU(const CropRect& rect, bool cacheTiles, bool fastCrop,
                                               double angle)
    : ShaderFilterGT(String("filters/CropAndRotate"), cacheTiles, lumo::imaging::PfRGBA8, 0),
      _fastCrop(fastCrop),
      _angle(angle),
      _croprect(rect) {
    addSource(String("inputImage"));
    // The shift to the rectangle's corner must precede the turn, since the corner is given in the
    // turned frame. Half the input size is still missing here, as no input is known yet.
    _transform.tx += rect.mins.x;
    _transform.ty += rect.mins.y;
    _transform.rotate(-angle);
    // The conversions capture this copy, not the filter, so later changes to _transform would not
    // reach the uniforms.
    const CropTransform t = _transform;
    auto constant = [](float a, float b) {
        return Conversion(
            [a, b](const Values&, const ShaderFilterTask* const&, const FilterDataPtr&) {
                return Values{a, b, 0.0f, 0.0f};
            });
    };
    // The two rotation uniforms are the matrix columns: rotation1 is the source movement for one
    // output pixel to the right, rotation2 for one pixel down.
    addUniformProperty(*this, String("rotation1"), String(), constant(float(t.m00), float(t.m10)),
                       2, false);
    addUniformProperty(*this, String("rotation2"), String(), constant(float(t.m01), float(t.m11)),
                       2, false);
    addUniformProperty(
        *this, String("translation"), String(),
        Conversion([t](const Values&, const ShaderFilterTask* const& task, const FilterDataPtr&) {
            const Vec2i size = inputSizeOf(task);
            // Moves the origin from the image centre to its corner. Dividing by 2.0 keeps the half
            // pixel of odd sizes: a width of 101 adds 50.5, not 50.
            return Values{float(t.tx + size.x / 2.0), float(t.ty + size.y / 2.0), 0.0f, 0.0f};
        }),
        2, false);
    addUniformProperty(
        *this, String("imageSize"), String(),
        Conversion([](const Values&, const ShaderFilterTask* const& task, const FilterDataPtr&) {
            const Vec2i size = inputSizeOf(task);
            return Values{float(size.x), float(size.y), 0.0f, 0.0f};
        }),
        2, false);
    addUniformProperty(
        *this, String("region"), String(),
        Conversion([](const Values&, const ShaderFilterTask* const& task, const FilterDataPtr&) {
            const Vec2i size = inputSizeOf(task);
            // First and last valid pixel, both inclusive: 1920x1080 gives 0, 0, 1919, 1079. The
            // lower limit of 0 keeps an empty size from giving -1.
            return Values{0.0f, 0.0f, float(std::max(size.x - 1, 0)),
                          float(std::max(size.y - 1, 0))};
        }),
        4, false);
}

Vec2i CropAndRotateFilterGPU::resultSize(const std::vector<Vec2i>&) const {
    return cropOutputSize(_croprect);
}

Vec2i CropAndRotateFilterGPU::preferredTileSize(const std::vector<Vec2i>&) const {
    return Vec2i(512, 512);
}

ImagePtr CropAndRotateFilterGPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.size() != 1 || !sources[0]) {
        LUMO_FAIL("sources.size() == 1");
        return ImagePtr();
    }
    const ImagePtr& input = sources[0];
    const Vec2i size = input->size();
    // The tests come in the same order as in the CPU filter, so both variants choose the same kind
    // of result for a request.
    if (cropKeepsInput(size, _croprect, _angle)) {
        return input;
    }
    const CropRect widened = checkedCropRect(size, _croprect, _angle);
    if (_fastCrop && _angle == 0) {
        return input->subImage(fastCropPixels(size, _croprect, widened) & Recti(size));
    }
    const std::vector<Vec2i> sizes = imageSizes(sources);
    // The source is given the input's pixel format, not the PfRGBA8 passed to the base class
    // constructor.
    ImageSource* source =
        new ImageSource(holder(), resultSize(sizes), sources, preferredTileSize(sizes),
                        input->pixelFormat(), widened, _angle);
    return lumo::imaging::Image::create(source->selfRef());
}

CropAndRotateFilterGPU::ImageSource::ImageSource(const SharedFilter& filter, const Vec2i& size,
                                                 const std::vector<ImagePtr>& inputs,
                                                 const Vec2i& tileSize,
                                                 lumo::imaging::RawPixelFormat pixelFormat,
                                                 const CropRect& rect, double angle)
    : ShaderFilterGT::ImageSource(filter, size, inputs, tileSize, pixelFormat),
      _angle(angle),
      _croprect(rect),
      _sourceLayout(inputs[0]->tileLayout()),
      _inputSize(inputs[0]->size()) {}

Recti CropAndRotateFilterGPU::ImageSource::sourceRect(const FilterDataPtr&,
                                                      const std::vector<Vec2i>& sourceSizes,
                                                      uint32_t index, const Recti& outputRect) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("sourceSizes.size() > 0 && sourceIndex == 0");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    // requiredSourceRegion also collects tile coordinates; only the rectangle is wanted here, so
    // they are dropped.
    lumo::imaging::TileCoordinateSet discarded;
    const CropRect r =
        requiredSourceRegion(_angle, _sourceLayout, _croprect, outputRect, discarded);
    return Recti(Vec2i(clampToInt(r.mins.x), clampToInt(r.mins.y)),
                 Vec2i(clampToInt(r.maxs.x), clampToInt(r.maxs.y))) &
           Recti(sourceSizes[0]);
}

Recti CropAndRotateFilterGPU::ImageSource::computableRect(const FilterDataPtr&,
                                                          const std::vector<Vec2i>& sourceSizes,
                                                          uint32_t index, const Recti& source) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("sourceSizes.size() > 0 && sourceIndex == 0");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    const Vec2i out = cropOutputSize(_croprect);
    // With the whole input at hand, mirrored border taps are covered too, so the full output is
    // computable. The inset used below would wrongly leave out its edges.
    if (source == Recti(sourceSizes[0])) {
        return Recti(out);
    }
    // The output pixels whose taps (with the region's one-pixel margins) stay inside `source`:
    // the box held inside the source rectangle mapped back into the output frame.
    const CropTransform t = makeCropTransform(sourceSizes[0], _croprect, _angle);
    const double c = t.m00, s = t.m10;
    // Ends are exclusive, so this leaves two pixels free on each side: a source from 0 to 100 has
    // last pixel 99 and keeps 2 to 97.
    const double x0 = source.mins.x + 2, y0 = source.mins.y + 2;
    const double x1 = source.maxs.x - 3, y1 = source.maxs.y - 3;
    // Inverts the mapping. The matrix is a pure rotation, so its transpose is its inverse and no
    // division is needed.
    auto back = [&](double x, double y, double& u, double& v) {
        const double dx = x - t.tx, dy = y - t.ty;
        u = c * dx + s * dy;
        v = -s * dx + c * dy;
    };
    double u[4], v[4];
    back(x0, y0, u[0], v[0]);
    back(x1, y0, u[1], v[1]);
    back(x0, y1, u[2], v[2]);
    back(x1, y1, u[3], v[3]);
    // Corners 0-1 and 2-3 bound the horizontal edges, 0-2 and 1-3 the vertical ones. Of each two
    // candidate limits the inner is taken, then rounded inwards so that no partly covered pixel is
    // promised. At angle 0 with t.tx 10, the kept 2 to 97 gives left -8 and right 87.
    const double left = std::ceil(std::max(std::min(u[0], u[1]), std::min(u[2], u[3])));
    const double right = std::floor(std::min(std::max(u[0], u[1]), std::max(u[2], u[3])));
    const double top = std::ceil(std::max(std::min(v[0], v[2]), std::min(v[1], v[3])));
    const double bottom = std::floor(std::min(std::max(v[0], v[2]), std::max(v[1], v[3])));
    // right and bottom are the last pixels included, hence the added 1: -8 and 87 become -8 to 88,
    // which the output bounds then cut to 0 to 88.
    const Recti r(Vec2i(clampToInt(left), clampToInt(top)),
                  Vec2i(clampToInt(right) + 1, clampToInt(bottom) + 1));
    const Recti clipped = r & Recti(out);
    // An area with nothing computable is returned in one fixed form, whatever coordinates the
    // clipping left.
    return clipped.empty() ? Recti(Vec2i(0, 0), Vec2i(0, 0)) : clipped;
}

}  // namespace filtering
}  // namespace lumo
