/*
 * Runs a tiled save across two sides: a caching request computes the tiles and reports them to a
 * callback, while the saving thread sleeps until the request ends. The callback copies each tile
 * into a shared buffer and hands it to the encoder at once, all under one mutex. Errors met there
 * are stored in the shared state, and the saving thread turns them into exceptions after the
 * request is over. The encoder is finished only when nothing was recorded against the save.
 */
#include "imgio/TiffTileWriter.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "imaging/ImagingException.h"
#include "imgio/ImageIOException.h"
#include "imgio/SaveFormats.h"
#include "imgio/SaveRequest.h"

namespace lumo {
namespace imgio {
namespace {

using lumo::imaging::ComputedTileInfo;
using lumo::imaging::Vec2i;
using lumo::text::FastString;
using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

// What the tile callback and the saving thread share during one tiled save.
struct TiledSave {
    lumo::util::SharedPtr<lumo::imaging::Image> image;
    lumo::imaging::RawPixelFormat format;
    orvane::imagefile::TiffEncoder* encoder;
    lumo::imaging::TileLayout layout;
    // Subtracted from the reported tile position to get a grid index: with an offset of (4, 2),
    // position (5, 3) becomes index (1, 1).
    Vec2i tileOffset;
    std::vector<uint8_t> tileBuffer;
    lumo::thread::Mutex mutex;
    lumo::thread::ConditionVariable condition;
    bool done = false;
    bool running = true;
    bool cancelled = false;
    bool failed = false;
    int code = 0;
    FastString<char> message;

    // Keeps the first failure only, so later ones cannot hide its cause. Call it with the mutex
    // held.
    void fail(int errorCode, const std::string& text) {
        if (!failed) {
            failed = true;
            code = errorCode;
            message = FastString<char>(text);
        }
    }

    void onTile(const ComputedTileInfo& info) {
        // Held through the whole write, because the encoder and the tile buffer are shared by all
        // callbacks.
        Lock lock(mutex);
        if (info.kind == ComputedTileInfo::RequestDone) {
            if (info.status != ComputedTileInfo::Success) {
                running = false;
                cancelled = cancelled || info.status == ComputedTileInfo::Canceled;
                if (info.status == ComputedTileInfo::Failed) {
                    fail(info.errorCode, info.errorMessage.c_str());
                }
            }
            done = true;
            condition.notify_all();
            return;
        }
        if (info.kind != ComputedTileInfo::TileReady) {
            running = false;
            condition.notify_all();
            return;
        }
        // After a failure the remaining tiles are skipped, but the request still runs to its end,
        // and that end wakes the saving thread.
        if (info.source != image->source() || failed) {
            return;
        }
        if (!info.tile || !info.tile->valid()) {
            LUMO_FAIL("tile_info.tile && tile_info.tile->valid()");
            return;
        }
        // Exceptions are stored here rather than let out into the code that runs the callback.
        try {
            writeTile(*info.tile, info.pos - tileOffset);
        } catch (const orvane::imagefile::FileError& e) {
            LUMO_LOGF(ERROR, "TIFFWriteEncodedTile failed. (%*)") % e.what();
            fail(0, "TIFFWriteEncodedTile failed.");
        } catch (const std::exception& e) {
            LUMO_LOGF(ERROR, "Saving tile failed: %*") % e.what();
            fail(0, e.what());
        }
    }

    void writeTile(const lumo::imaging::ImageTile& tile, const Vec2i& pos) {
        if (pos.x < 0 || pos.y < 0 || pos.x >= layout.tileCount.x || pos.y >= layout.tileCount.y) {
            throw ImageIOException("A computed tile lies outside the image");
        }
        const TileRows rows = tileRowsOf(tile, format);
        const size_t pixel = bytesPerPixel(format);
        // Clamping to the grid's tile size keeps the copy inside the buffer if the computed tile
        // is larger.
        const int width = std::min(rows.width, layout.tileSize.x);
        const int height = std::min(rows.height, layout.tileSize.y);
        const size_t stride = size_t(layout.tileSize.x) * pixel;
        // The buffer still holds the previous tile, so a short one needs clearing first. A
        // 232-pixel row in a 256-pixel tile of 4-byte pixels fills 928 of 1024 bytes, and the rest
        // stays zero. A full tile overwrites everything.
        if (width < layout.tileSize.x || height < layout.tileSize.y) {
            std::fill(tileBuffer.begin(), tileBuffer.end(), uint8_t(0));
        }
        for (int y = 0; y < height; ++y) {
            std::memcpy(tileBuffer.data() + size_t(y) * stride, rows.row(y), size_t(width) * pixel);
        }
        const lumo::imaging::Recti rect = layout.tileRect(pos.x, pos.y);
        encoder->writeTile(uint32_t(rect.mins.x), uint32_t(rect.mins.y), tileBuffer.data());
    }
};

}  // namespace

void writeTiffTiles(const lumo::util::SharedPtr<lumo::imaging::Image>& image,
                    lumo::imaging::RawPixelFormat format, orvane::imagefile::TiffEncoder& encoder,
                    const lumo::util::Function1<void, double>& progress) {
    TiledSave save;  // outlives the request, which the caching scope ends
    save.image = image;
    save.format = format;
    save.encoder = &encoder;
    save.layout = image->tileLayout();
    save.tileOffset = image->tileOffset();
    // TIFF counts its tiles from the image's top-left corner, so a grid that starts elsewhere has
    // no matching layout.
    if (save.layout.origin != Vec2i(0, 0)) {
        throw ImageIOException("Tiled TIFF files are saved only from images that start on a tile");
    }
    // The copy in writeTile is sized by the image's layout but the buffer by the encoder, so the
    // two must agree: 256 x 256 pixels of 4 bytes make 262144.
    if (encoder.tileBytes() !=
        size_t(save.layout.tileSize.x) * size_t(save.layout.tileSize.y) * bytesPerPixel(format)) {
        throw ImageIOException("The TIFF tiles do not match the image's tiles");
    }
    try {
        save.tileBuffer.assign(encoder.tileBytes(), 0);
    } catch (const std::bad_alloc&) {
        LUMO_LOGF(ERROR, "Could not allocate temporary tile");
        throw ImageIOException("Could not allocate temporary tile");
    }
    {
        const SaveCachingScope request(
            *image, [&save](const ComputedTileInfo& info) { save.onTile(info); }, progress);
        // Declared after the request so that it is released first: the scope's end waits for
        // callbacks, and those need this mutex.
        Lock lock(save.mutex);
        // The flags are tested before waiting, so a request that ended before the lock was taken
        // is not missed.
        while (save.running && !save.done) {
            save.condition.wait(lock);
        }
    }
    // The caching scope has waited for the request: no callback runs any more.
    const Lock lock(save.mutex);
    // Tested before cancellation, because a failed request also clears `running` and would
    // otherwise be reported as cancelled.
    if (save.failed) {
        throw lumo::imaging::ImagingException(uint32_t(save.code), save.message.c_str(),
                                              std::string());
    }
    if (save.cancelled || !save.running) {
        throw ImageIOException("The tiled save was cancelled");
    }
    try {
        encoder.finish();
    } catch (const orvane::imagefile::FileError& e) {
        throw ImageIOException(e.what());
    }
}

}  // namespace imgio
}  // namespace lumo
