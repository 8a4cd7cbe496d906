/*
 * Keeps a pointer to the constants in use, starting at the output-sharpening set, which a program
 * can replace at start.
 */
#include "plugin/keswick/builds/KSW3BuildConstants.h"

const KSW3BuildConstants kOutputSharpeningBuild = {
    "com.corvia.ksw3os.app",
    "com.corvia.ksw3os.common",
    "Keswick 3: (2) Output Keswick Common",
    "Keswick 3: (2) Output Keswick Stand-Alone",
    "Output Keswick",
    "OutputSharpening",
    "@VUZUzaz.FilterArea.CreativeControls.MasterSharpnessSlider"};

namespace {

const KSW3BuildConstants*& Current() {
    static const KSW3BuildConstants* build = &kOutputSharpeningBuild;
    return build;
}

}  // namespace

const KSW3BuildConstants& KSW3Build() {
    return *Current();
}

void UseKSW3Build(const KSW3BuildConstants& build) {
    // The address is kept, not a copy, so `build` has to live as long as the program reads it.
    Current() = &build;
}
