/*
 * Supplies a box-average filter that runs on either tiling base, together with a direct
 * whole-image computation of the same average to compare it with. BoxRun builds the filter over
 * pattern images and asks it for a result image; the filter answers with a Source, which plans
 * tiles and creates a BoxTask for each piece of work. The radius travels as the "Radius" parameter
 * and is read back from the filter data wherever it is needed, so the planned regions and the
 * averaging windows agree. Sources given to one run hold equal pixels, so the single-input average
 * is the expected result for two sources as well.
 */
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/BorderTiledFilter.h"
#include "filtering/CPUFilterUtilities.h"
#include "filtering/GenericTiledFilter.h"
#include "filtering/tests/PatternImages.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {
namespace kindtests {

// The (2r + 1) x (2r + 1) box average with mirrored borders, computed over the whole image.
inline Rgb16Image boxAverage(const Rgb16Image& input, int r) {
    Rgb16Image out(input.size);
    // Adding n / 2 before dividing rounds to the nearest value: with r = 2, n is 25 and a sum of
    // 37 gives (37 + 12) / 25 = 1. At radius 64, n is 16641 and the largest sum is about 1.09
    // billion, which still fits in 32 bits.
    const uint32_t n = uint32_t((2 * r + 1) * (2 * r + 1));
    for (int y = 0; y < input.size.y; ++y) {
        for (int x = 0; x < input.size.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                uint32_t sum = 0;
                for (int dy = -r; dy <= r; ++dy) {
                    for (int dx = -r; dx <= r; ++dx) {
                        // Mirroring repeats the edge pixel, so index -1 reads 0 and index size
                        // reads size - 1. Each window therefore has n samples, even at a corner.
                        sum += input.at(mirrored(x + dx, input.size.x),
                                        mirrored(y + dy, input.size.y), c);
                    }
                }
                out.at(x, y, c) = uint16_t((sum + n / 2) / n);
            }
        }
    }
    return out;
}

inline int radiusOf(const FilterDataPtr& data) {
    return int(data->parameterValues(FilterData::String("Radius"))[0]);
}

// Computes one sub-item from its assembled input regions: the box average of each used source,
// then the rounded mean of those averages.
class BoxTask : public TiledFilter::Task {
public:
    using TiledFilter::Task::Task;

    // Walks the destination in image coordinates while writing through an iterator that works in
    // tile coordinates. Borders need no mirroring here, because each assembled region must already
    // reach r pixels beyond the area on every side. At least one source must be present, since the
    // number of used sources is the final divisor.
    void compute(SharedPtr<imaging::ImageTile>& destination,
                 const TiledFilter::SourceTiles& sources, const FilterDataPtr& data,
                 const PreprocessDataPtr&) override {
        const TiledFilter::TaskInfo::SubItem& item = info();
        const int r = radiusOf(data);
        const uint32_t n = uint32_t((2 * r + 1) * (2 * r + 1));
        // A sub-item at tile origin (32, 20) with dstRect (0, 0)-(32, 20) covers (32, 20)-(64, 40)
        // in the image.
        const Recti area = item.dstRect + item.tileOrigin;
        auto out = createOutputIterator<uint16_t, 3>(destination, item.dstRect, Vec2i(0, 0));
        for (int y = area.mins.y; y < area.maxs.y; ++y) {
            out.moveTo(0, y - area.mins.y);
            for (int x = area.mins.x; x < area.maxs.x; ++x) {
                for (int c = 0; c < 3; ++c) {
                    uint32_t total = 0;
                    uint32_t used = 0;
                    for (size_t k = 0; k < sources.size(); ++k) {
                        if (!sources[k]) {
                            continue;
                        }
                        // Image position of the region's pixel (0, 0). For x = 32 and r = 2 the
                        // region starts at 30, so dx = -2 reads column 0; at the left image edge
                        // it starts at -2 and the same subtraction holds.
                        const Vec2i from = item.sources[k].tile.mins;
                        const auto pixels = sources[k]->getDataRGB16();
                        uint32_t sum = 0;
                        for (int dy = -r; dy <= r; ++dy) {
                            for (int dx = -r; dx <= r; ++dx) {
                                sum += pixels->pixel(x + dx - from.x, y + dy - from.y)[c];
                            }
                        }
                        // Each source is rounded on its own before the mean is taken. Equal
                        // sources with average a then give exactly a again, because used / 2 is
                        // too small to change the quotient.
                        total += (sum + n / 2) / n;
                        ++used;
                    }
                    (*out)[c] = uint16_t((total + used / 2) / used);
                }
                out.advance(1);
            }
        }
    }
};

struct BoxSetup {
    Vec2i tileSize{32, 32};
    // The generic tiling's limit on one input region.
    Vec2i maxTileSize{1024, 1024};
    // Only changes the answer of usesGPU(); BoxTask runs the same loops either way.
    bool gpu = false;
};

// The box average over either tiling strategy; "Radius" is its parameter. The source exposes its
// tiling so that tests can look at the patches.
template <class Kind>
class BoxFilter : public Kind {
public:
    class Source : public Kind::ImageSource {
    public:
        // The output takes its size from the first input, so the list must not be empty.
        Source(const SharedFilter& filter, const std::vector<ImagePtr>& inputs,
               const BoxSetup& setup, std::atomic<int>& tilings)
            : Kind::ImageSource(filter, inputs[0]->size(), inputs, setup.tileSize, imaging::PfRGB16,
                                TiledFilter::ImageSource::TaskPerSubtile),
              _gpu(setup.gpu),
              _tilings(tilings) {
            setMaxTileSize(setup.maxTileSize);
        }

        // A window reaches r pixels beyond its centre on both axes. Without an override marker
        // this also compiles for a base that has no such virtual.
        Vec2i border(const FilterDataPtr& data) {
            const int r = radiusOf(data);
            return Vec2i(r, r);
        }
        // The inverse of sourceRect() for the generic tiling: a region 36 pixels wide yields 32
        // computable ones at radius 2.
        Recti computableRect(const FilterDataPtr& data, const std::vector<Vec2i>& sizes,
                             uint32_t index, const Recti& rect) override {
            if constexpr (std::is_base_of<GenericTiledFilter, Kind>::value) {
                return rect.extendedBy(-radiusOf(data));
            }
            return Kind::ImageSource::computableRect(data, sizes, index, rect);
        }
        // Grows the rectangle without clipping it to the image: (0, 0)-(32, 20) at radius 2
        // becomes (-2, -2)-(34, 22). BoxTask relies on those outside pixels being there.
        Recti sourceRect(const FilterDataPtr& data, const std::vector<Vec2i>& sizes, uint32_t index,
                         const Recti& rect) override {
            if constexpr (std::is_base_of<GenericTiledFilter, Kind>::value) {
                return rect.extendedBy(radiusOf(data));
            }
            return Kind::ImageSource::sourceRect(data, sizes, index, rect);
        }
        // The downcast is unchecked, so the info must really be a TiledFilter::TaskInfo.
        SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
            return SharedPtr<FilterTask>(
                new BoxTask(this, static_cast<const TiledFilter::TaskInfo&>(info)));
        }
        bool usesGPU() const override { return _gpu; }

        // Builds the tiling for the current parameters, as a planning would; answers the number
        // of assertions it reported.
        int tile() {
            LogCapture log;
            // Starts from an empty grid, so the entries seen afterwards come from this call and
            // not from an earlier tiling.
            this->_tiles = lumo::container::Array2D<typename TiledFilter::ImageSource::TileEntry>();
            createTiling(this->filterData(), this->size());
            int failed = 0;
            for (const auto& line : log.lines) {
                // The comparison adds 0 or 1, so a line counts once however often it holds the
                // text.
                failed += line.text.find("assertion failed") != std::string::npos;
            }
            return failed;
        }
        const lumo::container::Array2D<typename TiledFilter::ImageSource::TileEntry>& tiles()
            const {
            return this->_tiles;
        }

    protected:
        void createTiling(const FilterDataPtr& data, const Vec2i& outputSize) override {
            _tilings.fetch_add(1);
            Kind::ImageSource::createTiling(data, outputSize);
        }

    private:
        void setMaxTileSize(const Vec2i& size) {
            // The discarded branch is not instantiated, so a base without _maxTileSize still
            // compiles; the limit in the setup is then ignored.
            if constexpr (std::is_base_of<GenericTiledFilter, Kind>::value) {
                this->_maxTileSize = size;
            }
        }

        bool _gpu;
        // Refers to the counter inside the filter, which must therefore outlive any tiling done by
        // this source.
        std::atomic<int>& _tilings;
    };

    // Registers one source name, or two for any count above one.
    BoxFilter(const BoxSetup& setup, int radius, int sourceCount) : Kind(0, false), _setup(setup) {
        this->addSource(FilterData::String("Source"));
        if (sourceCount > 1) {
            this->addSource(FilterData::String("Second"));
        }
        const float zero = 0.0f;
        const float max = 64.0f;
        const float value = float(radius);
        this->addParameter(FilterData::String("Radius"), 1, &value, &zero, &max);
    }

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override {
        return imaging::Image::create(
            (new Source(this->holder(), sources, _setup, tilings))->selfRef());
    }

    // Shared by the sources this filter creates, and raised by direct calls of tile() as well as
    // by tilings the base starts.
    std::atomic<int> tilings{0};

private:
    BoxSetup _setup;
};

// Input tile grids of the invariance tests: one source, or two sources whose grids are offset.
const std::vector<Vec2i> kInputGrids[] = {
    {Vec2i(16, 16)}, {Vec2i(29, 7)}, {Vec2i(64, 64)}, {Vec2i(16, 16), Vec2i(23, 11)}};

// Labels a grid list for test messages, such as "16x16 + 23x11"; an empty list gives an empty
// string.
inline std::string gridNames(const std::vector<Vec2i>& grids) {
    std::string out;
    for (const Vec2i& g : grids) {
        out += (out.empty() ? "" : " + ") + std::to_string(g.x) + "x" + std::to_string(g.y);
    }
    return out;
}

// One box filter over the pattern image, read through one or two tile grids.
template <class Kind>
struct BoxRun {
    SharedFilter holder;
    ImagePtr output;

    // The number of grids decides the number of sources. Each input shows the same pattern at the
    // same size and differs only in how it is cut into tiles.
    BoxRun(const Vec2i& size, const std::vector<Vec2i>& inputTiles, const BoxSetup& setup,
           int radius) {
        holder =
            Filter::makeSharedFilter(new BoxFilter<Kind>(setup, radius, int(inputTiles.size())));
        std::vector<ImagePtr> inputs;
        for (const Vec2i& tiles : inputTiles) {
            inputs.push_back(imaging::Image::create(PatternSource::create(size, tiles)));
        }
        output = holder->unsafeGet()->createResultImage(inputs);
    }
    BoxFilter<Kind>& filter() { return static_cast<BoxFilter<Kind>&>(*holder->unsafeGet()); }
    // The cast holds because the output was made by createResultImage(), which wraps a Source of
    // this very type.
    typename BoxFilter<Kind>::Source& source() {
        return static_cast<typename BoxFilter<Kind>::Source&>(*output->source());
    }
    void setRadius(int radius) {
        holder->unsafeGet()->setParameter(FilterData::String("Radius"), float(radius));
    }
};

}  // namespace kindtests
}  // namespace filtering
}  // namespace lumo
