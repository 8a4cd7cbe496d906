/*
 * Plays the host for one brush filter run over an image held in memory. Run sends Prepare, Start,
 * Continue and Finish through BrushPluginMain, and Serve points the record at the requested
 * rectangles before each Continue. The buffer callbacks receive no host pointer, so their buffers
 * and the refusal count are shared by the hosts in the process. The filter's class is picked by
 * CreateFilter at the end, so SetBuild has to come before Run.
 */
#include "plugin/rinmoor/src/brush/tests/BrushHost.h"

#include <map>
#include <new>

#include "plugin/rinmoor/src/brush/BrushFilters.h"
#include "plugin/rinmoor/src/brush/PluginEntry.h"

namespace brush_testing {
namespace {

Build chosen = Build::Sky;
std::map<BufferID, std::vector<char>> buffers;
// Points into the host constructed last, whose count then governs each allocation.
int* buffersLeft = nullptr;

OSErr hostAllocate(int32 size, BufferID* id) {
    // Zero refuses and a negative count never runs down: starting from 3, three requests succeed
    // and the fourth gets memFullErr.
    if (*buffersLeft == 0 || size < 0) {
        return memFullErr;
    }
    if (*buffersLeft > 0) {
        --*buffersLeft;
    }
    // The one-byte allocation only supplies a unique address to serve as the ID.
    auto* key = reinterpret_cast<BufferID>(new char);
    // The non-zero fill lets code that counts on zeroed memory show up in the results.
    buffers[key].assign(static_cast<size_t>(size), 0x5A);
    *id = key;
    return noErr;
}

Ptr hostLock(BufferID id, Boolean) {
    auto found = buffers.find(id);
    return found == buffers.end() || found->second.empty() ? nullptr : found->second.data();
}

void hostUnlock(BufferID) {}

void hostRelease(BufferID id) {
    buffers.erase(id);
    delete reinterpret_cast<char*>(id);
}

bool rectEmpty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace

void SetBuild(Build build) {
    chosen = build;
}

// Output starts as a copy of the input, so pixels the filter does not write keep their source
// values. _input must stay declared before _output, because members are initialised in declaration
// order.
BrushHost::BrushHost(int16 mode, int width, int height, int channels, int depth,
                     std::vector<unsigned char> samples)
    : _width(width),
      _height(height),
      _channels(channels),
      _depth(depth),
      _input(std::move(samples)),
      _output(_input) {
    buffersLeft = &_buffersLeft;
    _bufferProcs = {2, 5, hostAllocate, hostLock, hostUnlock, hostRelease, nullptr};
    FilterRecord* r = _fake.Record();
    r->bufferProcs = &_bufferProcs;
    r->imageMode = mode;
    r->planes = static_cast<int16>(channels);
    r->imageSize = {static_cast<int16>(height), static_cast<int16>(width)};
    r->filterRect = {0, 0, static_cast<int16>(height), static_cast<int16>(width)};
    r->advanceState = nullptr;
}

BrushHost::~BrushHost() = default;

size_t BrushHost::LiveBuffers() const {
    return buffers.size();
}

int16 BrushHost::Call(int16 selector) {
    _result = 0;
    BrushPluginMain(selector, _fake.Record(), &_data, &_result);
    return _result;
}

// Points the record at the document for the rectangles the filter asked for.
void BrushHost::Serve() {
    FilterRecord* r = _fake.Record();
    const int pixel = _channels * _depth;
    const int row = _width * pixel;
    // Byte offset of the rectangle's top left corner: top 150, left 150 in a 437 pixel wide 8-bit
    // RGB image gives 150 * 1311 + 450 = 197100.
    auto at = [&](std::vector<unsigned char>& image, const Rect& rect) {
        return rectEmpty(rect)
                   ? nullptr
                   : image.data() + static_cast<size_t>(rect.top) * row + rect.left * pixel;
    };
    r->inData = at(_input, r->inRect);
    r->outData = at(_output, r->outRect);
    r->inRowBytes = r->outRowBytes = row;
    r->inColumnBytes = r->outColumnBytes = pixel;
    r->inPlaneBytes = r->outPlaneBytes = _depth;
}

int16 BrushHost::Run() {
    if (Call(filterSelectorPrepare) != 0) {
        return _result;
    }
    // The filter is reached through the slot that Prepare was given, and the new tile size must be
    // set before Start.
    if (_tile > 0) {
        int16 ignored = 0;
        cFilter* filter = cFilter::GetFilter(&ignored, &_data, _fake.Record(), "");
        filter->Segmentation()->SetTileProperties(_tile, _tile, _overlap);
        cFilter::UnLock();
    }
    if (Call(filterSelectorStart) != 0) {
        return _result;
    }
    FilterRecord* r = _fake.Record();
    // The filter ends the loop by leaving both rectangles empty.
    while (!rectEmpty(r->inRect) || !rectEmpty(r->outRect)) {
        Serve();
        ++_continues;
        if (Call(filterSelectorContinue) != 0) {
            return _result;
        }
    }
    return Call(filterSelectorFinish);
}

}  // namespace brush_testing

cFilter* cFilter::CreateFilter(const char*) {
    using brush_testing::Build;
    switch (brush_testing::chosen) {
        case Build::HotPixels:
            return new (std::nothrow) cRinmoorHotPixels;
        case Build::StrongNoise:
            return new (std::nothrow) cRinmoorStrongNoise;
        case Build::Sky:
            return new (std::nothrow) cRinmoorSky;
        case Build::Shadows:
            return new (std::nothrow) cRinmoorShadows;
        case Build::Background:
            return new (std::nothrow) cRinmoorBackground;
        default:
            return new (std::nothrow) cRinmoorFineStructures;
    }
}
