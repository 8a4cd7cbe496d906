#pragma once

#include "icc/ColorProfile.h"

namespace lumo::metadata {
class MetaDataParser;
}

namespace lumo {
namespace imgio {

/// The colour profile of a file that `parser` has read: the embedded one when there is one,
/// else the built-in sRGB or Adobe RGB (1998) compatible profile that the EXIF interoperability
/// index or colour space names, else null. Throws lumo::Exception when the embedded profile
/// cannot be opened; the EXIF markers are then not looked at.
lumo::icc::ColorProfile::Ptr getProfileFromMetaData(const lumo::metadata::MetaDataParser& parser);

}  // namespace imgio
}  // namespace lumo
