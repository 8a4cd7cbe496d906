#pragma once
// A filter without sources whose result is a table of floats held in memory, as one tile of a
// one-channel float image of a fixed size: the merge graph hands its weight curves to the
// merge filter so. Each load bumps the parameter "version", so the graph fetches the new
// table. Loads run under the filter's write lock.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "filtering/SimpleFilter.h"

namespace lumo::kelda {

class DataProviderFilterR32F : public filtering::SimpleFilter {
public:
    class ImageSource;
    class Task;
    // The loaded tables, each immutable once published; tasks take the latest.
    class Table;

    // `data` (may be null) holds resX x resY values, row after row.
    DataProviderFilterR32F(int32_t resX, int32_t resY, int32_t maxResX, int32_t maxResY,
                           const float* data = nullptr);
    static filtering::SharedFilter create(int32_t resX, int32_t resY, int32_t maxResX,
                                          int32_t maxResY, const float* data = nullptr);

    // The table fills the top-left corner, the rest is 0. A table larger than the maximum size
    // is reported and refused: nothing changes.
    void setData(int32_t resX, int32_t resY, const float* values);
    void setData(int32_t resX, int32_t resY, const float* const* rows);

    int32_t resX() const { return _resX; }
    int32_t resY() const { return _resY; }
    int32_t version() const { return _version; }

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
    math::Vec2i resultSize(const std::vector<filtering::ImagePtr>& inputs) const override;
    math::Vec2i preferredTileSize() const override;

private:
    template <class Row>
    void load(int32_t resX, int32_t resY, const Row& row);

    int32_t _version = 0;
    int32_t _resX = 0;
    int32_t _resY = 0;
    int32_t _maxResX;
    int32_t _maxResY;
    std::shared_ptr<Table> _table;
};

class DataProviderFilterR32F::Table {
public:
    void publish(std::shared_ptr<const std::vector<float>> values);
    std::shared_ptr<const std::vector<float>> current() const;

private:
    mutable std::mutex _mutex;
    std::shared_ptr<const std::vector<float>> _values;
};

}  // namespace lumo::kelda
