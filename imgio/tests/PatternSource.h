#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageSource.h"
#include "imaging/PixelFormat.h"

namespace lumo::imgio::test {

/// A computed image for the savers: tiles of any size made on the pool from a pattern of
/// their pixel positions, in one of the save formats. A tile may be made to fail (its job
/// throws) or to come out empty, and each can be held at its start.
struct PatternFaults {
    lumo::math::Vec2i failingTile{-1, -1};
    lumo::math::Vec2i emptyTile{-1, -1};
    std::function<void()> beforeTile;  // runs on the pool before each tile is made
};

class PatternSource : public lumo::imaging::ImageSource {
public:
    using Faults = PatternFaults;

    static lumo::util::SharedPtr<PatternSource> create(const lumo::math::Vec2i& size,
                                                       const lumo::math::Vec2i& tileSize,
                                                       lumo::imaging::RawPixelFormat format,
                                                       const Faults& faults = Faults());

    lumo::imaging::TileLayout tileLayout() const override { return _layout; }
    lumo::util::SharedPtr<const lumo::imaging::ImageTile> storedTile(int column, int row) override;

    /// Sample `channel` of pixel (x, y) as an 8-bit value; 16-bit formats hold it times 257,
    /// float formats divided by 255.
    static uint8_t sample(int x, int y, int channel);
    /// The pixels of `rect` as the save format's bytes, row after row.
    static std::vector<uint8_t> bytesOf(const lumo::imaging::Recti& rect,
                                        lumo::imaging::RawPixelFormat format);

    std::atomic<int> tilesComputed{0};

private:
    PatternSource(const lumo::math::Vec2i& size, const lumo::math::Vec2i& tileSize,
                  lumo::imaging::RawPixelFormat format, const Faults& faults);

    lumo::imaging::TileLayout _layout;
    Faults _faults;
};

}  // namespace lumo::imgio::test
