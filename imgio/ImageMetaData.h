#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "icc/ColorProfile.h"

namespace lumo::binary_parse {
class ByteCursor;
}
namespace lumo::filesystem {
class RandomAccessFile;
}

namespace lumo {
namespace imgio {

/// The metadata that travels with an image through loading, editing and saving: XMP property
/// names ("tiff:Orientation", "exif:ColorSpace") with their values as text, and the image's
/// colour profile. Copies have their own properties and share the profile object. It is filled
/// from a whole file by the metadata parser (its properties and the profile they imply) and
/// written back into the XMP of a saved file.
class ImageMetaData {
public:
    using Text = lumo::text::FastString<char>;

    /// False, leaving `value` untouched, when the name is absent.
    bool getProperty(const Text& name, Text& value) const;
    void setProperty(const Text& name, const Text& value);
    /// True when the name was present.
    bool removeProperty(const Text& name);
    std::vector<Text> propertyNames() const;

    /// Null for an image of one sample per pixel ("tiff:SamplesPerPixel" 1); otherwise the
    /// stored profile, possibly null.
    lumo::icc::ColorProfile::Ptr colorProfile() const;
    void setColorProfile(const lumo::icc::ColorProfile::Ptr& profile);

    /// Reads the whole file from its start and fills the metadata from it, leaving the file
    /// position behind what was read. False, the metadata unchanged, when the file cannot be
    /// read or its metadata cannot be parsed; an empty file changes nothing and gives true.
    bool loadFromFile(lumo::filesystem::RandomAccessFile& file);
    /// Replaces the properties by those of the whole file under `cursor` and of the XMP packet
    /// `xmpText` (possibly empty), and the profile by the one they imply. False, the metadata
    /// unchanged, when either cannot be parsed. Throws lumo::Exception when the file embeds a
    /// profile that cannot be opened; the properties are then already replaced.
    bool loadFromBytes(const lumo::binary_parse::ByteCursor& cursor, const Text& xmpText);
    /// Writes every property into the XMP of the existing file at `path`; true when written.
    bool writeToFile(const Text& path) const;

    /// Whether the pixels that came with this metadata are only part of the file's (a file
    /// that ended early): such an image must never be saved over the file it came from.
    bool incomplete() const { return _incomplete; }
    void setIncomplete(bool incomplete) { _incomplete = incomplete; }

private:
    std::map<Text, Text> _properties;
    lumo::icc::ColorProfile::Ptr _profile;
    bool _incomplete = false;
};

}  // namespace imgio
}  // namespace lumo
