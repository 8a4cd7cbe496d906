#pragma once

#include <GL/glew.h>

#include <map>
#include <string>
#include <vector>

#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "gpu/Shader.h"

namespace lumo {
namespace gpu {

class Renderer;

// One linked GLSL 1.10 program (ARB shader objects) with the table of its
// active uniforms and the textures of its sampler uniforms. Programs made from
// shader files are cached process-wide by name and defines; a program may be
// released on any thread, its GL object being deleted on the GL thread.
class ShaderGL : public Shader {
public:
    enum UniformType : int32_t {
        UniformFloat = 0,
        UniformVec2 = 1,
        UniformVec3 = 2,
        UniformVec4 = 3,
        UniformInt = 4,
        UniformIVec2 = 5,
        UniformIVec3 = 6,
        UniformIVec4 = 7,
        UniformSampler2D = 8,
        UniformMat4 = 9,
        UniformOther = 10,
    };
    static constexpr int kMaxUnits = 16;
    static constexpr int kMaxAttempts = 10;

    // The program `name` (fragment stage "<name>.glsl", vertex stage
    // "filters/vertex.glsl", both after "filters/common.glsl") with the defines;
    // empty when it cannot be built, which is remembered too.
    static util::SharedPtr<ShaderGL> create(const Renderer& renderer, const String& name,
                                            const String& defines);
    // Compiles and links the joined parts of each stage; not cached.
    static util::SharedPtr<ShaderGL> compileAndLink(const std::vector<std::string>& fragmentParts,
                                                    const std::vector<std::string>& vertexParts,
                                                    const String& name);
    // Drops the cached programs and deletes GL programs released elsewhere.
    static void clearCache();

    ~ShaderGL() override;

    String name() const override { return _name; }
    int32_t uniformIndex(const String& name) const override;
    void setUniform1f(int32_t index, float x) override;
    void setUniform2f(int32_t index, float x, float y) override;
    void setUniform3f(int32_t index, float x, float y, float z) override;
    void setUniform4f(int32_t index, float x, float y, float z, float w) override;
    void setUniform1i(int32_t index, int32_t x) override;
    void setUniform2i(int32_t index, int32_t x, int32_t y) override;
    void setUniform3i(int32_t index, int32_t x, int32_t y, int32_t z) override;
    void setUniform4i(int32_t index, int32_t x, int32_t y, int32_t z, int32_t w) override;
    void setTexture(int32_t index, const util::SharedPtr<Texture>& texture) override;

    // Makes the program current and binds its textures, one unit per sampler.
    void bind();
    void bindTextures();
    static void unbind();

    GLhandleARB program() const { return _program; }

private:
    struct Uniform {
        GLint location;
        UniformType type;
        float values[4];
        util::WeakSharedPtr<Texture> texture;
    };
    struct Unit {
        GLint location = -1;
        util::SharedPtr<Texture> texture;
    };

    ShaderGL(GLhandleARB program, const String& name);
    bool discoverUniforms();
    Uniform* record(int32_t index, UniformType type);
    void setFloats(int32_t index, UniformType type, int count, const float* values);

    String _name;
    GLhandleARB _program;
    std::map<std::string, int32_t> _uniformIndex;
    std::vector<Uniform> _uniforms;
    Unit _units[kMaxUnits];
};

}  // namespace gpu
}  // namespace lumo
