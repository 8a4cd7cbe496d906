#pragma once

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/CPUSimdFilter.h"
#include "filters/CombinedFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace filtering {

// The coordinate hash of the grain: one-at-a-time mixing of two 32-bit keys.
uint32_t grainHash(uint32_t first, uint32_t second);
// A polynomial natural logarithm of x > 0.
float grainFastLog(float x);
// The grains per pixel of a level `levelWidth` wide at the strength slider `strength` (1 the
// coarsest grain, 500 the finest), both taken inside their ranges. An `originalWidth` of 0 means
// the level is the full resolution; the count is at least 1 and at most 1,000,000.
int32_t grainCount(float strength, int levelWidth, float originalWidth);

// The binomial lookup image: 512 x 512, row r holding in red 512 samples of Binomial(n, r / 511)
// / n for the grain count of the level its input belongs to; one table per input level, drawn
// from a generator seeded alike every time, so equal settings give equal tables. The input's
// pixels are never read.
class BinomialLookupTable : public CPUFilter {
public:
    class ImageSource;

    explicit BinomialLookupTable(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    ImagePyramidPtr createResultImagePyramid(const std::vector<ImagePyramidPtr>& sources) override;
    bool usesSource(const FilterDataPtr& data, const std::vector<lumo::math::Vec2i>& sizes,
                    uint32_t index) const override;
};

// The uniform lookup image: 256 x 256 one-channel floats, (grainHash(row, column) & 0xFFFF) /
// 65535, the CPU's grain column for every pixel of the first 256 rows and columns.
class UniformNoiseLut : public CPUFilter {
public:
    class ImageSource;

    explicit UniformNoiseLut(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

// The grain image on the CPU: the input's colour in red, green and blue (RGBA of the input's
// sample type) and in alpha the binomial table's sample of the pixel's luminance row at the
// column its coordinates hash to. Sources "inputImage" and "binomialLookup".
class GrainPrecalculateFilterCPU : public CPUSimdFilter {
public:
    class ImageSource;

    explicit GrainPrecalculateFilterCPU(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

// The same on the GPU, the column taken from the uniform lookup image (source
// "uniformLookup") at the pixel's coordinates modulo 256.
class GrainPrecalculateShader : public ShaderFilterGT {
public:
    class ImageSource;

    explicit GrainPrecalculateShader(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class GrainPrecalculateShader::ImageSource : public ShaderFilterGT::ImageSource {
public:
    using ShaderFilterGT::ImageSource::ImageSource;

    lumo::math::Recti sourceRect(const FilterDataPtr& data,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect) override;
    lumo::math::Recti computableRect(const FilterDataPtr& data,
                                     const std::vector<lumo::math::Vec2i>& sourceSizes,
                                     uint32_t index, const lumo::math::Recti& sourceRect) override;
};

// The shader with its uniform lookup image; sources "inputImage" and "binomialLookup".
class GrainPrecalculateFilterGPU : public CombinedFilter {
public:
    explicit GrainPrecalculateFilterGPU(bool cacheTiles);

private:
    SharedFilter _shader;
    SharedFilter _uniformLookup;
};

// The first stage of the film grain: the binomial lookup table of each level feeding the CPU
// or GPU grain image. Parameters "grainSliderStrength", "originalWidth", "originalHeight".
class GrainPrecalculateFilter : public CombinedFilter {
public:
    explicit GrainPrecalculateFilter(bool cacheTiles);
    static SharedFilter create(bool cacheTiles);

private:
    SharedFilter _binomialLookup;
    SharedFilter _switch;
};

}  // namespace filtering
}  // namespace lumo
