#pragma once

#include <cstdint>
#include <vector>

#include "plugin/common/filtering/filters/ControlPointSetupFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointRows.h"

namespace lumo {
namespace sorrel {

// A control-point set-up filter: writes the control-point parameter image (ControlPointRows.h)
// from its handles and the colour of its input ("inputImage", RGBA half float, RGBA 16 or RGB
// 16; other formats are refused when the result is made) around each centre. The member gives
// the columns 0 and 1 of a row from that handle's own parameters.
class CpSetupFilter : public lumo::plugin_common::ControlPointSetupFilter {
public:
    class ImageSourceT;
    class Task;

    // Fills columns 0 and 1 (8 floats, cleared) of the row of handle `id`; `rgb` is the average
    // colour around its centre.
    using MemberColumns = void (*)(const lumo::filtering::FilterData& data, int64_t id,
                                   const float rgb[3], float columns[8]);

    // `rows` is the most control points, the height of the parameter image.
    CpSetupFilter(bool cacheTiles, MemberColumns memberColumns,
                  int rows = ControlPointRows::kMaxRows);

    static lumo::math::Vec2i parameterImageSize();

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
    lumo::math::Vec2i resultSize(const std::vector<lumo::filtering::ImagePtr>&) const override {
        return lumo::math::Vec2i(ControlPointRows::kWidth, _rows);
    }
    lumo::util::SharedPtr<lumo::imaging::ImageSource> createImageSource(
        const lumo::filtering::SharedFilter& filter, const lumo::math::Vec2i& size,
        const std::vector<lumo::filtering::ImagePtr>& sources,
        const lumo::math::Vec2i& tileSize) override;

private:
    MemberColumns _memberColumns;
    int _rows;
};

class CpSetupFilter::ImageSourceT
    : public lumo::plugin_common::ControlPointSetupFilter::ImageSource {
public:
    ImageSourceT(const lumo::filtering::SharedFilter& filter, const lumo::math::Vec2i& size,
                 const std::vector<lumo::filtering::ImagePtr>& inputs,
                 const lumo::math::Vec2i& tileSize, MemberColumns memberColumns);

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override;

private:
    MemberColumns _memberColumns;
};

// Writes the rows of every handle into the one result tile; the rest of the tile, every row
// past the live handles included, is cleared.
class CpSetupFilter::Task : public lumo::filtering::GenericCPUFilter::Task {
public:
    Task(lumo::filtering::FilterImageSource* source,
         const lumo::filtering::GenericCPUFilter::TaskInfo& info, MemberColumns memberColumns);

    void computeTile(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                     const std::vector<lumo::filtering::InputTileMap>& inputs,
                     const lumo::filtering::FilterDataPtr& data,
                     const lumo::filtering::PreprocessDataPtr& preprocessData,
                     const std::vector<lumo::math::Recti>& inputRects,
                     const std::vector<lumo::math::Vec2i>& inputOrigins) override;

private:
    MemberColumns _memberColumns;
};

}  // namespace sorrel
}  // namespace lumo
