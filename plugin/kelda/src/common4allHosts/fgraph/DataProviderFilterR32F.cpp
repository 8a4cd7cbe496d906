/*
 * Serves a float table as a one-tile image and lets the table be replaced while images of it
 * exist. A load builds a complete new array, swaps it into the shared Table and then raises
 * "version"; a task takes the current array and copies it row by row into its tile. Filter, image
 * sources and tasks share one Table, so an image created earlier also delivers later loads. The
 * mutex guards just the pointer, since a published array is not changed any more.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/DataProviderFilterR32F.h"

#include <algorithm>
#include <cstring>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"

namespace lumo::kelda {

using filtering::ImagePtr;
using math::Vec2i;

class DataProviderFilterR32F::ImageSource : public filtering::SimpleFilter::ImageSource {
public:
    // No inputs, and the image size doubles as tile size: the image is a single tile, which is why
    // compute looks at tile (0, 0) alone.
    ImageSource(const filtering::SharedFilter& filter, const Vec2i& size,
                std::shared_ptr<Table> table)
        : SimpleFilter::ImageSource(filter, size, {}, size, imaging::PfR32F),
          _table(std::move(table)) {}

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override;

private:
    std::shared_ptr<Table> _table;
};

class DataProviderFilterR32F::Task : public filtering::SimpleFilter::Task {
public:
    Task(filtering::FilterImageSource* source, const TaskInfo& info, std::shared_ptr<Table> table)
        : SimpleFilter::Task(source, info), _table(std::move(table)) {}

    void compute(const filtering::OutputTileGrid& destinationTiles,
                 const std::vector<filtering::InputTileGrid>&,
                 const filtering::FilterDataPtr&) override {
        // Keeps one array for the whole copy. A load during the loop swaps the Table's pointer,
        // but this array stays alive and unchanged, so a tile cannot mix two tables.
        const auto values = _table->current();
        const auto& tile = destinationTiles(0, 0);
        const auto out =
            tile->getTargetStorage<imaging::RawImageStorage>()->getDataTarget<imaging::PfR32F>();
        const size_t width = size_t(tile->width());
        for (int32_t y = 0; y < tile->height(); ++y) {
            // Source rows are packed at the tile width, which equals _maxResX because the tile is
            // the whole image; at width 256, row 3 starts at value 768. The target address is
            // asked for per line, so its rows need not be packed.
            std::memcpy(out->line(y), values->data() + size_t(y) * width, width * sizeof(float));
        }
    }

private:
    std::shared_ptr<Table> _table;
};

util::SharedPtr<filtering::FilterTask> DataProviderFilterR32F::ImageSource::createTask(
    const filtering::FilterTaskInfo& info) {
    return util::SharedPtr<filtering::FilterTask>(
        new Task(this, static_cast<const SimpleFilter::TaskInfo&>(info), _table));
}

void DataProviderFilterR32F::Table::publish(std::shared_ptr<const std::vector<float>> values) {
    std::lock_guard<std::mutex> lock(_mutex);
    _values = std::move(values);
}

std::shared_ptr<const std::vector<float>> DataProviderFilterR32F::Table::current() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _values;
}

DataProviderFilterR32F::DataProviderFilterR32F(int32_t resX, int32_t resY, int32_t maxResX,
                                               int32_t maxResY, const float* data)
    : SimpleFilter(0, true),
      _maxResX(std::max(maxResX, 1)),
      _maxResY(std::max(maxResY, 1)),
      _table(std::make_shared<Table>()) {
    // "version" must exist before setData below, because a load sets it.
    const float zero[1] = {0.0f};
    const float top[1] = {2147483648.0f};
    addParameter(String("version"), 1, zero, zero, top, true);
    // An all-zero table is published first, so current() has an array to return even when `data`
    // is null or the load is refused. The clamps to 1 above keep it at one value or more.
    _table->publish(
        std::make_shared<const std::vector<float>>(size_t(_maxResX) * size_t(_maxResY), 0.0f));
    if (data) {
        setData(resX, resY, data);
    }
}

filtering::SharedFilter DataProviderFilterR32F::create(int32_t resX, int32_t resY, int32_t maxResX,
                                                       int32_t maxResY, const float* data) {
    return makeSharedFilter(new DataProviderFilterR32F(resX, resY, maxResX, maxResY, data));
}

// `row(r)` returns the start of input row r; this lets both setData overloads share the checks,
// the padding and the publishing.
template <class Row>
void DataProviderFilterR32F::load(int32_t resX, int32_t resY, const Row& row) {
    if (!(resX <= _maxResX)) {
        LUMO_FAIL("resX <= _maxResX");
        return;
    }
    if (!(resY <= _maxResY)) {
        LUMO_FAIL("resY <= _maxResY");
        return;
    }
    // Negative sizes pass the checks above and count as 0: such a load publishes a table of zeros
    // and still raises the version.
    resX = std::max(resX, 0);
    resY = std::max(resY, 0);
    // A fresh array, because tasks may still be reading the published one. With a maximum of 4 x 3
    // and a 2 x 2 load it has 12 values, the rows start at 0 and 4, and the rest stays 0.
    auto values = std::make_shared<std::vector<float>>(size_t(_maxResX) * size_t(_maxResY), 0.0f);
    for (int32_t r = 0; r < resY; ++r) {
        std::memcpy(values->data() + size_t(r) * size_t(_maxResX), row(r),
                    size_t(resX) * sizeof(float));
    }
    _resX = resX;
    _resY = resY;
    // Published before the version changes, so that whoever reacts to the new version already
    // finds the new table.
    _table->publish(std::move(values));
    ++_version;
    setParameter(String("version"), float(_version));
}

void DataProviderFilterR32F::setData(int32_t resX, int32_t resY, const float* values) {
    // Input rows are packed at resX, not at _maxResX. The clamp repeats the one in load, as the
    // lambda sees the caller's unclamped value.
    load(resX, resY, [&](int32_t r) { return values + size_t(r) * size_t(std::max(resX, 0)); });
}

void DataProviderFilterR32F::setData(int32_t resX, int32_t resY, const float* const* rows) {
    load(resX, resY, [&](int32_t r) { return rows[r]; });
}

ImagePtr DataProviderFilterR32F::createResultImage(const std::vector<ImagePtr>& sources) {
    // Sources are reported but otherwise ignored; the image is created all the same.
    if (!sources.empty()) {
        LUMO_FAIL("sources.empty()");
    }
    ImageSource* source = new ImageSource(holder(), resultSize(sources), _table);
    return imaging::Image::create(source->selfRef());
}

Vec2i DataProviderFilterR32F::resultSize(const std::vector<ImagePtr>&) const {
    return Vec2i(_maxResX, _maxResY);
}

Vec2i DataProviderFilterR32F::preferredTileSize() const {
    return Vec2i(_maxResX, _maxResY);
}

}  // namespace lumo::kelda
