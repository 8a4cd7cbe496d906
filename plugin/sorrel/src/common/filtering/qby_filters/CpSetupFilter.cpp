/*
 * Writes one row of the parameter image for each control point, from its handle parameters and the
 * average input colour around its centre. The member function pointer is handed from the filter to
 * its image source and on to the task, where the work is done. There the task clears the tile,
 * finds the input format, and for each handle samples the colour, lets the member function fill
 * columns 0 and 1, adds the shared columns and copies the part of the row that falls in the tile.
 * Unsupported input formats are refused earlier, when the result image is created.
 */
#include "plugin/sorrel/src/common/filtering/qby_filters/CpSetupFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "imaging/Half.h"
#include "imaging/Image.h"
#include "imaging/KernelDispatch.h"
#include "imaging/RawImageStorage.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointRows.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/HandleValues.h"

namespace lumo {
namespace sorrel {

using lumo::imaging::RawImageStorage;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

namespace {

// Both the check in createResultImage and the dispatch in computeTile use this list, so a format
// added here also needs a matching `normalised` overload.
constexpr RawPixelFormat kSetupFormats[3] = {lumo::imaging::PfRGBA16F, lumo::imaging::PfRGBA16,
                                             lumo::imaging::PfRGB16};

// A NaN fails the comparison and becomes 0.
inline float unitClamped(float v) {
    return v > 0.0f ? std::min(v, 1.0f) : 0.0f;
}

// Half floats are taken as they are, without clamping, while 16-bit samples are scaled so that
// 65535 becomes 1.
inline float normalised(lumo::imaging::half h) {
    return lumo::imaging::halfToFloat(h);
}
inline float normalised(uint16_t v) {
    return float(v) / 65535.0f;
}

// Adds the colour of pixel (x, y) of the input, read in format PF, to `sums`; false when the
// tile holding it is missing.
template <RawPixelFormat PF>
bool addSample(const lumo::filtering::InputTileMap& tiles, const lumo::imaging::TileLayout& layout,
               int x, int y, float sums[3]) {
    const auto place = layout.tileAndOffset(Vec2i(x, y));
    const auto it = tiles.find(place.first);
    if (it == tiles.end() || !it->second) {
        LUMO_FAIL("it != sources[0].end() && it->second");
        return false;
    }
    const auto& tile = it->second;
    if (tile->pixelFormat() != PF) {
        LUMO_FAIL("tile->pixelFormat() == PF");
    }
    const auto data = tile->getStorage<RawImageStorage>()->getData<PF>();
    const auto* pixel = data->pixel(place.second.x, place.second.y);
    for (int c = 0; c < 3; ++c) {
        sums[c] += normalised(pixel[c]);
    }
    return true;
}

// The average colour of the 3 by 3 pixels around (px, py) inside the image; false when no
// sample could be read.
template <RawPixelFormat PF>
bool averageAround(const lumo::filtering::InputTileMap& tiles,
                   const lumo::imaging::TileLayout& layout, int px, int py, float rgb[3]) {
    // Positions outside the image are left out of both sum and count, so the average is not
    // darkened at the borders: around (0, 0) only 4 of the 9 positions count.
    float sums[3] = {0.0f, 0.0f, 0.0f};
    int count = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = px + dx;
            const int y = py + dy;
            if (x < 0 || y < 0 || x >= layout.imageSize.x || y >= layout.imageSize.y) {
                continue;
            }
            if (addSample<PF>(tiles, layout, x, y, sums)) {
                ++count;
            }
        }
    }
    for (int c = 0; c < 3; ++c) {
        // Without a sample the colour is set to black, so `rgb` is defined even when the result is
        // false.
        rgb[c] = count != 0 ? sums[c] / float(count) : 0.0f;
    }
    return count != 0;
}

// Columns 2 to 4 of one row.
void writeSharedColumns(const lumo::filtering::FilterData& data, int64_t id,
                        const lumo::math::Vec2f& relCenter, const Vec2i& imageSize,
                        const float rgb[3], float* row) {
    const float diameter = clampedHandleParameter(data, id, String("diameter"), 0, 0.2f);
    float* state = row + 4 * ControlPointRows::kStateColumn;
    state[0] = clampedHandleParameter(data, id, String("activated"), 0, 1.0f);
    state[1] = clampedHandleParameter(data, id, String("inking"), 0, 0.0f);
    const float W = float(imageSize.x);
    const float H = float(imageSize.y);
    // The added 0.01 keeps the divisor above zero for a diameter of 0. A diameter of 0.2 gives
    // 78.125 / 0.21, about 372.
    float b = 78.125f / (diameter + 0.01f);
    // Fades the distance factor out for large diameters. The multiplier is 1 at 0.92, so there is
    // no jump, 0.5 at 0.96 and 0 at 1, where distance no longer affects the weight.
    if (diameter > 0.92f) {
        b *= (1.0f - diameter) * 12.5f;
    }
    float* place = row + 4 * ControlPointRows::kPlaceColumn;
    // Rounds to the nearest whole pixel: 0.5 of a width of 1001 is 500.5 and becomes 501.
    place[0] = std::floor(relCenter.x * W + 0.5f);
    place[1] = std::floor(relCenter.y * H + 0.5f);
    // Dividing by the mean of width and height makes the falloff relative to the image size. For
    // 3000 by 2000 pixels and a diameter of 0.2 the factor is 372 / 2500, about 0.149 per pixel of
    // distance.
    place[2] = b / ((H + W) * 0.5f);
    // This offset is what remains at the centre when the colour matches exactly, and it keeps the
    // cubed divisor of the weight from reaching zero there. A diameter of 0.2 gives 5, hence a
    // weight of 1 / 125.
    place[3] = diameter * 20.0f + 1.0f;
    controlPointColourCoordinates(rgb[0], rgb[1], rgb[2],
                                  row + 4 * ControlPointRows::kColourColumn);
}

// Copies the part of row `row` that lies in the tile at `tileRect` (image coordinates); channel
// 3 of the colour column stays as cleared.
template <class Data>
void copyRowPart(const float* pixels, int row, const Recti& tileRect, Data& out) {
    // `y` is the row within this tile; a row belonging to another tile is skipped.
    const int y = row - tileRect.mins.y;
    if (y < 0 || y >= out.height()) {
        return;
    }
    const int first = std::max(tileRect.mins.x, 0);
    // Columns past the colour column are not copied and keep the zeros of the cleared tile.
    const int last = std::min(tileRect.mins.x + out.width(), ControlPointRows::kColourColumn + 1);
    for (int x = first; x < last; ++x) {
        const int channels = x == ControlPointRows::kColourColumn ? 3 : 4;
        std::memcpy(out.pixel(x - tileRect.mins.x, y), pixels + 4 * x, sizeof(float) * channels);
    }
}

}  // namespace

// `rows` serves both as the handle limit given to the base and as the height reported by
// resultSize, so each allowed handle has a row.
CpSetupFilter::CpSetupFilter(bool cacheTiles, MemberColumns memberColumns, int rows)
    : ControlPointSetupFilter(uint64_t(rows), cacheTiles),
      _memberColumns(memberColumns),
      _rows(rows) {}

Vec2i CpSetupFilter::parameterImageSize() {
    return ControlPointRows::size();
}

lumo::filtering::ImagePtr CpSetupFilter::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    // Only a present first source is checked; an empty list or a null first source goes on to the
    // base class.
    if (!sources.empty() && sources[0] &&
        !lumo::imaging::listsFormat<kSetupFormats>(sources[0]->pixelFormat())) {
        LUMO_LOGF(ERROR, "Control-point set-up: input format %* is not read") %
            lumo::imaging::pixelFormatToString(sources[0]->pixelFormat());
        return lumo::filtering::ImagePtr();
    }
    return ControlPointSetupFilter::createResultImage(sources);
}

lumo::util::SharedPtr<lumo::imaging::ImageSource> CpSetupFilter::createImageSource(
    const lumo::filtering::SharedFilter& filter, const Vec2i& size,
    const std::vector<lumo::filtering::ImagePtr>& sources, const Vec2i& tileSize) {
    return (new ImageSourceT(filter, size, sources, tileSize, _memberColumns))->selfRef();
}

CpSetupFilter::ImageSourceT::ImageSourceT(const lumo::filtering::SharedFilter& filter,
                                          const Vec2i& size,
                                          const std::vector<lumo::filtering::ImagePtr>& inputs,
                                          const Vec2i& tileSize, MemberColumns memberColumns)
    : ControlPointSetupFilter::ImageSource(filter, size, inputs, tileSize,
                                           lumo::imaging::PfRGBA32F),
      _memberColumns(memberColumns) {}

lumo::util::SharedPtr<lumo::filtering::FilterTask> CpSetupFilter::ImageSourceT::createTask(
    const lumo::filtering::FilterTaskInfo& info) {
    return lumo::util::SharedPtr<lumo::filtering::FilterTask>(
        new Task(this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info),
                 _memberColumns));
}

CpSetupFilter::Task::Task(lumo::filtering::FilterImageSource* source,
                          const lumo::filtering::GenericCPUFilter::TaskInfo& info,
                          MemberColumns memberColumns)
    : GenericCPUFilter::Task(source, info), _memberColumns(memberColumns) {}

void CpSetupFilter::Task::computeTile(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                                      const std::vector<lumo::filtering::InputTileMap>& inputs,
                                      const lumo::filtering::FilterDataPtr& data,
                                      const lumo::filtering::PreprocessDataPtr&,
                                      const std::vector<Recti>&, const std::vector<Vec2i>&) {
    // The whole tile is cleared first: the consumers' GPU programs upload it as it stands.
    const auto out = result->getTargetStorage<RawImageStorage>()
                         ->lockedGetDataTarget<lumo::imaging::PfRGBA32F>();
    for (int32_t y = 0; y < out->height(); ++y) {
        std::fill_n(out->line(y), size_t(out->width()) * 4, 0.0f);
    }
    // Leaving the tile cleared is a valid result: "activated" reads 0 in each row, so consumers
    // treat them all as inactive.
    if (!data || data->handleCount() == 0 || inputs.empty() || info().sourceLayouts.empty()) {
        return;
    }
    const lumo::imaging::TileLayout& layout = info().sourceLayouts[0];
    // The first tile present decides the format for the whole input. If there is none it stays
    // PfInvalid, which is not in kSetupFormats, and no row is written.
    RawPixelFormat format = lumo::imaging::PfInvalid;
    for (const auto& entry : inputs[0]) {
        if (entry.second) {
            format = entry.second->pixelFormat();
            break;
        }
    }
    const int32_t centerIndex = data->handleParameterIndex(String("center"));
    const bool known = lumo::imaging::visitFormat<kSetupFormats>(format, [&](auto tag) {
        constexpr RawPixelFormat PF = decltype(tag)::value;
        int row = 0;
        // Rows follow the handle iteration order and stop at the height of the output image.
        // `info().layout` describes that output, whereas the local `layout` describes the input
        // photo.
        for (auto id = data->handlesBegin();
             id != data->handlesEnd() && row < info().layout.imageSize.y; ++id, ++row) {
            const float* center = data->handleParameterValues(*id, centerIndex);
            lumo::math::Vec2f relCenter(0.0f, 0.0f);
            if (center) {
                // A centre outside 0 .. 1 is reported, but the row is still written with the
                // clamped position. A handle without a centre value uses (0, 0).
                relCenter = lumo::math::Vec2f(unitClamped(center[0]), unitClamped(center[1]));
                if (relCenter.x != center[0] || relCenter.y != center[1]) {
                    LUMO_FAIL("clamp(relCenter, Vec2f(0, 0), Vec2f(1.f, 1.f)) == relCenter");
                }
            }
            // A relative centre of 1 lands one pixel past the edge, which averageAround tolerates:
            // at (1, 1) only the last corner pixel is inside and gives the colour by itself.
            const int px = int(relCenter.x * float(layout.imageSize.x));
            const int py = int(relCenter.y * float(layout.imageSize.y));
            float rgb[3];
            averageAround<PF>(inputs[0], layout, px, py, rgb);
            float pixels[4 * ControlPointRows::kWidth] = {};
            // The member function receives the start of the zeroed row and may fill only its first
            // 8 floats; columns 2 to 4 are written right after it and would overwrite anything put
            // there.
            _memberColumns(*data, *id, rgb, pixels);
            writeSharedColumns(*data, *id, relCenter, layout.imageSize, rgb, pixels);
            copyRowPart(pixels, row, info().tileRect, *out);
        }
    });
    if (!known) {
        LUMO_FAIL("false");
    }
}

}  // namespace sorrel
}  // namespace lumo
