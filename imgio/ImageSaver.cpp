/*
 * Saves an image by letting a writer pull pixel rows while the tiles are still being computed.
 * save() starts the request and runs the writer on the calling thread; onTile() stores arriving
 * tiles in a grid and counts down what each tile row lacks. When the writer needs a new tile row,
 * nextRow() has fetchTileRow() wait for that count to reach zero, then joins the tiles' parts into
 * one buffer. The mutex guards the grid, the counts and the outcome flags, and the condition wakes
 * the writer on a complete row, a failure or the request's end. An object serves one save.
 */
#include "imgio/ImageSaver.h"

#include <chrono>
#include <cstring>
#include <string>
#include <utility>

#include "common/libs/stdlib/debug/Log.h"
#include "imaging/ImagingException.h"
#include "imgio/ExportData.h"
#include "imgio/ImageIOException.h"
#include "imgio/SaveRequest.h"

namespace lumo {
namespace imgio {
namespace {

using lumo::imaging::ComputedTileInfo;
using lumo::imaging::ImageTile;
using lumo::imaging::Recti;
using lumo::imaging::Vec2i;
using lumo::util::SharedPtr;
using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

// The x and width of the part of tile (column, 0) that lies inside the image, relative to
// the tile.
std::pair<int, int> insidePart(const lumo::imaging::TileLayout& layout, const Recti& image,
                               int column) {
    // With a tile from x -56 to 200 and an image from 0 to 1000, the common part is 0 to 200,
    // giving x 56 and width 200. A tile with no overlap gets width 0.
    const Recti tile = layout.tileRect(column, 0);
    const Recti inside = tile & image;
    return {inside.mins.x - tile.mins.x, std::max(inside.width(), 0)};
}

bool isHalfFloat(lumo::imaging::RawPixelFormat format) {
    return RAW_PF_EXTRACT_TYPE(format) == RAW_PF_FLOAT && RAW_PF_EXTRACT_BITS(format) == 16;
}

}  // namespace

// Three widths describe every row: first column, last column, and column 1 standing for all
// between. An image 1000 wide on 256-wide tiles from x 0 has four columns, of widths 256, 256, 256
// and 232. Each tile row starts out lacking one tile per column.
ImageSaver::ImageSaver(const SharedPtr<lumo::imaging::Image>& image)
    : _image(image),
      _lastRow(int64_t(image->size().y) - 1),
      _layout(image->tileLayout()),
      _columns(_layout.tileCount.x),
      _imageRect(Vec2i(0, 0), image->size()),
      _tileOffset(image->tileOffset()),
      _tiles(_layout.tileCount.x, _layout.tileCount.y),
      _tilesMissingInRow(_layout.tileCount.y, _layout.tileCount.x) {
    if (_columns >= 1) {
        std::tie(_firstOffset, _firstWidth) = insidePart(_layout, _imageRect, 0);
    }
    if (_columns >= 2) {
        _lastWidth = insidePart(_layout, _imageRect, _columns - 1).second;
    }
    if (_columns >= 3) {
        _middleWidth = insidePart(_layout, _imageRect, 1).second;
    }
}

ImageSaver::~ImageSaver() {
    Lock lock(_mutex);
    // Waits until finish() has run, so that a save in progress on another thread does not lose the
    // object it works on.
    while (!_finished) {
        _condition.timedWait(lock, 0.1);
    }
}

ImageSaver::SaveState ImageSaver::state() const {
    Lock lock(_mutex);
    return _state;
}

void ImageSaver::save(const Text& url, lumo::imaging::RawPixelFormat format,
                      ImageSaverInterface& writer) {
    {
        Lock lock(_mutex);
        // No path leads back to NotStarted, so a second call throws whether the first is running
        // or over.
        if (_state != NotStarted) {
            if (_state == Running) {
                LUMO_FAIL("save_state_ != Running");
            }
            LUMO_LOGF(ERROR, "Looks like ImageSaver is used multiple times!");
            throw ImageIOException("ImageSaver::save() asynchronous call!");
        }
        _state = Running;
        _finished = false;
    }
    // However the save is left, it ends: the destructor must not wait for it.
    struct Ending {
        ImageSaver& saver;
        // Being declared before the request scope, this is destroyed after it, so the save counts
        // as finished only once that scope has closed. Failed takes effect only if no outcome was
        // set before.
        ~Ending() { saver.finish(Failed); }
    } ending{*this};

    if (isHalfFloat(format)) {
        throw ImageIOException("Images of half-float samples cannot be saved");
    }
    if (!isSaveFormat(format)) {
        LUMO_FAIL("false");
        // From here on the replaced format counts: it sets the buffer size, the tile conversion
        // and which row getter the writer may call.
        format = lumo::imaging::PfRGBA16;
    }
    _format = format;
    ErrorRecord error;  // outlives the request, which the caching scope ends
    const auto start = std::chrono::steady_clock::now();
    // One row of the image, reused for each row delivered: 1000 pixels of 8 bytes take 8000 bytes.
    _rowBuffer.assign(static_cast<size_t>(_imageRect.width()) * bytesPerPixel(format), 0);
    const SaveCachingScope request(
        *_image, [this, &error](const ComputedTileInfo& info) { onTile(info, &error); },
        [this](const double& fraction) { progress.emit(fraction); });
    {
        // abort() takes the handle from here to cancel the request.
        Lock lock(_mutex);
        _request = request.request();
    }
    writeRows(url, writer, error);
    bool success;
    bool tilesMissing;
    ErrorRecord failure;
    {
        // The tile callback writes these under the same mutex, so they are copied out together.
        Lock lock(_mutex);
        success = _success;
        tilesMissing = _tilesMissing;
        failure = error;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    LUMO_LOGF(DEBUG, "Finished saving full image. status = %* time = %*") %
        (success ? "true" : "false") % seconds;
    // The most specific cause comes first. A failed request and missing tiles also clear
    // `_success`, so testing that first would report both as a cancellation.
    if (failure.failed) {
        throw lumo::imaging::ImagingException(uint32_t(failure.code), failure.message.c_str(),
                                              url.c_str());
    }
    if (tilesMissing) {
        throw ImageIOException("terminating tile callback without having computed all tiles");
    }
    if (!success) {
        throw ImageIOException("The save of " + std::string(url.c_str()) + " was cancelled");
    }
}

void ImageSaver::onTile(const ComputedTileInfo& info, ErrorRecord* error) {
    Lock lock(_mutex);
    if (info.kind == ComputedTileInfo::RequestDone) {
        onRequestEnd(info, error);
        return;
    }
    // Any kind other than a ready tile or the request's end fails the save; the wake-up lets a
    // waiting writer notice.
    if (info.kind != ComputedTileInfo::TileReady) {
        _success = false;
        _condition.notify_all();
        return;
    }
    LUMO_ASSERT(ComputedTileInfo::Success == info.status && info.source);
    // Tiles that come after the rows stopped (a cancellation takes effect late) are not kept.
    if (info.source != _image->source() || _state != Running) {
        return;
    }
    if (!info.tile || !info.tile->valid()) {
        LUMO_FAIL("tile_info.tile && tile_info.tile->valid()");
        return;
    }
    // Positions include the image's tile offset, while the grid starts at zero: position (4,3)
    // with offset (2,3) is column 2 of row 0.
    const Vec2i pos = info.pos - _tileOffset;
    // A tile outside the grid, or one delivered twice, is reported and dropped.
    if (pos.x < 0 || pos.y < 0 || uint64_t(pos.x) >= _tiles.columns() ||
        uint64_t(pos.y) >= _tiles.rows() || _tilesMissingInRow[pos.y] <= 0 ||
        _tiles(pos.x, pos.y)) {
        LUMO_FAIL("img_tile_pos inside the grid and not yet computed");
        return;
    }
    _tiles(pos.x, pos.y) = info.tile;
    // The writer waits for whole tile rows, so only the tile that completes a row wakes it; with
    // four columns the first three are just stored.
    if (--_tilesMissingInRow[pos.y] == 0) {
        _condition.notify_all();
    }
}

// Called by onTile() with the mutex already held; it must not lock again.
void ImageSaver::onRequestEnd(const ComputedTileInfo& info, ErrorRecord* error) {
    if (info.status != ComputedTileInfo::Success) {
        _success = false;
        _cancelled = _cancelled || info.status == ComputedTileInfo::Canceled;
        if (info.status == ComputedTileInfo::Failed) {
            error->failed = true;
            error->code = info.errorCode;
            error->message = info.errorMessage;
        }
        // An empty grid of the same size: the tiles are released, but index checks against its
        // dimensions still hold.
        _tiles = decltype(_tiles)(_tiles.columns(), _tiles.rows());
    }
    if (_success) {
        bool complete = true;
        for (const int missing : _tilesMissingInRow) {
            complete = complete && missing == 0;
        }
        if (!complete) {
            // The writer would wait for these tiles for ever: the save fails instead.
            LUMO_FAIL("!(*it)");
            LUMO_LOGF(ERROR, "terminating tile callback without having computed all tiles");
            LUMO_LOGF(ERROR,
                      "image size is (%*,%*) pixels. in tiles (%*,%*). tile size is (%*,%*).") %
                _imageRect.width() % _imageRect.height() % _layout.tileCount.x %
                _layout.tileCount.y % _layout.tileSize.x % _layout.tileSize.y;
            for (size_t i = 0; i < _tilesMissingInRow.size(); ++i) {
                LUMO_LOGF(ERROR, "row %* has %* unfinished tiles.") % i % _tilesMissingInRow[i];
            }
            _success = false;
            _tilesMissing = true;
        }
    }
    // Set after the outcome flags, and on success and failure alike, because writeRows() waits for
    // it before it settles the state.
    _requestEnded = true;
    _condition.notify_all();
}

void ImageSaver::writeRows(const Text& url, ImageSaverInterface& writer, const ErrorRecord& error) {
    detail::ExportData rows(lumo::util::Function0<uint8_t*>([this] { return nextRow(); }), _format);
    try {
        writer.write(rows);
    } catch (const std::exception& e) {
        LUMO_LOGF(ERROR, "Failed to write image (url = %*): %*") % url % e.what();
        // abort() may itself throw the reason why the tiles failed, which then replaces the
        // writer's exception; otherwise the writer's own is passed on below.
        abort(error);
        throw;
    } catch (...) {
        LUMO_LOGF(ERROR, "Failed to write image (url = %*): unknown exception") % url;
        abort(error);
        throw;
    }
    Lock lock(_mutex);
    // The writer can be done before the request reports its end, and that report may still turn
    // success into failure.
    while (_success && !_requestEnded) {
        _condition.wait(lock);
    }
    _tiles = decltype(_tiles)();
    _state = _success ? Done : _cancelled ? Cancelled : Failed;
}

void ImageSaver::abort(const ErrorRecord& error) {
    bool requestFailed;
    bool tilesMissing;
    ErrorRecord failure;
    SharedPtr<lumo::imaging::RequestHandle> request;
    {
        Lock lock(_mutex);
        failure = error;
        requestFailed = !_success;
        tilesMissing = _tilesMissing;
        // Leaving Running makes onTile() drop tiles that arrive from now on, so they cannot refill
        // the grid emptied below.
        _state = _cancelled ? Cancelled : Failed;
        request = _request;
    }
    // The handle answers its cancellation through the tile callback, which takes the mutex.
    if (request && !request->isCanceled()) {
        request->cancel();
    }
    {
        Lock lock(_mutex);
        _tiles = decltype(_tiles)();
    }
    // The writer stopped because the tiles could not be computed: that is the cause to report.
    if (requestFailed && failure.failed) {
        throw lumo::imaging::ImagingException(uint32_t(failure.code), failure.message.c_str(),
                                              std::string());
    }
    if (requestFailed && tilesMissing) {
        throw ImageIOException("terminating tile callback without having computed all tiles");
    }
}

// Null means either that all rows were delivered or that the save failed; save() tells the two
// apart afterwards.
uint8_t* ImageSaver::nextRow() {
    // With 100 rows `_lastRow` is 99, so null follows once 100 are delivered. An image of height 0
    // has -1 and gives null at once.
    if (_rowsDelivered > _lastRow) {
        return nullptr;
    }
    if (_lastRowInTileRow < _currentRow) {
        fetchTileRow();
    }
    {
        Lock lock(_mutex);
        // After a failure fetchTileRow() returns without new row sources, so the copying below
        // must not be reached.
        if (!_success) {
            return nullptr;
        }
    }
    const size_t pixel = bytesPerPixel(_format);
    uint8_t* to = _rowBuffer.data();
    const auto copy = [&](int column, int x, int width) {
        std::memcpy(to, _rowSources[column].row(_currentRow) + size_t(x) * pixel,
                    size_t(width) * pixel);
        to += size_t(width) * pixel;
    };
    // The first part already runs to the image's right edge when there is a single column; the
    // loop and the last copy then do nothing.
    copy(0, _firstOffset, _firstWidth);
    for (int column = 1; column < _columns - 1; ++column) {
        copy(column, 0, _middleWidth);
    }
    if (_columns > 1) {
        copy(_columns - 1, 0, _lastWidth);
    }
    ++_rowsDelivered;
    ++_currentRow;
    return _rowBuffer.data();
}

void ImageSaver::fetchTileRow() {
    Lock lock(_mutex);
    // The tile row just written is no longer needed, so its tiles leave the grid and memory use
    // does not grow with the rows saved.
    if (_currentTileRow >= 0 && uint64_t(_currentTileRow) < _tiles.rows()) {
        for (int column = 0; column < _columns; ++column) {
            _tiles(column, _currentTileRow) = SharedPtr<const ImageTile>();
        }
    }
    ++_currentTileRow;
    if (_currentTileRow >= static_cast<int>(_tilesMissingInRow.size())) {
        throw ImageIOException("The image has no tile row " + std::to_string(_currentTileRow));
    }
    const Recti tile = _layout.tileRect(0, _currentTileRow);
    const Recti inside = tile & _imageRect;
    // Both limits are relative to the tile: for a tile from y 512 to 768 in an image 600 high they
    // are 0 and 87.
    _currentRow = inside.mins.y - tile.mins.y;
    _lastRowInTileRow = inside.maxs.y - 1 - tile.mins.y;
    while (_success && _tilesMissingInRow[_currentTileRow] > 0) {
        _condition.wait(lock);
    }
    if (!_success || uint64_t(_currentTileRow) >= _tiles.rows()) {
        return;
    }
    // These copies, taken under the lock, keep the tiles alive if a callback empties the grid
    // during the conversion.
    std::vector<SharedPtr<const ImageTile>> tiles(_columns);
    for (int column = 0; column < _columns; ++column) {
        tiles[column] = _tiles(column, _currentTileRow);
    }
    std::vector<TileRows> sources;
    for (int column = 0; column < _columns && _success; ++column) {
        // Converting without the lock lets further tiles be delivered meanwhile; it is taken again
        // before the loop re-reads `_success`.
        lock.unlock();
        TileRows rows = tileRowsOf(*tiles[column], _format);
        const int x = column == 0 ? _firstOffset : 0;
        const int width = column == 0              ? _firstWidth
                          : column == _columns - 1 ? _lastWidth
                                                   : _middleWidth;
        // nextRow() copies without checking, so a short tile must stop here. The last row is an
        // index, so index 87 needs a height of at least 88.
        if (rows.width < x + width || rows.height <= _lastRowInTileRow) {
            throw ImageIOException("A computed tile does not cover its part of the image");
        }
        sources.push_back(std::move(rows));
        lock.lock();
    }
    if (_success) {
        _rowSources.swap(sources);
    }
}

void ImageSaver::finish(SaveState state) {
    Lock lock(_mutex);
    // An outcome already set by writeRows() or abort() stays; only a save that ended elsewhere
    // gets `state`.
    if (_state == Running) {
        _state = _cancelled ? Cancelled : state;
    }
    _tiles = decltype(_tiles)();
    // Once this is set and the lock released, the destructor may go on, so the save must not touch
    // the object afterwards.
    _finished = true;
    _condition.notify_all();
}

}  // namespace imgio
}  // namespace lumo
