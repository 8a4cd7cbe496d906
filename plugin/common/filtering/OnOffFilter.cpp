/*
 * Switches between two source images by moving the reference source index of a combined filter,
 * without touching pixels. The constructor declares the sources and parameters, installs a
 * placeholder as the inner result and sets the first index; from then on parameterChanged picks
 * the index from the two disable parameters. The placeholder can describe a result image, but its
 * tasks only report a failure.
 */
#include "plugin/common/filtering/OnOffFilter.h"

#include "filtering/CPUFilter.h"
#include "imaging/Image.h"

namespace lumo::plugin_common {

namespace {

typedef lumo::filtering::FilterData::String String;

// Stands in as the combined filter's inner result; the switch always passes an input through,
// so nothing ever computes a tile of it.
class NeverRunningFilter : public lumo::filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    NeverRunningFilter() : CPUFilter(0, false) { addSource(String("inputImage")); }

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

class NeverRunningFilter::Task : public lumo::filtering::CPUFilter::Task {
public:
    using lumo::filtering::CPUFilter::Task::Task;

    void compute(const lumo::util::SharedPtr<lumo::imaging::ImageTile>&,
                 const std::vector<lumo::imaging::TileArray>&,
                 const lumo::filtering::FilterDataPtr&, const lumo::filtering::PreprocessDataPtr&,
                 const std::vector<lumo::math::Recti>&,
                 const std::vector<lumo::math::Vec2i>&) override {
        LUMO_FAIL("false");
    }
};

class NeverRunningFilter::ImageSource : public lumo::filtering::CPUFilter::ImageSource {
public:
    using lumo::filtering::CPUFilter::ImageSource::ImageSource;

    // The cast is unchecked, so the info passed in has to be a GenericCPUFilter::TaskInfo.
    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override {
        return lumo::util::SharedPtr<lumo::filtering::FilterTask>(
            new Task(this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info)));
    }
    lumo::math::Recti inputRect(const lumo::filtering::FilterDataPtr&,
                                const std::vector<lumo::math::Vec2i>&, uint32_t,
                                const lumo::math::Recti&) override {
        LUMO_FAIL("false");
        return lumo::math::Recti();
    }
};

// Builds an image with the size and pixel format of the first source, so the placeholder has a
// result to show without any computation. No sources, or a null first one, gives a null image.
lumo::filtering::ImagePtr NeverRunningFilter::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (sources.empty() || !sources.front()) {
        return lumo::filtering::ImagePtr();
    }
    ImageSource* source = new ImageSource(holder(), sources.front()->size(), sources,
                                          preferredTileSize(), sources.front()->pixelFormat());
    return lumo::imaging::Image::create(source->selfRef());
}

}  // namespace

// These names serve both to register the parameters and to recognise them in parameterChanged, so
// both places need the same constants.
const char* const OnOffFilter::DISABLE_FILTER = "DisableFilter";
const char* const OnOffFilter::DISABLE_FILTER_DUE_TO_INKING = "DisableFilterDueToInking";

OnOffFilter::OnOffFilter() : CombinedFilter(0, false) {
    addSource(String("inputImage"));
    addSource(String("processedImage"));
    const float zero = 0.0f;
    const float one = 1.0f;
    addParameter(String(DISABLE_FILTER), 1, &zero, &zero, &one);
    addParameter(String(DISABLE_FILTER_DUE_TO_INKING), 1, &zero, &zero, &one);
    _neverRunningFilter = lumo::filtering::Filter::makeSharedFilter(new NeverRunningFilter());
    // Index 1 is "processedImage", the second source added above; the sources have to be declared
    // before this connection.
    connectInput(_neverRunningFilter, String("inputImage"), 1);
    setResultFilter(_neverRunningFilter);
    // Sets the starting index, once both parameters exist. With both at 0 this selects source 1,
    // the processed image.
    OnOffFilter::parameterChanged(parameterIndex(String(DISABLE_FILTER)));
}

OnOffFilter::~OnOffFilter() = default;

void OnOffFilter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    if (!(name == DISABLE_FILTER) && !(name == DISABLE_FILTER_DUE_TO_INKING)) {
        return;
    }
    // Reads both values whichever one changed, so clearing one switch cannot turn the module back
    // on while the other is set: 0 and 1 still give source 0.
    const float disabled = parameterValues(String(DISABLE_FILTER))[0];
    const float inking = parameterValues(String(DISABLE_FILTER_DUE_TO_INKING))[0];
    // Anything but exactly 0 counts as set: a NaN compares unequal to 0.
    const bool off = disabled != 0.0f || inking != 0.0f;
    setReferenceSourceIndex(off ? 0 : 1);
}

}  // namespace lumo::plugin_common
