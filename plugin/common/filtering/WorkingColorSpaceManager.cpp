/*
 * Keeps one set of colour profiles and pixel formats and turns it into conversion filters around
 * images or image pyramids. The setup methods and setters change the settings; a conversion copies
 * them, reduces the copy to a from profile, a to profile and a format, and hands these to
 * convertColorSpace, which settles the target format and attaches a filter. The compute methods
 * take the same path and then evaluate the result. The profiles have to be set up before images
 * are converted. A separate registry with its own mutex refers to the current manager weakly.
 */
#include "plugin/common/filtering/WorkingColorSpaceManager.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ComputeImage.h"
#include "filters/ColorManagementFilter.h"
#include "imaging/ImagePyramid.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace plugin_common {

using lumo::filtering::ImagePtr;
using lumo::filtering::ImagePyramidPtr;
using lumo::imaging::RawPixelFormat;
using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;
using ProfilePtr = WorkingColorSpaceManager::ProfilePtr;

namespace {

// Exactly R, G, B and A in normal order.
bool isRgbaFormat(RawPixelFormat format) {
    // Tests bits 15 to 20 only: 0x7C008 masks to 0x78000 and matches, while 0x3B008 masks to
    // 0x38000 and does not.
    return (format & 0x1F8000u) == 0x78000u;
}
// Keeps the low twelve bits and replaces all above them, so 0x7C008 becomes 0x3B008, which
// isRgbaFormat no longer accepts.
RawPixelFormat rgbCounterpart(RawPixelFormat format) {
    return static_cast<RawPixelFormat>((format & 0xFFFu) | 0x3B000u);
}
// The opposite step: 0x3B008 becomes 0x7C008, which isRgbaFormat accepts.
RawPixelFormat rgbaCounterpart(RawPixelFormat format) {
    return static_cast<RawPixelFormat>((format & 0xFFFu) | 0x7C000u);
}

const char* describe(const ProfilePtr& profile) {
    return profile ? profile->description() : "NULL";
}

// The registered instance. Never destroyed, so that threads still converting at exit may take
// the mutex.
struct Registry {
    lumo::thread::Mutex mutex;
    WorkingColorSpaceManager::WeakPtr instance;
};
Registry& registry() {
    static Registry* const r = new Registry();
    return *r;
}

// Overloaded for images and pyramids so that convertColorSpace can be one template. The temporary
// read lock lasts until the result has been created.
ImagePtr resultOf(const lumo::filtering::SharedFilter& filter, const ImagePtr& image) {
    return filter->readLock()->createResultImage({image});
}
ImagePyramidPtr resultOf(const lumo::filtering::SharedFilter& filter,
                         const ImagePyramidPtr& image) {
    return filter->readLock()->createResultImagePyramid({image});
}

RawPixelFormat formatOf(const ImagePtr& image) {
    return image->pixelFormat();
}
// Level 0 stands for the whole pyramid. The pointer is dereferenced, so callers test it for null
// first.
RawPixelFormat formatOf(const ImagePyramidPtr& image) {
    return image->level(0)->pixelFormat();
}

// The conversion of `image` between the two profiles into the requested format, lazy. Without
// a profile nothing can be converted: that is an error, never the image handed back as if it
// were converted.
template <class T>
T convertColorSpace(const T& image, const ProfilePtr& fromColorProfile,
                    const ProfilePtr& toColorProfile, RawPixelFormat requested) {
    if (!image) {
        LUMO_FAIL("image");
        return T();
    }
    // Has to precede the same-profile shortcut below: two null profiles would compare equal there
    // and the image would come back unconverted.
    if (!fromColorProfile || !toColorProfile) {
        LUMO_LOGF(ERROR, "Cannot convert from color profile %* to %*: a profile is missing") %
            describe(fromColorProfile) % describe(toColorProfile);
        throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::Unknown,
                                              "colour conversion without a profile",
                                              "WorkingColorSpaceManager");
    }
    const int32_t code = lumo::filtering::modeForPixelFormat(requested);
    const RawPixelFormat own = formatOf(image);
    RawPixelFormat target = own;
    // A request of PfInvalid, or one whose mode is 0, falls back to the image's own format. Only
    // in that fallback can the image itself be returned; with a usable request a filter is
    // attached even if profiles and formats are the same.
    if (requested != lumo::imaging::PfInvalid && code != 0) {
        target = requested;
    } else if (fromColorProfile.get() == toColorProfile.get()) {
        // Sameness means the same profile object; two separate objects with equal content still go
        // through a filter.
        return image;
    }
    LUMO_LOGF(DEBUG, "Converting from color profile %* (%*) to %* (%*)") %
        describe(fromColorProfile) % lumo::imaging::pixelFormatToString(own) %
        describe(toColorProfile) % lumo::imaging::pixelFormatToString(target);
    lumo::filtering::SharedFilter filter;
    // The first filter is given no format and serves when the format stays. The other needs the
    // mode code, which is not 0 here, because target differs from own only when the request was
    // accepted.
    if (own == target) {
        filter = lumo::filtering::Filter::makeSharedFilter(
            new lumo::filtering::ColorManagementFilter(fromColorProfile, toColorProfile, true));
    } else {
        filter =
            lumo::filtering::Filter::makeSharedFilter(new lumo::filtering::ColorManagementFilterCPU(
                fromColorProfile, toColorProfile, true, code));
    }
    return resultOf(filter, image);
}

}  // namespace

WorkingColorSpaceManager::~WorkingColorSpaceManager() = default;

WorkingColorSpaceManager::Ptr WorkingColorSpaceManager::create() {
    // The strong pointer has to exist before registration, since Instance accepts only a manager
    // it can lock. The registry does not keep the manager alive; the returned pointer does.
    const Ptr manager(new WorkingColorSpaceManager());
    Instance(WeakPtr(manager));
    return manager;
}

WorkingColorSpaceManager::WeakPtr WorkingColorSpaceManager::Instance(const WeakPtr& manager) {
    Registry& r = registry();
    Lock lock(r.mutex);
    // An empty or expired argument makes the call a plain lookup and cannot displace the
    // registered manager, while a live one replaces it. The result may itself be expired, so
    // callers have to lock it and test for null.
    if (manager.lock()) {
        r.instance = manager;
    }
    return r.instance;
}

void WorkingColorSpaceManager::setupWorkingColorSpace(const ProfilePtr& workingColorSpace,
                                                      RawPixelFormat filterInputPixelFormat,
                                                      const ProfilePtr& filterOutputColorProfile,
                                                      const ProfilePtr& outputColorProfile,
                                                      RawPixelFormat outputPixelFormat) {
    LUMO_LOGF(DEBUG, "setupWorkingColorSpace. WCS: %* (%*). FilteroutCS: %*. Out: %* (%*)") %
        describe(workingColorSpace) % lumo::imaging::pixelFormatToString(filterInputPixelFormat) %
        describe(filterOutputColorProfile) % describe(outputColorProfile) %
        lumo::imaging::pixelFormatToString(outputPixelFormat);
    RawPixelFormat inputFormat = filterInputPixelFormat;
    // For example, 0x7C008 is stored as 0x3B008. An image's alpha is handled per conversion
    // instead, through keepAlpha.
    if (isRgbaFormat(filterInputPixelFormat)) {
        inputFormat = rgbCounterpart(filterInputPixelFormat);
        LUMO_LOGF(DEBUG,
                  "The set filter input pixel format (%*) has an alpha channel. Alpha channel is "
                  "not supported for filter input, as it doesn't make sense as working color "
                  "space. Will use %* as filter input pixel format instead. Please take care for "
                  "this in your filter chain if needed.") %
            lumo::imaging::pixelFormatToString(filterInputPixelFormat) %
            lumo::imaging::pixelFormatToString(inputFormat);
        LUMO_FAIL("false");
    }
    // One lock covers all five values, so a conversion copies either the old set or the new one.
    // The checks come after storing: an incomplete setup is reported but kept, and a missing
    // profile then makes later conversions throw.
    Lock lock(_mutex);
    _settings.filterInputColorProfile = workingColorSpace;
    _settings.filterInputPixelFormat = inputFormat;
    _settings.filterOutputColorProfile = filterOutputColorProfile;
    _settings.outputColorProfile = outputColorProfile;
    _settings.outputPixelFormat = outputPixelFormat;
    if (!_settings.filterInputColorProfile) {
        LUMO_FAIL("_filterInputColorProfile");
    }
    if (_settings.filterInputPixelFormat == lumo::imaging::PfInvalid) {
        LUMO_FAIL("_filterInputPixelFormat != PfInvalid");
    }
    if (!_settings.filterOutputColorProfile) {
        LUMO_FAIL("_filterOutputColorProfile");
    }
    // Needs both the profile and the format. Otherwise the flag keeps its value; this method never
    // sets it back to true.
    if (_settings.outputColorProfile && _settings.outputPixelFormat != lumo::imaging::PfInvalid) {
        _settings.useInputAsOutput = false;
    }
}

void WorkingColorSpaceManager::setupOutput(const ProfilePtr& outputColorProfile,
                                           RawPixelFormat outputPixelFormat) {
    LUMO_LOGF(DEBUG, "setupOutput. Out: %* (%*)") % describe(outputColorProfile) %
        lumo::imaging::pixelFormatToString(outputPixelFormat);
    // Replaces the output pair only; the filter-side settings and the flags stay. Missing values
    // are reported after they have been stored.
    Lock lock(_mutex);
    _settings.outputColorProfile = outputColorProfile;
    _settings.outputPixelFormat = outputPixelFormat;
    if (!_settings.outputColorProfile) {
        LUMO_FAIL("_outputColorProfile");
    }
    if (_settings.outputPixelFormat == lumo::imaging::PfInvalid) {
        LUMO_FAIL("_outputPixelFormat != PfInvalid");
    }
}

// The copy is complete before the lock is released. This takes _mutex itself, so the getters and
// conversions call it without holding the lock.
WorkingColorSpaceManager::Settings WorkingColorSpaceManager::settings() const {
    Lock lock(_mutex);
    return _settings;
}

ProfilePtr WorkingColorSpaceManager::outputColorProfile() const {
    return settings().outputColorProfile;
}

float WorkingColorSpaceManager::storedFactor() const {
    return settings().storedFactor;
}

// Stored without a range check; the conversions in this class do not read it.
void WorkingColorSpaceManager::setStoredFactor(float factor) {
    Lock lock(_mutex);
    _settings.storedFactor = factor;
}

bool WorkingColorSpaceManager::useInputAsWorkingColorSpace() const {
    return settings().useInputAsWorkingColorSpace;
}

// Only kept for callers to query: inputConversion uses the configured profile and format whatever
// the flag says.
void WorkingColorSpaceManager::setUseInputAsWorkingColorSpace(bool use) {
    Lock lock(_mutex);
    _settings.useInputAsWorkingColorSpace = use;
}

bool WorkingColorSpaceManager::useInputAsOutput() const {
    return settings().useInputAsOutput;
}

// Does not affect outputConversion either. A later setupWorkingColorSpace with a complete output
// clears the flag again.
void WorkingColorSpaceManager::setUseInputAsOutput(bool use) {
    Lock lock(_mutex);
    _settings.useInputAsOutput = use;
}

WorkingColorSpaceManager::Conversion WorkingColorSpaceManager::inputConversion(
    RawPixelFormat imageFormat, const ProfilePtr& inputProfile, bool keepAlpha) const {
    // One copy supplies both profile and format, so they belong together even if another thread
    // reconfigures the manager meanwhile.
    const Settings s = settings();
    RawPixelFormat format = s.filterInputPixelFormat;
    // Only the presence of alpha comes from the image; the low bits stay those of the filter
    // format. With a filter format of 0x3B008, an RGBA image requests 0x7C008 and any other image
    // 0x3B008.
    if (keepAlpha && isRgbaFormat(imageFormat)) {
        format = rgbaCounterpart(format);
    }
    LUMO_LOGF(DEBUG, "convertFromInputToWorkingColorSpace");
    return Conversion{inputProfile, s.filterInputColorProfile, format};
}

// The format goes out as configured, with no alpha adjustment. If it is PfInvalid,
// convertColorSpace keeps the image's own format.
WorkingColorSpaceManager::Conversion WorkingColorSpaceManager::outputConversion() const {
    const Settings s = settings();
    LUMO_LOGF(DEBUG, "convertFromWorkingColorSpaceToOutput");
    return Conversion{s.filterOutputColorProfile, s.outputColorProfile, s.outputPixelFormat};
}

ImagePtr WorkingColorSpaceManager::convertFromInputToWorkingColorSpace(
    const ImagePtr& image, const ProfilePtr& inputProfile, bool keepAlpha) const {
    // formatOf would dereference a null image, so PfInvalid stands in; convertColorSpace then
    // reports the null and returns null before it looks at the profiles.
    const Conversion c = inputConversion(image ? formatOf(image) : lumo::imaging::PfInvalid,
                                         inputProfile, keepAlpha);
    return convertColorSpace(image, c.from, c.to, c.format);
}

ImagePyramidPtr WorkingColorSpaceManager::convertFromInputToWorkingColorSpace(
    const ImagePyramidPtr& image, const ProfilePtr& inputProfile, bool keepAlpha) const {
    const Conversion c = inputConversion(image ? formatOf(image) : lumo::imaging::PfInvalid,
                                         inputProfile, keepAlpha);
    return convertColorSpace(image, c.from, c.to, c.format);
}

ImagePtr WorkingColorSpaceManager::computeFromInputToWorkingColorSpace(
    const ImagePtr& image, const ProfilePtr& inputProfile, bool keepAlpha) const {
    const ImagePtr converted = convertFromInputToWorkingColorSpace(image, inputProfile, keepAlpha);
    // Null passes through uncomputed. The settings lock is already released, so a long computation
    // does not block a reconfiguration.
    return converted ? lumo::filtering::computeImage(converted) : converted;
}

ImagePyramidPtr WorkingColorSpaceManager::computeFromInputToWorkingColorSpace(
    const ImagePyramidPtr& image, const ProfilePtr& inputProfile, bool keepAlpha) const {
    const ImagePyramidPtr converted =
        convertFromInputToWorkingColorSpace(image, inputProfile, keepAlpha);
    return converted ? lumo::filtering::computeImagePyramid(converted) : converted;
}

ImagePtr WorkingColorSpaceManager::convertFromWorkingColorSpaceToOutput(
    const ImagePtr& image) const {
    // A non-null image makes this throw until both the filter output profile and the output
    // profile are set.
    const Conversion c = outputConversion();
    return convertColorSpace(image, c.from, c.to, c.format);
}

ImagePyramidPtr WorkingColorSpaceManager::convertFromWorkingColorSpaceToOutput(
    const ImagePyramidPtr& image) const {
    const Conversion c = outputConversion();
    return convertColorSpace(image, c.from, c.to, c.format);
}

ImagePtr WorkingColorSpaceManager::computeFromWorkingColorSpaceToOutput(
    const ImagePtr& image) const {
    // Evaluates with the settings copied during the conversion step; changes made while it
    // computes apply to later calls.
    const ImagePtr converted = convertFromWorkingColorSpaceToOutput(image);
    return converted ? lumo::filtering::computeImage(converted) : converted;
}

ImagePyramidPtr WorkingColorSpaceManager::computeFromWorkingColorSpaceToOutput(
    const ImagePyramidPtr& image) const {
    const ImagePyramidPtr converted = convertFromWorkingColorSpaceToOutput(image);
    return converted ? lumo::filtering::computeImagePyramid(converted) : converted;
}

}  // namespace plugin_common
}  // namespace lumo
