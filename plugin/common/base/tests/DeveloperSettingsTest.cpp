/*
 * Runs the developer settings from a configuration against the process-wide state they change: log
 * level, GPU switch, safe mode, preferred tile sizes and SIMD limits. Each case fills a fresh
 * configuration, applies it with default tile sizes of 1024 and 256, and reads the globals back.
 * Because that state outlives a case, the fixture saves what it can read beforehand and restores
 * it afterwards, and the loops reset some of it between their entries.
 */
#include "plugin/common/base/DeveloperSettings.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/libs/stdlib/debug/Logger.h"
#include "common/libs/stdlib/math/IntrinsicsSupport.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "gui/testing/TestApplication.h"
#include "imaging/ImageSource.h"
#include "plugin/common/io/Configuration.h"

namespace developer_settings_test {

namespace pc = lumo::plugin_common;
using String = lumo::text::FastString<char>;
using lumo::math::IntrinsicsSupport;
using lumo::math::Vec2i;

// The process-wide state the settings change, put back after each case.
class DeveloperSettingsTest : public ::testing::Test {
protected:
    // The application must be installed before settings are applied, since safe mode is read back
    // from it. The raw pointer is handed over here and released in TearDown, so the tests don't
    // delete it.
    void SetUp() override {
        app = new lumo::gui::testing::TestApplication;
        lumo::gui::setApplication(app);
        logLevel = lumo::debug::Logger::instance().minLevel();
        gpuTile = lumo::imaging::preferredGPUTileSize();
        cpuTile = lumo::imaging::preferredCPUTileSize();
        // Copies the whole record by value, so writing it back restores all four limits at once.
        simd = *IntrinsicsSupport::getInstance();
    }
    void TearDown() override {
        lumo::debug::Logger::instance().setMinLevel(logLevel);
        lumo::imaging::setPreferredGPUTileSize(gpuTile);
        lumo::imaging::setPreferredCPUTileSize(cpuTile);
        *IntrinsicsSupport::getInstance() = simd;
        // Nothing was saved for the GPU switch; it is reset to its initial state instead.
        lumo::filtering::GPUAutoSwitchFilter::resetProcessState();
        lumo::gui::releaseApplication();
    }
    // Sets the SIMD limits from a previous run, so that -1 has something to clear.
    static void limitAll() {
        auto& record = *IntrinsicsSupport::getInstance();
        record._simdLevel0 = record._simdLevel1 = record._simdLevel2 = record._simdLevel3 = true;
    }

    lumo::gui::testing::TestApplication* app = nullptr;
    lumo::debug::LogLevel logLevel = lumo::debug::TRACE;
    Vec2i gpuTile;
    Vec2i cpuTile;
    IntrinsicsSupport simd;
};

TEST_F(DeveloperSettingsTest, SettingsAndTheirDefaults) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas filling the configurations can't capture
        // anything.
        void (*fill)(pc::Configuration&);
        lumo::debug::LogLevel logLevel;
        bool gpu;
        bool safeMode;
        int gpuTile;
        int cpuTile;
    };
    // Static storage lets the captureless lambdas below use this name.
    static const String kIntern("INTERN");
    const Case cases[] = {
        {"nothing set", [](pc::Configuration&) {}, lumo::debug::TRACE, true, false, 1024, 256},
        {"all set",
         [](pc::Configuration& c) {
             // The level is stored as an unsigned number, and 3 is expected to read back as
             // WARNING.
             c.setProperty(kIntern, String("LogLevel"), 3u, true);
             c.setProperty(String("GPU settings"), String("gpu"), false, true);
             c.setProperty(kIntern, String("UseSafeMode"), true, true);
             c.setProperty(kIntern, String("GPUPreferredTileSize"), 512, true);
             c.setProperty(kIntern, String("CPUPreferredTileSize"), 128, true);
         },
         lumo::debug::WARNING, false, true, 512, 128},
        {"tiles of 0 and 1,000,000 keep the defaults",
         [](pc::Configuration& c) {
             c.setProperty(kIntern, String("GPUPreferredTileSize"), 0, true);
             c.setProperty(kIntern, String("CPUPreferredTileSize"), 1000000, true);
         },
         lumo::debug::TRACE, true, false, 1024, 256},
    };
    for (const Case& c : cases) {
        pc::Configuration configuration;
        c.fill(configuration);
        // Safe mode and the GPU switch are put back for each entry, so the changes made by "all
        // set" don't reach the one after it.
        app->setSafeMode(false);
        lumo::filtering::GPUAutoSwitchFilter::resetProcessState();
        pc::applyDeveloperSettings(configuration, 1024, 256);
        EXPECT_EQ(lumo::debug::Logger::instance().minLevel(), c.logLevel) << c.name;
        EXPECT_EQ(lumo::filtering::GPUAutoSwitchFilter::isGPUFilteringEnabledGlobally(), c.gpu)
            << c.name;
        EXPECT_EQ(app->safeMode(), c.safeMode) << c.name;
        // Tile sizes aren't reset between entries. The last one therefore passes only if the
        // defaults are really written over the 512 and 128 left by the one before.
        EXPECT_EQ(lumo::imaging::preferredGPUTileSize(), Vec2i(c.gpuTile, c.gpuTile)) << c.name;
        EXPECT_EQ(lumo::imaging::preferredCPUTileSize(), Vec2i(c.cpuTile, c.cpuTile)) << c.name;
        // Keeps the WARNING of the second entry from carrying over to the third, which expects
        // TRACE.
        lumo::debug::Logger::instance().setMinLevel(logLevel);
    }
}

TEST_F(DeveloperSettingsTest, TheSimdSettingCapsTheKernels) {
    struct Case {
        int value;
        // Entry i is the expected state of the flag for level i after the setting is applied.
        bool limits[4];
    };
    // 7 is reported and leaves the limits of before (all set here) alone.
    const Case cases[] = {{-1, {false, false, false, false}}, {0, {true, false, false, false}},
                          {1, {false, true, false, false}},   {2, {false, false, true, false}},
                          {3, {false, false, false, true}},   {7, {true, true, true, true}}};
    for (const Case& c : cases) {
        // With all four flags set beforehand, -1 has to clear them to pass, and 7 has to leave
        // them as they are.
        limitAll();
        // Values 0 to 3 start from the saved record instead, because each is expected to end with
        // its own flag alone set: 2 gives false, false, true, false.
        if (c.value >= 0 && c.value <= 3) {
            *IntrinsicsSupport::getInstance() = simd;
        }
        pc::Configuration configuration;
        configuration.setProperty(String("INTERN"), String("useSimdInstructions"), c.value, true);
        pc::applyDeveloperSettings(configuration, 1024, 256);
        const auto& record = *IntrinsicsSupport::getInstance();
        EXPECT_EQ(record._simdLevel0, c.limits[0]) << c.value;
        EXPECT_EQ(record._simdLevel1, c.limits[1]) << c.value;
        EXPECT_EQ(record._simdLevel2, c.limits[2]) << c.value;
        EXPECT_EQ(record._simdLevel3, c.limits[3]) << c.value;
    }
}

}  // namespace developer_settings_test
