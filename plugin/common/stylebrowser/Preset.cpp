/*
 * Keeps a preset's name, favourite flag and thumbnail in step with its configuration, and defines
 * the order in which presets are sorted. Every preset starts on one shared blank image, which is
 * counted under a mutex: the constructor acquires it, the destructor releases it, and the last
 * release drops the image.
 */
#include "plugin/common/stylebrowser/Preset.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "common/libs/stdlib/debug/Log.h"
#include "imaging/ImageData.h"

namespace lumo::plugin_common {

namespace {

using String = Preset::String;
using BlankData = imaging::ImageData<uint8_t, 4>;

constexpr int32_t kBlankSide = 126;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

// The blank thumbnail and the count of the presets that share it. Presets are made on the
// loading thread and on the main thread, and go on either: both change under one lock.
struct SharedBlank {
    std::mutex mutex;
    int living = 0;
    util::SharedPtr<BlankData> data;
};

SharedBlank& sharedBlank() {
    static SharedBlank blank;
    return blank;
}

// Counts the caller in, so each call needs one matching `releaseBlank`. The image is made for the
// first preset, and again after the count has been at 0. Each line is cleared on its own, 126
// pixels of 4 bytes being 504 bytes.
util::SharedPtr<BlankData> acquireBlank() {
    SharedBlank& blank = sharedBlank();
    std::lock_guard<std::mutex> lock(blank.mutex);
    ++blank.living;
    if (!blank.data) {
        blank.data = util::SharedPtr<BlankData>(new BlankData(kBlankSide, kBlankSide));
        for (int32_t y = 0; y < kBlankSide; ++y) {
            std::memset(blank.data->line(y), 0, kBlankSide * 4);
        }
    }
    return blank.data;
}

// Takes no count, so it is meant for a living preset, whose own count keeps the image in place.
util::SharedPtr<BlankData> currentBlank() {
    SharedBlank& blank = sharedBlank();
    std::lock_guard<std::mutex> lock(blank.mutex);
    return blank.data;
}

void releaseBlank() {
    SharedBlank& blank = sharedBlank();
    // Declared outside the locked block, so the image's memory is given up only after the mutex is
    // free.
    util::SharedPtr<BlankData> last;
    {
        std::lock_guard<std::mutex> lock(blank.mutex);
        if (--blank.living == 0) {
            last = blank.data;
            blank.data = util::SharedPtr<BlankData>();
        }
    }
}

const String kGeneral = text("general");

}  // namespace

Preset::Preset(const util::SharedPtr<Configuration>& configuration)
    : _configuration(configuration) {
    if (_configuration) {
        _name = _configuration->getPropertyAsString(kGeneral, text("name"), String());
    }
    if (_name.empty()) {
        LUMO_LOGF(WARNING, "Can not find preset name in configuration.");
        // The fallback name goes into the configuration too, but the file is not written here.
        _name = text("NoName");
        if (_configuration) {
            _configuration->setProperty(kGeneral, text("name"), _name, true);
        }
    }
    _thumbnail = ScreenScaledImage::create(imaging::Image::create(acquireBlank()));
}

Preset::~Preset() {
    // The thumbnail lets go of its image before the count drops, so that the last preset's release
    // can free the blank.
    _thumbnail = ScreenScaledImage::Ptr();
    releaseBlank();
}

int Preset::livingPresets() {
    SharedBlank& blank = sharedBlank();
    std::lock_guard<std::mutex> lock(blank.mutex);
    return blank.living;
}

void Preset::setName(const String& name) {
    if (_configuration) {
        _configuration->setProperty(kGeneral, text("name"), name, true);
        _configuration->writeToFile(true);
    }
    _name = name;
}

void Preset::setFavorite(bool on) {
    if (on == _favorite) {
        return;
    }
    _favorite = on;
    changed.emit();
}

void Preset::setThumbnail(const imaging::Image::Ptr& image, const icc::ColorProfile::Ptr& profile) {
    _thumbnail->setSourceProfile(profile);
    _thumbnail->setImage(image);
    _thumbnailValid = true;
}

void Preset::deliverThumbnail(const util::WeakSharedPtr<Preset>& preset,
                              const imaging::Image::Ptr& image,
                              const icc::ColorProfile::Ptr& profile) {
    if (const Ptr alive = preset.lock()) {
        alive->setThumbnail(image, profile);
    }
}

void Preset::resetThumbnail() {
    _thumbnail->setSourceProfile(icc::ColorProfile::Ptr());
    _thumbnail->setImage(imaging::Image::create(currentBlank()));
    // Clearing both flags makes the preset count as neither requested nor filled, so a new
    // thumbnail can be asked for.
    _thumbnailRequested = false;
    _thumbnailValid = false;
}

// The casts fix the order whatever the platform's plain `char` is. Bytes from 0x80 up are
// negative: a name starting with 0xC3 (-61) comes before one starting with "A" (65). "ab" comes
// before "abc", by length.
bool signedBytesLess(const text::FastString<char>& a, const text::FastString<char>& b) {
    const size_t n = std::min(a.length(), b.length());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<signed char>(a.data()[i]);
        const auto y = static_cast<signed char>(b.data()[i]);
        if (x != y) {
            return x < y;
        }
    }
    return a.length() < b.length();
}

// Neither pointer may be null. Two presets are equivalent only when both name and path agree.
bool PresetLess::operator()(const Preset::Ptr& a, const Preset::Ptr& b) const {
    const String na = a->name(), nb = b->name();
    if (!(na == nb)) {
        return signedBytesLess(na, nb);
    }
    return signedBytesLess(a->filePath(), b->filePath());
}

}  // namespace lumo::plugin_common
