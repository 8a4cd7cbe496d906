#pragma once

#include "gpu/gl2/gl_environment.h"

namespace lumo {
namespace gpu {

// The desktop-OpenGL environment: the GL tables of the pixel formats, the
// upload and read-back formats, the capability rules, and the free texture
// memory where the driver reports it.
class OpenGLEnvironment : public GLEnvironment {
public:
    OpenGLEnvironment(int32_t major, int32_t minor) : GLEnvironment(0, major, minor) {}

    std::string shadingLanguageVersion() override;
    GLint internalFormat(imaging::RawPixelFormat format) override;
    GLenum externalFormat(imaging::RawPixelFormat format) override;
    GLenum dataType(imaging::RawPixelFormat format) override;
    imaging::RawPixelFormat readbackFormat(imaging::RawPixelFormat format) override;
    imaging::RawPixelFormat uploadFormat(imaging::RawPixelFormat textureFormat,
                                         imaging::RawPixelFormat dataFormat) override;
    uint32_t detectSystemInfo() override;
    uint32_t detectTextureCapabilities() override;
    bool supportsPixelFormat(imaging::RawPixelFormat format) override;
    bool isRenderable(imaging::RawPixelFormat format) override;

    // Writes both figures when both outputs are given; whether the GPU reports them.
    bool getMemoryInfo(int64_t* freeBytes, int64_t* largestBlock) const;
    void updateMemoryInfo();

private:
    // The format itself, or its 32-bit float form for half floats without
    // half-float pixel transfers; false for formats outside the tables.
    bool transferFormat(imaging::RawPixelFormat format, imaging::RawPixelFormat& result) const;

    bool has_ati_meminfo_ = false;
    int64_t free_texture_memory_ = 0;
    int64_t largest_free_block_ = 0;
};

// Reads the version of the current context, constructs the environment and runs
// its detection; the caller owns the result.
OpenGLEnvironment* createGLEnvironment();

}  // namespace gpu
}  // namespace lumo
