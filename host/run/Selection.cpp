/*
 * Limits a filter's effect to a rectangle and an optional grey selection mask. readSelection turns
 * an image file into a mask of one byte per pixel, filterRectangle shrinks the rectangle to the
 * pixels that mask selects, and applySelection uses both after the filter has written its result.
 * The last step edits the result in place, taking the source's samples back outside the rectangle
 * and mixing the two inside it by mask weight.
 */
#include "host/run/Selection.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace orvane::host {
namespace {

template <typename T>
void blendRow(SourceRows& source, HostImage& result, const HostImage* mask, int plane,
              const VRect& f, std::int64_t y) {
    // Distance between neighbouring samples of one plane, counted in samples: 8 bytes per column
    // with 16-bit samples gives a step of 4. The source row is walked with the same step, so it
    // must share the result's layout.
    const std::int64_t step = result.columnBytes() / sizeof(T);
    const T* from = reinterpret_cast<const T*>(source.row(y, plane));
    T* to = reinterpret_cast<T*>(result.at(0, y, plane));
    const bool rowInside = y >= f.top && y < f.bottom;
    const std::uint8_t* weights = mask && rowInside ? mask->at(0, y, 0) : nullptr;
    for (std::int64_t x = 0; x < result.width(); ++x) {
        const std::int64_t i = x * step;
        if (!rowInside || x < f.left || x >= f.right) {
            // Inside the rectangle without a mask neither branch applies, and the filtered sample
            // stays.
            to[i] = from[i];
        } else if (weights) {
            const std::int64_t s = from[i], r = to[i], m = weights[x];
            // Division truncates toward zero, so the 127 takes the sign of the difference to round
            // both directions alike. With s = 100, r = 200, m = 128 it is 12927 / 255 = 50, giving
            // 150; swapping s and r also gives 150. Weight 0 gives exactly s and 255 exactly r.
            to[i] = static_cast<T>(s + ((r - s) * m + (r >= s ? 127 : -127)) / 255);
        }
    }
}

}  // namespace

HostImage readSelection(const std::string& path, std::int32_t width, std::int32_t height) {
    const ImageFile file = readImageFile(path);
    if (file.mode != ColorMode::Grey || file.alpha) {
        throw std::runtime_error(path + ": a selection must be a grey image without alpha");
    }
    if (file.width != width || file.height != height) {
        throw std::runtime_error(path + ": the selection is " + std::to_string(file.width) + " x " +
                                 std::to_string(file.height) + ", the image " +
                                 std::to_string(width) + " x " + std::to_string(height));
    }
    HostImage mask(width, height, 1, 1, Layout::Interleaved);
    const std::size_t pixels = std::size_t(width) * height;
    if (file.bitsPerSample == 8) {
        // A single copy is enough because both sides are one-channel rows taken as lying back to
        // back.
        std::memcpy(mask.at(0, 0, 0), file.samples.data(), pixels);
    } else {
        const auto* from = reinterpret_cast<const std::uint16_t*>(file.samples.data());
        std::uint8_t* to = mask.at(0, 0, 0);
        for (std::size_t i = 0; i < pixels; ++i) {
            // Rounds to nearest: 32768 becomes 128 and 65535 becomes 255. Values up to 128 become
            // 0 and so count as unselected. The largest intermediate, 16744192, fits in 32 bits.
            to[i] = static_cast<std::uint8_t>((from[i] * 255u + 32767u) / 65535u);
        }
    }
    return mask;
}

VRect filterRectangle(std::int32_t width, std::int32_t height, const std::optional<VRect>& rect,
                      const HostImage* mask) {
    VRect f{0, 0, height, width};
    if (rect) {
        f = *rect;
        if (f.left < 0 || f.top < 0 || f.right > width || f.bottom > height || f.right <= f.left ||
            f.bottom <= f.top) {
            throw std::runtime_error("--rect " + std::to_string(f.left) + "," +
                                     std::to_string(f.top) + "," + std::to_string(f.right) + "," +
                                     std::to_string(f.bottom) +
                                     " is not a non-empty rectangle inside the image (" +
                                     std::to_string(width) + " x " + std::to_string(height) + ")");
        }
    }
    if (!mask) {
        return f;
    }
    // Starts inside out, with each edge at the opposite side, so the first selected pixel sets all
    // four. A lone pixel at x = 5 gives left 5 and right 6, as right and bottom are exclusive.
    VRect selected{f.bottom, f.right, f.top, f.left};
    for (std::int32_t y = f.top; y < f.bottom; ++y) {
        const std::uint8_t* row = mask->at(0, y, 0);
        for (std::int32_t x = f.left; x < f.right; ++x) {
            if (row[x]) {
                selected.top = std::min(selected.top, y);
                selected.bottom = std::max(selected.bottom, y + 1);
                selected.left = std::min(selected.left, x);
                selected.right = std::max(selected.right, x + 1);
            }
        }
    }
    // Checking one direction is enough, since a selected pixel updates both together.
    if (selected.right <= selected.left) {
        throw std::runtime_error("the selection selects no pixel" +
                                 std::string(rect ? " inside --rect" : ""));
    }
    return selected;
}

void applySelection(SourceRows& source, HostImage& result, const VRect& filterRect,
                    const HostImage* mask) {
    const bool whole = filterRect.left == 0 && filterRect.top == 0 &&
                       filterRect.right == result.width() && filterRect.bottom == result.height();
    // The result already stands as it is, so the source need not be read.
    if (whole && !mask) {
        return;
    }
    // Row by row, all planes of a row together, so that each band of the source is read once.
    for (std::int64_t y = 0; y < result.height(); ++y) {
        if (source.unchanged(y, y + 1)) {
            continue;  // the row still is the source
        }
        for (int p = 0; p < result.planes(); ++p) {
            if (result.bytesPerSample() == 1) {
                blendRow<std::uint8_t>(source, result, mask, p, filterRect, y);
            } else {
                blendRow<std::uint16_t>(source, result, mask, p, filterRect, y);
            }
        }
    }
}

}  // namespace orvane::host
