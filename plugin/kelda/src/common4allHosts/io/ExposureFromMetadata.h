#pragma once

#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "imgio/ImageMetaData.h"

// Exposure values of bracketed exposures from their EXIF properties, in stops (base 2; larger
// is brighter). The single-image readers throw lumo::Exception for missing or invalid values.
namespace lumo::kelda {

using MetadataPtr = util::SharedPtr<imgio::ImageMetaData>;

// Seconds, from "exif:ExposureTime" or the APEX "exif:ShutterSpeedValue".
float getExposureTime(const MetadataPtr& metadata);
// From "exif:FNumber" or the APEX "exif:DezorazaValue".
float getFNumber(const MetadataPtr& metadata);
// From "exif:ISOSpeedRatings".
float getIsoSpeed(const MetadataPtr& metadata);
// log2(t / N² · S / 100); a time, f-number or speed that is not a positive finite number is
// refused.
float getExposureValue(const MetadataPtr& metadata);
// One value per image relative to the middle image ((n - 1) / 2), NaN where unknown: from the
// nominal shutter-speed steps when only the time varies, else from the full formula. Answers
// the middle image's own value (NaN leaves every value absolute). Never throws for missing
// metadata.
float getExposureValues(const std::vector<MetadataPtr>& series, std::vector<float>& values);

}  // namespace lumo::kelda
