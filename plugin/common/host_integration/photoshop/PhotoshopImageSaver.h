#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/libs/stdlib/icc/ColorCube.h"
#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/Image.h"
#include "imaging/TileRequestExecutor.h"
#include "plugin/common/host_integration/photoshop/filter/PhotoshopFilterRecord.h"
#include "plugin/common/io/FileIOUtilities.h"

namespace lumo::photoshop {

// Writes a rendered image where the filter run delivers it: tile by tile into the host's
// document through the record's output rectangle and advance-state (host mode), or, without a
// record, into a result file that a later run applies (file mode). Tiles are written as the
// engine computes them, one at a time.
//
// Result file, little-endian 32-bit integers: width, height, bytes per sample (1, 2 or 4);
// then per tile x0, y0, x1, y1 (x1 and y1 exclusive) and its rows of RGB samples (bytes,
// 16-bit values to 65535, or floats from 0 to 1).
class PhotoshopImageSaver {
public:
    // `format` 0 takes the source's; `fileDepth` 0 takes the image's own depth (file mode
    // only). In file mode the file at the image's file name is created (mode 0600); throws
    // imgio::ImageIOException when it cannot be.
    PhotoshopImageSaver(const plugin_common::ImageLoadResult::Ptr& image,
                        const PhotoshopFilterRecord::Ptr& filterRecord,
                        imaging::RawPixelFormat format, int fileDepth);
    PhotoshopImageSaver(const PhotoshopImageSaver&) = delete;
    PhotoshopImageSaver& operator=(const PhotoshopImageSaver&) = delete;
    ~PhotoshopImageSaver();

    // Requests and writes every tile; returns once the request has ended. Throws
    // plugin_common::PhotoshopAdvanceException with the host's last refusal, or -128 when the
    // request was cancelled; imaging::ImagingException when the engine failed;
    // imgio::ImageIOException when the result file could not be written.
    void save(const imaging::ProgressCallback& progress);
    // Cancels the request of a running or coming save, which then throws -128; a save that has
    // already delivered every tile is not changed.
    void cancel();
    // Waits for a running save, then closes the result file.
    void close();

private:
    void onTile(const imaging::ComputedTileInfo& info);
    void writeTile(const imaging::ImageTile& tile, int column, int row);
    // Where the row of `width` pixels at `y` of the tile goes in host mode: the sample pointer
    // and its strides; false when the host refused the tile.
    bool hostRows(const math::Recti& rect);
    void writeFile(const void* data, size_t length);

    plugin_common::ImageLoadResult::Ptr _image;
    math::Vec2i _tileOffset;
    bool _finished = false;
    bool _running = true;
    bool _cancelled = false;
    bool _cancelRequested = false;
    int32_t _advanceError = 0;
    bool _engineFailed = false;
    int _engineCode = 0;
    std::string _engineMessage;
    bool _writeFailed = false;
    int64_t _tilesDelivered = 0;
    thread::Mutex _mutex;
    util::SharedPtr<imaging::RequestHandle> _request;
    thread::ConditionVariable _condition;
    bool _runDone = true;
    imaging::TileLayout _layout;
    PhotoshopFilterRecord::Ptr filterRecord;
    int _file = 0;
    int _depth = 0;
    int _psDepth = 0;
    std::unique_ptr<icc::ColorCube> _colorCube;
    // Host mode: the delivered output of the tile being written.
    uint8_t* _out = nullptr;
    int32_t _outColumn = 0;
    int32_t _outRow = 0;
    int32_t _outPlane = 0;
};

}  // namespace lumo::photoshop
