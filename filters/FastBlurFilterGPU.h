#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/thread/Mutex.h"
#include "filtering/Filter.h"
#include "filters/MultiShaderFilter.h"
#include "filters/ShaderFilter.h"
#include "imaging/ImageProxy.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace filtering {

// The kernel of a Gaussian pass: weight j of the n taps in pixel (j, 0) of a one-channel float
// tile (no tile without blur), and the sigma it was made for.
class FastBlurFilterPreprocessDataGPU : public ShaderPreprocessData {
public:
    explicit FastBlurFilterPreprocessDataGPU(float sigma) : _sigma(sigma) {}
    float sigma() const { return _sigma; }

private:
    float _sigma;
};

// One GLSL pass of the fast blur on one pyramid level. Its image source knows the scaling
// factor, the full-resolution pixels per pixel of the level it reads.
class FastBlurFilterGPUSubfilter : public ShaderFilterGT {
public:
    class ImageSource;

    FastBlurFilterGPUSubfilter(const String& programName, bool cacheTiles,
                               lumo::imaging::RawPixelFormat format);

    // Reported: the passes are made with their size and scaling factor; this gives the first
    // image's size and a factor of 1.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    ImagePtr createResultImage(const lumo::math::Vec2i& size, const std::vector<ImagePtr>& images,
                               double scalingFactor);

protected:
    virtual ImageSource* createImageSource(const lumo::math::Vec2i& size,
                                           const std::vector<ImagePtr>& images,
                                           const lumo::math::Vec2i& tileSize,
                                           lumo::imaging::RawPixelFormat format,
                                           double scalingFactor) = 0;
};

class FastBlurFilterGPUSubfilter::ImageSource : public ShaderFilterGT::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize,
                lumo::imaging::RawPixelFormat pixelFormat, double scalingFactor)
        : ShaderFilterGT::ImageSource(filter, size, inputs, tileSize, pixelFormat),
          _scalingFactor(scalingFactor) {}

protected:
    double _scalingFactor;
};

// The horizontal or vertical Gaussian of a level, parameter "sigma" (full-resolution pixels),
// taps mirrored at the image's edges as on the CPU. Without blur the input passes through.
class FastBlurFilterGPUGaussian : public FastBlurFilterGPUSubfilter {
public:
    class ImageSource;

    FastBlurFilterGPUGaussian(bool vertical, bool cacheTiles, lumo::imaging::RawPixelFormat format);

protected:
    FastBlurFilterGPUSubfilter::ImageSource* createImageSource(const lumo::math::Vec2i& size,
                                                               const std::vector<ImagePtr>& images,
                                                               const lumo::math::Vec2i& tileSize,
                                                               lumo::imaging::RawPixelFormat format,
                                                               double scalingFactor) override;

private:
    bool _vertical;
};

class FastBlurFilterGPUGaussian::ImageSource : public FastBlurFilterGPUSubfilter::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize,
                lumo::imaging::RawPixelFormat pixelFormat, double scalingFactor, bool vertical)
        : FastBlurFilterGPUSubfilter::ImageSource(filter, size, inputs, tileSize, pixelFormat,
                                                  scalingFactor),
          _vertical(vertical) {}

    bool needsPreprocessing(const FilterDataPtr&) override { return true; }
    FilterPreprocessData* preprocess(const FilterDataPtr& data, const InputGrids& grids,
                                     FilterPreprocessData* previous,
                                     const SourceTileMap& tiles) override;
    lumo::math::Recti sourceRect(const FilterDataPtr& data,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect) override;
    lumo::math::Recti computableRect(const FilterDataPtr& data,
                                     const std::vector<lumo::math::Vec2i>& sourceSizes,
                                     uint32_t index, const lumo::math::Recti& sourceRect) override;

private:
    int halfWidth(const FilterData& data, const lumo::math::Vec2i& inputSize) const;

    bool _vertical;
};

// Resamples a blurred level to the size of the level it stands for: parameter
// "interpolationMethod" (0 nearest, 1 bilinear, 2 bicubic).
class FastBlurFilterGPUInterpolate : public FastBlurFilterGPUSubfilter {
public:
    class ImageSource;

    FastBlurFilterGPUInterpolate(bool cacheTiles, lumo::imaging::RawPixelFormat format);

protected:
    FastBlurFilterGPUSubfilter::ImageSource* createImageSource(const lumo::math::Vec2i& size,
                                                               const std::vector<ImagePtr>& images,
                                                               const lumo::math::Vec2i& tileSize,
                                                               lumo::imaging::RawPixelFormat format,
                                                               double scalingFactor) override;
};

class FastBlurFilterGPUInterpolate::ImageSource : public FastBlurFilterGPUSubfilter::ImageSource {
public:
    using FastBlurFilterGPUSubfilter::ImageSource::ImageSource;

    lumo::math::Recti sourceRect(const FilterDataPtr& data,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect) override;
    lumo::math::Recti computableRect(const FilterDataPtr& data,
                                     const std::vector<lumo::math::Vec2i>& sourceSizes,
                                     uint32_t index, const lumo::math::Recti& sourceRect) override;
};

// The three passes of one level (rows, columns, resampling) as one multi-shader filter, each
// destination tile one task: parameters "0_sigma", "1_sigma", "2_interpolationMethod" and
// "2_dummyParam".
class FastBlurMultiShaderFilterGPU : public MultiShaderFilter {
public:
    FastBlurMultiShaderFilterGPU(bool cacheTiles, lumo::imaging::RawPixelFormat format);

    // Reported: candidates are made with their size and scaling factor; this gives the first
    // image's size and a factor of 1.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    // Level `images` blurred with `scalingFactor` full-resolution pixels per pixel and
    // resampled to `size`.
    ImagePtr createResultImage(const lumo::math::Vec2i& size, const std::vector<ImagePtr>& images,
                               double scalingFactor);
};

// The fast blur on the GPU, with the CPU filter's source and parameters. Every output level e
// is a proxy for one blur of level e + i resampled to level e. The level read is the one the
// CPU side reads (fastBlurInputLevel), chosen again on every parameter change with a new
// image; other levels are never computed.
class FastBlurFilterGPU : public Filter {
public:
    FastBlurFilterGPU(bool cacheTiles, lumo::imaging::RawPixelFormat format);
    ~FastBlurFilterGPU() override;

    // Blurs the halvings of the image, as the CPU side does.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    ImagePyramidPtr createResultImagePyramid(const std::vector<ImagePyramidPtr>& sources) override;
    void invalidate() override;
    void parameterChanged(int32_t pidx) override;

    // The pyramid level the live output level `level` shows, -1 for none.
    int shownInputLevel(int level) const;
    const SharedFilter& blur() const { return _blur; }

private:
    struct LevelProxy {
        lumo::util::WeakSharedPtr<lumo::imaging::ImageProxy> proxy;
        // Levels e, e + 1, ... up to the last of at least 4 x 4 pixels (e itself always).
        int candidates = 0;
        ImagePyramidPtr pyramid;
        int level = 0;
        int shown = 0;
    };

    ImagePtr candidate(const ImagePyramidPtr& pyramid, int level, int inputLevel);
    void updateInputLevels();

    SharedFilter _blur;
    std::vector<LevelProxy> _levels;
    mutable lumo::thread::Mutex _levelsMutex;
};

}  // namespace filtering
}  // namespace lumo
