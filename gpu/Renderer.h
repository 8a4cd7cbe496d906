#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "imaging/DrawParameters.h"
#include "imaging/ImageData.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace gpu {

class RenderTarget;
class Shader;
class Texture;
class TextureTarget;

// The platform's OpenGL context handle; a null handle means the context that
// is current on the calling thread.
struct GLContextType {
    int32_t kind = 0;
    void* handle = nullptr;
};

// Provides shader texts by file name before the search paths are tried.
class ShaderSource {
public:
    virtual ~ShaderSource() = default;
    // True when it has the file; its text is then in `text`.
    virtual bool load(const text::FastString<char>& name, text::FastString<char>& text) = 0;
};

// The renderer-independent face of the GPU: the process-wide factory of
// textures, render targets and shaders, and what the GPU can do. Its one
// implementation is the OpenGL renderer; the base owns the life cycle, the
// capability bit names, the process-wide switches and the shader search paths.
class Renderer {
public:
    using String = text::FastString<char>;

    enum State : uint32_t { NotStarted = 0, Started = 1, Running = 2, Paused = 3, Failed = 4 };

    // System-information bits (getSystemInfo).
    enum SystemInfoBits : uint32_t {
        HwAccelerated = 0x1,
        FrameBufferObjectBit = 0x2,
        BlendFunctionSeparateBit = 0x4,
        VertexShaderBit = 0x8,
        FragmentShaderBit = 0x10,
        BlendColorBit = 0x20,
        TextureFloatFilteringBit = 0x40,
        FBOReadback = 0x80,
        NonPowerOfTwoTextures = 0x100,
        MultipleOpenGLWindowsDefect = 0x200,
        OffscreenRenderSupport = 0x400,
        ProxyTextureDefect = 0x800,
        FullscreenSecondaryWindowDefect = 0x1000,
        HalfFloatPixelBit = 0x2000,
        NeedsInitialisedTextures = 0x4000,
        TooAlignedMemoryDefect = 0x8000,
        SlowGPUGenerateMipmaps = 0x10000,
        NeedsDelayedContextDeletion = 0x20000,
        NeedsInitialisedTexturesOnce = 0x40000,
        ReadPixelsDefect = 0x80000,
        UnpackSubImageBit = 0x100000,
        PackSubImageBit = 0x200000,
        FragmentShaderHighpSupport = 0x400000,
    };
    static constexpr int kSystemInfoBitCount = 23;

    // Texture-capability bits (getTextureCapabilities).
    enum TextureCapabilityBits : uint32_t {
        TextureFloatFormat = 0x1,
        TextureIntegerFormat = 0x2,
        TextureRedFormat = 0x4,
        RGBA16F_RenderTarget = 0x8,
        RGBA32F_RenderTarget = 0x10,
        RGB16F_RenderTarget = 0x20,
        RGB32F_RenderTarget = 0x40,
        RGBA16U_RenderTarget = 0x80,
        RGB16U_RenderTarget = 0x100,
        Red16F_RenderTarget = 0x200,
        Red32F_RenderTarget = 0x400,
        Red8_RenderTarget = 0x800,
        Red16_RenderTarget = 0x1000,
    };
    static constexpr int kTextureCapabilityBitCount = 13;

    // The names of bit i, as the capability log prints them.
    static const char* const kSystemInfoNames[kSystemInfoBitCount];
    static const char* const kTextureCapabilityNames[kTextureCapabilityBitCount];

    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Identifies the renderer and the GPU.
    virtual String rendererId() = 0;
    virtual bool isValidRenderThread() = 0;

    virtual util::SharedPtr<RenderTarget> createFramebufferTarget() = 0;
    virtual util::SharedPtr<TextureTarget> createTextureTarget(
        const math::Vec2i& size, imaging::RawPixelFormat format,
        const imaging::DrawParameters& params) = 0;
    virtual util::SharedPtr<TextureTarget> createTextureTarget(
        const util::SharedPtr<Texture>& texture) = 0;
    virtual util::SharedPtr<TextureTarget> createTextureTarget() = 0;
    // A depth-tested target into an existing 3D texture; none by default.
    virtual util::SharedPtr<RenderTarget> createTextureTarget3D(
        const util::SharedPtr<Texture>& texture);
    virtual util::SharedPtr<RenderTarget> createMultiTextureTarget(
        const std::vector<util::SharedPtr<Texture>>& textures) = 0;

    virtual util::SharedPtr<Texture> createTexture(const math::Vec2i& size,
                                                   imaging::RawPixelFormat format,
                                                   const imaging::DrawParameters& params) = 0;
    // A PfRGBA8 texture of the image's size holding the image, whose samples are
    // in blue, green, red, alpha order.
    virtual util::SharedPtr<Texture> createTextureFromImage(
        const util::SharedPtr<imaging::ImageData<uint8_t, 4>>& image,
        const imaging::DrawParameters& params);

    // The format a texture of `format` gets on this GPU; `paramsOut` receives the
    // draw parameters it must use.
    virtual imaging::RawPixelFormat textureFormat(imaging::RawPixelFormat format,
                                                  const imaging::DrawParameters& params,
                                                  imaging::DrawParameters& paramsOut) = 0;
    virtual imaging::RawPixelFormat readbackFormat(imaging::RawPixelFormat format) = 0;
    virtual imaging::RawPixelFormat uploadFormat(imaging::RawPixelFormat dataFormat,
                                                 imaging::RawPixelFormat textureFormat) = 0;
    virtual void copyTexture(const util::SharedPtr<TextureTarget>& destination,
                             const util::SharedPtr<TextureTarget>& source, const math::Recti& rect,
                             const math::Vec2i& position) = 0;
    // A shared 2 x 2 PfRGBA8 texture cleared to zero.
    virtual util::SharedPtr<Texture> dummyTexture() = 0;
    // Free texture memory and the largest free block, where the GPU reports them.
    virtual bool getMemoryInfo(int64_t* freeBytes, int64_t* largestBlock) = 0;

    virtual util::SharedPtr<Shader> createShader(const String& name, const String& defines) = 0;
    virtual util::SharedPtr<Shader> createShader(const std::vector<String>& fragmentParts,
                                                 const std::vector<String>& vertexParts) = 0;
    virtual void clearShaderCache() = 0;
    virtual void flushTextureCache() = 0;
    virtual void releaseDummyTexture() = 0;
    virtual uint64_t textureMemorySize(const math::Vec2i& size, imaging::RawPixelFormat format,
                                       bool mipmapped) = 0;
    virtual math::Vec2i maxTextureSize() = 0;

    virtual uint32_t getSystemInfo() = 0;
    // Whether any of `bits` is set.
    virtual bool testSystemInfo(uint32_t bits) = 0;
    // Sets or clears `bits`; whether any of them was set before. The base keeps
    // its bits fixed and answers false.
    virtual bool setSystemInfoBits(uint32_t bits, bool on);
    virtual uint32_t getTextureCapabilities() = 0;
    // Whether GPU filters can render into a texture of `format`.
    virtual bool isRenderableFormat(imaging::RawPixelFormat format) = 0;
    // Vendor, renderer, version, extensions and shading-language version.
    virtual std::vector<String> descriptionStrings() = 0;

    // The life cycle around the implementation's own start-up and shutdown.
    bool startup();
    void shutdown();
    bool pause();
    bool resume();
    uint32_t state() const { return _state; }

    void addShaderSearchPath(const String& path);
    std::vector<String> shaderSearchPaths() const { return _shaderSearchPaths; }
    util::SharedPtr<ShaderSource> shaderSource() const { return _shaderSource; }
    void setShaderSource(const util::SharedPtr<ShaderSource>& source) { _shaderSource = source; }

    // Process-wide switches, meant to be set before a renderer is loaded.
    static void enableTextureCache(bool on);
    static bool isTextureCacheEnabled();
    static void enforceReadbackAfterTextureDataUpload(bool on);
    static bool isReadbackAfterTextureDataUploadEnforced();

    // Emitted with 1 when a shader program cannot be created.
    static util::Signal1<int>& errorSignal();

    // Logs both capability words bit by bit at INFO.
    static void logSystemInfo(uint32_t systemInfo, uint32_t textureCapabilities);

protected:
    virtual bool startupImpl() = 0;
    virtual void shutdownImpl() = 0;
    virtual void pauseImpl() = 0;
    virtual bool resumeImpl() = 0;
    // Called last by an implementation's constructor.
    virtual void onConstructed();

private:
    std::vector<String> _shaderSearchPaths;
    util::SharedPtr<ShaderSource> _shaderSource;
    uint32_t _state = NotStarted;
};

// Constructs the implementation for a context; an implementation library
// registers one with setRendererFactory before loadRenderer runs.
using RendererFactory = Renderer* (*)(const GLContextType& context);
// Runs after a successful start-up (the implementation registers its GPU tile
// storage here); may be null.
using RendererLoadedHook = void (*)();
void setRendererFactory(RendererFactory factory, RendererLoadedHook onLoaded = nullptr);

// Creates, starts and registers the process's renderer; false when none could
// be started (or no implementation is registered).
bool loadRenderer(const GLContextType& context);
// The current renderer, empty when none is loaded. Any thread.
util::SharedPtr<Renderer> renderer();
// Shuts the renderer down and drops the registry's reference.
void releaseRenderer();

}  // namespace gpu
}  // namespace lumo
