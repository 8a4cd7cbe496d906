#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common {

// What the shader support check asks of the platform and the GPU layer.
class ShaderCheckEnvironment {
public:
    typedef lumo::text::FastString<char> String;

    virtual ~ShaderCheckEnvironment() = default;

    // Whether the renderer can run the GPU sides of the filters at all.
    virtual bool gpuFilteringAvailable() = 0;
    virtual bool gpuFilteringEnabledGlobally() = 0;
    // Moves every GPU filter to its CPU side for the rest of the process.
    virtual void disableGPUFilteringGlobally() = 0;
    // The macOS release ("10.9.1"); empty elsewhere.
    virtual String macOSVersion() = 0;
    // The model name of each video controller.
    virtual std::vector<String> videoControllerModels() = 0;
    // Whether the current renderer builds the program from its name and #define lines.
    virtual bool compileShader(const String& program, const String& defines) = 0;
};

// The machine's own answers: the GPU auto-switch filter's switches, the system information
// and the current renderer. On Linux there is no macOS release: its kernel releases (5.10.9)
// would otherwise meet the test of the 10.9 release.
ShaderCheckEnvironment& systemShaderCheckEnvironment();

// Decides once whether the GPU can be trusted with the filters: the renderer's capability, a
// refusal of two Intel graphics families on macOS 10.9, and a compilation of the colour
// management program. Main thread only.
class ShaderSupportCheck {
public:
    explicit ShaderSupportCheck(ShaderCheckEnvironment& environment) : _environment(environment) {}

    // The start-up step: switches GPU filtering off when the check fails.
    void runAtStartUp();
    // The answer, running the check first when it has not run.
    bool passed();

private:
    ShaderCheckEnvironment& _environment;
    bool _checkDone = false;
    bool _failed = false;
};

// The process's check over the system environment.
void runShaderSupportCheck();
bool shaderSupportCheckPassed();

}  // namespace lumo::plugin_common
