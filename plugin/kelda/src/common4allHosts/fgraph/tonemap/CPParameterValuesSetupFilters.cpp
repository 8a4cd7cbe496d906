/*
 * Turns the slider values of the active control points into float tables with one row per point
 * and one column per slider. A shared template holds all the work, and three concrete filters
 * differ only in the slider names they pass to it. The names serve twice: the constructor
 * registers a handle parameter for each, and the task looks the values up again by the same names.
 * The filters have no image inputs, so the tables depend on parameters alone.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/CPParameterValuesSetupFilters.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/RawImageStorage.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ControlPoints.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda {

using filtering::FilterDataPtr;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;
using namespace tonemap;

// Works on its own copy of the names, whose order fixes the columns. Derived plays no part in the
// computation.
template <size_t N, class Derived>
class CPParameterValuesSetupBaseFilter<N, Derived>::TaskBase
    : public filtering::GenericCPUFilter::Task {
public:
    TaskBase(filtering::FilterImageSource* source, const TaskInfo& info, const Names& names)
        : GenericCPUFilter::Task(source, info), _names(names) {}

    void computeTile(const util::SharedPtr<imaging::ImageTile>& result,
                     const std::vector<filtering::InputTileMap>&, const FilterDataPtr& data,
                     const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                     const std::vector<Vec2i>&) override {
        const auto out =
            result->getTargetStorage<imaging::RawImageStorage>()->getDataTarget<imaging::PfR32F>();
        // The loops below write the full table, so a target of another size is refused before
        // anything is written.
        if (!out || out->width() != int32_t(N) || out->height() != kControlPointRows) {
            raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
        }
        // The same points in the same order as every other control-point table.
        const std::vector<int64_t> points = activeControlPoints(*data);
        int32_t y = 0;
        // Row y is the y-th active point and column j the j-th name; only the first component of
        // each value is stored. This relies on activeControlPoints giving at most
        // kControlPointRows ids.
        for (const int64_t id : points) {
            for (size_t j = 0; j < N; ++j) {
                out->line(y)[j] = data->handleParameterValues(id, String(_names[j]))[0];
            }
            ++y;
        }
        // Unused rows get the registered defaults instead of zeros, so they read like points whose
        // sliders were not touched: 0.5 in an ordinary column, 0 for "inking". With 3 active
        // points this fills the rows from 3 on.
        for (; y < kControlPointRows; ++y) {
            for (size_t j = 0; j < N; ++j) {
                out->line(y)[j] = data->handleParameterInfo(String(_names[j]))->defaultValue[0];
            }
        }
    }

private:
    Names _names;
};

// Describes a picture of N columns whose single tile is the whole table, and hands the names on to
// each task.
template <size_t N, class Derived>
class CPParameterValuesSetupBaseFilter<N, Derived>::ImageSource
    : public filtering::GenericCPUFilter::ImageSource {
public:
    ImageSource(const filtering::SharedFilter& filter, const std::vector<ImagePtr>& inputs,
                const Names& names)
        : GenericCPUFilter::ImageSource(filter, Vec2i(int(N), kControlPointRows), inputs,
                                        Vec2i(int(N), kControlPointRows), imaging::PfR32F),
          _names(names) {}

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override {
        return util::SharedPtr<filtering::FilterTask>(
            new TaskBase(this, static_cast<const TaskInfo&>(info), _names));
    }
    // There is nothing to request. The assertions document that no source was ever added and that
    // the tile set arrives empty.
    Recti inputTiles(const FilterDataPtr& data, const std::vector<Vec2i>&, uint32_t, const Recti&,
                     imaging::TileCoordinateSet& tiles) override {
        LUMO_ASSERT_MSG(data->sourceCount() == 0u, "data->sourceCount() == 0u");
        LUMO_ASSERT_MSG(tiles.empty(), "tiles.empty()");
        return Recti();
    }

private:
    Names _names;
};

// The names given by the subclass become handle parameters in the range 0 to 1. These must exist
// before a task asks for their values or defaults.
template <size_t N, class Derived>
CPParameterValuesSetupBaseFilter<N, Derived>::CPParameterValuesSetupBaseFilter(const Names& names)
    : GenericCPUFilter(kControlPointRows, true), _names(names) {
    merge::addScalar(*this, "disableAllControlPoints", 0.0f, 0.0f, 1.0f, true);
    const float zero = 0.0f, one = 1.0f, half = 0.5f;
    for (const char* name : names) {
        const String n(name);
        // Sliders rest in the middle at 0.5, so they can move both ways; "inking" rests at 0. The
        // defaults set here are also what fills the unused rows.
        addHandleParameter(n, 1, n == String("inking") ? &zero : &half, &zero, &one);
    }
    // Registered for every table but not a column: it says whether a point counts, and points are
    // active unless set otherwise.
    addHandleParameter(String("activated"), 1, &one, &zero, &one);
}

template <size_t N, class Derived>
Vec2i CPParameterValuesSetupBaseFilter<N, Derived>::resultSize(const std::vector<ImagePtr>&) const {
    return Vec2i(int(N), kControlPointRows);
}

// The source list is passed on as it comes, since the size of the table does not depend on it.
template <size_t N, class Derived>
ImagePtr CPParameterValuesSetupBaseFilter<N, Derived>::createResultImage(
    const std::vector<ImagePtr>& sources) {
    auto* source = new ImageSource(holder(), sources, _names);
    return imaging::Image::create(source->selfRef());
}

// The order is the column order of the table: contrast is column 0 and tint column 3. Code that
// reads the table by column has to change along with it.
CPBrightnessChangesParameterValuesSetupFilter::CPBrightnessChangesParameterValuesSetupFilter()
    : CPParameterValuesSetupBaseFilter(Names{"contrast", "structure", "temperature", "tint"}) {}

filtering::SharedFilter CPBrightnessChangesParameterValuesSetupFilter::create() {
    return makeSharedFilter(new CPBrightnessChangesParameterValuesSetupFilter());
}

// Three names, so this table is 3 columns wide where the other two have 4.
CPHighPrecisionParameterValuesSetupFilter::CPHighPrecisionParameterValuesSetupFilter()
    : CPParameterValuesSetupBaseFilter(Names{"ec", "detailStrength", "dramaStrength"}) {}

filtering::SharedFilter CPHighPrecisionParameterValuesSetupFilter::create() {
    return makeSharedFilter(new CPHighPrecisionParameterValuesSetupFilter());
}

// "inking" is the one column here whose default is 0.
CPDisplayParameterValuesSetupFilter::CPDisplayParameterValuesSetupFilter()
    : CPParameterValuesSetupBaseFilter(Names{"saturation", "blacks", "whites", "inking"}) {}

filtering::SharedFilter CPDisplayParameterValuesSetupFilter::create() {
    return makeSharedFilter(new CPDisplayParameterValuesSetupFilter());
}

// The template's members are defined in this source file, so they are instantiated here for use
// elsewhere. The number must match the count of names each constructor passes. Two tables have 4
// columns, and the second argument keeps their base classes distinct types.
template class CPParameterValuesSetupBaseFilter<4, CPBrightnessChangesParameterValuesSetupFilter>;
template class CPParameterValuesSetupBaseFilter<3, CPHighPrecisionParameterValuesSetupFilter>;
template class CPParameterValuesSetupBaseFilter<4, CPDisplayParameterValuesSetupFilter>;

}  // namespace lumo::kelda
