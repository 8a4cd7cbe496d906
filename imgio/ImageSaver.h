#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "imaging/Image.h"
#include "imaging/TileRequestExecutor.h"
#include "imgio/ImageSaverInterface.h"
#include "imgio/SaveFormats.h"

namespace lumo {
namespace imgio {

/// Writes a tiled image through a file writer while the thread pool computes its tiles: all
/// tiles are requested at once in line order, the writer pulls rows top to bottom on the
/// calling thread, and each tile row is dropped once its last row was handed out. One saver
/// serves one save.
class ImageSaver {
public:
    using Text = lumo::text::FastString<char>;
    enum SaveState { NotStarted = 0, Running = 1, Done = 2, Cancelled = 3, Failed = 4 };

    explicit ImageSaver(const lumo::util::SharedPtr<lumo::imaging::Image>& image);
    /// Waits for a save that another thread still runs.
    ~ImageSaver();
    ImageSaver(const ImageSaver&) = delete;
    ImageSaver& operator=(const ImageSaver&) = delete;

    /// The tile request's progress, 0 to 1, emitted on the pool's threads.
    lumo::util::Signal1<double> progress;

    /// Writes the image in `format` through `writer`; returns once the writer is done and the
    /// request has ended. Throws ImageIOException for a second save, a half-float format, a
    /// cancelled request or missing tiles; lumo::imaging::ImagingException with the request's
    /// code when its tiles could not be computed; and what the writer throws. `url` names the
    /// file in messages.
    void save(const Text& url, lumo::imaging::RawPixelFormat format, ImageSaverInterface& writer);

    SaveState state() const;

private:
    struct ErrorRecord {
        bool failed = false;
        int code = 0;
        Text message;
    };

    void onTile(const lumo::imaging::ComputedTileInfo& info, ErrorRecord* error);
    void onRequestEnd(const lumo::imaging::ComputedTileInfo& info, ErrorRecord* error);
    void writeRows(const Text& url, ImageSaverInterface& writer, const ErrorRecord& error);
    // Cancels the request after the writer failed; throws the request's own failure when
    // that was what stopped the writer.
    void abort(const ErrorRecord& error);
    uint8_t* nextRow();
    void fetchTileRow();
    void finish(SaveState state);

    mutable lumo::thread::Mutex _mutex;
    bool _success = true;
    bool _cancelled = false;
    bool _tilesMissing = false;
    lumo::util::SharedPtr<lumo::imaging::Image> _image;
    lumo::imaging::RawPixelFormat _format = lumo::imaging::PfInvalid;
    int64_t _rowsDelivered = 0;
    int64_t _lastRow;
    lumo::imaging::TileLayout _layout;
    int _columns;
    lumo::imaging::Recti _imageRect;
    lumo::imaging::Vec2i _tileOffset;
    int _firstWidth = 0;
    int _firstOffset = 0;
    int _middleWidth = 0;
    int _lastWidth = 0;
    lumo::container::Array2D<lumo::util::SharedPtr<const lumo::imaging::ImageTile>> _tiles;
    std::vector<int> _tilesMissingInRow;
    lumo::thread::ConditionVariable _condition;
    lumo::util::SharedPtr<lumo::imaging::RequestHandle> _request;
    bool _requestEnded = false;
    bool _finished = true;
    int _currentRow = -1;
    int _lastRowInTileRow = -2;
    int _currentTileRow = -1;
    std::vector<TileRows> _rowSources;
    std::vector<uint8_t> _rowBuffer;
    SaveState _state = NotStarted;
};

}  // namespace imgio
}  // namespace lumo
