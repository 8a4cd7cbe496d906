/*
 * Describes the GPU behind the current OpenGL context, combining the GL strings with integer
 * values from an optional GLX extension. The context check comes first because both sources need a
 * current context.
 */
#include "plugin/common/gui/Options_dialog/CurrentRenderer.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include "platform/machine/HardwareProbe.h"

namespace lumo::plugin_common {

namespace {

// From GLX_MESA_query_renderer.
constexpr int kRendererVendorId = 0x8183;
constexpr int kRendererDeviceId = 0x8184;
constexpr int kRendererVideoMemory = 0x8187;

using QueryCurrentRenderer = Bool (*)(int attribute, unsigned int* value);

text::FastString<char> glText(GLenum name) {
    const GLubyte* value = glGetString(name);
    // glGetString returns null on an error, which becomes an empty text here.
    return text::FastString<char>(value ? reinterpret_cast<const char*>(value) : "");
}

}  // namespace

eos::SystemInformation::VideoControllerInfo currentRendererGpu() {
    eos::SystemInformation::VideoControllerInfo gpu;
    if (glXGetCurrentContext() == nullptr) {
        return gpu;
    }
    gpu.name = glText(GL_RENDERER);
    gpu.driverVersion = glText(GL_VERSION);
    // The function is looked up at run time because a driver need not offer the extension.
    auto query = reinterpret_cast<QueryCurrentRenderer>(glXGetProcAddressARB(
        reinterpret_cast<const GLubyte*>("glXQueryCurrentRendererIntegerMESA")));
    unsigned int value = 0;
    // Each value is queried separately and used only on success, so one failure leaves just its
    // own field at the default.
    if (query != nullptr && query(kRendererVendorId, &value)) {
        gpu.vendorId = value;
    }
    if (query != nullptr && query(kRendererDeviceId, &value)) {
        gpu.deviceId = value;
    }
    if (query != nullptr && query(kRendererVideoMemory, &value)) {
        // The extension reports video memory in megabytes.
        gpu.videoMemory = orvane::machine::videoMemoryFromMegabytes(value);
    }
    return gpu;
}

}  // namespace lumo::plugin_common
