#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/Function.h"
#include "filtering/BorderTiledFilter.h"
#include "filtering/GenericTiledFilter.h"
#include "filters/ProgramCache.h"
#include "filters/ShaderFilterTask.h"
#include "imaging/Image.h"

namespace lumo {
namespace gpu {
class Shader;
}  // namespace gpu

namespace filtering {

class ShaderFilterTask;

// A preprocessing result that a shader filter binds as one extra texture after its sources.
class ShaderPreprocessData : public FilterPreprocessData {
public:
    lumo::util::SharedPtr<const lumo::imaging::ImageTile> preprocessDataTile;
};

// What every GLSL filter holds besides its filter kind: the program name, one program per number
// of bound textures, the integer shader properties compiled into every program as #define lines,
// and the uniform properties that feed parameters into uniforms on every tile. Programs and the
// property tables are guarded by a private mutex: tasks on the OpenGL thread never take the
// filter's lock.
class ShaderFilterBase {
public:
    using String = FilterData::String;
    using Values = std::array<float, 4>;
    // The parameter's four values (zeros without a parameter), the task that renders and its
    // filter data, to the four values uploaded.
    using Conversion =
        lumo::util::FunctionN<Values, Values, const ShaderFilterTask*, FilterDataPtr>;

    struct UniformProperty {
        uint64_t components = 0;
        String uniform;
        String parameter;
        Conversion conversion;
    };

    explicit ShaderFilterBase(const String& programName) : _programName(programName) {}
    virtual ~ShaderFilterBase();

    const String& programName() const { return _programName; }
    void setShaderProperty(const String& name, int32_t value);
    // -1, reported, for a name never set.
    int32_t shaderProperty(const String& name) const;
    // The program for `sourceCount` bound textures, built on first use on the OpenGL thread; a
    // failed build stays failed (empty) until the programs are dropped.
    lumo::util::SharedPtr<lumo::gpu::Shader> programFor(uint64_t sourceCount);
    // In upload order: by component count, then by uniform name.
    std::vector<UniformProperty> uniformProperties() const;
    // The #define lines of the program for `sourceCount` textures.
    String preamble(uint64_t sourceCount) const;

    // The component-wise reciprocal; all four zero is reported.
    static Values invertParameter(const Values& values, const ShaderFilterTask* task,
                                  const FilterDataPtr& data);

protected:
    // A component count of 0 takes the parameter's; `reportMissing` adds the kind's own report
    // of a parameter `data` does not have.
    void addUniformProperty(const FilterData& data, const String& uniform, const String& parameter,
                            const Conversion& conversion, uint64_t components, bool reportMissing);
    void dropPrograms();

private:
    using UniformKey = std::pair<uint64_t, String>;

    String _programName;
    std::map<String, int32_t> _shaderProperties;
    ProgramCache<uint64_t> _programs;
    std::map<UniformKey, UniformProperty> _uniformProperties;
    mutable lumo::thread::Mutex _mutex;
};

// The GPU tile size, no larger than the renderer's largest texture.
lumo::math::Vec2i gpuFilterTileSize();
// Reports a tile size that no texture of the renderer can hold.
void reportOversizedTiles(const lumo::math::Vec2i& tileSize);
// Throws an ImagingException of the GPU kind when the own tiles or an input's tiles are larger
// than the renderer's largest texture.
void checkTextureSizes(const lumo::imaging::TileLayout& own,
                       const std::vector<TiledFilter::ImageSource::SourceEntry>& inputs);

// What both GLSL filter kinds add to their tiling kind: programs dropped on invalidation and
// the GPU tile size.
template <class Kind>
class ShaderFilterOn : public Kind, public ShaderFilterBase {
public:
    using String = FilterData::String;

    ShaderFilterOn(const String& programName, bool cacheTiles,
                   lumo::imaging::RawPixelFormat outputFormat, uint64_t maxHandleCount)
        : Kind(maxHandleCount, cacheTiles),
          ShaderFilterBase(programName),
          _outputFormat(outputFormat) {}

    void invalidate() override {
        dropPrograms();
        Kind::invalidate();
    }
    lumo::math::Vec2i preferredTileSize(const std::vector<lumo::math::Vec2i>&) const override {
        return gpuFilterTileSize();
    }
    lumo::imaging::RawPixelFormat outputFormat() const { return _outputFormat; }

private:
    lumo::imaging::RawPixelFormat _outputFormat;
};

// The image source of a GLSL filter over its tiling kind's source: one shader task per output
// tile, run on the OpenGL thread, refused when its tiles exceed the largest texture.
template <class KindSource>
class ShaderImageSourceOn : public KindSource {
public:
    ShaderImageSourceOn(const SharedFilter& filter, const lumo::math::Vec2i& size,
                        const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize,
                        lumo::imaging::RawPixelFormat pixelFormat)
        : KindSource(filter, size, inputs, tileSize, pixelFormat,
                     TiledFilter::ImageSource::TaskPerTile) {
        reportOversizedTiles(tileSize);
    }
    lumo::imaging::TileGetter createComputationJobs(int column, int row,
                                                    lumo::thread::DependentJobList& jobs,
                                                    lumo::thread::JobSet& existingJobs) override {
        checkTextureSizes(this->tileLayout(), this->_sources);
        return KindSource::createComputationJobs(column, row, jobs, existingJobs);
    }
    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
        return lumo::util::SharedPtr<FilterTask>(
            new ShaderFilterTask(this, static_cast<const TiledFilter::TaskInfo&>(info)));
    }
    bool usesGPU() const override { return true; }
};

// A GLSL filter on the bordered tiling (no border): each output tile is rendered by its program
// from the same rectangle of every source.
class ShaderFilter : public ShaderFilterOn<BorderTiledFilter> {
public:
    class ImageSource;

    ShaderFilter(const String& programName, bool cacheTiles,
                 lumo::imaging::RawPixelFormat outputFormat);
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    void addShaderProperty(const String& uniform, const String& parameter,
                           const Conversion& conversion, uint64_t components);
};

class ShaderFilter::ImageSource : public ShaderImageSourceOn<BorderTiledFilter::ImageSource> {
public:
    using ShaderImageSourceOn<BorderTiledFilter::ImageSource>::ShaderImageSourceOn;
};

// A GLSL filter on the generic tiling, with handles.
class ShaderFilterGT : public ShaderFilterOn<GenericTiledFilter> {
public:
    class ImageSource;

    ShaderFilterGT(const String& programName, bool cacheTiles,
                   lumo::imaging::RawPixelFormat outputFormat, uint64_t maxHandleCount);
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    // A parameter the filter does not have is also reported.
    void addShaderProperty(const String& uniform, const String& parameter,
                           const Conversion& conversion, uint64_t components);
};

class ShaderFilterGT::ImageSource : public ShaderImageSourceOn<GenericTiledFilter::ImageSource> {
public:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize,
                lumo::imaging::RawPixelFormat pixelFormat);
};

// The sizes of the inputs, 0 x 0 for a missing one.
std::vector<lumo::math::Vec2i> imageSizes(const std::vector<ImagePtr>& images);

// The result image of a GPU filter: a new `Source` of the filter's result size and preferred
// tile size over `sources`.
template <class Source>
ImagePtr createShaderImage(TiledFilter& filter, const std::vector<ImagePtr>& sources,
                           lumo::imaging::RawPixelFormat format) {
    const std::vector<lumo::math::Vec2i> sizes = imageSizes(sources);
    Source* source = new Source(filter.holder(), filter.resultSize(sizes), sources,
                                filter.preferredTileSize(sizes), format);
    return lumo::imaging::Image::create(source->selfRef());
}

}  // namespace filtering
}  // namespace lumo
