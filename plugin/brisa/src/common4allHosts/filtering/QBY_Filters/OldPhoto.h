#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace oldphoto {

// The protection, brightness and per-channel curves of one key (style, brightness,
// protections).
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut brightness;
    IntLut protection;
    IntLut curves[3];

    // `kernel` holds the style, the grain in percent and "originalWidth".
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

// The three grain draws of the level pixel (x, y): the pattern depends on the position alone,
// so that every tiling and the preview give the same grain.
void grainDraws(int32_t x, int32_t y, int32_t draws[3]);

}  // namespace oldphoto

// The per-pixel stage of the old photo effect: the image ("inputImage") brightened where its
// blurred surroundings ("blurredImage") are dark, film grain added, the colours drained and
// toned by the "style"'s curves (1 to 6 black and white, 8 to 13 colour).
class OldPhotoFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit OldPhotoFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// The old photo graph: the blur stage and the per-pixel stage.
class OldPhotoFilterCPU : public BlurredEffectFilterCPU {
public:
    explicit OldPhotoFilterCPU(bool cacheTiles);
};

class OldPhotoFilter : public ColourEffectFilter<OldPhotoFilterCPU> {
public:
    using ColourEffectFilter<OldPhotoFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
