#include "plugin/common/filtering/WrapperFilterModel.h"

#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "imaging/ImagingException.h"

namespace lumo::plugin_common {

namespace {

typedef lumo::filtermodule::String String;
typedef lumo::filtermodule::ParameterBase ParameterBase;

template <class Connection>
lumo::util::SharedPtr<lumo::util::Connection> shared(const Connection& c) {
    return lumo::util::makeSharedConnection(c, lumo::util::WeakSharedPtr<ParameterBase>());
}

}  // namespace

WrapperFilterModel::WrapperFilterModel(const lumo::filtering::SharedFilter& ownFilter)
    : FilterModel(ownFilter, false) {}

WrapperFilterModel::~WrapperFilterModel() {
    connections_.clear();
    wrapped_model_ = lumo::util::SharedPtr<lumo::filtermodule::FilterModel>();
}

bool WrapperFilterModel::InitializeFrom(
    const lumo::util::SharedPtr<lumo::filtermodule::FilterModel>& model) {
    if (!(wrapped_model_ && wrapped_model_ == model) && !wrap(model)) {
        initialized_ = false;
        return false;
    }
    initialized_ = finishInitialization(model);
    return initialized_;
}

bool WrapperFilterModel::wrap(const lumo::util::SharedPtr<lumo::filtermodule::FilterModel>& model) {
    if (wrapped_model_ || !model) {
        LUMO_FAIL("false");
        return false;
    }
    wrapped_model_ = model;
    for (ParameterBase* p : model->parameterList()) {
        addLinkedParameter(connections_, p->name(), p, p->uiinfo());
    }
    connections_.push_back(shared(model->changeStarted.connect(
        lumo::util::Function0<void>([this] { changeStarted.emit(); }))));
    connections_.push_back(
        shared(model->changeCommitted.connect(lumo::util::Function1<void, ParameterBase*>(
            [this](ParameterBase* p) { changeCommitted.emit(p); }))));
    connections_.push_back(shared(model->changeCancelled.connect(
        lumo::util::Function0<void>([this] { changeCancelled.emit(); }))));
    for (size_t i = 0; i < model->sourceCount(); ++i) {
        addSourceName(model->getSourceName(i));
    }
    return true;
}

bool WrapperFilterModel::finishInitialization(
    const lumo::util::SharedPtr<lumo::filtermodule::FilterModel>&) {
    return true;
}

template <class T>
std::vector<T> WrapperFilterModel::wrappedSources(const std::vector<T>& sources) const {
    std::vector<T> picked;
    for (size_t i = 0; i < wrapped_model_->sourceCount(); ++i) {
        const String name = wrapped_model_->getSourceName(i);
        size_t position = 0;
        while (position < sourceCount() && !(getSourceName(position) == name)) {
            ++position;
        }
        // One source short, the wrapped model would take the others in the wrong places.
        if (position == sourceCount() || position >= sources.size()) {
            LUMO_FAIL("false");
            throw lumo::imaging::ImagingException(
                lumo::imaging::ImagingException::RenderingError,
                "The wrapped model's source '" + std::string(name.c_str()) + "' was not given",
                "plugin/common/filtering/WrapperFilterModel");
        }
        picked.push_back(sources[position]);
    }
    return picked;
}

WrapperFilterModel::ImagePtr WrapperFilterModel::createResultImage(
    const std::vector<ImagePtr>& sources) {
    if (!initialized_) {
        LUMO_FAIL_MSG("false", "WrapperFilterModel must be initialized to create result image.");
        return ImagePtr();
    }
    const ImagePtr wrapped = wrapped_model_->createResultImage(wrappedSources(sources));
    const std::vector<ImagePtr> own = ownFilterSources(sources, wrapped);
    return getFilter()->readLock()->createResultImage(own);
}

WrapperFilterModel::ImagePyramidPtr WrapperFilterModel::createResultImagePyramid(
    const std::vector<ImagePyramidPtr>& sources) {
    if (!initialized_) {
        LUMO_FAIL_MSG("false", "WrapperFilterModel must be initialized to create result image.");
        return ImagePyramidPtr();
    }
    const ImagePyramidPtr wrapped =
        wrapped_model_->createResultImagePyramid(wrappedSources(sources));
    const std::vector<ImagePyramidPtr> own = ownFilterSourcePyramids(sources, wrapped);
    return getFilter()->readLock()->createResultImagePyramid(own);
}

std::vector<WrapperFilterModel::ImagePtr> WrapperFilterModel::ownFilterSources(
    const std::vector<ImagePtr>&, const ImagePtr& wrappedResult) {
    return {wrappedResult};
}

std::vector<WrapperFilterModel::ImagePyramidPtr> WrapperFilterModel::ownFilterSourcePyramids(
    const std::vector<ImagePyramidPtr>&, const ImagePyramidPtr& wrappedResult) {
    return {wrappedResult};
}

void WrapperFilterModel::setOriginalSize(int32_t width, int32_t height) {
    if (!initialized_) {
        LUMO_FAIL("false");
        return;
    }
    wrapped_model_->setOriginalSize(width, height);
}

void WrapperFilterModel::invalidate() {
    if (!initialized_) {
        LUMO_FAIL("false");
        return;
    }
    wrapped_model_->invalidate();
    getFilter()->writeLock()->invalidate();
}

}  // namespace lumo::plugin_common
