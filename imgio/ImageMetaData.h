#pragma once

#include <map>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "icc/ColorProfile.h"

namespace lumo {
namespace imgio {

/// The metadata that travels with an image through loading, editing and saving: XMP property
/// names ("tiff:Orientation", "exif:ColorSpace") with their values as text, and the image's
/// colour profile. Copies have their own properties and share the profile object.
///
/// Filling it from a whole file (the metadata parser's properties and the profile they imply)
/// and writing it into a saved file are not here yet: the loaders set the properties they know
/// themselves.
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
    lumo::util::SharedPtr<lumo::icc::ColorProfile> colorProfile() const;
    void setColorProfile(const lumo::util::SharedPtr<lumo::icc::ColorProfile>& profile);

    /// Whether the pixels that came with this metadata are only part of the file's (a file
    /// that ended early): such an image must never be saved over the file it came from.
    bool incomplete() const { return _incomplete; }
    void setIncomplete(bool incomplete) { _incomplete = incomplete; }

private:
    std::map<Text, Text> _properties;
    lumo::util::SharedPtr<lumo::icc::ColorProfile> _profile;
    bool _incomplete = false;
};

}  // namespace imgio
}  // namespace lumo
