#pragma once

namespace lumo::plugin_common {

class Configuration;

// The developer and GPU settings that the start-up reads from the product configuration and
// applies to the process before the widget toolkit starts, each with its default when missing:
// "INTERN"/"LogLevel" (0, the logger's minimum level), "UseBuggyRendererTest" (true),
// "UseSafeMode" (false, software rendering), "GPU settings"/"gpu" (true, GPU filtering of the
// auto-switching filters), "INTERN"/"GPUPreferredTileSize" and "CPUPreferredTileSize" (the
// given defaults, square tiles of that edge; both are read before either is set), then the
// strict GPU capability test, then "INTERN"/"useSimdInstructions" (-1, the best the processor
// has; 0 to 3 cap the kernels). A tile edge outside 16 to 8,192 pixels or a SIMD level outside
// -1 to 3 is reported and its default kept.
void applyDeveloperSettings(const Configuration& configuration, int defaultGpuTileSize,
                            int defaultCpuTileSize);

}  // namespace lumo::plugin_common
