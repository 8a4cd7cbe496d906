/*
 * Settles whether the filters may use the GPU by putting a short series of questions to an
 * environment object, and remembers the outcome. The questions run from cheap to costly: renderer
 * capability, a match on macOS release and graphics model, then a real shader compilation, and the
 * first failure ends the series. Both free functions at the end go through one process-wide check,
 * so they share its stored answer. Only the start-up route switches GPU filtering off; asking for
 * the answer merely reports it.
 */
#include "plugin/common/filtering/shader_support_check.h"

#include "common/libs/stdlib/debug/Log.h"
#include "eos/src/Core/Environment.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "gpu/Renderer.h"
#include "plugin/common/io/SystemInformationReport.h"

namespace lumo::plugin_common {

namespace {

typedef ShaderCheckEnvironment::String String;

bool contains(const String& text, const char* part) {
    return text.find(String(part)) != String::npos;
}

class SystemEnvironment : public ShaderCheckEnvironment {
public:
    bool gpuFilteringAvailable() override {
        return lumo::filtering::GPUAutoSwitchFilter::testGPUFilteringAvailability();
    }
    bool gpuFilteringEnabledGlobally() override {
        return lumo::filtering::GPUAutoSwitchFilter::isGPUFilteringEnabledGlobally();
    }
    void disableGPUFilteringGlobally() override {
        lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    }
    String macOSVersion() override {
        if (lumo::eos::Environment::getOS() == "LINUX") {
            return String();
        }
        return lumo::eos::Environment::getOSVersion();
    }
    std::vector<String> videoControllerModels() override {
        std::vector<String> models;
        // Without system information the list stays empty, so the test for exactly one controller
        // fails and the check moves on to the compilation.
        const lumo::util::SharedPtr<lumo::eos::SystemInformation> info =
            SystemInformationSingleton::get();
        if (info) {
            for (const auto& controller : info->getVideoControllerInfo()) {
                models.push_back(controller.name);
            }
        }
        return models;
    }
    bool compileShader(const String& program, const String& defines) override {
        // A missing renderer counts as a failed compilation. The shader itself is only tested for
        // being there and is not kept.
        const lumo::util::SharedPtr<lumo::gpu::Renderer> renderer = lumo::gpu::renderer();
        return renderer && renderer->createShader(program, defines);
    }
};

}  // namespace

ShaderCheckEnvironment& systemShaderCheckEnvironment() {
    // Created on the first call and deliberately left undeleted, so references to it stay valid
    // even while other statics are destroyed at exit.
    static SystemEnvironment* const environment = new SystemEnvironment();
    return *environment;
}

void ShaderSupportCheck::runAtStartUp() {
    // This return comes before passed(), so no answer is stored and a later call of passed() still
    // runs the whole series.
    if (!_environment.gpuFilteringEnabledGlobally()) {
        LUMO_LOGF(INFO, "Not doing shader check, as GPU filtering was turned off anyway.");
        return;
    }
    if (!passed()) {
        _environment.disableGPUFilteringGlobally();
    }
}

bool ShaderSupportCheck::passed() {
    if (_checkDone) {
        return !_failed;
    }
    // Set before the tests, so each of them runs at most once. Every failing exit below must
    // therefore set _failed as well, or the next call would answer true.
    _checkDone = true;
    if (!_environment.gpuFilteringAvailable()) {
        LUMO_LOGF(WARNING,
                  "Disabling GPU usage for filtering because isGPUFilteringAvailable returned "
                  "false.");
        _failed = true;
        return false;
    }
    const String version = _environment.macOSVersion();
    if (contains(version, "10.9")) {
        const std::vector<String> models = _environment.videoControllerModels();
        // Just one controller may be present: a machine with an Intel chip and a second card goes
        // on to the compilation. The names match by part, so "Intel HD Graphics 3" covers "Intel
        // HD Graphics 3000".
        if (models.size() == 1 && (contains(models.front(), "Intel HD Graphics 3") ||
                                   contains(models.front(), "Intel HD Graphics 2"))) {
            LUMO_LOGF(WARNING,
                      "Disabling GPU usage for filtering because an Intel HD 3xxx or 2xxx was "
                      "found, which behaves buggy on 10.9.");
            // The refusal holds for any version text containing 10.9; one such as 10.9.2
            // additionally raises this report.
            if (!(version == "10.9.0" || version == "10.9.1")) {
                LUMO_FAIL(
                    "lumo::eos::Environment::getOSVersion() == \"10.9.0\" || "
                    "lumo::eos::Environment::getOSVersion() == \"10.9.1\"");
            }
            _failed = true;
            return false;
        }
    }
    LUMO_LOGF(DEBUG, "Explicitly trying to compile the color management shader.");
    if (!_environment.compileShader(String("filters/ColorManagement"),
                                    String("#define SOURCECOUNT 2\n#define INTERPOLATION "
                                           "0\n#define THIS_IS_A_DUMMY_DEFINE"))) {
        LUMO_LOGF(WARNING,
                  "Disabling GPU usage for filtering because compiling the color management "
                  "shader failed.");
        _failed = true;
        return false;
    }
    LUMO_LOGF(INFO, "Compiled shader successfully, assuming GPU filtering possible.");
    return true;
}

namespace {

ShaderSupportCheck& processCheck() {
    static ShaderSupportCheck* const check = new ShaderSupportCheck(systemShaderCheckEnvironment());
    return *check;
}

}  // namespace

void runShaderSupportCheck() {
    processCheck().runAtStartUp();
}

bool shaderSupportCheckPassed() {
    return processCheck().passed();
}

}  // namespace lumo::plugin_common
