#include "plugin/pellow/src/filtermodule/lumoHostInterface.h"

namespace {

// Calls parameter slot `slot` of the host's table, or answers 2 when the host or the
// slot is missing.
template <class Slot, class... Args>
int32_t CallParameters(_lumoHost* host, Slot lumoParameterMethods::*slot, Args... args) {
    if (host == nullptr || host->parameters == nullptr || host->parameters->*slot == nullptr) {
        return lumoHostInterface::kNoHost;
    }
    return (host->parameters->*slot)(host, args...);
}

const lumoImageMethods* Images(_lumoHost* host) {
    return host != nullptr ? host->images : nullptr;
}

}  // namespace

int32_t lumoHostInterface::getIntParameter(const char* name, int32_t* value) const {
    return CallParameters(host_, &lumoParameterMethods::getInt, name, value);
}

int32_t lumoHostInterface::getDoubleParameter(const char* name, double* value) const {
    return CallParameters(host_, &lumoParameterMethods::getDouble, name, value);
}

int32_t lumoHostInterface::getPointParameter(const char* name, lumoPoint* value) const {
    return CallParameters(host_, &lumoParameterMethods::getPoint, name, value);
}

int32_t lumoHostInterface::getVelmHandleParameter(const char* name, lumoVelmHandle* value) const {
    return CallParameters(host_, &lumoParameterMethods::getVelmHandle, name, value);
}

int32_t lumoHostInterface::setIntParameter(const char* name, int32_t value) const {
    return CallParameters(host_, &lumoParameterMethods::setInt, name, value);
}

int32_t lumoHostInterface::setColorParameter(const char* name, lumoColor* value) const {
    return CallParameters(host_, &lumoParameterMethods::setColor, name, value);
}

int32_t lumoHostInterface::setVelmHandleParameter(const char* name, lumoVelmHandle* value) const {
    return CallParameters(host_, &lumoParameterMethods::setVelmHandle, name, value);
}

int32_t lumoHostInterface::setHistogramParameter(const char* name, _lumoHistogram* value) const {
    return CallParameters(host_, &lumoParameterMethods::setHistogram, name, value);
}

_lumoImage* lumoHostInterface::imageCreate4Params(int32_t width, int32_t height, lumoColorMode mode,
                                                  int32_t bitsPerPixel, lumoRect* rect) const {
    const lumoImageMethods* images = Images(host_);
    if (images == nullptr || images->create4Params == nullptr) {
        return nullptr;
    }
    return images->create4Params(width, height, mode, bitsPerPixel, rect);
}

void lumoHostInterface::imageRelease(_lumoImage* image) const {
    const lumoImageMethods* images = Images(host_);
    if (image != nullptr && images != nullptr && images->release != nullptr) {
        images->release(image);
    }
}

int32_t lumoHostInterface::imageGetPixelColor(_lumoImage* image, lumoPoint* point, double radius,
                                              lumoColor* color) const {
    const lumoImageMethods* images = Images(host_);
    if (images == nullptr || images->getPixelColor == nullptr) {
        return kNoHost;
    }
    return images->getPixelColor(image, point, radius, color);
}

bool lumoHostInterface::checkAbort() const {
    if (host_ == nullptr) {
        return true;
    }
    return host_->checkAbort != nullptr && host_->checkAbort(host_) != 0;
}
