#pragma once

#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "filtering/Filter.h"
#include "icc/ColorProfile.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace plugin_common {

// Decides in which colour space and pixel format the filters compute, and wraps images in the
// conversions into that space and out of it again. One per process: the application creates
// it and holds the only strong reference; everyone else reaches it through `Instance`.
//
// The members are guarded by a mutex: the image handler reconfigures the manager on the GUI
// thread while texture loads convert on other threads, and every conversion works on a copy of
// the configuration taken at its start. A conversion that lacks a profile throws.
class WorkingColorSpaceManager {
public:
    using Ptr = lumo::util::SharedPtr<WorkingColorSpaceManager>;
    using WeakPtr = lumo::util::WeakSharedPtr<WorkingColorSpaceManager>;
    using ProfilePtr = lumo::icc::ColorProfile::Ptr;

    virtual ~WorkingColorSpaceManager();
    WorkingColorSpaceManager(const WorkingColorSpaceManager&) = delete;
    WorkingColorSpaceManager& operator=(const WorkingColorSpaceManager&) = delete;

    // A new manager, registered as the process's instance.
    static Ptr create();
    // Registers `manager` when it is alive; returns the registered one in every case.
    static WeakPtr Instance(const WeakPtr& manager);

    // An RGBA filter input format is replaced by its RGB counterpart (and reported). A complete
    // output clears `useInputAsOutput`.
    void setupWorkingColorSpace(const ProfilePtr& workingColorSpace,
                                lumo::imaging::RawPixelFormat filterInputPixelFormat,
                                const ProfilePtr& filterOutputColorProfile,
                                const ProfilePtr& outputColorProfile,
                                lumo::imaging::RawPixelFormat outputPixelFormat);
    void setupOutput(const ProfilePtr& outputColorProfile,
                     lumo::imaging::RawPixelFormat outputPixelFormat);

    ProfilePtr outputColorProfile() const;
    float storedFactor() const;
    void setStoredFactor(float factor);
    bool useInputAsWorkingColorSpace() const;
    void setUseInputAsWorkingColorSpace(bool use);
    bool useInputAsOutput() const;
    void setUseInputAsOutput(bool use);

    // From the input's profile to the working colour space in the filter input format (its
    // RGBA counterpart for an RGBA image when `keepAlpha`); lazy, or computed at once.
    lumo::filtering::ImagePtr convertFromInputToWorkingColorSpace(
        const lumo::filtering::ImagePtr& image, const ProfilePtr& inputProfile,
        bool keepAlpha) const;
    lumo::filtering::ImagePyramidPtr convertFromInputToWorkingColorSpace(
        const lumo::filtering::ImagePyramidPtr& image, const ProfilePtr& inputProfile,
        bool keepAlpha) const;
    lumo::filtering::ImagePtr computeFromInputToWorkingColorSpace(
        const lumo::filtering::ImagePtr& image, const ProfilePtr& inputProfile,
        bool keepAlpha) const;
    lumo::filtering::ImagePyramidPtr computeFromInputToWorkingColorSpace(
        const lumo::filtering::ImagePyramidPtr& image, const ProfilePtr& inputProfile,
        bool keepAlpha) const;

    // From the filter output's profile to the output profile and format.
    lumo::filtering::ImagePtr convertFromWorkingColorSpaceToOutput(
        const lumo::filtering::ImagePtr& image) const;
    lumo::filtering::ImagePyramidPtr convertFromWorkingColorSpaceToOutput(
        const lumo::filtering::ImagePyramidPtr& image) const;
    lumo::filtering::ImagePtr computeFromWorkingColorSpaceToOutput(
        const lumo::filtering::ImagePtr& image) const;
    lumo::filtering::ImagePyramidPtr computeFromWorkingColorSpaceToOutput(
        const lumo::filtering::ImagePyramidPtr& image) const;

private:
    struct Settings {
        ProfilePtr filterInputColorProfile;
        lumo::imaging::RawPixelFormat filterInputPixelFormat = lumo::imaging::PfInvalid;
        ProfilePtr filterOutputColorProfile;
        ProfilePtr outputColorProfile;
        lumo::imaging::RawPixelFormat outputPixelFormat = lumo::imaging::PfInvalid;
        float storedFactor = 1.8f;
        bool useInputAsWorkingColorSpace = false;
        bool useInputAsOutput = true;
    };

    WorkingColorSpaceManager() = default;

    Settings settings() const;
    // The from and to profiles and the format a conversion requests.
    struct Conversion {
        ProfilePtr from;
        ProfilePtr to;
        lumo::imaging::RawPixelFormat format;
    };
    Conversion inputConversion(lumo::imaging::RawPixelFormat imageFormat,
                               const ProfilePtr& inputProfile, bool keepAlpha) const;
    Conversion outputConversion() const;

    mutable lumo::thread::Mutex _mutex;
    Settings _settings;
};

}  // namespace plugin_common
}  // namespace lumo
