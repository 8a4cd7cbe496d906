#pragma once

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo {
namespace gpu {

class Drawer;

// Something the GPU path draws into: the window's framebuffer, a texture or
// several textures. Drawing goes through the drawer that beginRender hands out
// and ends with endRender; one render runs at a time in the whole process.
class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    virtual ~RenderTarget() = default;

    virtual void resize(const lumo::math::Vec2i& size) = 0;
    virtual lumo::math::Vec2i size() const = 0;
    virtual lumo::util::SharedPtr<Drawer> beginRender() = 0;
    virtual void endRender() = 0;
    virtual bool isOffscreen() const = 0;
};

// The window's own framebuffer.
class FramebufferTarget : public RenderTarget {};

}  // namespace gpu
}  // namespace lumo
