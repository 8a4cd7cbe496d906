/*
 * Builds the GPU version of the image border, the switch that pairs it with the CPU version, and
 * the declarations and source rectangles that both versions share. The GPU constructor draws
 * nothing itself: it registers conversions that turn the parameters, the source sizes and a row of
 * the kind table into shader values for a given task. Source numbers carry meaning throughout: 0
 * is the image, 1 to 5 are the textures and 6 is the style lookup, so the declaration order, the
 * rectangles and the conversions must stay in step.
 */
#include "filters/ImageBorderFilter.h"

#include <cstring>

#include "common/libs/stdlib/debug/Report.h"
#include "filters/ImageBorderKinds.h"
#include "filters/ShaderFilterTask.h"

namespace lumo {
namespace filtering {

using lumo::math::Recti;
using lumo::math::Vec2i;
using String = FilterData::String;
using Values = ShaderFilterBase::Values;

namespace {

const Recti kEmpty(Vec2i(0, 0), Vec2i(0, 0));
// The position in this list is the source index that the rectangle functions, the size conversions
// and the CPU kernel rely on; moving a name would give a texture another role.
const char* const kSources[] = {"inputImage", "texture1", "texture2",   "texture3",
                                "texture4",   "texture5", "styleLookup"};
constexpr uint32_t kStyleLookup = 6;

// A source that is not supplied or has no image gives 0 by 0, so the size conversions need no
// check of their own.
Vec2i taskSourceSize(const ShaderFilterTask* task, size_t index) {
    const auto& sources = task->info().sources;
    return index < sources.size() && sources[index].img ? sources[index].img->size() : Vec2i(0, 0);
}

// Without a borderType value this falls back to kind 1, the declared default. A kind past the
// table is reported but still returned, and a negative one is returned as it is, so callers either
// test the range themselves or go through imageBorderKind, which limits it.
int taskKind(const FilterData& data) {
    const float* type = data.parameterValues(String("borderType"));
    const int kind = type ? borderKindOf(type[0]) : 1;
    if (kind >= numBorderTypes) {
        LUMO_FAIL("borderType < numBorderTypes");
    }
    return kind;
}

// The channel is limited to 0 to 2 before it is used as an index: channel 2 gives (0, 0, 1, 0),
// and the fourth component stays 0.
Values oneHot(int channel) {
    Values v{0.0f, 0.0f, 0.0f, 0.0f};
    v[size_t(channel < 0 ? 0 : (channel > 2 ? 2 : channel))] = 1.0f;
    return v;
}

}  // namespace

void addImageBorderDeclarations(FilterData& data, bool colorizable, bool integerType) {
    // Without colourising the count stops at six, which leaves out the style lookup and moves no
    // other index.
    for (uint32_t i = 0; i < (colorizable ? 7u : 6u); ++i) {
        data.addSource(String(kSources[i]));
    }
    const struct {
        const char* name;
        float value;
        float minimum;
        float maximum;
        bool discrete;
    } rows[] = {{"borderType", 1.0f, 0.0f, 14.0f, integerType},
                {"borderSize", 0.0f, -100.0f, 100.0f, false},
                {"borderSpread", 0.0f, -100.0f, 100.0f, false},
                {"borderGrunge", 0.0f, -100.0f, 100.0f, false},
                {"borderRandom", 0.0f, 0.0f, 9999.0f, false},
                {"colorize", 0.0f, 0.0f, 1.0f, true}};
    for (const auto& row : rows) {
        // The CPU kernel relies on this omission: it asks whether colorize is declared before
        // reading it, and keeps black and white when it is not.
        if (colorizable || std::strcmp(row.name, "colorize") != 0) {
            data.addParameter(String(row.name), 1, &row.value, &row.minimum, &row.maximum,
                              row.discrete);
        }
    }
}

Recti imageBorderSourceRect(const std::vector<Vec2i>& sizes, uint32_t index,
                            const Recti& outputRect) {
    if (index > kStyleLookup || index >= sizes.size()) {
        LUMO_FAIL("false");
        return kEmpty;
    }
    // For a 100 by 80 image, an output rectangle from (64, 64) to (128, 128) needs (64, 64) to
    // (100, 80) of the input. Textures are read at rotated, shifted and wrapped positions, so no
    // smaller part of them would do.
    return index == 0 ? outputRect & Recti(sizes[0]) : Recti(sizes[index]);
}

ImageBorderFilterGPU::ImageBorderFilterGPU(bool cacheTiles, bool colorizable)
    : ShaderFilterGT(String("filters/imageborder"), cacheTiles, lumo::imaging::PfRGBA16F, 0) {
    addImageBorderDeclarations(*this, colorizable, true);
    setShaderProperty(String("CAN_BE_COLORIZED"), colorizable ? 1 : 0);
    addShaderProperty(
        String("imageSize"), String(),
        Conversion([](const Values&, const ShaderFilterTask* const& task, const FilterDataPtr&) {
            const Vec2i size = taskSourceSize(task, 0);
            return Values{float(size.x), float(size.y), 0.0f, 0.0f};
        }),
        2);
    const char* const sizes[] = {"texture1Size", "texture2Size", "texture3Size", "texture4Size",
                                 "texture5Size"};
    for (size_t i = 0; i < 5; ++i) {
        // Source 0 is the image, hence i + 1. The index is captured by value because the
        // conversion needs a task and so runs after this loop has ended.
        addShaderProperty(String(sizes[i]), String(),
                          Conversion([i](const Values&, const ShaderFilterTask* const& task,
                                         const FilterDataPtr&) {
                              const Vec2i size = taskSourceSize(task, i + 1);
                              return Values{float(size.x), float(size.y), 0.0f, 0.0f};
                          }),
                          2);
    }
    addShaderProperty(String("borderType"), String("borderType"), Conversion(), 1);
    addShaderProperty(String("borderRandom"), String("borderRandom"), Conversion(), 1);
    // Bound under the same condition as its declaration, since the parameter does not exist
    // otherwise.
    if (colorizable) {
        addShaderProperty(String("colorize"), String("colorize"), Conversion(), 1);
    }
    addShaderProperty(
        String("borderSize"), String("borderSize"),
        Conversion([](const Values& v, const ShaderFilterTask* const&, const FilterDataPtr& data) {
            const int kind = taskKind(*data);
            // Bands (and kinds outside the table, which draw one) use the band's scale.
            const bool band = kind > 12 || kind < 0;
            // Size 0 gives 0.5 for both scales, while 100 gives 0.95 for a textured kind and 1.0
            // for a band. The CPU version uses the same two scales, so a change here has to be
            // made there too.
            return Values{v[0] * (band ? 0.005f : 0.0045f) + 0.5f, 0.0f, 0.0f, 0.0f};
        }),
        1);
    addShaderProperty(
        String("borderSpread"), String("borderSpread"),
        Conversion([](const Values& v, const ShaderFilterTask* const&, const FilterDataPtr&) {
            // The sign turns here: a spread of 100 becomes -0.1, the same value as _p in the CPU
            // version.
            return Values{v[0] * -0.001f, 0.0f, 0.0f, 0.0f};
        }),
        1);
    // The kind's constants; border7 to border9 scaled by the grunge factor.
    const struct {
        const char* uniform;
        // The pointer to member lets one loop serve all rows: the conversion finds the kind of the
        // running task and reads this column from it.
        float ImageBorderKind::*column;
        bool grunge;
    } columns[] = {{"border1", &ImageBorderKind::border1, false},
                   {"border2", &ImageBorderKind::border2, false},
                   {"border3", &ImageBorderKind::border3, false},
                   {"border4", &ImageBorderKind::border4, false},
                   {"border5", &ImageBorderKind::border5, false},
                   {"border6", &ImageBorderKind::border6, false},
                   {"border7", &ImageBorderKind::border7, true},
                   {"border8", &ImageBorderKind::border7, true},
                   {"border9", &ImageBorderKind::border9, true}};
    for (const auto& c : columns) {
        const auto column = c.column;
        const bool grunge = c.grunge;
        // The bound parameter is borderGrunge in all rows, so v[0] is the grunge value, and rows
        // without the flag ignore it. border7 and border8 share one column, as the two grunge
        // samples of the CPU version share _w7. A base of 0.016 at grunge 100 gives about 0.032.
        addShaderProperty(
            String(c.uniform), String("borderGrunge"),
            Conversion([column, grunge](const Values& v, const ShaderFilterTask* const&,
                                        const FilterDataPtr& data) {
                const float base = imageBorderKind(taskKind(*data)).*column;
                return Values{grunge ? base * borderGrungeFactor(v[0]) : base, 0.0f, 0.0f, 0.0f};
            }),
            1);
    }
    addShaderProperty(
        String("stripe_selector"), String("borderType"),
        Conversion([](const Values&, const ShaderFilterTask* const&, const FilterDataPtr& data) {
            // The kind comes from taskKind and not from the bound value, so that it is rounded and
            // limited in the same way as for the constants above.
            return oneHot(imageBorderKind(taskKind(*data)).stripeChannel);
        }),
        3);
    addShaderProperty(
        String("grunge_texture_selector"), String("borderType"),
        Conversion([](const Values&, const ShaderFilterTask* const&, const FilterDataPtr& data) {
            return Values{float(imageBorderKind(taskKind(*data)).grungeTexture), 0.0f, 0.0f, 0.0f};
        }),
        1);
    addShaderProperty(
        String("grunge_channel_selector"), String("borderType"),
        Conversion([](const Values&, const ShaderFilterTask* const&, const FilterDataPtr& data) {
            return oneHot(imageBorderKind(taskKind(*data)).grungeChannel);
        }),
        3);
}

ImagePtr ImageBorderFilterGPU::createResultImage(const std::vector<ImagePtr>& sources) {
    return createShaderImage<ImageSource>(*this, sources, outputFormat());
}

Recti ImageBorderFilterGPU::ImageSource::computableRect(const FilterDataPtr&,
                                                        const std::vector<Vec2i>& sizes,
                                                        uint32_t index, const Recti& rect) {
    if (index > kStyleLookup || index >= sizes.size()) {
        LUMO_FAIL("false");
        return kEmpty;
    }
    if (index == 0) {
        return rect;
    }
    // Tile rectangles may be clipped to the texture: the one holding its last pixel is chosen.
    const Vec2i last(sizes[index].x - 1, sizes[index].y - 1);
    // With a 512 by 512 texture in tiles of 256, the tile starting at (256, 256) holds pixel (511,
    // 511) and returns the whole result, while the other three return nothing. The upper bounds
    // are exclusive.
    const bool holdsLast = rect.mins.x <= last.x && last.x < rect.maxs.x && rect.mins.y <= last.y &&
                           last.y < rect.maxs.y;
    return holdsLast ? Recti(sizes[0]) : kEmpty;
}

Recti ImageBorderFilterGPU::ImageSource::sourceRect(const FilterDataPtr&,
                                                    const std::vector<Vec2i>& sizes, uint32_t index,
                                                    const Recti& outputRect) {
    return imageBorderSourceRect(sizes, index, outputRect);
}

// The CPU filter is passed first and the GPU filter second. Both receive the same flags, so they
// declare the same source and parameter names.
ImageBorderFilterAutoSwitch::ImageBorderFilterAutoSwitch(bool cacheTiles, bool colorizable)
    : GPUAutoSwitchFilter(
          Filter::makeSharedFilter(new ImageBorderFilterCPU(cacheTiles, colorizable)),
          Filter::makeSharedFilter(new ImageBorderFilterGPU(cacheTiles, colorizable)), false) {}

SharedFilter createImageBorderFilter(bool cacheTiles, bool colorizable) {
    return Filter::makeSharedFilter(new ImageBorderFilterAutoSwitch(cacheTiles, colorizable));
}

}  // namespace filtering
}  // namespace lumo
