/*
 * Encodes which pixels a lens shape covers at each radius from 0 to 20, as a table of horizontal
 * runs. createResultImagePyramid ignores its sources and wraps one ImageSource whose tile is as
 * large as the image, so a single kernel run fills the table. The kernel reads the parameters, has
 * renderDezoraza draw a mask per radius, cuts each mask line into runs and passes them to a
 * RowWriter. The writer needs all spans of a row first and end() once after them, since the end
 * record goes where the next span would.
 */
#include "filters/DezorazaShapeFilter.h"

#include <cstdint>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ParameterTable.h"
#include "filters/ClampedParameter.h"
#include "filters/Dezoraza.h"
#include "imaging/Image.h"
#include "imaging/ImagePyramid.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace filtering {

using String = FilterData::String;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

const Vec2i kImageSize(BOKEH_BLUR_MAX_ENCODED_DEZORAZA_LENGTH, BOKEH_BLUR_MAX_CONV_RADIUS + 1);

// Negative offsets wrap modulo 2^32: -3 is stored as 4294967293 and is -3 again when the word is
// read as signed.
uint32_t word(int v) {
    return static_cast<uint32_t>(v);
}

// One of the 512 pixels is kept for the end record, which leaves 511 for spans.
constexpr int kMostSpans = BOKEH_BLUR_MAX_ENCODED_DEZORAZA_LENGTH - 1;

// Writes the span records of one dezoraza row, then its end record.
class RowWriter {
public:
    explicit RowWriter(uint32_t* line) : _line(line) {}

    void span(int dy, int x0, int x1) {
        if (_count >= kMostSpans) {
            // The end record takes the last pixel of the row: further spans are dropped.
            LUMO_FAIL("DEBUG_LENGTH < BOKEH_BLUR_MAX_ENCODED_DEZORAZA_LENGTH - 1");
            return;
        }
        uint32_t* pixel = _line + 3 * _count;
        pixel[0] = word(dy);
        pixel[1] = word(x0);
        pixel[2] = word(x1);
        // Both ends are inclusive, so a span from -2 to 2 adds 5. A dropped span has returned
        // before this point, so the area stays the sum of the spans that were stored.
        _area += x1 - x0 + 1;
        // Reports as soon as the row is full, which can be before any span has been dropped.
        if (++_count >= kMostSpans) {
            LUMO_FAIL("DEBUG_LENGTH < BOKEH_BLUR_MAX_ENCODED_DEZORAZA_LENGTH - 1");
        }
    }
    void end() {
        // The marker cannot be mistaken for a span, whose first word is a dy between -20 and 20.
        // The third word of this record and the pixels after it are not written, so a reader has
        // to stop here.
        _line[3 * _count] = word(kDezorazaRowEnd);
        _line[3 * _count + 1] = word(_area);
    }

private:
    uint32_t* _line;
    int _count = 0;
    int _area = 0;
};

}  // namespace

DezorazaShapeFilter::DezorazaShapeFilter(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    const lumo::filtering::ParameterSpec parameters[] = {
        {"dezorazaType", 0.0f, 0.0f, 10.0f, true},
        {"dezorazaRotation", 0.0f, 0.0f, 360.0f, false},
        {"dezorazaParameter", 0.0f, -1.0f, 1.0f, false},
    };
    lumo::filtering::addParameters(*this, parameters);
}

DezorazaShapeFilter::~DezorazaShapeFilter() = default;

SharedFilter DezorazaShapeFilter::create(bool cacheTiles) {
    return Filter::makeSharedFilter(new DezorazaShapeFilter(cacheTiles));
}

ImagePtr DezorazaShapeFilter::createResultImage(const std::vector<ImagePtr>&) {
    LUMO_FAIL("false");
    return ImagePtr();
}

ImagePyramidPtr DezorazaShapeFilter::createResultImagePyramid(const std::vector<ImagePyramidPtr>&) {
    // The tile size equals the image size, so the kernel gets the whole table at once, as its size
    // check demands.
    ImageSource* source = new ImageSource(holder(), kImageSize, std::vector<ImagePtr>(), kImageSize,
                                          lumo::imaging::PfRGB32);
    return lumo::imaging::ImagePyramid::createSingle(
        lumo::imaging::Image::create(source->selfRef()));
}

DezorazaShapeFilter::ImageSource::~ImageSource() = default;

lumo::util::SharedPtr<FilterTask> DezorazaShapeFilter::ImageSource::createTask(
    const FilterTaskInfo& info) {
    // The cast is unchecked and relies on `info` being a GenericCPUFilter::TaskInfo.
    return lumo::util::SharedPtr<FilterTask>(
        new DezorazaShapeFilter::Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

Recti DezorazaShapeFilter::ImageSource::inputRect(const FilterDataPtr&, const std::vector<Vec2i>&,
                                                  uint32_t, const Recti& outputRect) {
    return outputRect;
}

struct DezorazaShapeKernel : FixedFormatKernel<lumo::imaging::PfRGB32> {
    template <lumo::imaging::RawPixelFormat>
    static void run(const KernelTile& tile) {
        const float* rotationStored = tile.data->parameterValues(String("dezorazaRotation"));
        const float* parameterStored = tile.data->parameterValues(String("dezorazaParameter"));
        // Written as a negated acceptance so that a missing value and a NaN, for which the
        // comparisons are false, are reported too. There is no return: drawing goes on with the
        // clamped values below.
        if (!(rotationStored && rotationStored[0] >= 0.0f && rotationStored[0] <= 360.0f)) {
            LUMO_FAIL("dezorazaRotation >= 0.f && dezorazaRotation <= 360.f");
        }
        if (!(parameterStored && parameterStored[0] >= -1.0f && parameterStored[0] <= 1.0f)) {
            LUMO_FAIL("dezorazaParameter >= -1.f && dezorazaParameter <= 1.f");
        }
        // Stored values outside the declared ranges are drawn at the nearest limit.
        const int type = static_cast<int>(clampedParameter(*tile.data, String("dezorazaType")));
        const float rotation = clampedParameter(*tile.data, String("dezorazaRotation"));
        const float parameter = clampedParameter(*tile.data, String("dezorazaParameter"));
        const Recti& dst = tile.info.tileRect;
        // Rows and records are addressed from the corner of the tile, so only a tile that is the
        // whole image puts them in the right place. Otherwise nothing is written.
        if (dst.width() != kImageSize.x || dst.height() != kImageSize.y ||
            tile.result->width() < kImageSize.x || tile.result->height() < kImageSize.y) {
            LUMO_FAIL(
                "dstRect.width() == BOKEH_BLUR_MAX_ENCODED_DEZORAZA_LENGTH && dstRect.height() == "
                "BOKEH_BLUR_MAX_CONV_RADIUS + 1");
            return;
        }
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->getDataTarget<lumo::imaging::PfRGB32>();
        const float colour[4] = {1.0f, 0.0f, 0.0f, 1.0f};
        for (int r = 0; r <= BOKEH_BLUR_MAX_CONV_RADIUS; ++r) {
            // With border 0 the mask is 2r + 1 pixels square, so offset (dx, dy) is byte dx + r of
            // line dy + r. Radius 0 gives the single pixel of 255, and row 0 becomes the span (0,
            // 0, 0) and the end record (4242, 1).
            const auto mask = renderDezoraza(type, r, 0, 1, colour, rotation, parameter);
            const auto bytes =
                mask->getStorage<lumo::imaging::RawImageStorage>()->getData<lumo::imaging::PfR8>();
            RowWriter row(out->line(r));
            for (int dy = -r; dy <= r; ++dy) {
                const uint8_t* line = bytes->line(dy + r);
                bool inSpan = false;
                int start = 0;
                for (int dx = -r; dx <= r; ++dx) {
                    // 127 is the lowest mask value that counts as covered.
                    const bool covered = line[dx + r] > 126;
                    // A run ends one pixel before the first uncovered one: covered from -1 to 1,
                    // it is written at dx = 2 as (dy, -1, 1). One line can hold several runs, for
                    // instance across two points of a star.
                    if (inSpan && !covered) {
                        row.span(dy, start, dx - 1);
                        inSpan = false;
                    } else if (!inSpan && covered) {
                        start = dx;
                        inSpan = true;
                    }
                }
                // A run that touches the right edge meets no uncovered pixel that would end it, so
                // it is closed here.
                if (inSpan) {
                    row.span(dy, start, r);
                }
            }
            row.end();
        }
    }
};

DezorazaShapeFilter::Task::~Task() = default;

}  // namespace filtering
}  // namespace lumo
