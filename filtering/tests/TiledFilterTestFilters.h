/*
 * Blurs an image with a 3 x 3 box in two ways, once directly over the whole image and once as a
 * tiled filter, so that the results can be compared. createResultImage builds a Source, whose
 * createTiling cuts the output into tiles and sub-tiles and records which source pixels they need;
 * createTask wraps such a record in a Task, whose blur computes the pixels. Setup is copied along
 * this path, while the BlurProbe is shared by reference and must outlive the images made from the
 * filter.
 */
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "filtering/CPUFilterUtilities.h"
#include "filtering/TiledFilter.h"
#include "filtering/tests/PatternImages.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {
namespace kindtests {

// The 3 x 3 box blur with mirrored borders, plus an offset: the reference of the tiled filters.
inline Rgb16Image boxBlur(const Rgb16Image& input, int offset) {
    Rgb16Image out(input.size);
    for (int y = 0; y < input.size.y; ++y) {
        for (int x = 0; x < input.size.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                uint32_t sum = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        // Neighbours outside the image are taken from inside it through mirrored,
                        // so nine samples are summed even at a corner and the divisor stays 9.
                        sum += input.at(mirrored(x + dx, input.size.x),
                                        mirrored(y + dy, input.size.y), c);
                    }
                }
                // Adding 4 before dividing by 9 rounds to nearest: a sum of 13 gives 17 / 9 = 1, a
                // sum of 14 gives 18 / 9 = 2. Task::blur must use the same arithmetic, the
                // wrap-around of the 16-bit cast included, or the two results stop matching.
                out.at(x, y, c) = uint16_t((sum + 4) / 9 + uint32_t(offset));
            }
        }
    }
    return out;
}

// How the test tiling cuts each output tile.
enum class Cut {
    Whole,        // one sub-tile per tile
    Overlapping,  // a left and a right patch, each two thirds of the tile, overlapping
    Quarters,     // four disjoint quarters
};

enum class Fault { None, EmptyResult, NoPerTileCompute };

// Carries the offset from Source::preprocess to Task::blur, which casts to this type without a
// check, so preprocess must return no other type.
struct OffsetData : FilterPreprocessData {
    explicit OffsetData(int o) : offset(o) {}
    int offset;
};

// What the tests watch while the blur runs.
struct BlurProbe {
    std::atomic<int> computeCalls{0};
    std::atomic<int> tasksCreated{0};
    std::mutex mutex;
    // Writes per output pixel, when sized.
    std::vector<int> writes;
    // Gives the row length for indexing writes, so the two must be set together: at width 100,
    // pixel (5, 2) is entry 2 * 100 + 5 = 205.
    Vec2i imageSize{0, 0};
    // Runs before every sub-item is computed.
    lumo::util::Function1<void, Recti> beforeCompute;
};

// The box blur as a tiled filter. Parameters: "Offset" (added to every sample; read through the
// preprocessing step when `preprocessed`), "Margin" (pixels the tiling reads beyond what the
// blur needs: changing it changes the source regions only).
class BoxBlurFilter : public TiledFilter {
public:
    class Source;
    class Task;

    struct Setup {
        Vec2i tileSize{32, 32};
        int mode = 0;
        Cut cut = Cut::Whole;
        bool preprocessed = false;
        Fault fault = Fault::None;
        bool cacheTiles = true;
    };

    BoxBlurFilter(const Setup& setup, BlurProbe& probe)
        : TiledFilter(0, setup.cacheTiles), _setup(setup), _probe(probe) {
        addSource(FilterData::String("Source"));
        const float zero = 0.0f;
        const float max = 1000.0f;
        addParameter(FilterData::String("Offset"), 1, &zero, &zero, &max);
        addParameter(FilterData::String("Margin"), 1, &zero, &zero, &max);
    }
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

private:
    Setup _setup;
    BlurProbe& _probe;
};

inline int parameter(const FilterDataPtr& data, const char* name) {
    return int(data->parameterValues(FilterData::String(name))[0]);
}

class BoxBlurFilter::Task : public TiledFilter::Task {
public:
    Task(FilterImageSource* source, const TaskInfo& info, const Setup& setup, BlurProbe& probe)
        : TiledFilter::Task(source, info), _setup(setup), _probe(probe) {}

    void compute(SharedPtr<imaging::ImageTile>& destination, const SourceTiles& sources,
                 const FilterDataPtr& data, const PreprocessDataPtr& preprocess) override {
        blur(destination, info(), sources[0], data, preprocess);
    }

    // Computes several sub-items into one shared destination. Entry k of sources belongs to
    // info(k), and blur places the pixels by that item's dstRect within the tile.
    void compute(SharedPtr<imaging::ImageTile>& destination,
                 const std::vector<SourceTiles>& sources, const FilterDataPtr& data,
                 const PreprocessDataPtr& preprocess) override {
        if (_setup.fault == Fault::NoPerTileCompute) {
            TiledFilter::Task::compute(destination, sources, data, preprocess);
        }
        for (size_t k = 0; k < sources.size(); ++k) {
            blur(destination, info(k), sources[k][0], data, preprocess);
        }
    }

private:
    void blur(SharedPtr<imaging::ImageTile>& destination, const TaskInfo::SubItem& item,
              const SharedPtr<const imaging::ImageTile>& input, const FilterDataPtr& data,
              const PreprocessDataPtr& preprocess) {
        _probe.computeCalls.fetch_add(1);
        const Recti area = item.dstRect + item.tileOrigin;
        if (_probe.beforeCompute) {
            _probe.beforeCompute(area);
        }
        if (_setup.fault == Fault::EmptyResult) {
            return;
        }
        // With preprocessing on, a missing result becomes -1, which lowers the samples by one (10
        // becomes 9, 0 wraps to 65535) and so shows up in a comparison, where falling back to the
        // parameter would hide it.
        const int offset =
            _setup.preprocessed
                ? (preprocess ? static_cast<const OffsetData&>(*preprocess).offset : -1)
                : parameter(data, "Offset");
        // The input tile starts at the corner of the source rectangle, not at the image origin.
        // For an area starting at x = 32 with no margin, from.x is 31, so the left neighbour is
        // column 32 - 1 - 31 = 0. Borders are not mirrored here: the tile must already hold the
        // pixels outside the image.
        const Vec2i from = item.sources[0].tile.mins;
        const auto pixels = input->getDataRGB16();
        auto out = createOutputIterator<uint16_t, 3>(destination, item.dstRect, Vec2i(0, 0));
        for (int y = area.mins.y; y < area.maxs.y; ++y) {
            out.moveTo(0, y - area.mins.y);
            for (int x = area.mins.x; x < area.maxs.x; ++x) {
                for (int c = 0; c < 3; ++c) {
                    uint32_t sum = 0;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            sum += pixels->pixel(x + dx - from.x, y + dy - from.y)[c];
                        }
                    }
                    (*out)[c] = uint16_t((sum + 4) / 9 + uint32_t(offset));
                }
                out.advance(1);
            }
        }
        // The vector must be sized before rendering starts, as this test runs outside the lock.
        // The lock is needed because overlapping patches can increment the same plain int from two
        // threads.
        if (!_probe.writes.empty()) {
            std::lock_guard<std::mutex> lock(_probe.mutex);
            for (int y = area.mins.y; y < area.maxs.y; ++y) {
                for (int x = area.mins.x; x < area.maxs.x; ++x) {
                    ++_probe.writes[size_t(y) * _probe.imageSize.x + x];
                }
            }
        }
    }

    Setup _setup;
    BlurProbe& _probe;
};

class BoxBlurFilter::Source : public TiledFilter::ImageSource {
public:
    Source(const SharedFilter& filter, const std::vector<ImagePtr>& inputs, const Setup& setup,
           BlurProbe& probe)
        : TiledFilter::ImageSource(filter, inputs[0]->size(), inputs, setup.tileSize,
                                   imaging::PfRGB16, TaskMode(setup.mode)),
          _setup(setup),
          _probe(probe) {}

    // The inverse of sourceRect, so both must use the same border. Without a margin, source pixels
    // (0, 0) to (34, 34) suffice for output (1, 1) to (33, 33).
    Recti computableRect(const FilterDataPtr& data, const std::vector<Vec2i>&, uint32_t,
                         const Recti& rect) override {
        return rect.extendedBy(-1 - parameter(data, "Margin"));
    }
    Recti sourceRect(const FilterDataPtr& data, const std::vector<Vec2i>&, uint32_t,
                     const Recti& rect) override {
        return rect.extendedBy(1 + parameter(data, "Margin"));
    }
    SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
        _probe.tasksCreated.fetch_add(1);
        return SharedPtr<FilterTask>(
            new BoxBlurFilter::Task(this, static_cast<const TaskInfo&>(info), _setup, _probe));
    }
    bool needsPreprocessing(const FilterDataPtr&) override { return _setup.preprocessed; }
    FilterPreprocessData* preprocess(const FilterDataPtr& data, const InputGrids&,
                                     FilterPreprocessData*, const SourceTileMap&) override {
        return new OffsetData(parameter(data, "Offset"));
    }

protected:
    // Rebuilds the tile table for outputSize. A sub-tile keeps its patch relative to the tile but
    // its source rectangle in image coordinates, which is why the tile's corner is added before
    // sourceRect is asked.
    void createTiling(const FilterDataPtr& data, const Vec2i& outputSize) override {
        const std::vector<Vec2i> sizes = sourceSizes();
        _sources[0].layout = _sources[0].img->tileLayout();
        const Vec2i count = _layout.tileCount;
        _tiles = lumo::container::Array2D<TileEntry>(uint64_t(count.x), uint64_t(count.y));
        for (int r = 0; r < count.y; ++r) {
            for (int c = 0; c < count.x; ++c) {
                TileEntry& entry = _tiles(uint64_t(c), uint64_t(r));
                // Tiles at the right and bottom edges are cropped to the output: a tile from x =
                // 96 to 128 keeps 4 columns of an image 100 pixels wide.
                entry.rect = _layout.tileRect(c, r) & Recti(outputSize);
                for (const Recti& patch : patches(entry.rect.size())) {
                    SubTile subTile;
                    subTile.info.tileOrigin = entry.rect.mins;
                    subTile.info.dstRect = patch;
                    subTile.info.owner = this;
                    TaskInfo::SourceTile source;
                    source.img = _sources[0].img;
                    source.used = filter()->unsafeGet()->usesSource(data, sizes, 0);
                    source.tile = sourceRect(data, sizes, 0, patch + entry.rect.mins);
                    subTile.info.sources.push_back(source);
                    entry.subTiles.push_back(subTile);
                }
            }
        }
    }

private:
    std::vector<Recti> patches(const Vec2i& size) const {
        const Vec2i half((size.x + 1) / 2, (size.y + 1) / 2);
        switch (_setup.cut) {
            case Cut::Overlapping:
                if (size.x >= 3) {
                    // At width 32 part is 66 / 3 = 22, so the patches span 0 to 22 and 10 to 32
                    // and share 12 columns. Below width 3 part would equal the width, and both
                    // patches would be the whole tile.
                    const int part = (2 * size.x + 2) / 3;
                    return {Recti(Vec2i(0, 0), Vec2i(part, size.y)),
                            Recti(Vec2i(size.x - part, 0), size)};
                }
                break;
            case Cut::Quarters:
                // half rounds up, so a 5 x 5 tile gives 3 x 3, 2 x 3, 3 x 2 and 2 x 2. With a side
                // of 1 the second half would be empty, hence the limit.
                if (size.x >= 2 && size.y >= 2) {
                    return {Recti(Vec2i(0, 0), half),
                            Recti(Vec2i(half.x, 0), Vec2i(size.x, half.y)),
                            Recti(Vec2i(0, half.y), Vec2i(half.x, size.y)), Recti(half, size)};
                }
                break;
            case Cut::Whole:
                break;
        }
        return {Recti(size)};
    }

    Setup _setup;
    BlurProbe& _probe;
};

inline ImagePtr BoxBlurFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    return imaging::Image::create((new Source(holder(), sources, _setup, _probe))->selfRef());
}

}  // namespace kindtests
}  // namespace filtering
}  // namespace lumo
