/*
 * Tests the decision whether filtering may run on the GPU, against a fake machine whose properties
 * each test sets. The check combines the machine's capability, its system version and graphics
 * controllers, and a trial shader compilation. Asking passed() yields the answer, while
 * runAtStartUp() also acts on it by switching GPU filtering off globally when it is negative. The
 * answer is worked out once and kept, so a test has to set up the fake before its first call and
 * can then read the counters.
 */
#include "plugin/common/filtering/shader_support_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"

namespace lumo::plugin_common {
namespace shadercheckstest {

typedef ShaderCheckEnvironment::String String;

// A machine described by the test; counts the compilations and the switch-offs.
struct FakeEnvironment : ShaderCheckEnvironment {
    bool available = true;
    bool enabled = true;
    std::string version = "10.10.5";
    std::vector<std::string> models = {"Intel HD Graphics 3000"};
    bool compiles = true;
    int compilations = 0;
    int disabled = 0;
    std::string compiled;

    bool gpuFilteringAvailable() override { return available; }
    bool gpuFilteringEnabledGlobally() override { return enabled; }
    void disableGPUFilteringGlobally() override {
        ++disabled;
        // Clearing the flag as well as counting lets a later query see the switch-off, as it would
        // on a real machine.
        enabled = false;
    }
    String macOSVersion() override { return String(version.c_str(), lumo::text::MrmCopy); }
    std::vector<String> videoControllerModels() override {
        std::vector<String> names;
        for (const std::string& m : models) {
            names.push_back(String(m.c_str(), lumo::text::MrmCopy));
        }
        return names;
    }
    bool compileShader(const String& program, const String& defines) override {
        ++compilations;
        // The bar joins program name and defines, so a single string comparison covers both
        // arguments.
        compiled = std::string(program.c_str()) + "|" + std::string(defines.c_str());
        return compiles;
    }
};

const char* const kIntelWarning =
    "Disabling GPU usage for filtering because an Intel HD 3xxx or 2xxx was found, which "
    "behaves buggy on 10.9.";

TEST(ShaderSupportCheck, DecidesByCapabilityIntelFamilyOnTenNineAndCompilation) {
    struct Case {
        const char* name;
        bool available;
        const char* version;
        std::vector<std::string> models;
        bool compiles;
        bool passed;
        const char* warning;
        // True where the log must also hold the comparison with 10.9.0. Of the two cases that end
        // in the Intel warning, 10.9.4 expects it and 10.9.1 does not.
        bool versionAssertion;
    };
    // The Intel rule needs a 10.9 version and a single matching controller. The same model on
    // 10.10.5 goes on to compile and passes, and two controllers on 10.9.1 also get as far as the
    // compilation, which then fails. An empty version counts as not being 10.9, so that case is
    // decided by the compilation too.
    const std::vector<Case> cases = {
        {"compiles", true, "10.10.5", {"Intel HD Graphics 3000"}, true, true, nullptr, false},
        {"incapable",
         false,
         "10.10.5",
         {},
         true,
         false,
         "isGPUFilteringAvailable returned false",
         false},
        {"10.9.1 Intel 3000",
         true,
         "10.9.1",
         {"Intel HD Graphics 3000"},
         true,
         false,
         kIntelWarning,
         false},
        {"10.9.4 Intel 2000",
         true,
         "10.9.4",
         {"Intel HD Graphics 2000"},
         true,
         false,
         kIntelWarning,
         true},
        {"10.9.1 two controllers",
         true,
         "10.9.1",
         {"Intel HD Graphics 3000", "NVIDIA"},
         false,
         false,
         "compiling the color management shader failed.",
         false},
        {"10.9.1 no controller", true, "10.9.1", {}, true, true, nullptr, false},
        {"no compilation",
         true,
         "",
         {"Intel HD Graphics 3000"},
         false,
         false,
         "compiling the color management shader failed.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEnvironment machine;
        machine.available = c.available;
        machine.version = c.version;
        machine.models = c.models;
        machine.compiles = c.compiles;
        LogCapture log;
        ShaderSupportCheck check(machine);
        check.runAtStartUp();
        EXPECT_EQ(check.passed(), c.passed);
        // The count is read after both runAtStartUp() and passed(), so it also shows that asking
        // again does not switch GPU filtering off a second time.
        EXPECT_EQ(machine.disabled, c.passed ? 0 : 1);
        if (c.warning) {
            EXPECT_EQ(log.count(c.warning), 1);
        }
        EXPECT_EQ(log.count("lumo::eos::Environment::getOSVersion() == \"10.9.0\""),
                  c.versionAssertion ? 1 : 0);
        EXPECT_EQ(log.count("Compiled shader successfully, assuming GPU filtering possible."),
                  c.passed ? 1 : 0);
        // An upper bound rather than an exact count, because a case may be decided before any
        // shader is compiled.
        EXPECT_LE(machine.compilations, 1);
    }
}

TEST(ShaderSupportCheck, CompilesTheColourManagementProgramOnceAndKeepsItsFirstAnswer) {
    FakeEnvironment machine;
    ShaderSupportCheck check(machine);
    EXPECT_TRUE(check.passed());
    EXPECT_EQ(machine.compiled,
              "filters/ColorManagement|#define SOURCECOUNT 2\n#define INTERPOLATION 0\n#define "
              "THIS_IS_A_DUMMY_DEFINE");
    // A fresh compilation would now fail, so a positive answer with an empty log can only be the
    // kept one.
    machine.compiles = false;
    LogCapture log;
    EXPECT_TRUE(check.passed());
    EXPECT_EQ(machine.compilations, 1);
    EXPECT_TRUE(log.lines.empty());
}

TEST(ShaderSupportCheck, SkipsTheCheckAtStartUpWhenGPUFilteringIsOffAlready) {
    FakeEnvironment machine;
    machine.enabled = false;
    machine.compiles = false;
    ShaderSupportCheck check(machine);
    LogCapture log;
    check.runAtStartUp();
    EXPECT_EQ(log.count("Not doing shader check, as GPU filtering was turned off anyway."), 1);
    EXPECT_EQ(machine.compilations, 0);
    // Skipping at start-up stores no answer: this call still compiles, and the failure comes from
    // the compilation, not from the global switch.
    EXPECT_FALSE(check.passed());
    EXPECT_EQ(machine.compilations, 1);
}

TEST(ShaderSupportCheck, LinuxReportsNoMacOSReleaseForTheIntelTest) {
    // An empty version keeps the Intel rule from applying, as in the "no compilation" case above.
    EXPECT_TRUE(systemShaderCheckEnvironment().macOSVersion().empty());
}

}  // namespace shadercheckstest
}  // namespace lumo::plugin_common
