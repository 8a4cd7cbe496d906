/*
 * Carries one host filter call from memory setup to the applied pixels. The constructor locks a
 * one-byte flag kept in the host's data slot and reads from the descriptor whether this call
 * applies a result file or is a dummy run. `prepare` then announces the buffer space, and `start`
 * picks one path: result file, dummy, scripted or interactive. The dialog result of an earlier run
 * is read from the descriptor once, kept in members, and written back by `recordDialogResult`.
 * Applying a result file reads it tile by tile and pushes each tile through the record's
 * advance-state.
 */
#include "plugin/common/host_integration/photoshop/filter/PhotoshopFilterInterface.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "plugin/common/host_integration/photoshop/PhotoshopDescriptor.h"
#include "plugin/common/host_integration/photoshop/filter/HostSamples.h"

namespace lumo::photoshop {

namespace {

// 10 × 1024 × 1024 bytes, left to the host by `requiredBufferSpace`.
constexpr int64_t kReservedSpace = 10485760;

// A result file opened for reading only when it lies in a private folder of this user (owned
// by the user, closed to everybody else) and is a regular file of the user, reached without
// following a link at the last step; removed once it has been applied.
class ResultFile {
public:
    explicit ResultFile(const std::string& path) {
        // Splits at the last slash: "a/b/r.bin" gives folder "a/b/" and name "r.bin". A bare name
        // is looked up in the current folder.
        const size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
        _name = slash == std::string::npos ? path : path.substr(slash + 1);
        // The folder is held open, so the check, the opening and the later removal all refer to
        // the same directory even if its path changes meanwhile.
        _folder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat status;
        // The mask 077 covers every permission of group and others: 0700 passes, while 0750 leaves
        // 050 and is refused. On refusal `_fd` stays -1 and `isOpen` answers false.
        if (_folder < 0 || ::fstat(_folder, &status) != 0 || status.st_uid != ::geteuid() ||
            (status.st_mode & 077) != 0) {
            LUMO_LOGF(ERROR, "The result file '%*' is not in a private folder") %
                PhotoshopFilterRecord::Text(path);
            return;
        }
        _fd = ::openat(_folder, _name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        // The checks query the open descriptor, not the name, so they describe the very file that
        // will be read.
        if (_fd < 0 || ::fstat(_fd, &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != ::geteuid()) {
            LUMO_LOGF(ERROR, "The result file '%*' cannot be opened as a file of this user") %
                PhotoshopFilterRecord::Text(path);
            // Resetting `_fd` also keeps the destructor from removing a file that did not pass the
            // checks.
            closeFile();
        }
    }
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;
    ~ResultFile() {
        // Removal depends only on the file having been opened, so it also happens after an apply
        // that stopped early. It needs `_folder`, which is therefore closed last.
        if (_fd >= 0) {
            ::unlinkat(_folder, _name.c_str(), 0);
        }
        closeFile();
        if (_folder >= 0) {
            ::close(_folder);
        }
    }

    bool isOpen() const { return _fd >= 0; }
    // The number of bytes read, short only at the end of the file or on an error.
    size_t read(void* to, size_t length) {
        auto* bytes = static_cast<uint8_t*>(to);
        size_t done = 0;
        // A single read may return less than asked, so this goes on until the length is reached,
        // the file ends or an error occurs.
        while (done < length) {
            const ssize_t got = ::read(_fd, bytes + done, length - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            done += static_cast<size_t>(got);
        }
        return done;
    }
    bool readInts(int32_t* values, int count) {
        // Room for four integers, so `count` must not exceed 4; the callers pass 3 for the header
        // and 4 for tile corners.
        uint8_t bytes[16];
        if (read(bytes, 4 * count) != static_cast<size_t>(4 * count)) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            // Reassembles low byte first to match `put32` in the image saver: 02 01 00 00 gives
            // 258. Unsigned operands keep the shift into the top bit well defined.
            values[i] = static_cast<int32_t>(
                uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 |
                uint32_t(bytes[4 * i + 2]) << 16 | uint32_t(bytes[4 * i + 3]) << 24);
        }
        return true;
    }

private:
    void closeFile() {
        if (_fd >= 0) {
            ::close(_fd);
            _fd = -1;
        }
    }

    std::string _name;
    int _folder = -1;
    int _fd = -1;
};

// One sample of the file at `from` as a host sample of `hostDepth` bytes at `to`.
void convertSample(const uint8_t* from, int fileDepth, uint8_t* to, int hostDepth) {
    // A plain copy is right only when both depths are equal; `applyResultFile` skips the tile
    // otherwise.
    if (fileDepth != 2) {
        std::memcpy(to, from, static_cast<size_t>(hostDepth));
        return;
    }
    uint16_t v = 0;
    std::memcpy(&v, from, 2);
    if (hostDepth == 4) {
        // The factor is 1/65535, so 65535 maps to about 1.0.
        const float f = static_cast<float>(v) * 1.5259022e-05f;
        std::memcpy(to, &f, 4);
    } else if (hostDepth == 2) {
        // The file holds the full 16-bit range, the host's ends at 32768: 65535 becomes 32768 and
        // 32768 becomes 16384.
        const uint16_t h = hostSampleOf(v);
        std::memcpy(to, &h, 2);
    } else {
        *to = static_cast<uint8_t>(v >> 8);
    }
}

}  // namespace

PhotoshopFilterInterface::PhotoshopFilterInterface(const PhotoshopFilterRecord::Ptr& record,
                                                   intptr_t* data, int16_t* result)
    : _record(record), _data(data), _result(result) {
    if (!_record) {
        return;
    }
    _hostSupportsSeparateLayer = _record->hostSupportsSeparateLayer();
    if (_data != nullptr) {
        bool created = false;
        // The slot outlives this object: zero means no handle has been stored yet, and a stored
        // one is used again by later calls.
        if (*_data == 0) {
            const Handle handle = _record->newHandle(1);
            if (handle == nullptr) {
                if (_result != nullptr) {
                    *_result = -108;
                }
            } else {
                *_data = reinterpret_cast<intptr_t>(handle);
                created = true;
            }
        }
        if (*_data != 0) {
            _dataFlag =
                reinterpret_cast<uint8_t*>(_record->lockHandle(reinterpret_cast<Handle>(*_data)));
            // Only a new handle is marked 1. The destructor writes 0, so an object built later on
            // the same handle sees that it is not the first.
            if (created && _dataFlag != nullptr) {
                *_dataFlag = 1;
            }
        }
    }
    if (auto reader = _record->createDescriptorReader()) {
        int32_t value = 0;
        _copyImageMode = reader->getInteger(kKeyCopyResultFile, value) && value == 1;
        value = 0;
        // The presence of the key alone makes a dummy run, even with value 0; the value is the
        // buffer space to announce.
        _dummyRun = reader->getInteger(kKeyDummyRun, value);
        _dummyBufferSpace = _dummyRun ? int64_t(value) : 0;
        reader->close();
    }
}

PhotoshopFilterInterface::~PhotoshopFilterInterface() {
    // The flag lies inside the locked handle, so it is cleared before the unlock below.
    if (_dataFlag != nullptr) {
        *_dataFlag = 0;
    }
    _dataFlag = nullptr;
    if (_data != nullptr && *_data != 0 && _record) {
        _record->unlockHandle(reinterpret_cast<Handle>(*_data));
    }
}

void* PhotoshopFilterInterface::hostWindow() {
    if (_hostWindow == nullptr && _record) {
        _hostWindow = _record->hostWindow();
    }
    return _hostWindow;
}

void PhotoshopFilterInterface::logProgress(const PhotoshopFilterRecord::Text& text, double value) {
    LUMO_LOGF(INFO, "Filter progress: %* %*") % text % value;
}

// Refuses each mode, in which case `start` answers -30101 without running anything; a derived
// class has to say which modes it takes.
bool PhotoshopFilterInterface::isImageModeSupported(int16_t) const {
    return false;
}

int64_t PhotoshopFilterInterface::requiredBufferSpace(int64_t maxSpace) const {
    // Never goes negative: 20971520 leaves 10485760, while 5000000 gives 0.
    return maxSpace > kReservedSpace ? maxSpace - kReservedSpace : 0;
}

int32_t PhotoshopFilterInterface::prepare() {
    _record->setUses32BitCoordinates(true);
    if (_copyImageMode) {
        // Applying a result file reads tiles into a vector of its own, so no buffer space is asked
        // for.
        _record->setBufferSpace(0);
        return 0;
    }
    const int64_t maxSpace = _record->maxSpace();
    if (_dummyRun) {
        // Compared as unsigned, so a negative wish such as -1 turns into a huge number and the
        // maximum is taken instead.
        const uint64_t wanted =
            std::min(static_cast<uint64_t>(maxSpace), static_cast<uint64_t>(_dummyBufferSpace));
        _record->setBufferSpace(static_cast<int32_t>(wanted));
        return 0;
    }
    LUMO_LOGF(DEBUG, "Photoshop: Filter - max mem = %*") % maxSpace;
    const int64_t required = requiredBufferSpace(maxSpace);
    _record->setBufferSpace(static_cast<int32_t>(required));
    LUMO_LOGF(DEBUG, "Photoshop: Filter - req mem = %*") % required;
    // Without memory there is no run; the host takes any non-zero 16-bit code as a failure.
    return maxSpace == 0 ? -50 : 0;
}

int32_t PhotoshopFilterInterface::start() {
    // Must come before the runs, which may set `_dialogResult`; a first read after them would
    // overwrite it with the recorded value.
    readPreviousDialogResult();
    int32_t result = 0;
    if (!isImageModeSupported(_record->imageMode())) {
        result = -30101;
    } else if (_copyImageMode) {
        result = applyResultFile();
    } else if (_dummyRun) {
        result = abandonRun();
    } else if (isDialogSuppressed()) {
        result = runScripted();
        // A silent run that failed is recorded as cancelled, not as applied.
        _dialogResult = result == 0 ? kApplied : kCancelled;
    } else {
        result = runInteractive();
    }
    // Done on each path, failures included, so the host finds no rectangle left to process.
    _record->clearRects();
    return result;
}

int32_t PhotoshopFilterInterface::continueFilter() {
    // The pixels are delivered during `start` through advance-state, so nothing remains for a
    // continue call but to empty the rectangles.
    _record->clearRects();
    return 0;
}

int32_t PhotoshopFilterInterface::clearRecordedDescriptor(
    const PhotoshopFilterRecord::Ptr& record) {
    auto reader = record->createDescriptorReader();
    if (!reader) {
        return 0;
    }
    int32_t value = 0;
    const bool found = reader->getInteger(kKeyDialogResult, value);
    reader->close();
    // Only a recorded 4, which `readPreviousDialogResult` knows as `kRecordedApplied`, is handled:
    // it is rewritten as `kApplied` and the call ends with -128. For anything else 0 is returned
    // and the descriptor is left alone.
    if (!found || value != 4) {
        return 0;
    }
    if (auto writer = record->createDescriptorWriter()) {
        writer->putInteger(kKeyDialogResult, kApplied);
        writer->close();
    }
    record->setUses32BitCoordinates(true);
    record->clearRects();
    return -128;
}

bool PhotoshopFilterInterface::readPreviousDialogResult() {
    if (!_record) {
        _dialogResultState = 1;
        return false;
    }
    // State 0 means not read yet, 1 read without a known result, 2 a known earlier result. Later
    // calls skip the descriptor and answer from the state, leaving a `_dialogResult` set since
    // then untouched.
    if (_dialogResultState == 0) {
        _dialogResult = 0;
        _separateLayerBlocked = false;
        _dialogResultState = 1;
        if (auto reader = _record->createDescriptorReader()) {
            int32_t value = 0;
            if (reader->getInteger(kKeyDialogResult, value)) {
                switch (value) {
                    case 1:
                        _dialogResult = kAppliedForBrushing;
                        _dialogResultState = 2;
                        break;
                    case 2:
                        _dialogResult = kAppliedToSeparateLayer;
                        _dialogResultState = 2;
                        break;
                    case 3:
                        _dialogResult = kAppliedToSeparateLayer;
                        _dialogResultState = 2;
                        // 3 differs from 2 only in this flag, which makes
                        // `canApplyToSeparateLayer` answer false even where the host supports
                        // layers.
                        _separateLayerBlocked = true;
                        break;
                    case 4:
                        _dialogResult = kRecordedApplied;
                        _dialogResultState = 2;
                        break;
                    default:
                        // Other values are kept, but the state stays 1, so the method still
                        // answers that there was no earlier result.
                        _dialogResult = value;
                        break;
                }
            }
            reader->close();
        }
        _hostSupportsSeparateLayer = _record->hostSupportsSeparateLayer();
    }
    return _dialogResultState == 2;
}

int32_t PhotoshopFilterInterface::abandonRun() {
    if (_record) {
        if (auto writer = _record->createDescriptorWriter()) {
            writer->putInteger(kKeyDialogResult, kApplied);
            writer->close();
        }
        _record->clearRects();
    }
    _dialogResult = kApplied;
    return -128;
}

bool PhotoshopFilterInterface::isDialogSuppressed() {
    if (!_record) {
        return true;
    }
    if (_dialogMode == 0) {
        // The host is asked once; 1 stands for showing the dialog and 2 for suppressing it.
        _dialogMode = _record->wantsDialog() ? 1 : 2;
    }
    return _dialogMode == 2;
}

int32_t PhotoshopFilterInterface::recordDialogResult(PhotoshopDescriptorWriter* writer) {
    // A fresh `kApplied` is tested first and becomes `kRecordedApplied`. The replay forms below
    // are used only if the descriptor held a known earlier result.
    if (_dialogResult == kApplied) {
        _dialogResult = kRecordedApplied;
    } else if (readPreviousDialogResult()) {
        if (_dialogResult == kAppliedForBrushing) {
            _dialogResult = kReplayedForBrushing;
        } else if (_dialogResult == kAppliedToSeparateLayer) {
            _dialogResult = kReplayedToSeparateLayer;
        }
    }
    // Without a writer the result is still updated and returned, just not stored.
    if (writer != nullptr) {
        writer->putInteger(kKeyDialogResult, _dialogResult);
    }
    return _dialogResult;
}

bool PhotoshopFilterInterface::canApplyToSeparateLayer() const {
    return _hostSupportsSeparateLayer && !_separateLayerBlocked;
}

bool PhotoshopFilterInterface::isSmartObject() const {
    return _record && hostLayerIsSmartObject(_record->basicSuite());
}

bool PhotoshopFilterInterface::isPlayInProgress() {
    const intptr_t first = _record ? _record->simpleProperty(propPlayInProgress, 0) : 0;
    LUMO_LOGF(DEBUG, "Photoshop PlayInProgress 0: %*") % static_cast<int64_t>(first);
    const intptr_t second = _record ? _record->simpleProperty(propPlayInProgress, 1) : 0;
    LUMO_LOGF(DEBUG, "Photoshop PlayInProgress 1: %*") % static_cast<int64_t>(second);
    // Only the property at index 1 decides; index 0 is merely logged. A known earlier result makes
    // the answer false.
    return second != 0 && !readPreviousDialogResult();
}

bool PhotoshopFilterInterface::isFirstRun() const {
    // Without a flag, because there is no data slot or the handle could not be locked, the run
    // counts as the first.
    return _dataFlag == nullptr || *_dataFlag != 0;
}

int32_t PhotoshopFilterInterface::applyResultFile() {
    auto reader = _record->createDescriptorReader();
    if (!reader) {
        return -128;
    }
    bool found = false;
    const PhotoshopFilterRecord::Text path = reader->getText(kKeyResultFile, &found);
    reader->close();
    if (!found) {
        return -128;
    }
    // Lives until the method returns, so each return below also closes and removes the file.
    ResultFile file{std::string(path.c_str())};
    int32_t header[3];
    if (!file.isOpen() || !file.readInts(header, 3)) {
        LUMO_LOGF(ERROR, "TmpFile");
        return -128;
    }
    const int fileDepth = header[2];
    // Checked before use, because the depth multiplies into buffer sizes and sample offsets.
    if (fileDepth != 1 && fileDepth != 2 && fileDepth != 4) {
        LUMO_LOGF(ERROR, "The result file holds samples of %* bytes") % fileDepth;
        return -128;
    }
    const int hostDepth = _record->bytesPerSample();
    const PhotoshopFilterRecord::Size image = _record->wholeSize();
    std::vector<uint8_t> pixels;
    int32_t r[4];
    // The file carries no tile count: the loop ends when four more integers cannot be read.
    while (file.readInts(r, 4)) {
        // Widened to 64 bits so that the differences and byte counts below cannot overflow on
        // extreme corners.
        const int64_t left = r[0], top = r[1], right = r[2], bottom = r[3];
        if (right <= left || bottom <= top) {
            continue;
        }
        // Tested before the buffer is sized, so a tile can claim no more memory than the whole
        // image needs.
        if (left < 0 || top < 0 || right > image.x || bottom > image.y) {
            LUMO_FAIL("(rTile.maxs.x <= sImg.x) && (rTile.maxs.y <= sImg.y)");
            LUMO_LOGF(ERROR, "A tile of the result file lies outside the image");
            return -128;
        }
        const int64_t width = right - left;
        const int64_t rowBytes = width * 3 * fileDepth;
        // Only ever grows, so tiles of equal size share one allocation. A tile of 232 by 256
        // pixels at 2 bytes takes 1392 bytes a row, 356352 in all.
        pixels.resize(
            std::max<size_t>(pixels.size(), static_cast<size_t>(rowBytes * (bottom - top))));
        // The samples are read before the host is asked, so skipping a tile further down leaves
        // the file at the next tile's corners.
        if (file.read(pixels.data(), static_cast<size_t>(rowBytes * (bottom - top))) !=
            static_cast<size_t>(rowBytes * (bottom - top))) {
            LUMO_LOGF(ERROR, "A tile of the result file ends early");
            return -128;
        }
        _record->setOutRect(
            PhotoshopFilterRecord::Rect(math::Vec2i(r[0], r[1]), math::Vec2i(r[2], r[3])));
        _record->setOutPlanes(0, 2);
        const int16_t code = _record->advanceState();
        if (code != 0) {
            LUMO_LOGF(ERROR, "Photoshop AdvanceState returned with %*") % code;
            continue;
        }
        int32_t column = 0, stride = 0, plane = 0;
        auto* out = static_cast<uint8_t*>(_record->outData(&column, &stride, &plane));
        if (out == nullptr || (fileDepth != 2 && fileDepth != hostDepth) || hostDepth == 0) {
            continue;
        }
        for (int64_t y = 0; y < bottom - top; ++y) {
            const uint8_t* from = pixels.data() + y * rowBytes;
            uint8_t* row = out + y * stride;
            for (int64_t i = 0; i < width * 3; ++i) {
                // Sample i belongs to pixel i / 3 and channel i % 3: i = 4 is the green of the
                // second pixel, at `row + column + plane`. This handles packed and planar host
                // buffers alike.
                convertSample(from + i * fileDepth, fileDepth,
                              row + (i / 3) * column + (i % 3) * plane, hostDepth);
            }
        }
    }
    return 0;
}

}  // namespace lumo::photoshop
