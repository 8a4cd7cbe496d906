/*
 * Isolates one colour channel, pixel by pixel. The constructor declares the image source and a
 * channel number counted from 1; createResultImage builds an image whose tasks run the kernel,
 * which reads the number once per tile and applies it to each pixel.
 */
#include "plugin/sorrel/src/common/filtering/qby_filters/SelectChannelFilter.h"

#include "filters/ClampedParameter.h"

namespace lumo {
namespace sorrel {

using String = lumo::filtering::FilterData::String;

SelectChannelFilter::SelectChannelFilter(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    const float channel = 1.0f;
    const float last = 4.0f;
    // The same value serves as default and minimum, so the first channel is chosen until the
    // parameter is set.
    addParameter(String("selectedChannel"), 1, &channel, &channel, &last, true);
}

lumo::filtering::ImagePtr SelectChannelFilter::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    return lumo::filtering::createPointwiseImage<ImageSource>(*this, sources);
}

struct SelectChannelKernel : lumo::filtering::FixedFormatKernel<lumo::imaging::PfRGBA32F> {
    template <lumo::imaging::RawPixelFormat>
    static void run(const lumo::filtering::KernelTile& tile) {
        // Turns the number into an array index: 2 becomes 1, the green component. The limits of 1
        // and 4 keep the index within the four components of a pixel.
        const int channel =
            int(lumo::filtering::clampedParameter(*tile.data, String("selectedChannel"))) - 1;
        lumo::filtering::mapPixels<1>(tile.result, tile.info.tileRect, tile.grids, tile.inputRects,
                                      [channel](int, const float* const* in, float* out) {
                                          out[0] = in[0][channel];
                                          out[1] = 0.0f;
                                          out[2] = 0.0f;
                                          out[3] = 1.0f;
                                      });
    }
};

}  // namespace sorrel
}  // namespace lumo
