/*
 * Draws one channel of a tiled, planar image into a wxImage, either as grey or as a red tint over
 * what the picture already holds. Both public functions go through DrawChannel, which checks the
 * request, locks the tile under the region and describes its samples in a Samples record. Draw
 * then maps picture pixels to samples and hands each value to the Store policy chosen by template
 * argument. The tile's memory is read between lockTiles and unlockTiles, so a Samples record must
 * not outlive that span.
 */
#include "plugin/pellow/src/image/PreviewChannel.h"

#include <wx/image.h>

#include <algorithm>
#include <vector>

namespace {

struct Grey {
    static void Store(unsigned char* p, unsigned v) { p[0] = p[1] = p[2] = (unsigned char)v; }
};

struct RedOverlay {
    // v is the weight of the tint: 0 leaves the pixel alone, 255 gives (255, 0, 0). With v = 128 a
    // grey 100 becomes (177, 49, 49), since 100 * 127 / 255 = 49. The scaled part is at most 255 -
    // v, so adding v can't pass 255.
    static void Store(unsigned char* p, unsigned v) {
        p[0] = (unsigned char)(p[0] * (255 - v) / 255 + v);
        p[1] = (unsigned char)(p[1] * (255 - v) / 255);
        p[2] = (unsigned char)(p[2] * (255 - v) / 255);
    }
};

// The channel's samples of the region, as 8-bit values, in image coordinates.
struct Samples {
    const unsigned char* base;  // the region's first sample (its high byte)
    int32_t rowBytes;
    int bytes;
    int32_t columns, rows;  // extent held, from the base
    // Indices past either end read the edge sample. The clamps need columns and rows of at least
    // 1, which DrawChannel's checks on the region ensure.
    unsigned At(int32_t c, int32_t r) const {
        c = std::clamp(c, 0, columns - 1);
        r = std::clamp(r, 0, rows - 1);
        return base[intptr_t(r) * rowBytes + intptr_t(c) * bytes];
    }
};

template <class Store>
void Draw(const Samples& s, wxImage* picture, const wxRect& region, int magnification,
          int imageScale, int outScale) {
    unsigned char* out = picture->GetData();
    const int Wp = picture->GetWidth(), Hp = picture->GetHeight();
    if (out == nullptr || Wp <= 0 || Hp <= 0) {
        return;
    }
    const int m = std::max(magnification, 1);
    // Magnified or finer output: one row of samples is gathered and reused for m picture lines.
    // With region.x = 5, imageScale = 4 and outScale = 1, c0 is 1 and ox is 5, so for m = 1 pixel
    // 0 reads 5 / 4 - 1 = 0 and pixel 3 reads 8 / 4 - 1 = 1.
    if (m > 1 || imageScale > outScale) {
        const int32_t c0 = region.x / imageScale, r0 = region.y / imageScale;
        const int32_t ox = region.x / outScale, oy = region.y / outScale;
        std::vector<unsigned> row(size_t(s.columns));
        // Hp / m counts whole squares: with Hp = 10 and m = 3 the tenth line stays as it was.
        for (int j = 0; j < Hp / m; ++j) {
            const int32_t r = int32_t(int64_t(oy + j) * outScale / imageScale) - r0;
            for (int32_t c = 0; c < s.columns; ++c) {
                row[size_t(c)] = s.At(c, r);
            }
            for (int k = 0; k < m; ++k) {
                unsigned char* p = out + (size_t(j) * m + k) * size_t(Wp) * 3;
                for (int i = 0; i < Wp / m; ++i) {
                    const int32_t c = std::clamp(
                        int32_t(int64_t(ox + i) * outScale / imageScale) - c0, 0, s.columns - 1);
                    for (int n = 0; n < m; ++n, p += 3) {
                        Store::Store(p, row[size_t(c)]);
                    }
                }
            }
        }
        return;
    }
    // Equal scales or a coarser picture: takes the sample at or just below q * x without
    // averaging, so q = 1.5 sends pixel 3 to sample 4.
    const double q = double(outScale) / imageScale;
    for (int y = 0; y < Hp; ++y) {
        unsigned char* p = out + size_t(y) * size_t(Wp) * 3;
        const int32_t r = imageScale == outScale ? y : int32_t(q * y);
        for (int x = 0; x < Wp; ++x, p += 3) {
            Store::Store(p, s.At(imageScale == outScale ? x : int32_t(q * x), r));
        }
    }
}

template <class Store>
void DrawChannel(_lumoImage* image, const wxRect& imageRect, int channel, int imageScale,
                 wxImage* picture, const wxRect& region, int magnification, int outScale) {
    // The channel test also implies at least one channel, so the division below can't be by zero.
    if (image == nullptr || picture == nullptr || channel < 0 || channel >= image->channels ||
        imageScale < 1 || outScale < 1 || region.width < 1 || region.height < 1 ||
        !imageRect.Contains(region.GetTopLeft()) || !imageRect.Contains(region.GetBottomRight())) {
        return;
    }
    const int bytes = ((image->bitsPerPixel + 7) / 8) / image->channels;
    if (bytes != 1 && bytes != 2) {
        return;
    }
    // The region's samples in the image's own coordinates, where its tiles are.
    const int32_t col0 = (region.x - imageRect.x) / imageScale;
    const int32_t row0 = (region.y - imageRect.y) / imageScale;
    // The extent runs to the sample under the region's last pixel. An offset of 5 and a width of 4
    // at scale 2 touch columns 5 / 2 = 2 to 8 / 2 = 4, three in all, where 4 / 2 would give two.
    const lumoRect held{col0, row0,
                        (region.x - imageRect.x + region.width - 1) / imageScale - col0 + 1,
                        (region.y - imageRect.y + region.height - 1) / imageScale - row0 + 1};
    // Starts empty, so the test after the lock also fails if the call leaves the set alone.
    lumoTileSet set{{-1, -1, 0, 0}, 0, 0, 0, nullptr};
    image->procs->lockTiles(image, &held, lumoAccessRead, &set);
    if (set.tiles != nullptr && set.columns > 0 && set.rows > 0 && set.tiles->data != nullptr) {
        const _lumoTile& tile = *set.tiles;
        // Steps from the tile's corner to the region's first row and column, then to the channel's
        // plane; bytes - 1 picks the high byte of a little-endian 16-bit sample.
        const Samples samples{static_cast<const unsigned char*>(tile.data) +
                                  intptr_t(row0 - tile.rect.y) * tile.rowBytes +
                                  intptr_t(col0 - tile.rect.x) * bytes +
                                  intptr_t(channel) * tile.planeBytes + (bytes - 1),
                              tile.rowBytes, bytes, held.width, held.height};
        Draw<Store>(samples, picture, region, magnification, imageScale, outScale);
    }
    // Runs whether or not a tile was found, to pair with the lock above.
    image->procs->unlockTiles(image, &set);
}

}  // namespace

void copyChannelToImage(_lumoImage* image, const wxRect& imageRect, int channel, int imageScale,
                        wxImage* picture, const wxRect& region, int magnification, int outScale) {
    DrawChannel<Grey>(image, imageRect, channel, imageScale, picture, region, magnification,
                      outScale);
}

void addOverlayToImage(_lumoImage* image, const wxRect& imageRect, int channel, int imageScale,
                       wxImage* picture, const wxRect& region, int magnification, int outScale) {
    DrawChannel<RedOverlay>(image, imageRect, channel, imageScale, picture, region, magnification,
                            outScale);
}
