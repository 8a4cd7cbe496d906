/*
 * Keeps tile sizes of GPU filters within the renderer's texture limit and holds the shared part of
 * the shader filters. A filter registers uniforms, tied to parameters or conversions, and integer
 * properties; the properties become #define lines in front of the shader, and programFor keeps one
 * program per number of sources. Properties therefore have to be set before the first program is
 * built. `_mutex` guards the uniform and property maps. ShaderFilter and ShaderFilterGT add their
 * own image source and differ in how they treat a uniform whose parameter is missing.
 */
#include "filters/ShaderFilter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "gpu/Renderer.h"
#include "gpu/Shader.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace filtering {

using lumo::math::Vec2i;
using lumo::util::SharedPtr;

namespace {

using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

bool fits(const Vec2i& size, const Vec2i& maximum) {
    return size.x <= maximum.x && size.y <= maximum.y;
}

}  // namespace

// Each axis is limited separately: a preferred 2048 x 2048 under a maximum of 1024 x 4096 becomes
// 1024 x 2048. When the renderer gives no maximum, the preferred size is returned as it is.
Vec2i gpuFilterTileSize() {
    Vec2i size = lumo::imaging::preferredGPUTileSize();
    Vec2i maximum;
    if (lumo::gpu::rendererMaxTextureSize(maximum)) {
        size = Vec2i(std::min(size.x, maximum.x), std::min(size.y, maximum.y));
    }
    return size;
}

// Only reports, where checkTextureSizes throws. Without a known maximum it does nothing.
void reportOversizedTiles(const Vec2i& tileSize) {
    Vec2i maximum;
    if (lumo::gpu::rendererMaxTextureSize(maximum) && !fits(tileSize, maximum)) {
        LUMO_FAIL("tileSize.x <= maxTextureSize.x && tileSize.y <= maxTextureSize.y");
    }
}

// Checks the destination first, then the inputs in order, and throws for the first tile size that
// is too large on either axis. It returns without a check when the renderer gives no maximum.
void checkTextureSizes(const lumo::imaging::TileLayout& own,
                       const std::vector<TiledFilter::ImageSource::SourceEntry>& inputs) {
    Vec2i maximum;
    if (!lumo::gpu::rendererMaxTextureSize(maximum)) {
        return;
    }
    std::vector<std::pair<Vec2i, std::string>> checked{{own.tileSize, "Destination"}};
    // Missing inputs are skipped but still counted, so the label keeps the input's index: with an
    // empty first entry, the second is still "Source1".
    for (size_t i = 0; i < inputs.size(); ++i) {
        if (inputs[i].img) {
            checked.emplace_back(inputs[i].img->tileLayout().tileSize,
                                 "Source" + std::to_string(i));
        }
    }
    for (const auto& entry : checked) {
        if (fits(entry.first, maximum)) {
            continue;
        }
        const std::string text =
            (lumo::text::FormatStream("Tile size (%*, %*) for source %* exceeds max texture size "
                                      "(%*, %*)") %
             entry.first.x % entry.first.y % entry.second.c_str() % maximum.x % maximum.y)
                .string()
                .c_str();
        LUMO_LOGF(ERROR, "%*") % text.c_str();
        LUMO_FAIL("false");
        throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::GpuError, text,
                                              std::string());
    }
}

// A missing image gives (0, 0) instead of being left out, so that sizes and images share their
// indices.
std::vector<Vec2i> imageSizes(const std::vector<ImagePtr>& images) {
    std::vector<Vec2i> sizes;
    for (const ImagePtr& image : images) {
        sizes.push_back(image ? image->size() : Vec2i(0, 0));
    }
    return sizes;
}

// ---------------------------------------------------------------------------------------------
// ShaderFilterBase

ShaderFilterBase::~ShaderFilterBase() = default;

void ShaderFilterBase::addUniformProperty(const FilterData& data, const String& uniform,
                                          const String& parameter, const Conversion& conversion,
                                          uint64_t components, bool reportMissing) {
    // A count of 0 means that the parameter's own component count is used, so the parameter has to
    // exist; if it does not, the uniform is not registered. With an explicit count the parameter
    // is not looked up at all.
    if (components == 0) {
        if (parameter.empty()) {
            LUMO_FAIL("parameter.length()");
            return;
        }
        const int32_t index = data.parameterIndex(parameter);
        if (index < 0) {
            if (reportMissing) {
                LUMO_FAIL("index >= 0");
            }
            return;
        }
        components = data.parameterInfo(index)->components;
    }
    if (components > 4) {
        LUMO_FAIL("components <= 4");
    }
    Lock lock(_mutex);
    // The key joins count and name, so one name can be registered once for each component count.
    // The first registration wins: a repeated one with another parameter or conversion is ignored.
    const UniformKey key(components, uniform);
    if (_uniformProperties.count(key) == 0) {
        _uniformProperties[key] = UniformProperty{components, uniform, parameter, conversion};
    }
}

// Returns a copy made under the lock, so callers can go through it while other threads register
// uniforms.
std::vector<ShaderFilterBase::UniformProperty> ShaderFilterBase::uniformProperties() const {
    Lock lock(_mutex);
    std::vector<UniformProperty> properties;
    for (const auto& entry : _uniformProperties) {
        properties.push_back(entry.second);
    }
    return properties;
}

// Programs contain the values that were set when they were built, so a call after that is
// reported.
void ShaderFilterBase::setShaderProperty(const String& name, int32_t value) {
    Lock lock(_mutex);
    if (!_programs.empty()) {
        LUMO_FAIL(
            "_shaderMap.size() == 0 || (_shaderMap.find(0) != _shaderMap.end() && "
            "!_shaderMap.find(0)->second)");
    }
    _shaderProperties[name] = value;
}

// An unset name is reported and gives -1. Since -1 can also be a stored value, the result alone
// does not tell the two apart.
int32_t ShaderFilterBase::shaderProperty(const String& name) const {
    Lock lock(_mutex);
    const auto found = _shaderProperties.find(name);
    if (found == _shaderProperties.end()) {
        LUMO_FAIL("_shaderProperties.find(propertyName) != _shaderProperties.end()");
        return -1;
    }
    return found->second;
}

// Two sources and a property MODE of 3 give "#define SOURCECOUNT 2" and "#define MODE 3" on
// separate lines, with no line break after the last one.
ShaderFilterBase::String ShaderFilterBase::preamble(uint64_t sourceCount) const {
    Lock lock(_mutex);
    std::string text = "#define SOURCECOUNT " + std::to_string(sourceCount);
    for (const auto& entry : _shaderProperties) {
        text +=
            "\n#define " + std::string(entry.first.c_str()) + " " + std::to_string(entry.second);
    }
    return String(text.c_str(), lumo::text::MrmCopy);
}

// SOURCECOUNT is compiled into the shader, hence a program for each count. The defines are
// collected first, so `_mutex` is free again when buildProgram runs.
SharedPtr<lumo::gpu::Shader> ShaderFilterBase::programFor(uint64_t sourceCount) {
    const String defines = preamble(sourceCount);
    return _programs.get(sourceCount,
                         [&] { return buildProgram(_programName, std::string(defines.c_str())); });
}

void ShaderFilterBase::dropPrograms() {
    _programs.drop();
}

// Inverts all four lanes, so (2, 4, 1, 1) becomes (0.5, 0.25, 1, 1). The report needs every lane
// to be below 2^-23 in magnitude; a single zero lane passes it and becomes infinite.
ShaderFilterBase::Values ShaderFilterBase::invertParameter(const Values& values,
                                                           const ShaderFilterTask*,
                                                           const FilterDataPtr&) {
    const float tiny = std::ldexp(1.0f, -23);
    bool allZero = true;
    Values inverted{};
    for (size_t i = 0; i < 4; ++i) {
        allZero = allZero && std::fabs(values[i]) < tiny;
        inverted[i] = 1.0f / values[i];
    }
    if (allZero) {
        LUMO_FAIL("!math::isZero(param)");
    }
    return inverted;
}

// ---------------------------------------------------------------------------------------------
// The two kinds

ShaderFilter::ShaderFilter(const String& programName, bool cacheTiles,
                           lumo::imaging::RawPixelFormat outputFormat)
    : ShaderFilterOn<BorderTiledFilter>(programName, cacheTiles, outputFormat, 0) {}

ImagePtr ShaderFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    return createShaderImage<ImageSource>(*this, sources, outputFormat());
}

// A parameter the filter does not have is passed over silently here, whereas ShaderFilterGT
// reports it.
void ShaderFilter::addShaderProperty(const String& uniform, const String& parameter,
                                     const Conversion& conversion, uint64_t components) {
    addUniformProperty(*this, uniform, parameter, conversion, components, false);
}

ShaderFilterGT::ShaderFilterGT(const String& programName, bool cacheTiles,
                               lumo::imaging::RawPixelFormat outputFormat, uint64_t maxHandleCount)
    : ShaderFilterOn<GenericTiledFilter>(programName, cacheTiles, outputFormat, maxHandleCount) {}

ImagePtr ShaderFilterGT::createResultImage(const std::vector<ImagePtr>& sources) {
    return createShaderImage<ImageSource>(*this, sources, outputFormat());
}

void ShaderFilterGT::addShaderProperty(const String& uniform, const String& parameter,
                                       const Conversion& conversion, uint64_t components) {
    addUniformProperty(*this, uniform, parameter, conversion, components, true);
}

ShaderFilterGT::ImageSource::ImageSource(const SharedFilter& filter, const Vec2i& size,
                                         const std::vector<ImagePtr>& inputs, const Vec2i& tileSize,
                                         lumo::imaging::RawPixelFormat pixelFormat)
    : ShaderImageSourceOn<GenericTiledFilter::ImageSource>(filter, size, inputs, tileSize,
                                                           pixelFormat) {
    // Set after the base constructor has run, so this limit holds whatever `tileSize` was passed
    // to it.
    _maxTileSize = Vec2i(1024, 1024);
}

}  // namespace filtering
}  // namespace lumo
