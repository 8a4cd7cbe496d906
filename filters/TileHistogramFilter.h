#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/libs/stdlib/container/Vector.h"
#include "filtering/GatherScatterFilter.h"
#include "filters/GPUAutoSwitchFilter.h"

namespace lumo {
namespace filtering {

// Per-tile histograms of one image, delivered as an image: row ty holds the histograms of row ty
// of a grid of histogram tiles laid over the input, each tile taking "histogramWidth" consecutive
// pixels, one pixel per bin and one channel per histogram ("rgbMode" 0 luminance; 1 red, green
// and blue; 2 Y, Cb and Cr; 3 a calculator's). Built-in modes count in fixed point, so the
// counts do not depend on how the input is tiled or in which order its tiles are gathered.
class TileHistogramGSFilter : public GatherScatterFilter {
public:
    class ImageSource;
    class Gatherer;
    class Scatterer;
    class TileHistogramData;
    class IHistogramMetrics;
    class DefaultMetrics;
    class IHistogramCalculator;

    using Histogram = lumo::container::Vector<float>;
    using HistogramList = lumo::container::Vector<Histogram>;

    // Takes ownership of `metrics` and of `calculator`, which may be null.
    TileHistogramGSFilter(bool cachesTiles, int outputPixelFormat, IHistogramMetrics* metrics,
                          IHistogramCalculator* calculator);
    ~TileHistogramGSFilter() override;

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    // Histograms always come from the full-resolution level: a single-image result.
    ImagePyramidPtr createResultImagePyramid(const std::vector<ImagePyramidPtr>& sources) override;

    const IHistogramMetrics& metrics() const { return *_metrics; }
    const IHistogramCalculator* calculator() const { return _calculator.get(); }

private:
    int _outputPixelFormat;
    std::unique_ptr<IHistogramMetrics> _metrics;
    std::unique_ptr<IHistogramCalculator> _calculator;
};

// The geometry of the histogram tiles, read from a filter's parameters.
class TileHistogramGSFilter::IHistogramMetrics {
public:
    virtual ~IHistogramMetrics() = default;
    virtual IHistogramMetrics* clone() const = 0;
    virtual lumo::math::Vec2i tileCount(const FilterData& filter,
                                        const lumo::math::Vec2i& imageSize) const = 0;
    virtual lumo::math::Vec2i tileIndex(const FilterData& filter,
                                        const lumo::math::Vec2i& imageSize,
                                        const lumo::math::Vec2i& pixel) const = 0;
    virtual lumo::math::Vec2f relativeTileSize(const FilterData& filter) const = 0;
    virtual lumo::math::Vec2i tileSizeInPixels(const FilterData& filter,
                                               const lumo::math::Vec2i& imageSize) const = 0;
    virtual int histogramWidth(const FilterData& filter) const = 0;
};

// Tiles of "tileSize" times the image diagonal (at least one pixel), "histogramWidth" bins.
class TileHistogramGSFilter::DefaultMetrics : public IHistogramMetrics {
public:
    IHistogramMetrics* clone() const override { return new DefaultMetrics(); }
    lumo::math::Vec2i tileCount(const FilterData& filter,
                                const lumo::math::Vec2i& imageSize) const override;
    lumo::math::Vec2i tileIndex(const FilterData& filter, const lumo::math::Vec2i& imageSize,
                                const lumo::math::Vec2i& pixel) const override;
    lumo::math::Vec2f relativeTileSize(const FilterData& filter) const override;
    lumo::math::Vec2i tileSizeInPixels(const FilterData& filter,
                                       const lumo::math::Vec2i& imageSize) const override;
    int histogramWidth(const FilterData& filter) const override;
};

// The histograms of "rgbMode" 3; the system ships none.
class TileHistogramGSFilter::IHistogramCalculator {
public:
    virtual ~IHistogramCalculator() = default;
    virtual IHistogramCalculator* clone() const = 0;
    virtual int histogramCount(const FilterData& filter) const = 0;
    virtual void resetHistograms(const FilterData& filter, HistogramList& histograms) const = 0;
    // `rect` is in the source tile's own coordinates.
    virtual void gatherHistograms(const FilterData& filter, const lumo::math::Recti& rect,
                                  const lumo::imaging::ImageTile& sourceTile,
                                  HistogramList& histograms) const = 0;
    virtual void mergeHistograms(const FilterData& filter, HistogramList& local,
                                 const HistogramList& stored) const = 0;
    virtual void scaleHistograms(const FilterData& filter, HistogramList& histograms,
                                 const std::vector<float>& maxima) const = 0;
};

class TileHistogramGSFilter::ImageSource : public GatherScatterFilter::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size, const ImagePtr& input,
                const lumo::math::Vec2i& tileSize, lumo::imaging::RawPixelFormat pixelFormat,
                const TileHistogramGSFilter& histogramFilter);

    lumo::math::Recti inputRect(const FilterDataPtr& data, const lumo::math::Vec2i& inputSize,
                                const lumo::math::Recti& rect) override;
    lumo::util::SharedPtr<GatherTask> createGatherTask(const GatherTaskInfo& info) override;
    lumo::util::SharedPtr<ScatterTask> createScatterTask(const ScatterTaskInfo& info) override;
    GatheredDataPtr createGatheredData(const FilterDataPtr& data) override;

private:
    const IHistogramMetrics& _metrics;
    const IHistogramCalculator* _calculator;
    lumo::math::Vec2i _inputSize;
};

class TileHistogramGSFilter::Gatherer : public GatherScatterFilter::GatherTask {
public:
    Gatherer(FilterImageSource* source, const GatherTaskInfo& info,
             const IHistogramCalculator* calculator);
    void gather(const lumo::util::SharedPtr<const lumo::imaging::ImageTile>& sourceTile,
                const FilterDataPtr& data, const GatheredDataPtr& gathered) override;

private:
    const IHistogramCalculator* _calculator;
};

class TileHistogramGSFilter::Scatterer : public GatherScatterFilter::ScatterTask {
public:
    Scatterer(FilterImageSource* source, const ScatterTaskInfo& info,
              const IHistogramCalculator* calculator);
    void scatter(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& destinationTile,
                 const FilterDataPtr& data, const GatheredDataPtr& gathered) override;

private:
    const IHistogramCalculator* _calculator;
};

// The histograms of every histogram tile of one computation, with the grid, tile size, bin count
// and mode taken once when it was made: gathers and scatters of one computation agree on them
// whatever the parameters do meanwhile. Built-in modes keep each bin in units of 2^-32 pixels.
class TileHistogramGSFilter::TileHistogramData : public GatherScatterFilter::GatheredData {
public:
    using Counts = std::vector<std::vector<uint64_t>>;

    TileHistogramData(const lumo::math::Vec2i& grid, const lumo::math::Vec2i& tileSize,
                      int histogramWidth, int rgbMode, int histogramCount);

    const lumo::math::Vec2i& size() const { return _grid; }
    const lumo::math::Vec2i& tileSizeInPixels() const { return _tileSize; }
    int histogramWidth() const { return _histogramWidth; }
    int rgbMode() const { return _rgbMode; }
    int histogramCount() const { return _histogramCount; }
    bool contains(const lumo::math::Vec2i& tile) const;

    // Adds counts into tile `tile`; tiles outside the grid are reported and ignored.
    void addCounts(const lumo::math::Vec2i& tile, const Counts& counts);
    // The tile's counts (zeros when nothing was gathered), freeing them.
    Counts takeCounts(const lumo::math::Vec2i& tile);
    // The calculator's lists, merged and taken alike.
    void mergeList(const lumo::math::Vec2i& tile, HistogramList& local,
                   const IHistogramCalculator& calculator, const FilterData& data);
    HistogramList takeList(const lumo::math::Vec2i& tile);

private:
    size_t index(const lumo::math::Vec2i& tile) const;

    lumo::math::Vec2i _grid;
    lumo::math::Vec2i _tileSize;
    int _histogramWidth;
    int _rgbMode;
    int _histogramCount;
    std::vector<Counts> _counts;
    std::vector<HistogramList> _lists;
    lumo::thread::Mutex _mutex;
};

// The histogram filter where an auto-switch filter is expected: both sides are the CPU filter.
class TileHistogramGSSwitchFilter : public GPUAutoSwitchFilter {
public:
    // The caller keeps `metrics` and `calculator`; each side gets its own copies.
    TileHistogramGSSwitchFilter(bool cachesTiles, int outputPixelFormat,
                                const TileHistogramGSFilter::IHistogramMetrics* metrics,
                                const TileHistogramGSFilter::IHistogramCalculator* calculator);
    static SharedFilter create(bool cachesTiles, int outputPixelFormat,
                               const TileHistogramGSFilter::IHistogramMetrics* metrics,
                               const TileHistogramGSFilter::IHistogramCalculator* calculator);
    static SharedFilter createHistogramFilter(
        int outputPixelFormat, const TileHistogramGSFilter::IHistogramMetrics* metrics,
        const TileHistogramGSFilter::IHistogramCalculator* calculator);
};

}  // namespace filtering
}  // namespace lumo
