/* The named passes, each one configuration of the shared line walk. */
#include "classic/blur/lbYoungVanVlietPasses.h"

#include "classic/blur/lbYoungVanVlietLines.h"
#include "classic/wavelet/lwave_implementation.h"

/* Asked once per pass, when the pass is set up, so a change of the selector takes effect from the
   next pass on. */
int lbYvvUseSSE2(void) {
    return lumo_NVFunctions_GetImplementation() == lwave_SelectorSSE2;
}

/* The macro names end in the exact type names because the pass macro builds them by token pasting.
   Each sets one pointer and leaves the other NULL, which is how the walk tells a tile from a set. */
#define LB_YVV_SIDE_lbTile(p) ((lbYvvSide){(p), NULL})
#define LB_YVV_SIDE_lbTileSet(p) ((lbYvvSide){NULL, (p)})

/* The initialiser is positional and must follow the field order of lbYvvPass. The names it uses,
   from src to c3, are the parameters declared by LB_YVV_PASS_ARGUMENTS. */
#define LB_YVV_DEFINE_PASS(name, vertical, channels, Source, Destination)                 \
    void name(LB_YVV_PASS_ARGUMENTS(Source, Destination)) {                               \
        lbYvvPass pass = {vertical,   channels, firstLine,       lastLine,      runStart, \
                          writeStart, runEnd,   {B, c1, c2, c3}, lbYvvUseSSE2()};         \
        lbYvvRunPass(&pass, LB_YVV_SIDE_##Source(src), LB_YVV_SIDE_##Destination(dst));   \
    }

/* The UInt passes expand to the same bodies as their plain tile counterparts, since sample types
   are read from the tiles at run time. */
LB_YVV_DEFINE_PASS(lbGaussianBlurYoungVanVlietHorizontalSingleChannel3, 0, 1, lbTile, lbTile)
LB_YVV_DEFINE_PASS(lbGaussianBlurYoungVanVlietHorizontalThreeChannels3, 0, 3, lbTile, lbTile)
LB_YVV_DEFINE_PASS(lbGaussianBlurYoungVanVlietVerticalSingleChannel3, 1, 1, lbTile, lbTile)
LB_YVV_DEFINE_PASS(lbGaussianBlurYoungVanVlietVerticalThreeChannels3, 1, 3, lbTile, lbTile)
LB_YVV_DEFINE_PASS(lbGaussianBlurYoungVanVlietHorizontalSingleChannel3FromSet, 0, 1, lbTileSet,
                   lbTile)
LB_YVV_DEFINE_PASS(lbGaussianBlurYoungVanVlietHorizontalThreeChannels3FromSet, 0, 3, lbTileSet,
                   lbTile)
LB_YVV_DEFINE_PASS(lbGaussianBlurYoungVanVlietVerticalSingleChannel3ToSet, 1, 1, lbTile, lbTileSet)
LB_YVV_DEFINE_PASS(lbGaussianBlurYoungVanVlietVerticalThreeChannels3ToSet, 1, 3, lbTile, lbTileSet)
LB_YVV_DEFINE_PASS(lbGaussianBlurYoungVanVlietHorizontalSingleChannelUInt, 0, 1, lbTile, lbTile)
LB_YVV_DEFINE_PASS(lbGaussianBlurYoungVanVlietHorizontalThreeChannelsUInt, 0, 3, lbTile, lbTile)
LB_YVV_DEFINE_PASS(lbGaussianBlurYoungVanVlietVerticalSingleChannelUInt, 1, 1, lbTile, lbTile)
LB_YVV_DEFINE_PASS(lbGaussianBlurYoungVanVlietVerticalThreeChannelsUInt, 1, 3, lbTile, lbTile)
