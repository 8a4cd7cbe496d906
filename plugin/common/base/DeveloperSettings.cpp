/*
 * Reads developer and GPU switches from the product configuration and hands each to the
 * process-wide object that acts on it: the logger, the GUI application, the auto-switching
 * filters, the imaging tile sizes and the SIMD support. Nothing is kept here, so a value lives on
 * only in the object that received it. The logger's level is set first, so that it already governs
 * the messages written by the later steps.
 */
#include "plugin/common/base/DeveloperSettings.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Logger.h"
#include "common/libs/stdlib/math/IntrinsicsSupport.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "gui/Application.h"
#include "imaging/ImageSource.h"
#include "plugin/common/io/Configuration.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;

constexpr int kSmallestTile = 16;
constexpr int kLargestTile = 8192;

// A tile edge the renderer can work with: 0 would divide by zero, a huge one allocates more
// than any machine has.
int tileSize(const Configuration& configuration, const char* key, int fallback) {
    const int size = configuration.getPropertyAsInt(String("INTERN"), String(key), fallback);
    // Both limits are inclusive: 16 and 8,192 are accepted, 15 and 8,193 are not. The fallback is
    // returned without a check of its own, so the defaults given to applyDeveloperSettings() must
    // already be usable edges.
    if (size < kSmallestTile || size > kLargestTile) {
        LUMO_LOGF(WARNING, "%* of %* is outside %* to %*; using %*.") % key % size % kSmallestTile %
            kLargestTile % fallback;
        return fallback;
    }
    return size;
}

}  // namespace

void applyDeveloperSettings(const Configuration& configuration, int defaultGpuTileSize,
                            int defaultCpuTileSize) {
    const String intern("INTERN");
    const unsigned logLevel = configuration.getPropertyAsUnsignedInt(intern, String("LogLevel"), 0);
    debug::Logger::instance().setMinLevel(static_cast<debug::LogLevel>(logLevel));

    if (!configuration.getPropertyAsBool(intern, String("UseBuggyRendererTest"), true)) {
        LUMO_LOGF(INFO, "Not performing buggy renderer test.");
        if (gui::hasApplication()) {
            gui::application()->disableBuggyRendererTest();
        }
    }
    // Safe mode is only ever switched on here; a false or missing setting leaves the application's
    // state as it is.
    if (configuration.getPropertyAsBool(intern, String("UseSafeMode"), false)) {
        LUMO_LOGF(INFO, "Running in safe mode using full software rendering.");
        if (gui::hasApplication()) {
            gui::application()->setSafeMode(true);
        }
    }
    filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(
        configuration.getPropertyAsBool(String("GPU settings"), String("gpu"), true));

    const int gpuTile = tileSize(configuration, "GPUPreferredTileSize", defaultGpuTileSize);
    const int cpuTile = tileSize(configuration, "CPUPreferredTileSize", defaultCpuTileSize);
    LUMO_LOGF(INFO, "Setting GPU preferred tile size to %*") % gpuTile;
    imaging::setPreferredGPUTileSize(math::Vec2i(gpuTile, gpuTile));
    LUMO_LOGF(INFO, "Setting CPU preferred tile size to %*") % cpuTile;
    imaging::setPreferredCPUTileSize(math::Vec2i(cpuTile, cpuTile));

    filtering::GPUAutoSwitchFilter::setRequireOpenGL3(true);

    math::IntrinsicsSupport::getInstance()->setSimdLevel(
        configuration.getPropertyAsInt(intern, String("useSimdInstructions"), -1));
}

}  // namespace lumo::plugin_common
