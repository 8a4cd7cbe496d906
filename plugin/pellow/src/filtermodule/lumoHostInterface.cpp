/*
 * Forwards a filter's requests to the function tables of its host record and turns a missing host,
 * table or slot into a fixed answer instead of a call through a null pointer. Most methods name a
 * slot by pointer to member and leave the null tests and the call to one of three templates, one
 * per table. Parameter and file slots receive the host record as their first argument; image slots
 * do not. The host pointer is the sole state, and a slot is looked up afresh on each call.
 * Arguments and statuses pass through as they are, apart from the truth values, the closed handle
 * and the default copy position.
 */
#include "plugin/pellow/src/filtermodule/lumoHostInterface.h"

namespace {

// Calls parameter slot `slot` of the host's table, or answers 2 when the host or the
// slot is missing.
template <class Slot, class... Args>
int32_t CallParameters(_lumoHost* host, Slot lumoParameterMethods::*slot, Args... args) {
    // The tests run left to right and stop at the first null, since each one reads through the
    // pointer tested before it.
    if (host == nullptr || host->parameters == nullptr || host->parameters->*slot == nullptr) {
        return lumoHostInterface::kNoHost;
    }
    // The parentheses are needed because a call binds tighter than ->*. A name or an output
    // pointer is not tested, so a null one reaches the host.
    return (host->parameters->*slot)(host, args...);
}

// Folds an absent host and an absent table into one null, so that callers need a single test
// before they look at a slot.
const lumoImageMethods* Images(_lumoHost* host) {
    return host != nullptr ? host->images : nullptr;
}

// Calls file slot `slot`, or answers `missing` when the host or the slot is missing.
template <class Slot, class Result, class... Args>
Result CallFiles(_lumoHost* host, Slot lumoFileMethods::*slot, Result missing, Args... args) {
    // The caller chooses `missing` because the file methods differ in what they return: kNoHost
    // where the number is handed on as it is, 0 where it is turned into a bool.
    if (host == nullptr || host->files == nullptr || host->files->*slot == nullptr) {
        return missing;
    }
    return (host->files->*slot)(host, args...);
}

// Calls image slot `slot` (which takes no host record), or answers `missing`.
template <class Slot, class Result, class... Args>
Result CallImages(_lumoHost* host, Slot lumoImageMethods::*slot, Result missing, Args... args) {
    const lumoImageMethods* images = Images(host);
    if (images == nullptr || images->*slot == nullptr) {
        return missing;
    }
    // The host record is not among the arguments, so the called function cannot tell from them
    // which host is meant.
    return (images->*slot)(args...);
}

}  // namespace

// The slot and argument types are deduced, so a pointer that the slot cannot accept fails to
// compile. With no host the answer is 2 and `*value` keeps what it held, so a default stored there
// beforehand survives.
int32_t lumoHostInterface::getIntParameter(const char* name, int32_t* value) const {
    return CallParameters(host_, &lumoParameterMethods::getInt, name, value);
}

int32_t lumoHostInterface::setIntParameter(const char* name, int32_t value) const {
    return CallParameters(host_, &lumoParameterMethods::setInt, name, value);
}

int32_t lumoHostInterface::getDoubleParameter(const char* name, double* value) const {
    return CallParameters(host_, &lumoParameterMethods::getDouble, name, value);
}

int32_t lumoHostInterface::setDoubleParameter(const char* name, double value) const {
    return CallParameters(host_, &lumoParameterMethods::setDouble, name, value);
}

int32_t lumoHostInterface::getColorParameter(const char* name, lumoColor* value) const {
    return CallParameters(host_, &lumoParameterMethods::getColor, name, value);
}

// The colour goes to the host by pointer and is not copied here, so it must stay valid at least
// for the length of the call. The same holds for the other setters that take a pointer.
int32_t lumoHostInterface::setColorParameter(const char* name, lumoColor* value) const {
    return CallParameters(host_, &lumoParameterMethods::setColor, name, value);
}

int32_t lumoHostInterface::getPointParameter(const char* name, lumoPoint* value) const {
    return CallParameters(host_, &lumoParameterMethods::getPoint, name, value);
}

int32_t lumoHostInterface::setPointParameter(const char* name, lumoPoint* value) const {
    return CallParameters(host_, &lumoParameterMethods::setPoint, name, value);
}

int32_t lumoHostInterface::getCurveParameter(const char* name, _lumoCurve* value) const {
    return CallParameters(host_, &lumoParameterMethods::getCurve, name, value);
}

int32_t lumoHostInterface::setCurveParameter(const char* name, _lumoCurve* value) const {
    return CallParameters(host_, &lumoParameterMethods::setCurve, name, value);
}

int32_t lumoHostInterface::getHistogramParameter(const char* name, _lumoHistogram* value) const {
    return CallParameters(host_, &lumoParameterMethods::getHistogram, name, value);
}

int32_t lumoHostInterface::setHistogramParameter(const char* name, _lumoHistogram* value) const {
    return CallParameters(host_, &lumoParameterMethods::setHistogram, name, value);
}

int32_t lumoHostInterface::getLUTParameter(const char* name, lumoLUT* value) const {
    return CallParameters(host_, &lumoParameterMethods::getLUT, name, value);
}

int32_t lumoHostInterface::setLUTParameter(const char* name, lumoLUT* value) const {
    return CallParameters(host_, &lumoParameterMethods::setLUT, name, value);
}

// The output is itself a pointer, so the host hands over an address. Nothing here copies, owns or
// frees what it points to.
int32_t lumoHostInterface::getBitmapHandleParameter(const char* name,
                                                    const _lumoBitmapHandle** value) const {
    return CallParameters(host_, &lumoParameterMethods::getBitmapHandle, name, value);
}

int32_t lumoHostInterface::setBitmapHandleParameter(const char* name,
                                                    const _lumoBitmapHandle* value) const {
    return CallParameters(host_, &lumoParameterMethods::setBitmapHandle, name, value);
}

// The text is not copied here, so how long `*value` stays usable is up to the host.
int32_t lumoHostInterface::getStringParameter(const char* name, const char** value) const {
    return CallParameters(host_, &lumoParameterMethods::getString, name, value);
}

int32_t lumoHostInterface::setStringParameter(const char* name, const char* value) const {
    return CallParameters(host_, &lumoParameterMethods::setString, name, value);
}

int32_t lumoHostInterface::getVelmHandleParameter(const char* name, lumoVelmHandle* value) const {
    return CallParameters(host_, &lumoParameterMethods::getVelmHandle, name, value);
}

int32_t lumoHostInterface::setVelmHandleParameter(const char* name, lumoVelmHandle* value) const {
    return CallParameters(host_, &lumoParameterMethods::setVelmHandle, name, value);
}

// Look at the status before using either output, since neither is written when the service is
// missing. `unsigned long` has 32 bits on 64-bit Windows but 64 on 64-bit Linux and macOS, so the
// range of `*size` depends on the platform.
int32_t lumoHostInterface::getBinaryParameter(const char* name, const unsigned char** data,
                                              unsigned long* size) const {
    return CallParameters(host_, &lumoParameterMethods::getBinary, name, data, size);
}

int32_t lumoHostInterface::setBinaryParameter(const char* name, const unsigned char* data,
                                              unsigned long size) const {
    return CallParameters(host_, &lumoParameterMethods::setBinary, name, data, size);
}

int32_t lumoHostInterface::getStringArrayParameter(const char* name, lumoStringArray* value) const {
    return CallParameters(host_, &lumoParameterMethods::getStringArray, name, value);
}

int32_t lumoHostInterface::setStringArrayParameter(const char* name, lumoStringArray* value) const {
    return CallParameters(host_, &lumoParameterMethods::setStringArray, name, value);
}

int32_t lumoHostInterface::removeParameter(const char* name) const {
    return CallParameters(host_, &lumoParameterMethods::removeParameter, name);
}

int32_t lumoHostInterface::getBoolParameter(const char* name, bool* value) const {
    // The slot stores through an int32_t pointer, so it gets a local of that width, and the
    // caller's bool is touched only afterwards.
    int32_t held = 0;
    const int32_t status = CallParameters(host_, &lumoParameterMethods::getBool, name, &held);
    // A null `value` is allowed and still yields the status, so a caller can ask just whether the
    // parameter can be read. Any non-zero integer counts as true: a held 5 gives true, 0 gives
    // false.
    if (status == 0 && value != nullptr) {
        *value = held != 0;
    }
    return status;
}

// Sends exactly 1 or 0, the integers that getBoolParameter turns back into true and false.
int32_t lumoHostInterface::setBoolParameter(const char* name, bool value) const {
    return CallParameters(host_, &lumoParameterMethods::setBool, name, value ? 1 : 0);
}

int32_t lumoHostInterface::getImageInfoData(lumoImageInfo* info) const {
    // Makes the same tests in the same order as CallParameters; the slot takes the record and
    // `info` but no parameter name.
    if (host_ == nullptr || host_->parameters == nullptr ||
        host_->parameters->getImageInfoData == nullptr) {
        return kNoHost;
    }
    return host_->parameters->getImageInfoData(host_, info);
}

int32_t lumoHostInterface::open(const char* path, lumoAccessMode mode) const {
    return CallFiles(host_, &lumoFileMethods::open, kNoHost, path, mode);
}

// The handle is tested before the host is looked at, so close(-1) answers -1 even when there is no
// host, while any other handle then answers 2.
int32_t lumoHostInterface::close(int32_t handle) const {
    if (handle == -1) {
        return -1;
    }
    return CallFiles(host_, &lumoFileMethods::close, kNoHost, handle);
}

// The handle comes last here and in write, but first in seek. These are all integers, so arguments
// given in the wrong order still compile.
int32_t lumoHostInterface::read(void* buffer, int32_t size, int32_t count, int32_t handle) const {
    return CallFiles(host_, &lumoFileMethods::read, kNoHost, buffer, size, count, handle);
}

int32_t lumoHostInterface::write(const void* buffer, int32_t size, int32_t count,
                                 int32_t handle) const {
    return CallFiles(host_, &lumoFileMethods::write, kNoHost, buffer, size, count, handle);
}

// `long` holds 32 bits on Windows, so an offset there cannot exceed 2147483647; on 64-bit Linux
// and macOS it holds 64.
int32_t lumoHostInterface::seek(int32_t handle, long offset, int32_t origin) const {
    return CallFiles(host_, &lumoFileMethods::seek, kNoHost, handle, offset, origin);
}

int32_t lumoHostInterface::tell(int32_t handle) const {
    return CallFiles(host_, &lumoFileMethods::tell, kNoHost, handle);
}

bool lumoHostInterface::getFreeSpace(const char* path, double* space) const {
    // A missing service must give 0 here because the result is compared with 0: kNoHost would make
    // 2 != 0 and report success although `*space` was never written.
    return CallFiles(host_, &lumoFileMethods::getFreeSpace, 0, path, space) != 0;
}

bool lumoHostInterface::getTempDirectory(char* buffer, int32_t size) const {
    // Uses 0 for the same reason as getFreeSpace; on a missing service `buffer` is left as it was.
    return CallFiles(host_, &lumoFileMethods::getTempDirectory, 0, buffer, size) != 0;
}

// Null covers both a host without this service and a host that refused, so one test after the call
// is enough. An image obtained here is given back through imageRelease.
_lumoImage* lumoHostInterface::imageCreate4Params(int32_t width, int32_t height, lumoColorMode mode,
                                                  int32_t bitsPerPixel, lumoRect* rect) const {
    // The cast makes Result _lumoImage*. A bare nullptr would be deduced as std::nullptr_t, to
    // which the slot's answer cannot be converted.
    return CallImages(host_, &lumoImageMethods::create4Params, static_cast<_lumoImage*>(nullptr),
                      width, height, mode, bitsPerPixel, rect);
}

_lumoImage* lumoHostInterface::imageCreate4Image(_lumoImage* like, lumoRect* rect) const {
    return CallImages(host_, &lumoImageMethods::create4Image, static_cast<_lumoImage*>(nullptr),
                      like, rect);
}

void lumoHostInterface::imageRelease(_lumoImage* image) const {
    const lumoImageMethods* images = Images(host_);
    // The slot returns nothing, so CallImages, which needs a `missing` value of the result type,
    // does not fit and its tests are repeated. A null image is skipped, so the result of a failed
    // create may be passed in.
    if (image != nullptr && images != nullptr && images->release != nullptr) {
        images->release(image);
    }
}

int32_t lumoHostInterface::imageGetPixelColor(_lumoImage* image, lumoPoint* point, double radius,
                                              lumoColor* color) const {
    return CallImages(host_, &lumoImageMethods::getPixelColor, kNoHost, image, point, radius,
                      color);
}

_lumoHistogram* lumoHostInterface::imageGetHistogram(_lumoImage* image) const {
    return CallImages(host_, &lumoImageMethods::getHistogram, static_cast<_lumoHistogram*>(nullptr),
                      image);
}

_lumoHistogram* lumoHostInterface::imageGetLchHistogram(_lumoImage* image,
                                                        _lumoIccProfile* profile) const {
    return CallImages(host_, &lumoImageMethods::getLchHistogram,
                      static_cast<_lumoHistogram*>(nullptr), image, profile);
}

// Source and destination have the same type, so an exchanged pair still compiles. The source comes
// first here and in the other operations that name the two.
int32_t lumoHostInterface::imageRealBlur(_lumoImage* source, _lumoImage* destination, double radius,
                                         lumoRect* rect) const {
    return CallImages(host_, &lumoImageMethods::realBlur, kNoHost, source, destination, radius,
                      rect);
}

int32_t lumoHostInterface::imageLinearBlur(_lumoImage* source, _lumoImage* destination,
                                           double radius, lumoRect* rect) const {
    return CallImages(host_, &lumoImageMethods::linearBlur, kNoHost, source, destination, radius,
                      rect);
}

int32_t lumoHostInterface::imageHighPass(_lumoImage* source, _lumoImage* destination, double radius,
                                         lumoRect* rect) const {
    return CallImages(host_, &lumoImageMethods::highPass, kNoHost, source, destination, radius,
                      rect);
}

// The radius is a whole number here but a double in the blurs and the high pass: a caller's 2.7 is
// cut to 2 before it reaches the host.
int32_t lumoHostInterface::imageMedian(_lumoImage* source, _lumoImage* destination, int32_t radius,
                                       lumoRect* rect, int32_t mode) const {
    return CallImages(host_, &lumoImageMethods::median, kNoHost, source, destination, radius, rect,
                      mode);
}

// The three images share one type and so do the three doubles, so position alone tells them apart.
// They are forwarded in the declared order.
int32_t lumoHostInterface::imageMixer(_lumoImage* a, _lumoImage* b, _lumoImage* c, lumoRect* rect,
                                      int32_t mode, int32_t channels, double x, double y,
                                      double z) const {
    return CallImages(host_, &lumoImageMethods::mixer, kNoHost, a, b, c, rect, mode, channels, x, y,
                      z);
}

// The angle is forwarded without conversion, so its unit is whatever the host's slot expects.
int32_t lumoHostInterface::imageRotate(_lumoImage* source, _lumoImage* destination, double angle,
                                       lumoInterpolationMode mode, lumoRect* rect) const {
    return CallImages(host_, &lumoImageMethods::rotate, kNoHost, source, destination, angle, mode,
                      rect);
}

int32_t lumoHostInterface::imageScale(_lumoImage* source, _lumoImage* destination, double x,
                                      double y, lumoInterpolationMode mode, lumoRect* rect) const {
    return CallImages(host_, &lumoImageMethods::scale, kNoHost, source, destination, x, y, mode,
                      rect);
}

int32_t lumoHostInterface::imageFlip(_lumoImage* source, _lumoImage* destination, lumoFlipMode mode,
                                     lumoRect* rect) const {
    return CallImages(host_, &lumoImageMethods::flip, kNoHost, source, destination, mode, rect);
}

// This and the two bounds queries below take sizes and rectangles but no image, so they can be
// asked before an image is created.
int32_t lumoHostInterface::imageRotationFilterBounds(lumoSize* a, lumoSize* b, lumoRect* c,
                                                     lumoRect* d, double angle,
                                                     lumoInterpolationMode mode) const {
    return CallImages(host_, &lumoImageMethods::rotationFilterBounds, kNoHost, a, b, c, d, angle,
                      mode);
}

int32_t lumoHostInterface::imageScalingFilterBounds(lumoSize* a, lumoRect* b, lumoRect* c, double x,
                                                    double y, lumoInterpolationMode mode) const {
    return CallImages(host_, &lumoImageMethods::scalingFilterBounds, kNoHost, a, b, c, x, y, mode);
}

int32_t lumoHostInterface::imageFlippingFilterBounds(lumoSize* a, lumoRect* b, lumoRect* c,
                                                     lumoFlipMode mode) const {
    return CallImages(host_, &lumoImageMethods::flippingFilterBounds, kNoHost, a, b, c, mode);
}

int32_t lumoHostInterface::imageCopy(_lumoImage* source, _lumoImage* destination, lumoRect* rect,
                                     lumoPoint* point, int32_t channelMask) const {
    return CallImages(host_, &lumoImageMethods::copy, kNoHost, source, destination, rect, point,
                      channelMask);
}

int32_t lumoHostInterface::imageCopy(_lumoImage* source, _lumoImage* destination, lumoRect* rect,
                                     int32_t channelMask) const {
    // Keeps the coordinates of the rectangle: one at x 10, y 20 gives the point (10, 20). A null
    // rectangle gives (0, 0) and is still passed on as null, so which area it means is for the
    // host to decide.
    lumoPoint at{rect != nullptr ? rect->x : 0, rect != nullptr ? rect->y : 0};
    // Five arguments select the other overload. `at` lives on this function's stack, so the
    // pointer is good only during the call.
    return imageCopy(source, destination, rect, &at, channelMask);
}

// Tests host, table and slot in turn as the templates do, none of which covers the colour
// management table. The host may also answer null itself, which looks the same to the caller.
_lumoIccProfile* lumoHostInterface::getOriginalProfile() const {
    return host_ != nullptr && host_->colorManagement != nullptr &&
                   host_->colorManagement->getOriginalProfile != nullptr
               ? host_->colorManagement->getOriginalProfile(host_)
               : nullptr;
}

// Depends on a slot of its own, so this profile can be missing while the original one is there,
// and the other way round; test each answer separately.
_lumoIccProfile* lumoHostInterface::getWorkingProfile() const {
    return host_ != nullptr && host_->colorManagement != nullptr &&
                   host_->colorManagement->getWorkingProfile != nullptr
               ? host_->colorManagement->getWorkingProfile(host_)
               : nullptr;
}

// The two ways of having nobody to ask give opposite answers. No host counts as cancelled, so work
// stops; a host with an empty slot counts as not cancelling, so work runs to its end.
bool lumoHostInterface::checkAbort() const {
    if (host_ == nullptr) {
        return true;
    }
    return host_->checkAbort != nullptr && host_->checkAbort(host_) != 0;
}
