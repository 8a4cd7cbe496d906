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
    std::map<uint64_t, lumo::util::SharedPtr<lumo::gpu::Shader>> _shaderMap;
    std::map<UniformKey, UniformProperty> _uniformProperties;
    mutable lumo::thread::Mutex _mutex;
};

// A GLSL filter on the bordered tiling (no border): each output tile is rendered by its program
// from the same rectangle of every source.
class ShaderFilter : public BorderTiledFilter, public ShaderFilterBase {
public:
    class ImageSource;
    using String = FilterData::String;

    ShaderFilter(const String& programName, bool cacheTiles,
                 lumo::imaging::RawPixelFormat outputFormat);
    ~ShaderFilter() override;

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    void invalidate() override;
    lumo::math::Vec2i preferredTileSize(
        const std::vector<lumo::math::Vec2i>& sourceSizes) const override;
    void addShaderProperty(const String& uniform, const String& parameter,
                           const Conversion& conversion, uint64_t components);
    lumo::imaging::RawPixelFormat outputFormat() const { return _outputFormat; }

private:
    lumo::imaging::RawPixelFormat _outputFormat;
};

class ShaderFilter::ImageSource : public BorderTiledFilter::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize,
                lumo::imaging::RawPixelFormat pixelFormat);
    lumo::imaging::TileGetter createComputationJobs(int column, int row,
                                                    lumo::thread::DependentJobList& jobs,
                                                    lumo::thread::JobSet& existingJobs) override;
    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    bool usesGPU() const override { return true; }
};

// A GLSL filter on the generic tiling, with handles.
class ShaderFilterGT : public GenericTiledFilter, public ShaderFilterBase {
public:
    class ImageSource;
    using String = FilterData::String;

    ShaderFilterGT(const String& programName, bool cacheTiles,
                   lumo::imaging::RawPixelFormat outputFormat, uint64_t maxHandleCount);
    ~ShaderFilterGT() override;

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    void invalidate() override;
    lumo::math::Vec2i preferredTileSize(
        const std::vector<lumo::math::Vec2i>& sourceSizes) const override;
    void addShaderProperty(const String& uniform, const String& parameter,
                           const Conversion& conversion, uint64_t components);
    lumo::imaging::RawPixelFormat outputFormat() const { return _outputFormat; }

private:
    lumo::imaging::RawPixelFormat _outputFormat;
};

class ShaderFilterGT::ImageSource : public GenericTiledFilter::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize,
                lumo::imaging::RawPixelFormat pixelFormat);
    lumo::imaging::TileGetter createComputationJobs(int column, int row,
                                                    lumo::thread::DependentJobList& jobs,
                                                    lumo::thread::JobSet& existingJobs) override;
    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    bool usesGPU() const override { return true; }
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
