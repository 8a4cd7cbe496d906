#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "gpu/Renderer.h"
#include "gpu/gl2/RendererGL.h"
#include "platform/gl/HeadlessContext.h"

// What the GPU benchmark programs start with.
namespace orvane {
namespace bench {

// A headless OpenGL context, current on this thread, with the OpenGL renderer loaded on it;
// null, after a line on stderr, when either cannot be had.
inline std::unique_ptr<orvane::gl::HeadlessContext> startHeadlessRenderer() {
    std::string error;
    std::unique_ptr<orvane::gl::HeadlessContext> context =
        orvane::gl::HeadlessContext::create(&error);
    if (!context || !context->makeCurrent()) {
        std::fprintf(stderr, "no headless OpenGL context: %s\n", error.c_str());
        return nullptr;
    }
    lumo::gpu::RendererGL::install();
    lumo::gpu::GLContextType handle;
    handle.handle = context->handle();
    if (!lumo::gpu::loadRenderer(handle)) {
        std::fprintf(stderr, "the OpenGL renderer did not start\n");
        return nullptr;
    }
    return context;
}

}  // namespace bench
}  // namespace orvane
