#pragma once
// The display on the GPU (program "filters/display"): the CPU display's image from the HDR
// image, the luminance, the cross-scaled tone-mapped luminance and the control points' tables,
// the program forming the brightness-change and display masks per pixel itself; and the
// display curve as a 256 x 1 float image the program reads it from.

#include <cstdint>
#include <vector>

#include "filtering/SimpleFilter.h"
#include "filters/ShaderFilter.h"

namespace lumo::kelda {

// Names the GPU blend graph and the display filter share.
extern const filtering::FilterData::String kNewBrightnessImage;     // "newBrightness"
extern const filtering::FilterData::String kDisplayLUTImage;        // "lut"
extern const filtering::FilterData::String kCommonValuesImage;      // "commonValuesImage"
extern const filtering::FilterData::String kParameterValues0Image;  // "parameterValues0Image"
extern const filtering::FilterData::String kParameterValues1Image;  // "parameterValues1Image"
extern const filtering::FilterData::String kParameterValues2Image;  // "parameterValues2Image"
extern const filtering::FilterData::String kActiveControlPointCount;
extern const filtering::FilterData::String kShowInkingMask;
constexpr int32_t kDisplayLUTWidth = 256;
constexpr int32_t kDisplayLUTHeight = 1;

class DisplayFilterGPU : public filtering::ShaderFilterGT {
public:
    class ImageSource;

    enum Source : uint32_t {
        HDRImage = 0,
        MIIMetaImage = 1,
        BAWMetaImage = 2,
        NewBrightness = 3,
        LumImage = 4,
        DisplayLUT = 5,
        CommonValues = 6,
        ParameterValues0 = 7,
        ParameterValues1 = 8,
        ParameterValues2 = 9,
    };

    explicit DisplayFilterGPU(bool cacheTiles);
    static filtering::SharedFilter create(bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

// Entry x holds the display curve's point x: its position in the first channel, its value in
// the second. The one tile stays in the tile cache.
class LUTForDisplayFilterGPU : public filtering::SimpleFilter {
public:
    class ImageSource;
    class Task;

    LUTForDisplayFilterGPU();
    static filtering::SharedFilter create();

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
    math::Vec2i resultSize(const std::vector<filtering::ImagePtr>& inputs) const override;
    math::Vec2i preferredTileSize() const override;
};

}  // namespace lumo::kelda
