/*
 * Puts an on/off switch around a wrapped film module. The model runs an OnOffFilter that takes two
 * sources, the unprocessed input and then the wrapped result, and holds two separate switches in
 * it: one driven by the "DisableFilter" parameter, one written straight to the filter for inking.
 * The module passes reset, inking clean-up and on-image controls on to the wrapped module, which
 * it looks up and casts anew at each call.
 */
#include "plugin/sorrel/src/common/filter_module/on_off_wrapper.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/Parameter.h"
#include "filtermodule/ParameterControlInfo.h"
#include "plugin/common/filtering/OnOffFilter.h"
#include "plugin/sorrel/src/common/filter_module/filter_module.h"

namespace lumo::sorrel {

namespace {

using String = filtermodule::String;

String literal(const char* s) {
    return String(s, text::MrmStatic);
}

// The wrapped module as a film module, held for the call; null for another kind.
util::SharedPtr<OrlenFilterModule> filmModule(const filtermodule::IFilterModule::Ptr& wrapped) {
    return util::dynamicPointerCast<OrlenFilterModule>(wrapped);
}

// Where "inputImage" sits among the model's sources; -1 when it has none.
int inputImageIndex(const filtermodule::FilterModel& model) {
    // The first match wins. The index is later applied to a separate source list, so that list has
    // to follow the model's source order.
    for (size_t i = 0; i < model.sourceCount(); ++i) {
        if (model.getSourceName(i) == literal("inputImage")) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// One body for images and pyramids. With model sources named "mask" and "inputImage", the index is
// 1 and the result is { sources[1], wrappedResult }.
template <class T>
std::vector<T> switchSources(const filtermodule::FilterModel& model, const std::vector<T>& sources,
                             const T& wrappedResult) {
    std::vector<T> own;
    const int input = inputImageIndex(model);
    // Catches both a model without an input image and a list too short for the index; the result
    // then holds the wrapped result alone.
    if (input < 0 || static_cast<size_t>(input) >= sources.size()) {
        LUMO_FAIL("false");
    } else {
        own.push_back(sources[input]);
    }
    own.push_back(wrappedResult);
    return own;
}

}  // namespace

const char* const OnOffWrapperModel::kDisableFilter = "DisableFilter";
const char* const OnOffWrapperModel::kDisableFilterDueToInking = "DisableFilterDueToInking";

OnOffWrapperModel::OnOffWrapperModel()
    : plugin_common::WrapperFilterModel(
          filtering::Filter::makeSharedFilter(new plugin_common::OnOffFilter())) {}

OnOffWrapperModel::~OnOffWrapperModel() = default;

bool OnOffWrapperModel::finishInitialization(
    const util::SharedPtr<filtermodule::FilterModel>& wrapped) {
    // The base goes first, so "DisableFilter" is added after whatever the base sets up, and
    // nothing is added when the base fails.
    if (!plugin_common::WrapperFilterModel::finishInitialization(wrapped)) {
        return false;
    }
    // A model that already has a parameter of this name keeps it; a second one would make lookups
    // by name ambiguous.
    if (findParameter(literal(kDisableFilter))) {
        return true;
    }
    auto* info = new filtermodule::NoUiFloatControlInfo;
    info->label = i18n::translate(literal("Filter State"));
    auto* disable = new filtermodule::FloatParameter(literal(kDisableFilter), info, 0.0f);
    // The callback captures this handle and the index by value, so it does not depend on the
    // wrapper model itself, and the name is looked up just once. A negative index means the filter
    // lacks the parameter, and changes are then not passed on.
    const filtering::SharedFilter filter = getFilter();
    const int32_t index = filter->readLock()->parameterIndex(literal(kDisableFilter));
    disable->value()->valueChanged().connect([filter, index](const float& v) {
        if (index >= 0) {
            filter->writeLock()->setParameter(index, 1, &v);
        }
    });
    addParameter(disable);
    return true;
}

void OnOffWrapperModel::setFilterValue(const char* name, float value) {
    getFilter()->writeLock()->setParameter(literal(name), value);
}

// Leaves "DisableFilter" untouched, so ending the suspension brings back whatever state that
// parameter had set.
void OnOffWrapperModel::setDisabledDueToInking() {
    setFilterValue(kDisableFilterDueToInking, 1.0f);
}

void OnOffWrapperModel::clearDisabledDueToInking() {
    setFilterValue(kDisableFilterDueToInking, 0.0f);
}

std::vector<OnOffWrapperModel::ImagePtr> OnOffWrapperModel::ownFilterSources(
    const std::vector<ImagePtr>& sources, const ImagePtr& wrappedResult) {
    return switchSources(*this, sources, wrappedResult);
}

std::vector<OnOffWrapperModel::ImagePyramidPtr> OnOffWrapperModel::ownFilterSourcePyramids(
    const std::vector<ImagePyramidPtr>& sources, const ImagePyramidPtr& wrappedResult) {
    return switchSources(*this, sources, wrappedResult);
}

OnOffWrapperModule::OnOffWrapperModule()
    : plugin_common::WrapperFilterModule(
          util::SharedPtr<plugin_common::WrapperFilterModel>(new OnOffWrapperModel)) {}

OnOffWrapperModule::~OnOffWrapperModule() = default;

// The shared pointer keeps the wrapped module alive until its reset returns, even if the wrapper
// lets go of it meanwhile.
void OnOffWrapperModule::reset() {
    if (const util::SharedPtr<OrlenFilterModule> m = filmModule(WrappedModule())) {
        m->reset();
    } else {
        LUMO_FAIL("orlen_module");
    }
}

void OnOffWrapperModule::clearControlPointInking() {
    if (const util::SharedPtr<OrlenFilterModule> m = filmModule(WrappedModule())) {
        m->switchOffInking();
    } else {
        LUMO_FAIL("orlen_module");
    }
}

void OnOffWrapperModule::showWrappedOnImageControls() {
    if (const util::SharedPtr<OrlenFilterModule> m = filmModule(WrappedModule())) {
        m->showStandardOnImageControls();
    } else {
        LUMO_FAIL("plugin_module");
    }
}

// The cast gives null for a null model as well as for a model of another type.
OnOffWrapperModel* OnOffWrapperModule::onOffModel() {
    return dynamic_cast<OnOffWrapperModel*>(model().get());
}

}  // namespace lumo::sorrel
