/*
 * Wires four nodes into one graph: the structure blur smooths the input, the setup node turns the
 * control points into a parameter image, and the adjustment and inking nodes read both results.
 * Whole-image values travel by parameterChanged, which copies them into the adjustment node, while
 * control-point values go to the setup node and reach the others through its image. Handle changes
 * and removals end in checkInkingResult, which gets the two candidate result nodes.
 */
#include "plugin/sorrel/src/common/filtering/GlobalAdjustments.h"

#include <string>

#include "filters/SSBFilterOptimizedGPU.h"
#include "plugin/sorrel/src/common/filtering/BasicAdjustmentCpSetupFilter.h"
#include "plugin/sorrel/src/common/filtering/InkingFilter.h"
#include "plugin/sorrel/src/common/filtering/LscAndSinterCpFilter.h"

namespace lumo {
namespace sorrel {

using lumo::filtering::Filter;
using String = lumo::filtering::FilterData::String;

namespace {

// The parameters the graph forwards to the adjustment node.
const char* const kOwnParameters[4] = {"strengthFactor", "brightness", "contrast", "saturation"};

struct Setting {
    const char* name;
    float value;
};

// The adjustment node's settings that no outer parameter reaches.
const Setting kFixedSettings[] = {{"sinterStrucLscMode0", 1},
                                  {"sinterStrucLscMode1", 1},
                                  {"tileSizeLevel0", 1},
                                  {"tileSizeLevel1", 3},
                                  {"selectedChannel0", 1},
                                  {"selectedChannel1", 1},
                                  {"sigma20", 80},
                                  {"sigma21", 90},
                                  {"lemmingType0", 0},
                                  {"lemmingType1", 0},
                                  {"maxDeriv0", 5},
                                  {"maxDeriv1", 5},
                                  {"strength0", 30},
                                  {"strength0_hi", 0},
                                  {"strength0_med", 0},
                                  {"strength0_low", 0},
                                  {"strength1", 100},
                                  {"strength1_hi", 0},
                                  {"strength1_med", 0},
                                  {"strength1_low", 0},
                                  {"strengthFactor", 0},
                                  {"totalStrength", 100},
                                  {"brightness", 0},
                                  {"contrast", 0},
                                  {"saturation", 0},
                                  {"protectShadows", 0},
                                  {"protectHighlights", 0},
                                  {"boostShadows", 0},
                                  {"boostHighlights", 0}};

}  // namespace

GlobalAdjustments::GlobalAdjustments(bool cacheTiles) : InkingSwitchFilter(64) {
    // Source numbers follow the order of the addSource calls: inputImage is 0, originalImage 1 and
    // histogram k is 2 + k, so histogram5 is 7. The connectInput calls use these numbers.
    addSource(String("inputImage"));
    addSource(String("originalImage"));
    for (int k = 0; k < 6; ++k) {
        // The text belongs to a temporary std::string that ends with this statement, so the String
        // has to copy it.
        addSource(String(("histogram" + std::to_string(k)).c_str(), lumo::text::MrmCopy));
    }
    _structureBlur = Filter::makeSharedFilter(new lumo::filtering::SSBOptimizedFilter(cacheTiles));
    _setup = Filter::makeSharedFilter(new BasicAdjustmentCpSetupFilter(cacheTiles));
    _adjustment = Filter::makeSharedFilter(new LscAndSinterCpFilter(cacheTiles));
    _inking = Filter::makeSharedFilter(new InkingFilter(cacheTiles));

    connectInput(_structureBlur, String("inputImage"), 0);
    connect(_setup, String("inputImage"), _structureBlur);
    connectInput(_adjustment, String("inputImage"), 0);
    connectInput(_adjustment, String("originalImage"), 1);
    for (int k = 0; k < 6; ++k) {
        connectInput(_adjustment,
                     String(("histogram" + std::to_string(k)).c_str(), lumo::text::MrmCopy), 2 + k);
    }
    connect(_adjustment, String("ssbImage"), _structureBlur);
    connect(_adjustment, String("cpParameterImage"), _setup);
    connect(_inking, String("processedImage"), _adjustment);
    connect(_inking, String("denoisedImage"), _structureBlur);
    connect(_inking, String("cpParameterImage"), _setup);
    // The adjustment is the result to begin with; the inking node is wired up but isn't the output
    // yet.
    setResultFilter(_adjustment);

    mapParameter(String("originalWidth"), _adjustment);
    mapParameter(String("originalHeight"), _adjustment);
    const float zero = 0.0f;
    const float low = -100.0f;
    const float high = 100.0f;
    for (const char* name : kOwnParameters) {
        // Comparing pointers works because name comes from this same array. Only "strengthFactor"
        // gets the range 0 to 100; the other three run from -100 to 100, and all four start at 0.
        addParameter(String(name), 1, &zero, name == kOwnParameters[0] ? &zero : &low, &high);
    }
    {
        // The block ends the write lock before parameterChanged locks the same node again further
        // down.
        auto locked = _adjustment->writeLock();
        for (const Setting& s : kFixedSettings) {
            locked->setParameter(String(s.name), s.value);
        }
    }
    for (const char* name : {"center", "diameter", "activated", "inking", "brightness", "contrast",
                             "saturation", "strengthFactor"}) {
        mapHandleParameter(String(name), _setup);
    }
    // These two nodes need only the position directly; the points' other values reach them through
    // cpParameterImage.
    mapHandleParameter(String("center"), _adjustment);
    mapHandleParameter(String("center"), _inking);
    // Copies the four starting values into the adjustment node, so it agrees with the outer
    // parameters from the start.
    for (const char* name : kOwnParameters) {
        parameterChanged(parameterIndex(String(name)));
    }
}

GlobalAdjustments::~GlobalAdjustments() = default;

void GlobalAdjustments::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const ParameterInfo* info = parameterInfo(pidx);
    if (!info) {
        return;
    }
    for (const char* name : kOwnParameters) {
        // Compares text, not pointers; a parameter outside the four, such as originalWidth, leaves
        // the loop without a write here.
        if (info->name == String(name)) {
            _adjustment->writeLock()->setParameter(String(name), info->values[0]);
            return;
        }
    }
}

void GlobalAdjustments::handleRemoved(int64_t id, void* data) {
    // The base class handles the removal first, so that the check after it works on what is left.
    CombinedFilter::handleRemoved(id, data);
    checkInkingResult(_adjustment, _inking);
}

void GlobalAdjustments::handleParameterChanged(int64_t id, int32_t pidx) {
    // Runs for a change of any point parameter, not just "inking".
    CombinedFilter::handleParameterChanged(id, pidx);
    checkInkingResult(_adjustment, _inking);
}

}  // namespace sorrel
}  // namespace lumo
