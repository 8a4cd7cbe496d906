/*
 * Computes where the cells, frame bands and separator bars of a multi-lens layout lie, and which
 * lenses a pixel rectangle can touch. Cell positions and bars are fractions of the image, so the
 * same numbers serve each level size; only the half-diagonal takes pixel sizes. The coverage
 * functions sum the overlaps of a square with bars that stop at the frame bands, so frame and
 * separator areas can be added without counting a place twice.
 */
#include "filters/LensLayout.h"

#include <initializer_list>

namespace lumo {
namespace filtering {
namespace lens {

namespace {

constexpr float kSixth = 1.0f / 6.0f;
constexpr float kFiveSixths = 5.0f / 6.0f;
constexpr float kOneThird = 1.0f / 3.0f;

float columnBars(const Rectf& square, float bx, float by, std::initializer_list<float> at) {
    float sum = 0.0f;
    for (float p : at) {
        // Each bar is centred on its boundary: with bx = 0.02 the bar at 0.25 runs from 0.24 to
        // 0.26. The areas are simply added, which is exact as long as bx is no wider than the
        // spacing.
        sum +=
            overlapArea(square, Rectf(Vec2f(p - bx / 2.0f, by), Vec2f(p + bx / 2.0f, 1.0f - by)));
    }
    return sum;
}

float rowBars(const Rectf& square, float bx, float by, std::initializer_list<float> at) {
    float sum = 0.0f;
    for (float p : at) {
        sum +=
            overlapArea(square, Rectf(Vec2f(bx, p - by / 2.0f), Vec2f(1.0f - bx, p + by / 2.0f)));
    }
    return sum;
}

}  // namespace

std::array<bool, 4> lensesInRect(const lumo::math::Recti& rect, int type, int w, int h) {
    std::array<bool, 4> flags = {false, false, false, false};
    if (lensCount(type) == 0 || w <= 0 || h <= 0) {
        return flags;
    }
    const float invW = 1.0f / float(w);
    const float invH = 1.0f / float(h);
    const int a = lensOfPixel(type, rect.mins.x, rect.mins.y, invW, invH);
    // The end corner is exclusive, so a rectangle ending on a boundary also opens the next lens.
    // For four columns and w = 512, x from 0 to 128 gives 128 / 512 = 0.25, hence lenses 0 and 1.
    // One lens too many is harmless to the choice per pixel; one too few is not.
    const int b = lensOfPixel(type, rect.maxs.x, rect.maxs.y, invW, invH);
    for (int i = 0; i < 4; ++i) {
        if (type == 4) {
            // Lenses are numbered column + 2 * row, so columns and rows are compared separately.
            // With a = 0 and b = 2 this selects 0 and 2; a plain range would add lens 1 from the
            // other column.
            flags[size_t(i)] = i % 2 >= a % 2 && i % 2 <= b % 2 && i / 2 >= a / 2 && i / 2 <= b / 2;
        } else {
            flags[size_t(i)] = i >= a && i <= b && i < lensCount(type);
        }
    }
    return flags;
}

Vec2f cellCentre(int type, int lens) {
    const float thirds[3] = {kSixth, 0.5f, kFiveSixths};
    const float quarters[4] = {0.125f, 0.375f, 0.625f, 0.875f};
    // This must precede the array reads. It also turns away unknown types, whose lens count is 0,
    // so the default case below is two by two alone.
    if (lens < 0 || lens >= lensCount(type)) {
        return Vec2f(0.0f, 0.0f);
    }
    switch (type) {
        case 0:
            return Vec2f(thirds[lens], 0.5f);
        case 1:
            return Vec2f(0.5f, thirds[lens]);
        case 2:
            return Vec2f(quarters[lens], 0.5f);
        case 3:
            return Vec2f(0.5f, quarters[lens]);
        default:
            return Vec2f(lens % 2 ? 0.75f : 0.25f, lens / 2 ? 0.75f : 0.25f);
    }
}

Vec2f cellSize(int type) {
    switch (type) {
        case 0:
            return Vec2f(kOneThird, 1.0f);
        case 1:
            return Vec2f(1.0f, kOneThird);
        case 2:
            return Vec2f(0.25f, 1.0f);
        case 3:
            return Vec2f(1.0f, 0.25f);
        case 4:
            return Vec2f(0.5f, 0.5f);
        default:
            return Vec2f(0.0f, 0.0f);
    }
}

float halfDiagonal(int type, float w, float h) {
    const auto diagonal = [](float a, float b) { return std::sqrt(a * a + b * b); };
    switch (type) {
        case 0:
            // Half the cell's height and half its width: w = 600 and h = 150 give legs of 75 and
            // 100, so 125.
            return diagonal(h / 2.0f, w / 6.0f);
        case 1:
            return diagonal(w / 2.0f, h / 6.0f);
        case 2:
            return diagonal(h / 2.0f, w / 8.0f);
        case 3:
            return diagonal(w / 2.0f, h / 8.0f);
        default:
            return diagonal(w / 4.0f, h / 4.0f);
    }
}

std::array<Rectf, 4> frameBands(float bx, float by) {
    // Top and bottom take the full width and the sides fit between them, so corners count once.
    // For bx = 0.1 and by = 0.2 the areas are 0.2 + 0.2 + 0.06 + 0.06 = 0.52, which is 1 - 0.8 *
    // 0.6.
    return {Rectf(Vec2f(0.0f, 0.0f), Vec2f(1.0f, by)),
            Rectf(Vec2f(0.0f, 1.0f - by), Vec2f(1.0f, 1.0f)),
            Rectf(Vec2f(0.0f, by), Vec2f(bx, 1.0f - by)),
            Rectf(Vec2f(1.0f - bx, by), Vec2f(1.0f, 1.0f - by))};
}

float separatorCoverageThreeColumns(const Rectf& square, float bx, float by) {
    return columnBars(square, bx, by, {kThird, kTwoThirds});
}

float separatorCoverageThreeRows(const Rectf& square, float bx, float by) {
    return rowBars(square, bx, by, {kThird, kTwoThirds});
}

float separatorCoverageFourColumns(const Rectf& square, float bx, float by) {
    return columnBars(square, bx, by, {0.25f, 0.5f, 0.75f});
}

float separatorCoverageFourRows(const Rectf& square, float bx, float by) {
    return rowBars(square, bx, by, {0.25f, 0.5f, 0.75f});
}

// The horizontal bar runs between the side bands; the two vertical halves stop at it.
float separatorCoverageCross(const Rectf& square, float bx, float by) {
    // Splitting the vertical bar keeps the centre from counting twice: over the whole image with
    // bx = by = 0.1 the pieces give 0.08 + 0.035 + 0.035 = 0.15.
    return overlapArea(square,
                       Rectf(Vec2f(bx, 0.5f - by / 2.0f), Vec2f(1.0f - bx, 0.5f + by / 2.0f))) +
           overlapArea(square, Rectf(Vec2f(0.5f - bx / 2.0f, by),
                                     Vec2f(0.5f + bx / 2.0f, 0.5f - by / 2.0f))) +
           overlapArea(square, Rectf(Vec2f(0.5f - bx / 2.0f, 0.5f + by / 2.0f),
                                     Vec2f(0.5f + bx / 2.0f, 1.0f - by)));
}

}  // namespace lens
}  // namespace filtering
}  // namespace lumo
