#include "filters/ShaderFilter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "filters/ShaderFilterTask.h"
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

// The GPU tile size, no larger than the renderer's largest texture.
Vec2i gpuTileSize() {
    Vec2i size = lumo::imaging::preferredGPUTileSize();
    Vec2i maximum;
    if (lumo::gpu::rendererMaxTextureSize(maximum)) {
        size = Vec2i(std::min(size.x, maximum.x), std::min(size.y, maximum.y));
    }
    return size;
}

void reportOversizedTiles(const Vec2i& tileSize) {
    Vec2i maximum;
    if (lumo::gpu::rendererMaxTextureSize(maximum) && !fits(tileSize, maximum)) {
        LUMO_FAIL("tileSize.x <= maxTextureSize.x && tileSize.y <= maxTextureSize.y");
    }
}

// Refuses a request whose own tiles or input tiles no texture can hold.
void checkTextureSizes(const lumo::imaging::TileLayout& own,
                       const std::vector<TiledFilter::ImageSource::SourceEntry>& inputs) {
    Vec2i maximum;
    if (!lumo::gpu::rendererMaxTextureSize(maximum)) {
        return;
    }
    std::vector<std::pair<Vec2i, std::string>> checked{{own.tileSize, "Destination"}};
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

}  // namespace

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
    const UniformKey key(components, uniform);
    if (_uniformProperties.count(key) == 0) {
        _uniformProperties[key] = UniformProperty{components, uniform, parameter, conversion};
    }
}

std::vector<ShaderFilterBase::UniformProperty> ShaderFilterBase::uniformProperties() const {
    Lock lock(_mutex);
    std::vector<UniformProperty> properties;
    for (const auto& entry : _uniformProperties) {
        properties.push_back(entry.second);
    }
    return properties;
}

void ShaderFilterBase::setShaderProperty(const String& name, int32_t value) {
    Lock lock(_mutex);
    if (!_shaderMap.empty()) {
        LUMO_FAIL(
            "_shaderMap.size() == 0 || (_shaderMap.find(0) != _shaderMap.end() && "
            "!_shaderMap.find(0)->second)");
    }
    _shaderProperties[name] = value;
}

int32_t ShaderFilterBase::shaderProperty(const String& name) const {
    Lock lock(_mutex);
    const auto found = _shaderProperties.find(name);
    if (found == _shaderProperties.end()) {
        LUMO_FAIL("_shaderProperties.find(propertyName) != _shaderProperties.end()");
        return -1;
    }
    return found->second;
}

ShaderFilterBase::String ShaderFilterBase::preamble(uint64_t sourceCount) const {
    Lock lock(_mutex);
    std::string text = "#define SOURCECOUNT " + std::to_string(sourceCount);
    for (const auto& entry : _shaderProperties) {
        text +=
            "\n#define " + std::string(entry.first.c_str()) + " " + std::to_string(entry.second);
    }
    return String(text.c_str(), lumo::text::MrmCopy);
}

SharedPtr<lumo::gpu::Shader> ShaderFilterBase::programFor(uint64_t sourceCount) {
    const String defines = preamble(sourceCount);
    Lock lock(_mutex);
    const auto found = _shaderMap.find(sourceCount);
    if (found != _shaderMap.end()) {
        return found->second;
    }
    SharedPtr<lumo::gpu::Shader> program;
    if (const SharedPtr<lumo::gpu::Renderer> renderer = lumo::gpu::renderer()) {
        program = renderer->createShader(_programName, defines);
    }
    _shaderMap[sourceCount] = program;
    return program;
}

void ShaderFilterBase::dropPrograms() {
    Lock lock(_mutex);
    _shaderMap.clear();
}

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
// ShaderFilter

ShaderFilter::ShaderFilter(const String& programName, bool cacheTiles,
                           lumo::imaging::RawPixelFormat outputFormat)
    : BorderTiledFilter(0, cacheTiles),
      ShaderFilterBase(programName),
      _outputFormat(outputFormat) {}

ShaderFilter::~ShaderFilter() = default;

ImagePtr ShaderFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    return createShaderImage<ImageSource>(*this, sources, _outputFormat);
}

void ShaderFilter::invalidate() {
    dropPrograms();
    BorderTiledFilter::invalidate();
}

Vec2i ShaderFilter::preferredTileSize(const std::vector<Vec2i>&) const {
    return gpuTileSize();
}

void ShaderFilter::addShaderProperty(const String& uniform, const String& parameter,
                                     const Conversion& conversion, uint64_t components) {
    addUniformProperty(*this, uniform, parameter, conversion, components, false);
}

ShaderFilter::ImageSource::ImageSource(const SharedFilter& filter, const Vec2i& size,
                                       const std::vector<ImagePtr>& inputs, const Vec2i& tileSize,
                                       lumo::imaging::RawPixelFormat pixelFormat)
    : BorderTiledFilter::ImageSource(filter, size, inputs, tileSize, pixelFormat, TaskPerTile) {
    reportOversizedTiles(tileSize);
}

lumo::imaging::TileGetter ShaderFilter::ImageSource::createComputationJobs(
    int column, int row, lumo::thread::DependentJobList& jobs, lumo::thread::JobSet& existingJobs) {
    checkTextureSizes(tileLayout(), _sources);
    return BorderTiledFilter::ImageSource::createComputationJobs(column, row, jobs, existingJobs);
}

SharedPtr<FilterTask> ShaderFilter::ImageSource::createTask(const FilterTaskInfo& info) {
    return SharedPtr<FilterTask>(
        new ShaderFilterTask(this, static_cast<const TiledFilter::TaskInfo&>(info)));
}

// ---------------------------------------------------------------------------------------------
// ShaderFilterGT

ShaderFilterGT::ShaderFilterGT(const String& programName, bool cacheTiles,
                               lumo::imaging::RawPixelFormat outputFormat, uint64_t maxHandleCount)
    : GenericTiledFilter(maxHandleCount, cacheTiles),
      ShaderFilterBase(programName),
      _outputFormat(outputFormat) {}

ShaderFilterGT::~ShaderFilterGT() = default;

ImagePtr ShaderFilterGT::createResultImage(const std::vector<ImagePtr>& sources) {
    return createShaderImage<ImageSource>(*this, sources, _outputFormat);
}

void ShaderFilterGT::invalidate() {
    dropPrograms();
    GenericTiledFilter::invalidate();
}

Vec2i ShaderFilterGT::preferredTileSize(const std::vector<Vec2i>&) const {
    return gpuTileSize();
}

void ShaderFilterGT::addShaderProperty(const String& uniform, const String& parameter,
                                       const Conversion& conversion, uint64_t components) {
    addUniformProperty(*this, uniform, parameter, conversion, components, true);
}

ShaderFilterGT::ImageSource::ImageSource(const SharedFilter& filter, const Vec2i& size,
                                         const std::vector<ImagePtr>& inputs, const Vec2i& tileSize,
                                         lumo::imaging::RawPixelFormat pixelFormat)
    : GenericTiledFilter::ImageSource(filter, size, inputs, tileSize, pixelFormat, TaskPerTile) {
    _maxTileSize = Vec2i(1024, 1024);
    reportOversizedTiles(tileSize);
}

lumo::imaging::TileGetter ShaderFilterGT::ImageSource::createComputationJobs(
    int column, int row, lumo::thread::DependentJobList& jobs, lumo::thread::JobSet& existingJobs) {
    checkTextureSizes(tileLayout(), _sources);
    return GenericTiledFilter::ImageSource::createComputationJobs(column, row, jobs, existingJobs);
}

SharedPtr<FilterTask> ShaderFilterGT::ImageSource::createTask(const FilterTaskInfo& info) {
    return SharedPtr<FilterTask>(
        new ShaderFilterTask(this, static_cast<const TiledFilter::TaskInfo&>(info)));
}

}  // namespace filtering
}  // namespace lumo
