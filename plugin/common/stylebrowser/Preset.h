#pragma once

#include <cstdint>
#include <utility>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "icc/ColorProfile.h"
#include "imaging/Image.h"
#include "plugin/common/gui/ScreenScaledImage.h"
#include "plugin/common/io/Configuration.h"

namespace lumo::plugin_common {

// Where a preset came from.
enum PresetType : int { BuiltIn = 0, User = 1, Imported = 2 };

// A saved filter stack under a display name: the parsed preset file, whose own path is the
// preset's identity on disk, with the browser's favourite flag and thumbnail. Until a
// thumbnail is delivered it shows a blank image that all presets share.
class Preset {
public:
    using String = text::FastString<char>;
    using Ptr = util::SharedPtr<Preset>;

    explicit Preset(const util::SharedPtr<Configuration>& configuration);
    Preset(const Preset&) = delete;
    Preset& operator=(const Preset&) = delete;
    virtual ~Preset();

    // Emitted when the favourite flag changes.
    util::Signal0 changed;

    virtual PresetType type() const = 0;

    String name() const { return _name; }
    // Stores the name in the file's general group and writes the file at once.
    void setName(const String& name);
    const util::SharedPtr<Configuration>& configuration() const { return _configuration; }
    String filePath() const { return _configuration ? _configuration->getPath() : String(); }

    bool isFavorite() const { return _favorite; }
    void setFavorite(bool on);

    const ScreenScaledImage::Ptr& thumbnail() const { return _thumbnail; }
    bool isThumbnailRequested() const { return _thumbnailRequested; }
    void markThumbnailRequested() { _thumbnailRequested = true; }
    bool hasThumbnail() const { return _thumbnailValid; }
    void setThumbnail(const imaging::Image::Ptr& image, const icc::ColorProfile::Ptr& profile);
    // The thumbnail calculator's delivery: nothing when the preset has gone meanwhile.
    static void deliverThumbnail(const util::WeakSharedPtr<Preset>& preset,
                                 const imaging::Image::Ptr& image,
                                 const icc::ColorProfile::Ptr& profile);
    // Shows the blank image again and forgets the request.
    void resetThumbnail();
    std::pair<int32_t, int32_t> thumbnailSize() const { return _thumbnailSize; }
    void setThumbnailSize(const std::pair<int32_t, int32_t>& size) { _thumbnailSize = size; }

    // How many presets live, and so hold the shared blank image.
    static int livingPresets();

private:
    util::SharedPtr<Configuration> _configuration;
    String _name;
    ScreenScaledImage::Ptr _thumbnail;
    bool _favorite = false;
    bool _thumbnailRequested = false;
    bool _thumbnailValid = false;
    std::pair<int32_t, int32_t> _thumbnailSize{210, 126};
};

template <PresetType T>
class TypedPreset : public Preset {
public:
    using Preset::Preset;
    PresetType type() const override { return T; }
};

// Presets by display name, then by file path: bytes compared as signed values, a common
// prefix putting the shorter first.
struct PresetLess {
    bool operator()(const Preset::Ptr& a, const Preset::Ptr& b) const;
};

// The same bytewise order on plain texts.
bool signedBytesLess(const text::FastString<char>& a, const text::FastString<char>& b);

}  // namespace lumo::plugin_common
