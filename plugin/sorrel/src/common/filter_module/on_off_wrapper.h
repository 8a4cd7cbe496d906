#pragma once

#include "plugin/common/filtering/WrapperFilterModel.h"
#include "plugin/common/filtering/WrapperFilterModule.h"

namespace lumo::sorrel {

// The model the filter list sees for a film module: a linked copy of every parameter of the
// module's model, then "DisableFilter" (no widget, "Filter State"), over an `OnOffFilter` that
// passes the unprocessed input on while the effect is switched off or suspended for inking.
class OnOffWrapperModel : public plugin_common::WrapperFilterModel {
public:
    static const char* const kDisableFilter;
    static const char* const kDisableFilterDueToInking;

    OnOffWrapperModel();
    ~OnOffWrapperModel() override;

    // The filter list's suspension while an earlier module inks; not a model parameter, so
    // never stored with the settings.
    void setDisabledDueToInking();
    void clearDisabledDueToInking();

protected:
    bool finishInitialization(const util::SharedPtr<filtermodule::FilterModel>& wrapped) override;
    std::vector<ImagePtr> ownFilterSources(const std::vector<ImagePtr>& sources,
                                           const ImagePtr& wrappedResult) override;
    std::vector<ImagePyramidPtr> ownFilterSourcePyramids(
        const std::vector<ImagePyramidPtr>& sources, const ImagePyramidPtr& wrappedResult) override;

private:
    void setFilterValue(const char* name, float value);
};

// How every film module reaches the filter list: the wrapped module's name and widgets, the
// wrapper model, and the wrapped module's reset, inking clean-up and on-image controls.
class OnOffWrapperModule : public plugin_common::WrapperFilterModule {
public:
    OnOffWrapperModule();
    ~OnOffWrapperModule() override;

    void reset();
    void clearControlPointInking();
    void showWrappedOnImageControls();
    // The wrapper model, or null before `Initialize`.
    OnOffWrapperModel* onOffModel();
};

}  // namespace lumo::sorrel
