#pragma once

#include <cstdint>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo {
namespace gpu {

class Texture;

// A linked GPU program. Uniforms are reached by index (uniformIndex); setters
// with an index that does not fit the uniform's type change nothing.
class Shader {
public:
    using String = text::FastString<char>;

    Shader() = default;
    virtual ~Shader() = default;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    virtual String name() const = 0;
    // -1 when the program has no such uniform; "w[0]" names the array "w".
    virtual int32_t uniformIndex(const String& name) const = 0;
    virtual void setUniform1f(int32_t index, float x) = 0;
    virtual void setUniform2f(int32_t index, float x, float y) = 0;
    virtual void setUniform3f(int32_t index, float x, float y, float z) = 0;
    virtual void setUniform4f(int32_t index, float x, float y, float z, float w) = 0;
    virtual void setUniform1i(int32_t index, int32_t x) = 0;
    virtual void setUniform2i(int32_t index, int32_t x, int32_t y) = 0;
    virtual void setUniform3i(int32_t index, int32_t x, int32_t y, int32_t z) = 0;
    virtual void setUniform4i(int32_t index, int32_t x, int32_t y, int32_t z, int32_t w) = 0;
    // Points a sampler uniform at a texture; a null texture leaves its unit empty.
    virtual void setTexture(int32_t index, const util::SharedPtr<Texture>& texture) = 0;
};

}  // namespace gpu
}  // namespace lumo
