#pragma once

// The host reads and writes its files through the codec layer; these are its names there.
#include "platform/imagefile/ImageFile.h"
#include "platform/imagefile/InputFile.h"
#include "platform/imagefile/ParallelRows.h"
#include "platform/imagefile/PendingFile.h"
#include "platform/imagefile/TiffExif.h"

namespace orvane::host {

using imagefile::allocateSamples;
using imagefile::appendTiffExif;
using imagefile::checkImageSize;
using imagefile::ColorMode;
using imagefile::commitAll;
using imagefile::decodeImageFile;
using imagefile::encodeImageFile;
using imagefile::FileError;
using imagefile::FileType;
using imagefile::fileTypeName;
using imagefile::fileTypeOfExtension;
using imagefile::forRowBands;
using imagefile::ImageFile;
using imagefile::ImageFileError;
using imagefile::InputFile;
using imagefile::kMaxImageBytes;
using imagefile::kMaxImageSide;
using imagefile::Metadata;
using imagefile::PendingFile;
using imagefile::readImageFile;
using imagefile::readTiffExif;
using imagefile::SampleBuffer;
using imagefile::TiffForm;
using imagefile::writeImageFile;

}  // namespace orvane::host
