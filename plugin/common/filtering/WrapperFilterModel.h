#pragma once

#include <vector>

#include "filtermodule/FilterModel.h"

namespace lumo::plugin_common {

// A model that puts a filter of its own behind another module's model without changing it:
// once initialised it mirrors every parameter of the wrapped model by a linked copy, takes
// over its source names, forwards its editing signals, and builds its result by running the
// wrapped model first and feeding that result to its own filter. Main thread only.
class WrapperFilterModel : public lumo::filtermodule::FilterModel {
public:
    explicit WrapperFilterModel(const lumo::filtering::SharedFilter& ownFilter);
    ~WrapperFilterModel() override;

    // Wraps `model` (once; a second call with the same model only repeats
    // finishInitialization) and returns whether the wrapper is now initialised.
    bool InitializeFrom(const lumo::util::SharedPtr<lumo::filtermodule::FilterModel>& model);
    bool IsInitialized() const { return initialized_; }
    lumo::util::SharedPtr<lumo::filtermodule::FilterModel> WrappedModel() const {
        return wrapped_model_;
    }

    using FilterModel::createResultImage;
    using FilterModel::createResultImagePyramid;
    // The sources come in the order of the wrapper's source names. Throws ImagingException when
    // one that the wrapped model needs is missing.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    ImagePyramidPtr createResultImagePyramid(const std::vector<ImagePyramidPtr>& sources) override;
    // Reaches the wrapped model only.
    void setOriginalSize(int32_t width, int32_t height) override;
    void invalidate() override;

protected:
    // Called last by InitializeFrom; subclasses add their own parameters here.
    virtual bool finishInitialization(
        const lumo::util::SharedPtr<lumo::filtermodule::FilterModel>& wrapped);
    // The sources of the wrapper's own filter; by default the wrapped result alone.
    virtual std::vector<ImagePtr> ownFilterSources(const std::vector<ImagePtr>& sources,
                                                   const ImagePtr& wrappedResult);
    virtual std::vector<ImagePyramidPtr> ownFilterSourcePyramids(
        const std::vector<ImagePyramidPtr>& sources, const ImagePyramidPtr& wrappedResult);

private:
    bool wrap(const lumo::util::SharedPtr<lumo::filtermodule::FilterModel>& model);
    // The given sources that the wrapped model takes, in its order of names.
    template <class T>
    std::vector<T> wrappedSources(const std::vector<T>& sources) const;

    lumo::util::SharedPtr<lumo::filtermodule::FilterModel> wrapped_model_;
    // Clearing them disconnects the links and forwarded signals.
    std::vector<lumo::util::SharedPtr<lumo::util::Connection>> connections_;
    bool initialized_ = false;
};

}  // namespace lumo::plugin_common
