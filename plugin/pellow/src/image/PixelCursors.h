/*
 * Turns the tile locks of an image into reading, writing and stepping over single pixels. A cursor
 * locks in its constructor, is placed with SetPosition, moves right with Advance and unlocks in
 * its destructor, so the image must outlive it. ReadCursor walks by an address, a step and a count
 * of remaining moves; Cursor keeps its offset within a tile and may both read and write;
 * WriteCursor gathers samples per plane and stores them in blocks. SetPosition comes before the
 * first access, as it sets the sample address.
 */
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "plugin/pellow/src/image/LumoImage.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Pixel cursors: per-pixel access to the samples of an image, tile by tile, with
// the image's edges repeated outwards. Both implementations read and write the
// same samples with the same values; the SSE2 one adds cache hints and streams
// whole 128-byte blocks past the caches.
//
// A lock that gives no tile (a rectangle no tile holds) marks the cursor as
// failed: its reads then give 0 and its stores are dropped, so nothing outside
// the image is touched, and the owner reports the failure after its loop.

struct nvImplementationANSIC {};
struct nvImplementationSSE2 {};

// Conversion between stored samples and the working values that pass between
// cursors. 8-bit samples at 16 bits are shifted by 8 bits; no rounding, no
// clamping. The filter module adds its own precisions.
template <class StorageType, int WorkingBits>
struct lumoSampleConvert;

template <>
struct lumoSampleConvert<unsigned char, 8> {
    using Working = int32_t;
    static Working Read(unsigned char v) { return v; }
    static unsigned char Write(Working v) { return static_cast<unsigned char>(v); }
};

template <>
struct lumoSampleConvert<unsigned char, 16> {
    using Working = int32_t;
    // A stored 200 becomes 51200 and is written back as 200. The largest result is 255 * 256 =
    // 65280, not 65535.
    static Working Read(unsigned char v) { return Working(v) << 8; }
    // Drops the low byte, then keeps eight bits: 51455 gives 200, but 65536 wraps to 0, so callers
    // must keep values in range.
    static unsigned char Write(Working v) { return static_cast<unsigned char>(v >> 8); }
};

template <>
struct lumoSampleConvert<unsigned short, 16> {
    using Working = int32_t;
    static Working Read(unsigned short v) { return v; }
    static unsigned short Write(Working v) { return static_cast<unsigned short>(v); }
};

namespace lumo_cursor_detail {

// Stays false for the SSE2 tag too when the build has no SSE2; the cursors then take their plain
// paths.
template <class Impl>
constexpr bool kSSE2 = false;
#if defined(__SSE2__)
template <>
constexpr bool kSSE2<nvImplementationSSE2> = true;
#endif

// A prefetch is a hint that does not fault on a bad address, so callers may point it past the end
// of a tile without a range check.
template <class Impl>
inline void Prefetch(const unsigned char* p) {
#if defined(__SSE2__)
    if constexpr (kSSE2<Impl>) {
        _mm_prefetch(reinterpret_cast<const char*>(p), _MM_HINT_NTA);
    }
#endif
    (void)p;
}

inline bool Holds(const lumoRect& r, int32_t x, int32_t y, int32_t w, int32_t h) {
    return r.x <= x && r.y <= y && r.x + r.width >= x + w && r.y + r.height >= y + h;
}

inline bool HasTile(const lumoTileSet& set) {
    return set.tiles != nullptr && set.columns > 0 && set.rows > 0;
}

// The region that reads cover: the rectangle clipped into the image, at least one
// pixel wide and high.
inline lumoRect ClipRegion(const _lumoImage* image, const lumoRect& rect) {
    // The image must be at least one pixel wide and high, or the clipped origin would be negative.
    const int32_t W = image->size.width, H = image->size.height;
    const int32_t x0 = rect.x < 0 ? 0 : std::min(rect.x, W - 1);
    const int32_t y0 = rect.y < 0 ? 0 : std::min(rect.y, H - 1);
    // The size is measured from the clipped origin. In an image 100 wide, x = -5 with width 20
    // gives x0 = 0 and w = 15; x = 120 with width 10 gives x0 = 99 and 31, cut to 1.
    int32_t w = rect.x + rect.width - x0;
    int32_t h = rect.y + rect.height - y0;
    w = w <= 0 ? 1 : std::min(w, W - x0);
    h = h <= 0 ? 1 : std::min(h, H - y0);
    return lumoRect{x0, y0, w, h};
}

inline void Lock(const _lumoImage* image, const lumoRect& rect, lumoAccessMode mode,
                 lumoTileSet& set) {
    image->procs->lockTiles(image, &rect, mode, &set);
}

inline void Unlock(const _lumoImage* image, lumoTileSet& set) {
    image->procs->unlockTiles(image, &set);
}

// Starting from this set lets a cursor call Unlock without first asking whether a lock was ever
// taken.
inline lumoTileSet EmptySet() {
    return lumoTileSet{{-1, -1, 0, 0}, 0, 0, 0, nullptr};
}

}  // namespace lumo_cursor_detail

template <class Impl, class StorageType, int Channels, int WorkingBits>
struct lumoPixel {
    static_assert(Channels == 1 || Channels == 3, "cursors are grey or three-channel");
    using Convert = lumoSampleConvert<StorageType, WorkingBits>;
    using Working = typename Convert::Working;
    // Bytes between neighbouring pixels of a plane. Addresses are kept as byte pointers because
    // the strides are in bytes too.
    static constexpr int32_t kSample = sizeof(StorageType);

    // Reads a region left to right, row by row; positions outside the image
    // read the nearest edge pixel.
    class ReadCursor {
    public:
        ReadCursor(_lumoImage* image, const lumoRect* rect)
            : image_(image),
              region_(lumo_cursor_detail::ClipRegion(image, *rect)),
              set_(lumo_cursor_detail::EmptySet()) {
            using namespace lumo_cursor_detail;
            // One pixel is enough to find the tile at the region's origin. If that tile holds the
            // whole region, the lock is kept for the cursor's life and SetPosition never locks
            // again; otherwise it is given back and SetPosition locks as it goes.
            Lock(image_, lumoRect{region_.x, region_.y, 1, 1}, lumoAccessRead, set_);
            singleTile_ = HasTile(set_) &&
                          Holds(set_.rect, region_.x, region_.y, region_.width, region_.height);
            if (singleTile_) {
                tile_ = set_.tiles;
                tilesLeft_ = 0;
                planeBytes_ = tile_->planeBytes;
            } else {
                Unlock(image_, set_);
            }
        }
        ~ReadCursor() { lumo_cursor_detail::Unlock(image_, set_); }
        ReadCursor(const ReadCursor&) = delete;
        ReadCursor& operator=(const ReadCursor&) = delete;

        // Sets at_, step_ and run_, the state that Advance lives on: the current address, the
        // bytes per move, and how many moves remain before that state has to change.
        void SetPosition(int32_t x, int32_t y) {
            using namespace lumo_cursor_detail;
            if (!singleTile_) {
                const int32_t xc = std::clamp(x, 0, image_->size.width - 1);
                const int32_t yc = std::clamp(y, 0, image_->size.height - 1);
                // A set that still holds the position is kept, so consecutive rows in the same
                // tile need no new lock.
                if (!HasTile(set_) || !Holds(set_.rect, xc, yc, 1, 1)) {
                    Unlock(image_, set_);
                    // The request reaches from the position to the region's right edge so that
                    // Advance can walk on into further tiles; past that edge it still asks for one
                    // pixel.
                    Lock(image_, lumoRect{xc, yc, std::max(region_.x + region_.width - xc, 1), 1},
                         lumoAccessRead, set_);
                }
                if (!HasTile(set_)) {
                    ReadNothing();
                    return;
                }
                tile_ = set_.tiles;
                tilesLeft_ = set_.columns - 1;
                // Skips tiles that end at or before the position and leaves in tilesLeft_ the
                // number still to its right.
                while (tile_->rect.x + tile_->rect.width <= xc && tilesLeft_ > 0) {
                    ++tile_;
                    --tilesLeft_;
                }
                planeBytes_ = tile_->planeBytes;
            }
            // Rows above or below the tile read its first or last row. The clamped row is kept
            // because Advance needs it again in the next tile.
            row_ = std::clamp(y - tile_->rect.y, 0, tile_->rect.height - 1);
            unsigned char* rowStart =
                static_cast<unsigned char*>(tile_->data) + intptr_t(row_) * tile_->rowBytes;
            const int32_t dx = x - tile_->rect.x;
            if (dx < 0) {
                // Left of the tile the first pixel repeats. At dx = -3 run_ is 2: two moves stand
                // still, and the third switches to normal stepping with at_ already on column 0.
                at_ = rowStart;
                step_ = 0;
                run_ = -dx - 1;
            } else if (dx < tile_->rect.width) {
                at_ = rowStart + intptr_t(dx) * kSample;
                step_ = kSample;
                // In a tile 10 wide, column 7 leaves two moves, to columns 8 and 9.
                run_ = tile_->rect.width - dx - 1;
            } else {
                // Right of the tile the last pixel repeats; the huge run keeps it so until the
                // next SetPosition.
                at_ = rowStart + intptr_t(tile_->rect.width - 1) * kSample;
                step_ = 0;
                run_ = INT_MAX;
            }
            PrefetchPlanes(at_);
        }

        Working Get(int channel) const {
            StorageType v;
            // The copy reads the sample from byte storage without requiring at_ to be aligned for
            // StorageType.
            std::memcpy(&v, at_ + intptr_t(channel) * planeBytes_, sizeof v);
            return Convert::Read(v);
        }

        void Advance() {
            if (run_ >= 1) {
                --run_;
                at_ += step_;
                // Entering a new 128-byte stretch requests the one after it, so the hint is given
                // once per stretch while stepping.
                if (lumo_cursor_detail::kSSE2<Impl> &&
                    reinterpret_cast<uintptr_t>(at_) % 128 == 0) {
                    PrefetchPlanes(at_ + 128);
                }
            } else if (step_ == 0) {
                // The left repeat is over. The address already stands on the first column and must
                // not move, so only the step and the count change.
                step_ = kSample;
                run_ = tile_->rect.width - 1;
            } else if (tilesLeft_ > 0) {
                // The next tile has its own buffer and strides, so the address and plane distance
                // are taken anew. The row index is carried over, which relies on the tiles of a
                // row sharing their top edge.
                ++tile_;
                --tilesLeft_;
                at_ = static_cast<unsigned char*>(tile_->data) + intptr_t(row_) * tile_->rowBytes;
                step_ = kSample;
                run_ = tile_->rect.width - 1;
                planeBytes_ = tile_->planeBytes;
                PrefetchPlanes(at_);
            } else {
                // No tile follows: at_ stays on the last pixel, which now repeats.
                step_ = 0;
                run_ = INT_MAX;
            }
        }

        // True once a lock gave no tile: some reads gave 0.
        bool Failed() const { return failed_; }
        const lumoRect& Region() const { return region_; }

    private:
        void ReadNothing() {
            // Stays set even if a later position can be locked again, so the owner needs to ask
            // only once, after its loop.
            failed_ = true;
            at_ = const_cast<unsigned char*>(kZero);
            step_ = 0;
            run_ = INT_MAX;
            // kZero is a single sample long; with no distance between planes, all channels read
            // that one sample.
            planeBytes_ = 0;
        }
        void PrefetchPlanes(const unsigned char* p) const {
            if constexpr (lumo_cursor_detail::kSSE2<Impl>) {
                for (int c = 0; c < Channels; ++c) {
                    lumo_cursor_detail::Prefetch<Impl>(p + intptr_t(c) * planeBytes_);
                }
            }
        }

        static constexpr unsigned char kZero[sizeof(StorageType)] = {};

        _lumoImage* image_;
        lumoRect region_;
        bool singleTile_ = false;
        lumoTileSet set_;
        // Points into set_.tiles, so an Unlock makes it invalid; SetPosition takes it again after
        // each successful lock.
        const _lumoTile* tile_ = nullptr;
        int32_t tilesLeft_ = 0;
        int32_t planeBytes_ = 0;
        int32_t row_ = 0;
        // 0 while an edge pixel repeats, otherwise kSample. Advance also uses it to tell the end
        // of a left repeat from the end of a tile.
        int32_t step_ = 0;
        int32_t run_ = 0;
        unsigned char* at_ = const_cast<unsigned char*>(kZero);
        bool failed_ = false;
    };

    // Reads and writes samples in place; positions outside the image address the
    // nearest edge pixel.
    class Cursor {
    public:
        Cursor(_lumoImage* image, const lumoRect* rect)
            : image_(image), set_(lumo_cursor_detail::EmptySet()) {
            using namespace lumo_cursor_detail;
            const lumoRect region = ClipRegion(image, *rect);
            Lock(image_, lumoRect{region.x, region.y, 1, 1}, lumoAccessReadWrite, set_);
            if (HasTile(set_)) {
                // A copy, where ReadCursor holds a pointer, so that the scratch tile can take the
                // place of a locked one.
                tile_ = set_.tiles[0];
                singleTile_ = Holds(set_.rect, region.x, region.y, region.width, region.height);
            } else {
                WriteNowhere(region.x, region.y);
            }
        }
        ~Cursor() { lumo_cursor_detail::Unlock(image_, set_); }
        Cursor(const Cursor&) = delete;
        Cursor& operator=(const Cursor&) = delete;

        void SetPosition(int32_t x, int32_t y) {
            using namespace lumo_cursor_detail;
            if (!singleTile_) {
                const int32_t xc = std::clamp(x, 0, image_->size.width - 1);
                const int32_t yc = std::clamp(y, 0, image_->size.height - 1);
                // The scratch tile bears the coordinates of the pixel it replaced and could pass
                // the first test; comparing its address makes the cursor try the lock again.
                if (!Holds(tile_.rect, xc, yc, 1, 1) || tile_.data == scratch_) {
                    FindTile(xc, yc);
                }
            }
            // The offsets stay unclamped while the address is clamped. Advance needs the true
            // offset to know when it has come in from the left.
            dx_ = x - tile_.rect.x;
            dy_ = y - tile_.rect.y;
            at_ = static_cast<unsigned char*>(tile_.data) +
                  intptr_t(std::clamp(dy_, 0, tile_.rect.height - 1)) * tile_.rowBytes +
                  intptr_t(std::clamp(dx_, 0, tile_.rect.width - 1)) * kSample;
        }

        Working Get(int channel) const {
            StorageType v;
            std::memcpy(&v, at_ + intptr_t(channel) * tile_.planeBytes, sizeof v);
            return Convert::Read(v);
        }
        void Set(int channel, Working value) {
            // Converts before storing, so a value out of range wraps as Convert::Write does;
            // nothing is clamped here.
            const StorageType v = Convert::Write(value);
            std::memcpy(at_ + intptr_t(channel) * tile_.planeBytes, &v, sizeof v);
        }

        void Advance() {
            // From dx_ = -2 the moves to -1 and 0 leave the address on column 0, and only the move
            // to 1 adds a sample.
            const int32_t old = dx_++;
            if (old < 0) {
                return;
            }
            if (dx_ < tile_.rect.width) {
                at_ += kSample;
            } else if (!singleTile_ && tile_.rect.x + tile_.rect.width < image_->size.width) {
                // Adding dy_ back restores the row as the caller gave it, even one outside the
                // image. In a single tile or at the image's right edge nothing happens, and the
                // last pixel repeats.
                SetPosition(tile_.rect.x + tile_.rect.width, tile_.rect.y + dy_);
            }
        }

        // True once a lock gave no tile: those reads gave 0 and writes were dropped.
        bool Failed() const { return failed_; }

    private:
        void FindTile(int32_t xc, int32_t yc) {
            using namespace lumo_cursor_detail;
            // Looks through the tiles already locked, in all rows and columns, before giving up
            // the lock for a new one.
            if (HasTile(set_)) {
                for (int32_t i = 0; i < set_.columns * set_.rows; ++i) {
                    if (Holds(set_.tiles[i].rect, xc, yc, 1, 1)) {
                        tile_ = set_.tiles[i];
                        return;
                    }
                }
            }
            // The old set is released before set_ is filled again, as its tile records would
            // otherwise be lost. The copy in tile_ is replaced in both branches.
            Unlock(image_, set_);
            Lock(image_, lumoRect{xc, yc, 1, 1}, lumoAccessReadWrite, set_);
            if (HasTile(set_)) {
                tile_ = set_.tiles[0];
            } else {
                WriteNowhere(xc, yc);
            }
        }
        // A one-pixel tile of our own, so that nothing outside the image is touched.
        void WriteNowhere(int32_t x, int32_t y) {
            failed_ = true;
            // Cleared at each failure, so a pixel that cannot be reached reads 0 and not what was
            // written for an earlier one.
            std::memset(scratch_, 0, sizeof scratch_);
            // A plane distance of one sample puts the channels side by side, which is how scratch_
            // is sized.
            tile_ = _lumoTile{scratch_, kSample, 0, lumoRect{x, y, 1, 1}};
        }

        _lumoImage* image_;
        bool singleTile_ = false;
        lumoTileSet set_;
        _lumoTile tile_{};
        unsigned char* at_ = nullptr;
        int32_t dx_ = 0, dy_ = 0;
        bool failed_ = false;
        unsigned char scratch_[Channels * sizeof(StorageType)];
    };

    // Writes a rectangle in runs: stage up to Capacity() pixels with Set and
    // Advance (a full staging block is stored by itself), one run per row
    // started with SetPosition. Stores stay inside the locked tile.
    class WriteCursor {
    public:
        // Bytes staged per plane: 128 hold 128 one-byte or 64 two-byte samples. It must stay a
        // multiple of 16 for the vector loop in StorePlane.
        static constexpr int32_t kBlock = lumo_cursor_detail::kSSE2<Impl> ? 128 : 64;

        WriteCursor(_lumoImage* image, const lumoRect* rect)
            : image_(image), set_(lumo_cursor_detail::EmptySet()) {
            using namespace lumo_cursor_detail;
            // The rectangle is locked in one piece and only the first tile is used; runs that
            // start outside that tile are dropped and reported.
            Lock(image_, *rect, lumoAccessWrite, set_);
            hasTile_ = HasTile(set_);
            if (hasTile_) {
                tile_ = set_.tiles[0];
            } else {
                failed_ = true;
            }
        }
        ~WriteCursor() {
            // The remainder is stored while the lock still holds, since the addresses belong to
            // it. A FlushBuffer beforehand lets Failed() cover the last run as well.
            if (count_ > 0) {
                Store();
            }
            lumo_cursor_detail::Unlock(image_, set_);
        }
        WriteCursor(const WriteCursor&) = delete;
        WriteCursor& operator=(const WriteCursor&) = delete;

        void SetPosition(int32_t x, int32_t y) {
            // Samples still staged belong to the old address and must be stored before it changes.
            if (count_ > 0) {
                Store();
            }
            if (hasTile_ && lumo_cursor_detail::Holds(tile_.rect, x, y, 1, 1)) {
                unsigned char* row = static_cast<unsigned char*>(tile_.data) +
                                     intptr_t(y - tile_.rect.y) * tile_.rowBytes;
                at_ = row + intptr_t(x - tile_.rect.x) * kSample;
                rowEnd_ = row + intptr_t(tile_.rect.width) * kSample;
            } else {
                // The null address makes Store drop the run, while staging goes on as usual, so
                // callers need no special case inside their loops.
                failed_ = true;
                at_ = rowEnd_ = nullptr;
            }
            // The first run is shortened to end on a block boundary, so that the following full
            // blocks start on one. With blocks of 128 bytes, an offset of 96 and 2-byte samples,
            // it takes (128 - 96) / 2 = 16 pixels.
            const uintptr_t offset = reinterpret_cast<uintptr_t>(at_) % kBlock;
            capacity_ = int32_t((kBlock - offset) / kSample);
        }

        int32_t Capacity() const { return capacity_ - count_; }
        // Each channel needs a value before Advance: Store writes all planes, and a skipped one
        // would repeat what an earlier block left in the array.
        void Set(int channel, Working value) { staged_[channel][count_] = Convert::Write(value); }
        void Advance() {
            if (++count_ == capacity_) {
                FlushBuffer();
            }
        }
        // After a full run the address lies on a block boundary and a whole block fits again.
        // Called early, it leaves later blocks off the boundary, which StorePlane allows for by
        // testing the alignment.
        void FlushBuffer() {
            Store();
            capacity_ = kBlock / kSample;
        }

        // True when the lock gave no tile or a run left it: those stores were dropped.
        bool Failed() const { return failed_; }

    private:
        void Store() {
            int32_t count = count_;
            count_ = 0;
            if (at_ == nullptr) {
                failed_ = failed_ || count > 0;
                return;
            }
            // Keeps a run out of the row padding and the next row: with 10 samples staged and room
            // for 6, six are stored. The address then equals rowEnd_, so the rest of the row is
            // dropped too.
            if (at_ + intptr_t(count) * kSample > rowEnd_) {
                failed_ = true;
                count = int32_t((rowEnd_ - at_) / kSample);
            }
            const size_t bytes = size_t(count) * kSample;
            for (int c = 0; c < Channels; ++c) {
                StorePlane(at_ + intptr_t(c) * tile_.planeBytes, staged_[c], bytes);
            }
            // Moves on by what was stored, so the next block continues the row without another
            // SetPosition.
            at_ += bytes;
        }

        static void StorePlane(unsigned char* to, const StorageType* from, size_t bytes) {
#if defined(__SSE2__)
            if constexpr (lumo_cursor_detail::kSSE2<Impl>) {
                const auto* src = reinterpret_cast<const unsigned char*>(from);
                // Streaming stores require a target on a 16-byte boundary. Each plane is tested by
                // itself, since the plane distance may put it at a different offset than plane 0.
                if (bytes == size_t(kBlock) && reinterpret_cast<uintptr_t>(to) % 16 == 0) {
                    for (int i = 0; i < kBlock; i += 16) {
                        _mm_stream_si128(
                            reinterpret_cast<__m128i*>(to + i),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
                    }
                    return;
                }
                // Short or unaligned runs go 16 bytes at a time, with the rest copied bytewise: 40
                // bytes take two vectors and a copy of 8.
                size_t i = 0;
                for (; i + 16 <= bytes; i += 16) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
                }
                std::memcpy(to + i, src + i, bytes - i);
                return;
            }
#endif
            std::memcpy(to, from, bytes);
        }

        _lumoImage* image_;
        lumoTileSet set_;
        _lumoTile tile_{};
        unsigned char* at_ = nullptr;
        // One past the row's last sample in plane 0, padding excluded. The other planes need no
        // end of their own, as they store the same trimmed count.
        unsigned char* rowEnd_ = nullptr;
        int32_t capacity_ = kBlock / kSample;
        int32_t count_ = 0;
        bool hasTile_ = false;
        bool failed_ = false;
        // One full block per channel, so each plane can be stored as one contiguous run.
        alignas(16) StorageType staged_[Channels][kBlock / sizeof(StorageType)];
    };
};
