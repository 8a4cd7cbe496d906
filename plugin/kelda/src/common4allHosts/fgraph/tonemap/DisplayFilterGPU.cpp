/*
 * Binds the display program to its inputs and builds the curve table that it reads. The filter's
 * constructor does the binding: sources in enum order, parameters with their defaults, then the
 * uniforms, most of them plain copies of a parameter and two computed from the whole filter data.
 * Its image source tells the tiling which part of each input a tile needs. The table filter stands
 * apart, takes no input and fills a single tile from a constant curve.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/DisplayFilterGPU.h"

#include <algorithm>
#include <cstring>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/RegularTiling.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrToneMapParams.h"
#include "plugin/kelda/src/common4allHosts/backend/response.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ControlPoints.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ShaderStageImage.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda {

using filtering::FilterDataPtr;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;
using String = filtering::FilterData::String;
using Values = filtering::ShaderFilterBase::Values;
using Conversion = filtering::ShaderFilterBase::Conversion;

// A const object at namespace scope would normally be private to its source file. The extern
// declarations in the header give these names external linkage, so other users of the header share
// the same objects.
const String kNewBrightnessImage("newBrightness");
const String kDisplayLUTImage("lut");
const String kCommonValuesImage("commonValuesImage");
const String kParameterValues0Image("parameterValues0Image");
const String kParameterValues1Image("parameterValues1Image");
const String kParameterValues2Image("parameterValues2Image");
const String kActiveControlPointCount("activeControlPointCount");
const String kShowInkingMask("showInkingMask");

namespace {

// Internal parameters that only carry the two computed properties.
const String kInkingViewAnchor("internal:display:inkingViewFlag");
const String kPointCountAnchor("internal:cpCount1");

// A NaN no slider ever produces.
float anchorValue() {
    // The exponent bits are all ones and the fraction is not zero, which makes this a NaN. It
    // compares unequal to every number and to itself. Copying the bytes keeps the bit pattern
    // without reading an integer through a float pointer.
    const uint32_t bits = 0x7FA00000u;
    float v;
    std::memcpy(&v, &bits, sizeof(v));
    return v;
}

// The properties built from this are registered with one component, so the value sits in the first
// place and the rest is zero.
Values scalarValue(float v) {
    return Values{v, 0.0f, 0.0f, 0.0f};
}

}  // namespace

// Both region queries go through regionOf, so the two answers cannot drift apart when a source is
// added or moved to another group.
class DisplayFilterGPU::ImageSource
    : public filtering::RegularTiling<filtering::ShaderFilterGT::ImageSource> {
public:
    using RegularTiling::RegularTiling;

    // A picture is requested at exactly the tile's rectangle, with no border added, so a program
    // that sampled neighbouring pixels would need a larger region here.
    Recti sourceRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                     const Recti& rect) override {
        return regionOf(sizes, index, rect);
    }
    Recti computableRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                         const Recti& rect) override {
        return regionOf(sizes, index, rect);
    }

private:
    // Tables and records whole, the pictures at the tile itself.
    static Recti regionOf(const std::vector<Vec2i>& sizes, uint32_t index, const Recti& rect) {
        // The program may look up any entry of a table whatever tile it draws, so a table cannot
        // be cut down to the tile's rectangle as the three pictures are.
        switch (index) {
            case HDRImage:
            case NewBrightness:
            case LumImage:
                return rect;
            case MIIMetaImage:
            case BAWMetaImage:
            case DisplayLUT:
            case CommonValues:
            case ParameterValues0:
            case ParameterValues1:
            case ParameterValues2:
                // An index beyond the list of sizes gives an empty rectangle instead of a read
                // past its end.
                return index < sizes.size() ? Recti(sizes[index]) : Recti();
            default:
                // A new entry in the Source enum has to join one of the two groups above, or it
                // ends up here.
                LUMO_FAIL("0");
                return rect;
        }
    }
};

DisplayFilterGPU::DisplayFilterGPU(bool cacheTiles)
    : ShaderFilterGT(String("filters/display"), cacheTiles, imaging::PfRGB16, kControlPointRows) {
    // The order has to follow the Source enum, since regionOf decides by index: the brightness
    // image is source 3 and the curve table source 5. A swapped pair would give a picture the
    // region of a table.
    for (const String& name :
         {tonemap::kInputImage, tonemap::kMiiDataImage, String("bandwpointImage"),
          kNewBrightnessImage, tonemap::kLuminanceImage, kDisplayLUTImage, kCommonValuesImage,
          kParameterValues0Image, kParameterValues1Image, kParameterValues2Image}) {
        addSource(name);
    }
    // The block serves only to supply defaults for the sliders and for disableAllControlPoints;
    // its values are not kept after construction.
    hdrToneMapParams p;
    hdrToneMapParamsInit(&p);
    const std::pair<const char*, float> sliders[] = {
        {"cpGlobalStrength", p.cpGlobalStrength},
        {"showPureHDR", p.showPureHDR},
        {"strength", p.strength},
        {"ec", p.ec},
        {"structureStrength", p.structureStrength},
        {"contrast", p.contrast},
        {"saturation", p.saturation},
        {"satModifier", p.satModifier},
        {"blackPoint", p.blackPoint},
        {"whitePoint", p.whitePoint},
        {"blacks", p.blacks},
        {"whites", p.whites},
        {"temperature", p.temperature},
        {"tint", p.tint},
        {"showClippedShadows", p.showClippedShadows},
        {"showClippedHighlights", p.showClippedHighlights}};
    for (const auto& [name, value] : sliders) {
        // The names are plain character pointers, so strcmp is needed to compare their text. The
        // one match becomes a discrete parameter from 0 to 2, while the others are continuous from
        // 0 to 1.
        const bool discrete = std::strcmp(name, "showPureHDR") == 0;
        merge::addScalar(*this, name, value, 0.0f, discrete ? 2.0f : 1.0f, discrete);
    }
    merge::addScalar(*this, "disableAllControlPoints", p.disableAllControlPoints, 0.0f, 1.0f, true);
    merge::addScalar(*this, "globalInking", 0.0f, 0.0f, 2.0f, true);
    merge::addScalar(*this, "debug", 0.5f, 0.0f, 1.0f, false);
    const float nan = anchorValue();
    // Default, minimum and maximum are all the same NaN, so the anchors offer no usable range. The
    // conversions attached to them ignore the anchor's value and work from the filter data.
    addParameter(kInkingViewAnchor, 1, &nan, &nan, &nan, false);
    addParameter(kPointCountAnchor, 1, &nan, &nan, &nan, true);
    const float zero = 0.0f, one = 1.0f;
    addHandleParameter(String("inking"), 1, &zero, &zero, &one);
    addHandleParameter(String("activated"), 1, &one, &zero, &one);

    // The tables hold a row for every point the control-point rule counts as active, so the
    // program walks exactly that many.
    addShaderProperty(kActiveControlPointCount, kPointCountAnchor,
                      Conversion([](const Values&, const filtering::ShaderFilterTask* const&,
                                    const FilterDataPtr& data) {
                          // The count is taken from the filter data when the property is
                          // converted, not at construction, so it follows changes to the handles.
                          // Three active points give 3.0 in the first component.
                          return scalarValue(float(activeControlPoints(*data).size()));
                      }),
                      1);
    const Conversion copy;
    // The uniform's name comes first and the parameter's second. They differ in one pair, where
    // the parameter strength feeds the uniform tonemapStrength. A slider needs an entry here as
    // well as in the list above, or its value does not reach the program.
    const std::pair<const char*, const char*> copied[] = {
        {"cpGlobalStrength", "cpGlobalStrength"},
        {"showPureHDR", "showPureHDR"},
        {"tonemapStrength", "strength"},
        {"ec", "ec"},
        {"structureStrength", "structureStrength"},
        {"contrast", "contrast"},
        {"saturation", "saturation"},
        {"satModifier", "satModifier"},
        {"blackPoint", "blackPoint"},
        {"whitePoint", "whitePoint"},
        {"blacks", "blacks"},
        {"whites", "whites"},
        {"showClippedShadows", "showClippedShadows"},
        {"showClippedHighlights", "showClippedHighlights"},
        {"temperature", "temperature"},
        {"tint", "tint"},
        {"debug", "debug"}};
    for (const auto& [uniform, parameter] : copied) {
        addShaderProperty(String(uniform), String(parameter), copy, 1);
    }
    // The decision is made here with the same test that the CPU display uses, so both switch to
    // the mask view under the same conditions. The program receives just 1 or 0.
    addShaderProperty(
        kShowInkingMask, kInkingViewAnchor,
        Conversion([](const Values&, const filtering::ShaderFilterTask* const&,
                      const FilterDataPtr& data) {
            return scalarValue(KeldaFilteringUtils::inkingRequired(*data) ? 1.0f : 0.0f);
        }),
        1);
    addShaderProperty(String("disableAllControlPoints"), String("disableAllControlPoints"), copy,
                      1);
}

filtering::SharedFilter DisplayFilterGPU::create(bool cacheTiles) {
    return makeSharedFilter(new DisplayFilterGPU(cacheTiles));
}

ImagePtr DisplayFilterGPU::createResultImage(const std::vector<ImagePtr>& sources) {
    return tonemap::createShaderStageImage<ImageSource>(*this, sources, imaging::PfRGB16);
}

// Writes the display curve into the table image, one curve point per column, with no input tiles
// and no parameters involved.
class LUTForDisplayFilterGPU::Task : public filtering::SimpleFilter::Task {
public:
    using SimpleFilter::Task::Task;

    void compute(const filtering::OutputTileGrid& destinationTiles,
                 const std::vector<filtering::InputTileGrid>&, const FilterDataPtr&) override {
        // Only tile (0, 0) is filled below, so a grid with more tiles would leave part of the
        // table unwritten. The result size equals the tile size, which is what makes a single
        // tile.
        if (destinationTiles.columns() != 1 || destinationTiles.rows() != 1) {
            LUMO_FAIL(
                "dsttiles.size() == container::Array2D<imaging::ImageTile::RefW>::Size(1u, 1u)");
        }
        const auto& tile = destinationTiles(0, 0);
        const auto out =
            tile->getTargetStorage<imaging::RawImageStorage>()->getDataTarget<imaging::PfRGBA32F>();
        // The column also indexes the curve, so the clamp holds it at 255 or below even if the
        // tile is wider.
        const int32_t width = std::min(tile->width(), kDisplayLUTWidth);
        for (int32_t y = 0; y < tile->height(); ++y) {
            float* row = out->line(y);
            for (int32_t x = 0; x < width; ++x) {
                // Each entry takes four floats, so point 10 starts at row[40]. The last two
                // channels carry nothing and are set to zero so that the image has defined
                // contents.
                row[4 * x] = kDisplayResponseCurve[x].x;
                row[4 * x + 1] = kDisplayResponseCurve[x].y;
                row[4 * x + 2] = 0.0f;
                row[4 * x + 3] = 0.0f;
            }
        }
    }
};

class LUTForDisplayFilterGPU::ImageSource : public filtering::SimpleFilter::ImageSource {
public:
    // The source list is empty, and both sizes are 256 x 1, in line with resultSize and
    // preferredTileSize. A smaller tile size would split the table and trip the single-tile check
    // in the task.
    explicit ImageSource(const filtering::SharedFilter& filter)
        : SimpleFilter::ImageSource(filter, Vec2i(kDisplayLUTWidth, kDisplayLUTHeight), {},
                                    Vec2i(kDisplayLUTWidth, kDisplayLUTHeight),
                                    imaging::PfRGBA32F) {}

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override {
        // The cast is unchecked, so this relies on being handed a SimpleFilter::TaskInfo.
        return util::SharedPtr<filtering::FilterTask>(
            new Task(this, static_cast<const SimpleFilter::TaskInfo&>(info)));
    }
};

LUTForDisplayFilterGPU::LUTForDisplayFilterGPU() : SimpleFilter(0, true) {}

filtering::SharedFilter LUTForDisplayFilterGPU::create() {
    return makeSharedFilter(new LUTForDisplayFilterGPU());
}

ImagePtr LUTForDisplayFilterGPU::createResultImage(const std::vector<ImagePtr>& sources) {
    // The table depends on nothing but the constant curve, so a caller that passes sources has
    // wired the graph wrongly.
    if (!sources.empty()) {
        LUMO_FAIL("sources.empty()");
    }
    ImageSource* source = new ImageSource(holder());
    return imaging::Image::create(source->selfRef());
}

// The inputs are ignored because the size is fixed by the curve.
Vec2i LUTForDisplayFilterGPU::resultSize(const std::vector<ImagePtr>&) const {
    return Vec2i(kDisplayLUTWidth, kDisplayLUTHeight);
}

Vec2i LUTForDisplayFilterGPU::preferredTileSize() const {
    return Vec2i(kDisplayLUTWidth, kDisplayLUTHeight);
}

}  // namespace lumo::kelda
