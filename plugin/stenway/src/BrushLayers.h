#pragma once

#include <cstdint>
#include <string>

#include "platform/hostapi/Types.h"

// The brushing of a product filter's result through host events: the work layer (with a
// layer mask in Photoshop, four emulating layers in Photoshop Elements), the brush modes, and
// applying or discarding the result.
int16 PrepareWorkLayers(const std::string& workBaseName, bool stamp);
int16 StartBrushing();
int16 DiscardBrushing(bool all);
int16 ApplyBrushing(bool afterBrushing, bool keepSeparate);
int16 SetBrushMode(bool paintIn, bool fillFirst);
void RebuildElementsLayers();

// What a brushing in progress needs to go on after another run of its filter came to
// nothing: the run values that a run replaces.
struct BrushingRun {
    std::string workBaseName;
    std::string resultLayerName;
    std::int32_t product = -1;
    std::int32_t filter = -1;
};
BrushingRun CurrentBrushing();
// Puts the run values back and selects the brushing's layer (its mask in Photoshop) and tool.
int16 ResumeBrushing(const BrushingRun& run);

// Building blocks that the host events' reactions use too.
int16 SelectChannel(bool mask);
int16 AddHideAllMask();
int16 SelectLayerByName(const std::string& name);
int16 SelectBrushTool();
int16 SelectDocumentByOffset(std::int32_t offset);

// The operations the palette window calls, in their slot order.
struct PaletteHostOperations {
    int16 (*prepareWorkLayers)(const std::string&, bool);
    int16 (*runProductFilter)(std::int32_t, std::int32_t, std::int32_t, std::uint8_t*,
                              const std::string&);
    int16 (*startBrushing)();
    int16 (*discardBrushing)(bool);
    int16 (*applyBrushing)(bool, bool);
    int16 (*setBrushMode)(bool, bool);
    BrushingRun (*currentBrushing)();
    int16 (*resumeBrushing)(const BrushingRun&);
};
const PaletteHostOperations& HostOperations();
