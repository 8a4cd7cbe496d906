#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/GenRect.h"
#include "filtering/CPUSimdFilter.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace plugin_common {

// Every named pixel format, for kernels that read each of them through one rule and so have no
// format to report.
constexpr lumo::imaging::RawPixelFormat kEveryPixelFormat[27] = {
    lumo::imaging::PfR8,     lumo::imaging::PfR16,     lumo::imaging::PfR16F,
    lumo::imaging::PfR32,    lumo::imaging::PfR32F,    lumo::imaging::PfRGB8,
    lumo::imaging::PfRGB16,  lumo::imaging::PfRGB16F,  lumo::imaging::PfRGB32,
    lumo::imaging::PfRGB32F, lumo::imaging::PfA8,      lumo::imaging::PfA16,
    lumo::imaging::PfA16F,   lumo::imaging::PfA32,     lumo::imaging::PfA32F,
    lumo::imaging::PfRGBA8,  lumo::imaging::PfRGBA16,  lumo::imaging::PfRGBA16F,
    lumo::imaging::PfRGBA32, lumo::imaging::PfRGBA32F, lumo::imaging::PfL8,
    lumo::imaging::PfL16,    lumo::imaging::PfL16F,    lumo::imaging::PfL32,
    lumo::imaging::PfL32F,   lumo::imaging::PfBGRA8,   lumo::imaging::PfBGRA32F};

// The format of the same sample kind and depth with the channels R, G, B and A.
constexpr lumo::imaging::RawPixelFormat rgbaFormatOf(lumo::imaging::RawPixelFormat format) {
    return static_cast<lumo::imaging::RawPixelFormat>((format & 0xFFFu) | 0x7C000u);
}

// The same with the one channel R.
constexpr lumo::imaging::RawPixelFormat redFormatOf(lumo::imaging::RawPixelFormat format) {
    return static_cast<lumo::imaging::RawPixelFormat>((format & 0xFFFu) | 0x9000u);
}

// The rectangle of a source read pixel for pixel: the output rectangle within the source, for
// the first `count` sources; for any other index the failure is reported and nothing is read.
inline lumo::math::Recti pixelForPixelRect(const std::vector<lumo::math::Vec2i>& sourceSizes,
                                           uint32_t index, uint32_t count,
                                           const lumo::math::Recti& outputRect) {
    if (index >= count || index >= sourceSizes.size()) {
        LUMO_FAIL("false");
        return lumo::math::Recti(lumo::math::Vec2i(0, 0), lumo::math::Vec2i(0, 0));
    }
    return outputRect & lumo::math::Recti(sourceSizes[index]);
}

// The image source of a CPU filter that reads its first `Sources` sources pixel for pixel and
// computes each tile with `Task`.
template <class Task, uint32_t Sources>
class PixelForPixelSource : public lumo::filtering::CPUSimdFilter::ImageSource {
public:
    using lumo::filtering::CPUSimdFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override {
        return lumo::util::SharedPtr<lumo::filtering::FilterTask>(
            new Task(this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info)));
    }
    lumo::math::Recti inputRect(const lumo::filtering::FilterDataPtr&,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override {
        return pixelForPixelRect(sourceSizes, index, Sources, outputRect);
    }
};

}  // namespace plugin_common
}  // namespace lumo
