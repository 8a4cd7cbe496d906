#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "gpu/Shader.h"
#include "imaging/ImageTile.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace gpu {
class Texture;
class TextureImageStorage;
}  // namespace gpu

namespace filtering {

// The GPU programs of one filter by key (a texture count, a pass): each built on first use on
// the OpenGL thread and kept, an empty result too, until the filter drops them all. Guarded by
// its own mutex, so that tasks on the OpenGL thread never take the filter's lock.
template <class Key>
class ProgramCache {
public:
    using Program = lumo::util::SharedPtr<lumo::gpu::Shader>;

    // The program of `key`, from `build()` the first time; a build that throws keeps nothing.
    template <class Build>
    Program get(const Key& key, const Build& build) {
        Lock lock(_mutex);
        const auto found = _programs.find(key);
        if (found != _programs.end()) {
            return found->second;
        }
        const Program program = build();
        _programs[key] = program;
        return program;
    }

    // Whether no program has been asked for since the last drop.
    bool empty() const {
        Lock lock(_mutex);
        return _programs.empty();
    }

    void drop() {
        Lock lock(_mutex);
        _programs.clear();
    }

private:
    using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

    std::map<Key, Program> _programs;
    mutable lumo::thread::Mutex _mutex;
};

// `name` built by the process's renderer with the #define lines `defines`; empty without a
// renderer or when it does not build.
lumo::util::SharedPtr<lumo::gpu::Shader> buildProgram(const lumo::text::FastString<char>& name,
                                                      const std::string& defines);
// The same, throwing a GPU ImagingException that names the program and `sourceCount` when no
// program is built.
lumo::util::SharedPtr<lumo::gpu::Shader> buildProgramOrThrow(
    const lumo::text::FastString<char>& name, const std::string& defines, uint64_t sourceCount);

// An ImagingException of the GPU kind.
lumo::imaging::ImagingException gpuError(const std::string& text);

// The texture of a tile's GPU storage; empty for a tile without one.
lumo::util::SharedPtr<lumo::gpu::Texture> textureOf(
    const lumo::util::SharedPtr<const lumo::imaging::ImageTile>& tile);
// A tile's GPU storage for writing, created (with the tile's other data) when it has none;
// throws a GPU error "No texture target for a tile of `filterName`" when there is none.
lumo::util::SharedPtr<lumo::gpu::TextureImageStorage> renderTarget(
    const lumo::util::SharedPtr<lumo::imaging::ImageTile>& tile, const char* filterName);

}  // namespace filtering
}  // namespace lumo
