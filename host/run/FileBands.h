#pragma once

#include <memory>

#include "host/image/HostImage.h"
#include "host/run/SourceRows.h"

namespace orvane::host {

/// The bands of a TIFF input file read again from the file, when its strips or tiles are
/// small beside the image (at most an eighth of it); null for other files, whose source rows
/// are then kept aside as the plug-in is handed them. `source` must outlive the result.
std::unique_ptr<SourceBands> fileBandsOf(const ImageFile& image,
                                         const imagefile::ByteSource& source);

}  // namespace orvane::host
