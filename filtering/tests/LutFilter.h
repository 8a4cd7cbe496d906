/*
 * Counts its preprocessing calls and notes which table each tile was computed with, so that tests
 * can follow when tables are built and reused. createResultImage makes a Source, which names the
 * input tile needed in advance, builds the LutData and creates the tasks. Each Task then maps its
 * input bytes through that table. The notes are kept on the filter, where the lists are guarded by
 * its mutex and the counter is atomic, so jobs on several threads can add to them.
 */
#pragma once

// A CPU filter with a preprocessing step: a lookup table built once per version from the
// "offset" parameter and, optionally, the first pixel of input tile (0, 0).

#include <atomic>
#include <cstdint>
#include <vector>

#include "filtering/tests/TestFilters.h"

namespace lumo {
namespace filtering {
namespace testing {

struct LutData : FilterPreprocessData {
    uint8_t table[256];
    // Kept beside the table so that a task can tell which table it was given.
    float offset = 0;
};

inline uint8_t lutSample(uint8_t v, float offset, int bias) {
    // The cast drops any fraction of the offset. The sum is formed as int and then limited: 250 +
    // 10 + 3 = 263 becomes 255 instead of wrapping round to 7.
    const int shifted = int(v) + int(offset) + bias;
    return uint8_t(shifted < 0 ? 0 : shifted > 255 ? 255 : shifted);
}

class LutFilter : public CPUFilter {
public:
    class Source;
    class Task;

    static SharedFilter create(bool readsFirstTile) {
        return makeSharedFilter(new LutFilter(readsFirstTile));
    }

    explicit LutFilter(bool readsFirstTile) : CPUFilter(0, true), readsFirstTile(readsFirstTile) {
        addSource(S("image"));
        const float zero[1] = {0.0f};
        const float max[1] = {255.0f};
        addParameter(S("offset"), 1, zero, zero, max);
    }

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

    // Fixed at construction, because the tiles requested in advance and the read in preprocess
    // both depend on it and have to agree.
    const bool readsFirstTile;
    // When set, preprocess keeps the previous table whatever the parameters say.
    bool keepPrevious = false;
    std::atomic<int> preprocessCalls{0};
    // One entry per preprocess call, including those that return the previous table.
    std::vector<InputGrids> seenGrids;
    // The table each computed tile was made with, in computation order.
    std::vector<float> tablesUsed;
    lumo::thread::Mutex mutex;
};

class LutFilter::Task : public CPUFilter::Task {
public:
    using CPUFilter::Task::Task;

    void compute(const SharedPtr<ImageTile>& result,
                 const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr&,
                 const PreprocessDataPtr& preprocessData, const std::vector<Recti>& rects,
                 const std::vector<Vec2i>&) override {
        // Relies on needsPreprocessing returning true at all times and on preprocess returning
        // nothing but LutData; there is no check for null.
        const LutData* lut = static_cast<const LutData*>(preprocessData.get());
        auto* filter = static_cast<LutFilter*>(this->filter()->unsafeGet());
        {
            // Held only for the append, so the pixel loops of several tasks can run side by side.
            lumo::thread::ScopedLock<lumo::thread::Mutex> lock(filter->mutex);
            filter->tablesUsed.push_back(lut->offset);
        }
        // Input rectangle equals the output tile and lies in one input tile of equal layout.
        const SharedPtr<Rgba8> in = grids[0](0, 0)->getDataRGBA8();
        const SharedPtr<Rgba8> out = result->getDataTargetRGBA8();
        for (int y = 0; y < rects[0].height(); ++y) {
            // Four bytes per pixel. The rectangle gives the position within the input tile, while
            // the output is written from its own corner.
            const uint8_t* src = in->line(rects[0].mins.y + y) + 4 * rects[0].mins.x;
            uint8_t* dst = out->line(y);
            // Runs over bytes, not pixels, so alpha goes through the table as well.
            for (int x = 0; x < 4 * rects[0].width(); ++x) {
                dst[x] = lut->table[src[x]];
            }
        }
    }
};

class LutFilter::Source : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
        return SharedPtr<FilterTask>(
            new LutFilter::Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
    }
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t,
                    const Recti& outputRect) override {
        // Each output pixel depends only on the input pixel at the same place, so no border is
        // needed.
        return outputRect;
    }
    SourceTileSet preprocessInputTiles(const FilterDataPtr&) override {
        SourceTileSet tiles;
        if (lut().readsFirstTile) {
            // Source 0, tile (0, 0): the tile that preprocess reads for its bias, so the two have
            // to name the same one.
            tiles.insert(SourceTile(0, 0, 0));
        }
        return tiles;
    }
    bool needsPreprocessing(const FilterDataPtr&) override { return true; }
    FilterPreprocessData* preprocess(const FilterDataPtr& data, const InputGrids& grids,
                                     FilterPreprocessData* previous,
                                     const SourceTileMap&) override {
        LutFilter& filter = lut();
        filter.preprocessCalls.fetch_add(1);
        {
            lumo::thread::ScopedLock<lumo::thread::Mutex> lock(filter.mutex);
            filter.seenGrids.push_back(grids);
        }
        // The first call has no previous table and builds one even when keepPrevious is set.
        if (filter.keepPrevious && previous) {
            return previous;
        }
        int bias = 0;
        if (filter.readsFirstTile) {
            // The first byte of the first pixel, reduced to 0 to 7: a value of 77 gives a bias of
            // 5.
            bias = grids[0].tile(0, 0)->getDataRGBA8()->line(0)[0] % 8;
        }
        // Passed to the caller as a plain pointer; the previous table is neither changed nor
        // deleted here.
        LutData* table = new LutData();
        table->offset = data->parameterValues(0)[0];
        for (int v = 0; v < 256; ++v) {
            table->table[v] = lutSample(uint8_t(v), table->offset, bias);
        }
        return table;
    }

private:
    LutFilter& lut() { return *static_cast<LutFilter*>(filter()->unsafeGet()); }
};

inline ImagePtr LutFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    // Takes over the tile size of the first source, on which the task relies when it reads a
    // single input tile per output tile.
    const Vec2i tile = sources[0]->tileLayout().tileSize;
    Source* source =
        new Source(holder(), resultSize(sources), sources, tile, sources[0]->pixelFormat());
    return lumo::imaging::Image::create(source->selfRef());
}

}  // namespace testing
}  // namespace filtering
}  // namespace lumo
