/*
 * Connects the filters to the GPU layer: it builds programs through the process's renderer and
 * finds the textures that tiles are read from or drawn to. Failures come back either as an empty
 * pointer or as a GPU exception, depending on the function called.
 */
#include "filters/ProgramCache.h"

#include "gpu/Renderer.h"
#include "gpu/Texture.h"
#include "gpu/TextureImageStorage.h"

namespace lumo {
namespace filtering {

using lumo::util::SharedPtr;

SharedPtr<lumo::gpu::Shader> buildProgram(const lumo::text::FastString<char>& name,
                                          const std::string& defines) {
    SharedPtr<lumo::gpu::Shader> program;
    if (const SharedPtr<lumo::gpu::Renderer> renderer = lumo::gpu::renderer()) {
        program = renderer->createShader(
            name, lumo::text::FastString<char>(defines.c_str(), lumo::text::MrmCopy));
    }
    return program;
}

// Used as the build step of ProgramCache::get, the throw leaves no entry, so the next request
// builds again; an empty result from buildProgram would be kept.
SharedPtr<lumo::gpu::Shader> buildProgramOrThrow(const lumo::text::FastString<char>& name,
                                                 const std::string& defines, uint64_t sourceCount) {
    SharedPtr<lumo::gpu::Shader> program = buildProgram(name, defines);
    if (!program) {
        throw gpuError("Could not compile & link shader for: " + std::string(name.c_str()) +
                       " with " + std::to_string(sourceCount) + " sources");
    }
    return program;
}

lumo::imaging::ImagingException gpuError(const std::string& text) {
    return lumo::imaging::ImagingException(lumo::imaging::ImagingException::GpuError, text,
                                           std::string());
}

// An empty tile is accepted here and gives an empty texture.
SharedPtr<lumo::gpu::Texture> textureOf(const SharedPtr<const lumo::imaging::ImageTile>& tile) {
    const SharedPtr<lumo::gpu::TextureImageStorage> storage =
        tile ? tile->getStorage<lumo::gpu::TextureImageStorage>()
             : SharedPtr<lumo::gpu::TextureImageStorage>();
    return storage ? storage->texture() : SharedPtr<lumo::gpu::Texture>();
}

SharedPtr<lumo::gpu::TextureImageStorage> renderTarget(
    const SharedPtr<lumo::imaging::ImageTile>& tile, const char* filterName) {
    // Unlike in textureOf, the tile must not be empty.
    SharedPtr<lumo::gpu::TextureImageStorage> storage =
        tile->getTargetStorage<lumo::gpu::TextureImageStorage>();
    // Storage can exist without a target, so both are tested and callers may use target()
    // directly.
    if (!storage || !storage->target()) {
        throw gpuError(std::string("No texture target for a tile of ") + filterName);
    }
    return storage;
}

}  // namespace filtering
}  // namespace lumo
