#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classic/host/testing/FakeHost.h"

class cFilter;

// Runs a brush filter's selectors in process the way the host's apply does: the handles,
// descriptors and colour services of the fake host, buffers from the heap (refusable), and
// the tile loop that hands the filter the rectangles it asks for over an interleaved
// document. The build comes from SetBuild before the run.
namespace brush_testing {

enum class Build { HotPixels, StrongNoise, Sky, Shadows, Background, FineStructures };
void SetBuild(Build build);

class BrushHost {
public:
    BrushHost(int16 mode, int width, int height, int channels, int depth,
              std::vector<unsigned char> samples);
    ~BrushHost();

    FakeHost& Fake() { return _fake; }
    FilterRecord* Record() { return _fake.Record(); }
    // Every further buffer allocation after `count` is refused (-1 never).
    void RefuseBuffersAfter(int count) { _buffersLeft = count; }
    // Tile sizes given to the filter after Prepare (width = height).
    void SetTiles(int size, int overlap) {
        _tile = size;
        _overlap = overlap;
    }
    // Prepare, Start, Continue while rectangles are asked for, Finish; the first non-zero
    // result ends the run and is returned.
    int16 Run();
    const std::vector<unsigned char>& Output() const { return _output; }
    const std::vector<unsigned char>& Input() const { return _input; }
    intptr_t DataSlot() const { return _data; }
    size_t LiveBuffers() const;
    int ContinueCalls() const { return _continues; }

private:
    int16 Call(int16 selector);
    void Serve();

    FakeHost _fake;
    int _width, _height, _channels, _depth;
    std::vector<unsigned char> _input;
    std::vector<unsigned char> _output;
    intptr_t _data = 0;
    int16 _result = 0;
    int _tile = 0;
    int _overlap = 50;
    int _continues = 0;
    int _buffersLeft = -1;
    BufferProcs _bufferProcs{};
};

}  // namespace brush_testing
