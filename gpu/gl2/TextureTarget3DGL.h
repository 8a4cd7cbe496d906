#pragma once

#include <GL/glew.h>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "gpu/RenderTarget.h"
#include "gpu/gl2/TextureGL.h"

namespace lumo {
namespace gpu {

class DrawerGL;

// Depth-tested drawing into an existing texture: a framebuffer object with the
// texture as colour attachment and a 16-bit depth renderbuffer of its size.
class TextureTarget3DGL : public RenderTarget {
public:
    // Null when the texture has no area or the framebuffer is incomplete.
    static util::SharedPtr<RenderTarget> create(const util::SharedPtr<TextureGL>& texture);

    ~TextureTarget3DGL() override;

    void resize(const math::Vec2i& size) override;
    math::Vec2i size() const override { return _texture->size(); }
    // Null when another 3D target is rendering or the framebuffer is incomplete.
    util::SharedPtr<Drawer> beginRender() override;
    void endRender() override;
    bool isOffscreen() const override { return true; }

    bool isComplete() const { return _complete; }
    GLuint depthBuffer() const { return _depthBuffer; }

private:
    explicit TextureTarget3DGL(const util::SharedPtr<TextureGL>& texture);
    void attach();

    GLuint _fbo = 0;
    GLuint _depthBuffer = 0;
    bool _complete = false;
    util::SharedPtr<TextureGL> _texture;
    util::SharedPtr<DrawerGL> _drawer;
    GLint _previousFramebuffer = 0;
    GLint _previousViewport[4] = {0, 0, 0, 0};
    GLboolean _previousDepthTest = GL_FALSE;
    GLint _previousDepthFunc = GL_LESS;
};

}  // namespace gpu
}  // namespace lumo
