/*
 * Keeps the process's single renderer and drives it through its life cycle. An implementation
 * registers a factory, loadRenderer builds and starts the renderer, renderer() hands out shared
 * references, and releaseRenderer shuts it down. The base class checks each state change and calls
 * the implementation's hooks in between, so a normal run goes from NotStarted through Started to
 * Running, and shutdown leads back to NotStarted. The registry, the factory and the two switches
 * are file-level variables shared by the whole process.
 */
#include "gpu/Renderer.h"

#include <exception>

#include "common/libs/stdlib/debug/Log.h"
#include "filtering/MaxSupportedSize.h"
#include "gpu/Texture.h"

namespace lumo {
namespace gpu {

// Entry i names the bit 1 << i, so the order must follow SystemInfoBits: FBOReadback is 0x80,
// hence entry 7. A new bit needs its name here and a larger count, or the log would reach a null
// name.
const char* const Renderer::kSystemInfoNames[kSystemInfoBitCount] = {
    "HwAccelerated",
    "FrameBufferObjectBit",
    "BlendFunctionSeparateBit",
    "VertexShaderBit",
    "FragmentShaderBit",
    "BlendColorBit",
    "TextureFloatFilteringBit",
    "FBOReadback",
    "NonPowerOfTwoTextures",
    "MultipleOpenGLWindowsDefect",
    "OffscreenRenderSupport",
    "ProxyTextureDefect",
    "FullscreenSecondaryWindowDefect",
    "HalfFloatPixelBit",
    "NeedsInitialisedTextures",
    "TooAlignedMemoryDefect",
    "SlowGPUGenerateMipmaps",
    "NeedsDelayedContextDeletion",
    "NeedsInitialisedTexturesOnce",
    "ReadPixelsDefect",
    "UnpackSubImageBit",
    "PackSubImageBit",
    "FragmentShaderHighpSupport",
};

// Same rule as above, following TextureCapabilityBits: Red8_RenderTarget is 0x800, hence entry 11.
const char* const Renderer::kTextureCapabilityNames[kTextureCapabilityBitCount] = {
    "TextureFloatFormat",   "TextureIntegerFormat", "TextureRedFormat",    "RGBA16F_RenderTarget",
    "RGBA32F_RenderTarget", "RGB16F_RenderTarget",  "RGB32F_RenderTarget", "RGBA16U_RenderTarget",
    "RGB16U_RenderTarget",  "Red16F_RenderTarget",  "Red32F_RenderTarget", "Red8_RenderTarget",
    "Red16_RenderTarget",
};

namespace {

util::SharedPtr<Renderer> s_renderer;
bool s_textureCacheEnabled = true;
bool s_readbackAfterUpload = false;
RendererFactory s_factory = nullptr;
RendererLoadedHook s_onLoaded = nullptr;

const char* boolText(bool on) {
    return on ? "true" : "false";
}

// Tests bits from the lowest up: a word of 0x5 logs names 0 and 2 as ON and the others as OFF.
void logBits(uint32_t word, const char* const* names, int count) {
    for (int i = 0; i < count; ++i) {
        LUMO_LOGF(INFO, "bit %* is %* ") % names[i] % ((word >> i) & 1u ? "ON" : "OFF");
    }
}

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

util::SharedPtr<RenderTarget> Renderer::createTextureTarget3D(const util::SharedPtr<Texture>&) {
    return util::SharedPtr<RenderTarget>();
}

util::SharedPtr<Texture> Renderer::createTextureFromImage(
    const util::SharedPtr<imaging::ImageData<uint8_t, 4>>& image,
    const imaging::DrawParameters& params) {
    if (!image) {
        LUMO_FAIL("image");
        return util::SharedPtr<Texture>();
    }
    util::SharedPtr<Texture> texture =
        createTexture(math::Vec2i(image->width(), image->height()), imaging::PfRGBA8, params);
    // An empty result from createTexture is passed on to the caller, who has to check for it.
    if (texture) {
        texture->uploadBGRA(image);
    }
    return texture;
}

bool Renderer::setSystemInfoBits(uint32_t, bool) {
    return false;
}

void Renderer::onConstructed() {}

bool Renderer::startup() {
    if (_state != NotStarted) {
        LUMO_LOGF(ERROR, "Trying to startup an already started renderer!");
        return false;
    }
    // After a failure the state stays Failed and further startup calls are refused until shutdown
    // resets it.
    if (!startupImpl()) {
        _state = Failed;
        LUMO_LOGF(ERROR, "Subclass startup failed!");
        return false;
    }
    // Must be set before resume(), which rejects NotStarted.
    _state = Started;
    return resume();
}

bool Renderer::resume() {
    if (_state != Started && _state != Paused) {
        LUMO_LOGF(ERROR, "Invalid state: %* when resuming!") % _state;
        return false;
    }
    resumeImpl();
    _state = Running;
    return true;
}

bool Renderer::pause() {
    if (_state != Running) {
        LUMO_LOGF(ERROR, "Invalid state: %* when pausing!") % _state;
        return false;
    }
    pauseImpl();
    _state = Paused;
    return true;
}

void Renderer::shutdown() {
    if (_state == NotStarted) {
        LUMO_LOGF(ERROR, "Trying to shutdown a not started renderer!");
        return;
    }
    // Pausing first ensures pauseImpl runs before shutdownImpl. A Failed renderer also reaches
    // shutdownImpl, which must therefore cope with a partial start.
    if (_state == Running) {
        pause();
    }
    shutdownImpl();
    _state = NotStarted;
}

void Renderer::addShaderSearchPath(const String& path) {
    LUMO_ASSERT(path.length() < 1000);
    // A path added twice keeps its first position, so the order of first additions is preserved.
    for (const String& known : _shaderSearchPaths) {
        if (known == path) {
            return;
        }
    }
    _shaderSearchPaths.push_back(path);
}

void Renderer::enableTextureCache(bool on) {
    LUMO_ASSERT(!s_renderer);
    LUMO_LOGF(DEBUG, "Renderer::enableTextureCache(%*)") % boolText(on);
    s_textureCacheEnabled = on;
}

bool Renderer::isTextureCacheEnabled() {
    return s_textureCacheEnabled;
}

void Renderer::enforceReadbackAfterTextureDataUpload(bool on) {
    LUMO_ASSERT(!s_renderer);
    LUMO_LOGF(DEBUG, "Renderer::enforceReadbackAfterTextureDataUpload(%*)") % boolText(on);
    s_readbackAfterUpload = on;
}

bool Renderer::isReadbackAfterTextureDataUploadEnforced() {
    return s_readbackAfterUpload;
}

util::Signal1<int>& Renderer::errorSignal() {
    // Allocated once and not deleted, so the reference stays valid even while static objects are
    // destroyed at exit.
    static util::Signal1<int>* signal = new util::Signal1<int>();
    return *signal;
}

void Renderer::logSystemInfo(uint32_t systemInfo, uint32_t textureCapabilities) {
    LUMO_LOGF(INFO, "***** System information bits ***");
    logBits(systemInfo, kSystemInfoNames, kSystemInfoBitCount);
    LUMO_LOGF(INFO, "***** Texture capabilities ***");
    logBits(textureCapabilities, kTextureCapabilityNames, kTextureCapabilityBitCount);
}

void setRendererFactory(RendererFactory factory, RendererLoadedHook onLoaded) {
    s_factory = factory;
    s_onLoaded = onLoaded;
}

namespace {

// What the tiled filters may read in one region: the largest texture of the loaded renderer.
bool rendererMaxTextureSize(math::Vec2i& size) {
    // The local copy keeps the renderer alive during the query. With none loaded, size is left
    // untouched.
    const util::SharedPtr<Renderer> current = s_renderer;
    if (!current) {
        return false;
    }
    size = current->maxTextureSize();
    return true;
}

}  // namespace

bool loadRenderer(const GLContextType& context) {
    // A second load reports a failure yet returns true, since a renderer is present; the new
    // context is ignored.
    if (s_renderer) {
        LUMO_FAIL("!s_renderer");
        return true;
    }
    if (!s_factory) {
        LUMO_LOGF(ERROR, "Failed to load GL renderer: %*") %
            "no renderer implementation registered";
        return false;
    }
    try {
        // Stored before startup, so code running during start-up can already reach it through
        // renderer(). The failure paths below must empty it again.
        s_renderer = util::SharedPtr<Renderer>(s_factory(context));
        if (!s_renderer) {
            LUMO_LOGF(ERROR, "Failed to load GL renderer: %*") % "no renderer was created";
            return false;
        }
        if (!s_renderer->startup()) {
            s_renderer = util::SharedPtr<Renderer>();
            return false;
        }
        // Registers a function rather than a size, so the limit is asked of whichever renderer is
        // loaded at the time.
        filtering::setMaxSupportedSizeProvider(&rendererMaxTextureSize);
        if (s_onLoaded) {
            LUMO_LOGF(TRACE, "Calling 'lumo::gpu::loadRenderer():registerTextureImageFormat'");
            s_onLoaded();
        }
        return true;
    } catch (const std::exception& e) {
        LUMO_LOGF(ERROR, "Failed to load GL renderer: %*") % e.what();
        // A renderer whose start-up threw is in no usable state: drop it.
        s_renderer = util::SharedPtr<Renderer>();
        return false;
    }
}

util::SharedPtr<Renderer> renderer() {
    return s_renderer;
}

void releaseRenderer() {
    if (!s_renderer) {
        LUMO_FAIL("s_renderer");
        return;
    }
    // Shut down explicitly, because other holders of the shared pointer may delay the destructor.
    s_renderer->shutdown();
    s_renderer = util::SharedPtr<Renderer>();
}

}  // namespace gpu
}  // namespace lumo
