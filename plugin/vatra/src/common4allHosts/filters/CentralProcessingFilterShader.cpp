/*
 * Feeds the conversion's GLSL program: declares its sources and parameters, computes the uniforms
 * from the parameter values and the size of the level being rendered, and tells the renderer which
 * source areas are needed. The index constants, the order of the `addSource` calls and the
 * rectangle and usage checks all describe one source order, so they have to change together.
 */
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingFilterShader.h"

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ParameterTable.h"
#include "filters/ShaderFilterTask.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralConversion.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingParameters.h"

namespace lumo {
namespace vatra {

using lumo::filtering::FilterDataPtr;
using lumo::filtering::ShaderFilterTask;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;
using Values = lumo::filtering::ShaderFilterBase::Values;
using Conversion = lumo::filtering::ShaderFilterBase::Conversion;

namespace {

// The shader's own source indices: the curve lookup sits before the parameter image.
constexpr uint32_t kCurveLookup = 9;
// The parameter image is source 9 in `CentralSource` but 10 here, because the lookup takes slot 9.
// An index must be translated before it goes to shared code that uses the enum.
constexpr uint32_t kShaderCpImage = 10;
const Recti kLookupRect(Vec2i(0, 0), Vec2i(256, 1));
const Recti kCpRect(Vec2i(0, 0), Vec2i(kCpImageWidth, kCpImageRows));
const Recti kEmpty(Vec2i(0, 0), Vec2i(0, 0));

const lumo::filtering::ParameterSpec kHandleCount[] = {{"handleCount", 0.0f, 0.0f, 99.0f}};

// Falls back to 1 x 1 when the task has no first source image, so there is still a size to compute
// the settings from.
Vec2i levelSize(const ShaderFilterTask* task) {
    const auto& sources = task->info().sources;
    return !sources.empty() && sources[0].img ? sources[0].img->size() : Vec2i(1, 1);
}

// A uniform computed from the conversion's per-tile constants of the level being rendered.
template <class Pick>
Conversion fromSettings(Pick pick) {
    // The lambda runs with the task and data of a rendering, so nothing that depends on the size
    // is fixed at construction. `pick` is copied into it because the caller's object is gone by
    // then.
    return Conversion(
        [pick](const Values&, const ShaderFilterTask* const& task, const FilterDataPtr& data) {
            const Vec2i size = levelSize(task);
            return pick(CentralSettings::of(*data, size.x, size.y), size);
        });
}

template <class Pick>
void addScalar(CentralProcessingFilterShader& f, const char* uniform, Pick pick) {
    f.addShaderProperty(String(uniform), String(),
                        fromSettings([pick](const CentralSettings& s, const Vec2i&) {
                            return Values{pick(s), 0.0f, 0.0f, 0.0f};
                        }),
                        1);
}

template <class Pick>
void addVector(CentralProcessingFilterShader& f, const char* uniform, uint64_t components,
               Pick pick) {
    f.addShaderProperty(String(uniform), String(), fromSettings(pick), components);
}

void addUniforms(CentralProcessingFilterShader& f) {
    addScalar(f, "globalBrightness", [](const CentralSettings& s) { return s.GB; });
    addScalar(f, "hiBrightness", [](const CentralSettings& s) { return s.HB; });
    addScalar(f, "medBrightness", [](const CentralSettings& s) { return s.MB; });
    addScalar(f, "loBrightness", [](const CentralSettings& s) { return s.LB; });
    addScalar(f, "adaptiveBrightness", [](const CentralSettings& s) { return s.AB; });
    addScalar(f, "globalContrast", [](const CentralSettings& s) { return s.GC; });
    addScalar(f, "contrastGamma", [](const CentralSettings& s) { return s.k1; });
    addScalar(f, "protectedGamma", [](const CentralSettings& s) { return s.k2; });
    addScalar(f, "adaptiveWP", [](const CentralSettings& s) { return s.WP; });
    addScalar(f, "adaptiveBP", [](const CentralSettings& s) { return s.BP; });
    addScalar(f, "softContrast", [](const CentralSettings& s) { return s.SC; });
    addScalar(f, "globalStructure", [](const CentralSettings& s) { return s.GS; });
    addScalar(f, "hiStructure", [](const CentralSettings& s) { return s.HS; });
    addScalar(f, "medStructure", [](const CentralSettings& s) { return s.MS; });
    addScalar(f, "loStructure", [](const CentralSettings& s) { return s.LS; });
    addScalar(f, "fineStructure", [](const CentralSettings& s) { return s.FS; });
    addScalar(f, "protectShadows", [](const CentralSettings& s) { return s.PS; });
    addScalar(f, "protectHighlights", [](const CentralSettings& s) { return s.PH; });
    addScalar(f, "colorFilterHue", [](const CentralSettings& s) { return s.CH; });
    addScalar(f, "colorFilterStrength", [](const CentralSettings& s) { return s.CS; });
    const char* const sens[6] = {"sensR", "sensYe", "sensG", "sensCy", "sensB", "sensMg"};
    // The names follow the index order of `sens`: index 1 feeds "sensYe" and index 5 "sensMg". The
    // lambda copies `i` because it runs after the loop has ended.
    for (int i = 0; i < 6; ++i) {
        addScalar(f, sens[i], [i](const CentralSettings& s) { return s.sens[i]; });
    }
    addScalar(f, "vigStrength", [](const CentralSettings& s) { return s.vs; });
    addScalar(f, "vigShape", [](const CentralSettings& s) { return s.vp; });
    addScalar(f, "vigSize", [](const CentralSettings& s) { return s.vz; });
    addScalar(f, "vigNorm", [](const CentralSettings& s) { return s.cornerNorm; });
    addVector(f, "vigDiameters", 2, [](const CentralSettings& s, const Vec2i&) {
        return Values{s.rx, s.ry, 0.0f, 0.0f};
    });
    addVector(f, "vigVignetteCenter", 2, [](const CentralSettings& s, const Vec2i&) {
        return Values{s.cx, s.cy, 0.0f, 0.0f};
    });
    // Burn edges, (left, right, top, bottom): strength and the band of each side.
    addVector(f, "beStrength", 4, [](const CentralSettings& s, const Vec2i&) {
        return Values{s.beStrength[0], s.beStrength[1], s.beStrength[2], s.beStrength[3]};
    });
    // The band uniforms keep the side order of the strength, so component 2 is the top side in all
    // four.
    addVector(f, "beBandLow", 4, [](const CentralSettings& s, const Vec2i&) {
        return Values{s.beLow[0], s.beLow[1], s.beLow[2], s.beLow[3]};
    });
    addVector(f, "beBandHigh", 4, [](const CentralSettings& s, const Vec2i&) {
        return Values{s.beHigh[0], s.beHigh[1], s.beHigh[2], s.beHigh[3]};
    });
    addVector(f, "beBandWidth", 4, [](const CentralSettings& s, const Vec2i&) {
        return Values{s.beWidth[0], s.beWidth[1], s.beWidth[2], s.beWidth[3]};
    });
    // Taken from the level being rendered, not from the declared parameter of the same name: a
    // 1500 x 1000 level gives (1500, 1000).
    addVector(f, "beImageSize", 2, [](const CentralSettings&, const Vec2i& size) {
        return Values{float(size.x), float(size.y), 0.0f, 0.0f};
    });
    // The rows of the parameter image the program reads: none while the list is off.
    f.addShaderProperty(
        String("handleCount"), String(),
        Conversion([](const Values&, const ShaderFilterTask* const&, const FilterDataPtr& data) {
            // Turning the list off gives 0 whatever "handleCount" holds; with the list on, a value
            // of 5 gives 5 rows. The limit is the full 99 rows, since the image's own height is
            // not looked up here.
            const int rows = switchOn(*data, "controlPointListEnabled")
                                 ? controlPointRowCount(*data, kCpImageRows)
                                 : 0;
            return Values{float(rows), 0.0f, 0.0f, 0.0f};
        }),
        1);
}

}  // namespace

class CentralProcessingFilterShader::ImageSource
    : public lumo::filtering::ShaderFilterGT::ImageSource {
public:
    using lumo::filtering::ShaderFilterGT::ImageSource::ImageSource;

    Recti sourceRect(const FilterDataPtr&, const std::vector<Vec2i>& sourceSizes, uint32_t index,
                     const Recti& outputRect) override {
        // The lookup and the parameter image are needed whole for any tile, since positions in
        // them are not output positions. Both are answered before the check against `sourceSizes`.
        if (index == kCurveLookup) {
            return kLookupRect;
        }
        if (index == kShaderCpImage) {
            return kCpRect;
        }
        if (index > kShaderCpImage || index >= sourceSizes.size()) {
            LUMO_FAIL("false");
            return kEmpty;
        }
        // The remaining sources share the output's coordinates. Clipping keeps a border tile
        // inside the image: columns 200 to 300 of a source 256 wide become 200 to 256.
        return outputRect & Recti(sourceSizes[index]);
    }
    // Any change in the lookup or the parameter image touches the whole output: the rows of a
    // control point weigh on every pixel.
    Recti computableRect(const FilterDataPtr&, const std::vector<Vec2i>& sourceSizes,
                         uint32_t index, const Recti& rect) override {
        if (index > kShaderCpImage || sourceSizes.empty()) {
            LUMO_FAIL("false");
            return kEmpty;
        }
        if (index < kCurveLookup) {
            return rect;
        }
        const Recti& whole = index == kCurveLookup ? kLookupRect : kCpRect;
        // An area outside the lookup or the parameter image affects nothing. Otherwise source 0
        // supplies the output's size, which is why an empty `sourceSizes` is refused above.
        return (rect & whole).empty() ? kEmpty : Recti(sourceSizes[0]);
    }
};

CentralProcessingFilterShader::CentralProcessingFilterShader(bool cacheTiles)
    : ShaderFilterGT(String("filters/centralprocessingfilter"), cacheTiles,
                     lumo::imaging::PfRGBA16F, kMaxControlPoints) {
    // These calls assign the indices: the nine images take 0 to 8, then the lookup 9 and the
    // parameter image 10, as the constants above expect.
    for (uint32_t i = 0; i < kCpParameterImage; ++i) {
        addSource(centralSourceName(i));
    }
    addSource(String("curveLookup"));
    addSource(centralSourceName(kCpParameterImage));
    // The curve parameters are left out because the curve reaches the shader as a finished lookup.
    declareCentralParameters(*this, false);
    lumo::filtering::addParameters(*this, kHandleCount);
    declareCentralHandleParameters(*this);
    addUniforms(*this);
}

lumo::filtering::ImagePtr CentralProcessingFilterShader::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    return lumo::filtering::createShaderImage<ImageSource>(*this, sources,
                                                           lumo::imaging::PfRGBA16F);
}

bool CentralProcessingFilterShader::usesSource(const FilterDataPtr& data, const std::vector<Vec2i>&,
                                               uint32_t index) const {
    if (index == kCurveLookup) {
        return true;
    }
    // Translated to the enum's index, since 10 is `kCentralSourceCount` there and would be
    // reported as unknown. Slot 9 has to be caught earlier as well, because the enum's 9 is the
    // parameter image.
    if (index == kShaderCpImage) {
        return centralSourceUsed(*data, kCpParameterImage);
    }
    if (index > kShaderCpImage) {
        LUMO_FAIL("false");
        return false;
    }
    return centralSourceUsed(*data, index);
}

}  // namespace vatra
}  // namespace lumo
