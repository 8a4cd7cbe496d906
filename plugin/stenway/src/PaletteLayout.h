#pragma once

// The palette window's geometry: a title strip with the close button, then one row per
// product caption, tab caption and filter button, then one row per tool.
namespace PaletteLayout {
constexpr int kWidth = 200;
constexpr int kTitleHeight = 24;
constexpr int kRowHeight = 28;
constexpr int kCloseSize = 20;
// The middle of the close button and of the button that shrinks the palette, beside it.
constexpr int kCloseX = kWidth - 2 - kCloseSize / 2;
constexpr int kIconizeX = kWidth - 4 - kCloseSize - kCloseSize / 2;
constexpr int kButtonY = 2 + kCloseSize / 2;
// The middle of row `row` below the title strip.
constexpr int RowMiddle(int row) {
    return kTitleHeight + row * kRowHeight + kRowHeight / 2;
}
}  // namespace PaletteLayout
