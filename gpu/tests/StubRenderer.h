/*
 * Overrides the virtual interface of Renderer with fixed answers, so a test can create one and
 * exercise the code of the base class. Creation calls give empty pointers, format queries return
 * the format they were given, and size and capability queries give zero or false. It keeps no
 * state of its own. The protected life cycle steps succeed by default, and a subclass such as
 * RecordingRenderer overrides those it wants to observe or let fail.
 */
#pragma once

#include <vector>

#include "gpu/Renderer.h"

namespace lumo {
namespace gpu {

// A renderer that answers every query with nothing: a base for tests that need
// a Renderer (search paths, life cycle) without a GPU behind it.
class StubRenderer : public Renderer {
public:
    String rendererId() override { return String(); }
    // Any thread passes, so a test needn't set up a render thread.
    bool isValidRenderThread() override { return true; }
    // Code that uses a created target without checking the pointer can't be run on this stub.
    util::SharedPtr<RenderTarget> createFramebufferTarget() override { return {}; }
    util::SharedPtr<TextureTarget> createTextureTarget(const math::Vec2i&, imaging::RawPixelFormat,
                                                       const imaging::DrawParameters&) override {
        return {};
    }
    util::SharedPtr<TextureTarget> createTextureTarget(const util::SharedPtr<Texture>&) override {
        return {};
    }
    util::SharedPtr<TextureTarget> createTextureTarget() override { return {}; }
    util::SharedPtr<RenderTarget> createMultiTextureTarget(
        const std::vector<util::SharedPtr<Texture>>&) override {
        return {};
    }
    util::SharedPtr<Texture> createTexture(const math::Vec2i&, imaging::RawPixelFormat,
                                           const imaging::DrawParameters&) override {
        return {};
    }
    // The output parameters are left untouched, so the caller sees whatever it put there before
    // the call.
    imaging::RawPixelFormat textureFormat(imaging::RawPixelFormat f, const imaging::DrawParameters&,
                                          imaging::DrawParameters&) override {
        return f;
    }
    imaging::RawPixelFormat readbackFormat(imaging::RawPixelFormat f) override { return f; }
    // Answers the first format and ignores the second.
    imaging::RawPixelFormat uploadFormat(imaging::RawPixelFormat f,
                                         imaging::RawPixelFormat) override {
        return f;
    }
    void copyTexture(const util::SharedPtr<TextureTarget>&, const util::SharedPtr<TextureTarget>&,
                     const math::Recti&, const math::Vec2i&) override {}
    util::SharedPtr<Texture> dummyTexture() override { return {}; }
    // Neither pointer is written, so the caller's values stay as they were and null is fine here.
    bool getMemoryInfo(int64_t*, int64_t*) override { return false; }
    util::SharedPtr<Shader> createShader(const String&, const String&) override { return {}; }
    util::SharedPtr<Shader> createShader(const std::vector<String>&,
                                         const std::vector<String>&) override {
        return {};
    }
    void clearShaderCache() override {}
    void flushTextureCache() override {}
    void releaseDummyTexture() override {}
    uint64_t textureMemorySize(const math::Vec2i&, imaging::RawPixelFormat, bool) override {
        return 0;
    }
    // RendererTest compares against this (0, 0) while loading and releasing on another thread, so
    // both must change together.
    math::Vec2i maxTextureSize() override { return math::Vec2i(0, 0); }
    uint32_t getSystemInfo() override { return 0; }
    // Agrees with getSystemInfo(), which reports no bits set.
    bool testSystemInfo(uint32_t) override { return false; }
    uint32_t getTextureCapabilities() override { return 0; }
    bool isRenderableFormat(imaging::RawPixelFormat) override { return false; }
    std::vector<String> descriptionStrings() override { return {}; }

protected:
    // True lets the base's startup() succeed unless a subclass answers otherwise.
    bool startupImpl() override { return true; }
    void shutdownImpl() override {}
    void pauseImpl() override {}
    bool resumeImpl() override { return true; }
};

}  // namespace gpu
}  // namespace lumo
