/*
 * Acts as the host that a running filter plug-in talks to: it fills the filter record and answers
 * the callbacks placed in it. The callbacks are plain functions without a context argument, so
 * each shim looks up the current Session and forwards to its method. Pixel requests go from
 * advanceState to the PixelExchange, which works on the same record, source and result as the
 * session. Errors are kept from crossing the plug-in's frames: they become result codes, and those
 * that must fail the run are also recorded with fail. Progress, colour and property requests are
 * answered from the session's options, image and metadata.
 */
#include "host/run/Session.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

#include "host/run/AdvanceCursor.h"
#include "host/run/ColorConversion.h"
#include "host/run/DescriptorProcs.h"

namespace orvane::host {
namespace {

// Gives null when no session is current or onEntryThread turns the call down, so a shim must test
// the pointer before using it.
Session* entered(const char* callback) {
    Session* session = Session::current();
    return session && session->onEntryThread(callback) ? session : nullptr;
}

Boolean abortShim() {
    Session* session = entered("abortProc");
    // Without a usable session the answer is to abort, which tells the plug-in to stop its work.
    return session ? session->testAbort() : true;
}

void progressShim(int32 done, int32 total) {
    if (Session* session = entered("progressProc")) {
        session->progress(done, total);
    }
}

OSErr advanceStateShim() {
    Session* session = entered("advanceState");
    return session ? session->advanceState() : paramErr;
}

OSErr colorServicesShim(ColorServicesInfo* info) {
    Session* session = entered("colorServices");
    return session ? session->colorServices(info) : paramErr;
}

OSErr displayPixelsShim(const PSPixelMap* source, const VRect* rect, int32, int32, void*) {
    Session* session = entered("displayPixels");
    return session ? session->displayPixels(source, rect) : paramErr;
}

int16 imageModeOf(const ImageFile& file) {
    const bool deep = file.bitsPerSample == 16;
    switch (file.mode) {
        case ColorMode::Grey:
            return deep ? plugInModeGray16 : plugInModeGrayScale;
        case ColorMode::RGB:
            return deep ? plugInModeRGB48 : plugInModeRGBColor;
        case ColorMode::CMYK:
            return deep ? plugInModeCMYK64 : plugInModeCMYKColor;
        case ColorMode::Lab:
            return deep ? plugInModeLab48 : plugInModeLabColor;
    }
    return plugInModeRGBColor;
}

// A value above 32767 becomes 0 instead of wrapping to a negative coordinate.
int16 small(std::int64_t value) {
    return value <= kMaxSmallCoordinate ? static_cast<int16>(value) : 0;
}

// The 16-bit forms hold the geometry only when all of it fits; otherwise they are zero and
// the plug-in must use the 32-bit ones.
Rect smallRect(const VRect& r, bool fits) {
    return fits ? Rect{small(r.top), small(r.left), small(r.bottom), small(r.right)} : Rect{};
}

// 16.16 fixed point; a resolution beyond its range (32768 pixels per inch or more) is given
// as the largest value it holds.
Fixed fixedOf(double value) {
    // Adding 0.5 before the cast rounds to the nearest step: 72 pixels per inch becomes 4718592.
    // The comparison is made in double, before the cast, because converting an out-of-range double
    // to an integer is undefined.
    const double scaled = value * 65536.0 + 0.5;
    return scaled < static_cast<double>(INT32_MAX) ? static_cast<Fixed>(scaled) : INT32_MAX;
}

// Returns the UTF-16 units as raw bytes in the machine's own byte order, packed in a std::string
// so that they can go into a handle like other property data.
std::string utf16OfUtf8(const std::string& text) {
    std::u16string units;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::uint32_t code = c;
        // Number of continuation bytes the lead byte announces. The mask below keeps the lead
        // byte's payload: 0x1F, 0x0F or 0x07 for one, two or three of them.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) {
            code = c & (0x3F >> extra);
        }
        ++i;
        // The size test stops a sequence cut off at the end of the text from reading past it.
        for (; extra > 0 && i < text.size(); --extra, ++i) {
            code = code << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        // Code points beyond 16 bits need a surrogate pair. U+1F600 leaves 0xF600 after the
        // subtraction, which splits into 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 | code >> 10));
            units.push_back(static_cast<char16_t>(0xDC00 | (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
    }
    return std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2);
}

}  // namespace

// _source is built from _result, so _result has to be initialised first. _pixels keeps references
// to the source, the result and the record, so these must stay in place for as long as it is used.
Session::Session(const ImageFile& file, HostImage document, std::optional<HostImage> mask,
                 const SessionOptions& options, std::unique_ptr<SourceBands> bands)
    : HostServices(kMaxSpace),
      _file(file),
      _options(options),
      _result(std::move(document)),
      _source(std::make_unique<SourceRows>(_result, std::move(bands))),
      _mask(std::move(mask)) {
    fillRecord(file);
    _pixels = std::make_unique<PixelExchange>(*_source, _result, this->mask(), _record, kMaxSpace);
}

Session::~Session() = default;

// Sets up the record before the plug-in sees it. The record holds pointers to
// _descriptorParameters, _big and the descriptor procs, which are members so that they live as
// long as the record does.
void Session::fillRecord(const ImageFile& file) {
    FilterRecord& r = _record;
    r.abortProc = abortShim;
    r.progressProc = progressShim;
    r.advanceState = advanceStateShim;
    r.displayPixels = displayPixelsShim;
    r.colorServices = colorServicesShim;
    r.handleProcs = handleProcs();
    r.bufferProcs = bufferProcs();
    r.propertyProcs = propertyProcs();
    r.sSPBasic = basicSuite();
    installDescriptorProcs(&_readProcs, &_writeProcs);
    _descriptorParameters.playInfo =
        _options.dialog ? plugInDialogDisplay : plugInDialogDontDisplay;
    _descriptorParameters.recordInfo = plugInDialogOptional;
    _descriptorParameters.readDescriptorProcs = &_readProcs;
    _descriptorParameters.writeDescriptorProcs = &_writeProcs;
    if (_options.settings) {
        _descriptorParameters.descriptor = handles().create(_options.settings->format());
    }
    r.descriptorParameters = &_descriptorParameters;
    if (_options.parameters) {
        r.parameters = handles().create(*_options.parameters);
    }

    r.hostSig = static_cast<int32>(kPhotoshopSignature);
    r.imageMode = imageModeOf(file);
    r.planes = static_cast<int16>(file.channels());
    const std::int64_t width = file.width, height = file.height;
    // One oversized side clears the small geometry altogether: an image of 40000 x 100 gets no
    // 16-bit sizes, so the plug-in cannot mix a valid height with a missing width. The 32-bit
    // fields are filled in either case.
    const bool fits = width <= kMaxSmallCoordinate && height <= kMaxSmallCoordinate;
    _big.imageSize32 = VPoint{file.height, file.width};
    _big.wholeSize32 = _big.imageSize32;
    _big.filterRect32 = _options.filterRect;
    if (fits) {
        r.imageSize = Point{small(height), small(width)};
        r.wholeSize = r.imageSize;
    }
    r.filterRect = smallRect(_options.filterRect, fits);
    r.bigDocumentData = &_big;
    r.imageHRes = fixedOf(file.metadata.xResolution);
    r.imageVRes = fixedOf(file.metadata.yResolution);
    r.haveMask = _mask.has_value();
    if (file.alpha) {
        // The case has to agree with the plane counts set further down: alpha means layer planes
        // plus one transparency plane, no alpha means non-layer planes only.
        r.filterCase = r.haveMask ? filterCaseEditableTransparencyWithSelection
                                  : filterCaseEditableTransparencyNoSelection;
    } else {
        r.filterCase =
            r.haveMask ? filterCaseFlatImageWithSelection : filterCaseFlatImageNoSelection;
    }
    r.canUseICCProfiles = true;
    if (!file.metadata.icc.empty()) {
        r.iCCprofileData =
            handles().create(std::string(file.metadata.icc.begin(), file.metadata.icc.end()));
        r.iCCprofileSize = static_cast<int32>(file.metadata.icc.size());
    }
    const int16 colour = static_cast<int16>(file.colorChannels);
    if (file.alpha) {
        r.inLayerPlanes = r.outLayerPlanes = colour;
        r.inTransparencyMask = r.outTransparencyMask = 1;
    } else {
        r.inNonLayerPlanes = r.outNonLayerPlanes = colour;
    }
    r.maxSpace = kMaxSpace;
    // 0x10000 is 1.0 in 16.16 fixed point, that is, full resolution. Like the padding below, it is
    // a starting value for requests that the plug-in may change.
    r.inputRate = r.maskRate = 0x10000;
    r.inputPadding = r.outputPadding = r.maskPadding = plugInDoesNotWantPadding;
    r.supportsAlternateLayouts = true;
    // Proposes the result's own layout, so a plug-in that keeps it makes requests that can be
    // served straight from the images without a copy.
    r.wantLayout = _result.layout() == Layout::Planar ? piLayoutPlanar : piLayoutTraditional;
}

// Reads the handle the record holds now, which the plug-in may have replaced or cleared. Null
// means there is no block; ownership is checked before the bytes are read, since a foreign pointer
// cannot be interpreted as one of the host's handles.
std::optional<std::string> Session::parameterBlock() {
    if (!_record.parameters) {
        return std::nullopt;
    }
    if (!handles().owns(_record.parameters)) {
        throw std::runtime_error(
            "the plug-in left a parameter block in a handle the host did not give out");
    }
    return handles().bytes(_record.parameters);
}

OSErr Session::advanceState() {
    // The cursor moves before the exchange, so the requests it sets up are the ones served by this
    // call.
    if (_options.advanceCursor) {
        _options.advanceCursor->advance();
    }
    try {
        _pixels->exchange();
        // The handlers go from the specific to the general: RefusedRequest and bad_alloc both
        // derive from std::exception and would otherwise be caught by the last one.
        return noErr;
    } catch (const RefusedRequest& refused) {
        // A refusal that is not fatal only returns its code, and the run can go on, because the
        // plug-in asked to be told of such errors.
        if (refused.fatal()) {
            fail(std::string("advanceState: ") + refused.what());
        }
        return refused.code();
    } catch (const std::bad_alloc&) {
        // Nothing may leave through the plug-in's frames: the run fails once it returns.
        fail("advanceState: there is not enough memory for the pixels asked for");
        return memFullErr;
    } catch (const std::exception& e) {
        fail(std::string("advanceState: ") + e.what());
        return paramErr;
    }
}

Boolean Session::testAbort() {
    ++_abortCalls;
    // A negative limit never aborts. With abortAfter = 2 the first two calls return false and the
    // third returns true; with 0 the first call already aborts.
    return _options.abortAfter >= 0 && _abortCalls > _options.abortAfter;
}

void Session::progress(int32 done, int32 total) {
    if (!_options.progress || total <= 0) {
        return;
    }
    // Multiplies in 64 bits, since done * 100 overflows 32 bits from about 21.5 million. The clamp
    // keeps the bar within its 40 cells when done is negative or exceeds total.
    const int percent =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t(done) * 100 / total, 0, 100));
    // Plug-ins may report very often, so the line is redrawn only when the whole percentage
    // changes.
    if (percent == _progressShown) {
        return;
    }
    _progressShown = percent;
    constexpr int kWidth = 40;
    char bar[kWidth + 1];
    std::fill(bar, bar + kWidth, '.');
    // At 45 percent, 45 * 40 / 100 = 18 cells are filled.
    std::fill(bar, bar + percent * kWidth / 100, '#');
    bar[kWidth] = '\0';
    std::fprintf(stderr, "\r[%s] %3d%% %s", bar, percent, progressText().c_str());
    std::fflush(stderr);
}

// Ends the line that the carriage returns kept overwriting, if a bar was drawn at all. The reset
// to -1 makes the next report draw again, even at 0 percent.
void Session::finishProgress() {
    if (_progressShown >= 0) {
        std::fputc('\n', stderr);
    }
    _progressShown = -1;
}

// Brings either a sampled pixel or the caller's components to the range 0 to 1, converts them in
// place and scales them back to 0 to 255. The caller's components are written only after the
// conversion succeeds, so a refused call leaves them as they were.
OSErr Session::colorServices(ColorServicesInfo* info) {
    // The size check makes sure the plug-in was built with the same structure before its fields
    // are read.
    if (!info || info->infoSize != static_cast<int32>(sizeof(ColorServicesInfo))) {
        return paramErr;
    }
    double c[4] = {};
    int from = info->sourceSpace;
    if (info->selector == plugIncolorServicesChooseColor) {
        // No picker of the host's own: the plug-in is to fall back to its own colour dialog.
        return errColorServicesUnavailable;
    }
    if (info->selector == plugIncolorServicesSamplePoint) {
        const Point* point = info->selectorParameter.globalSamplePoint;
        from = colorSpaceOfMode(_record.imageMode);
        // The point must lie inside the image, as it is used directly as row and column below; a
        // negative colour space means the image mode has none to convert from.
        if (!point || from < 0 || point->h < 0 || point->v < 0 || point->h >= _result.width() ||
            point->v >= _result.height()) {
            return paramErr;
        }
        // 16-bit samples run from 0 to 32768 here, not to 65535, so 16384 is exactly one half.
        const double scale = _result.bytesPerSample() == 1 ? 255.0 : 32768.0;
        try {
            for (int p = 0; p < colorSpaceChannels(from); ++p) {
                const std::uint8_t* sample =
                    _source->row(point->v, p) + point->h * _result.columnBytes();
                std::uint16_t value = *sample;
                if (_result.bytesPerSample() == 2) {
                    std::memcpy(&value, sample, 2);
                }
                c[p] = value / scale;
            }
        } catch (const std::exception& e) {  // the source could not be read again
            fail(std::string("colorServices: ") + e.what());
            return paramErr;
        }
    } else if (info->selector == plugIncolorServicesConvertColor) {
        for (int k = 0; k < 4; ++k) {
            // Out-of-range components are pulled to the nearest end: -5 counts as 0 and 300 as
            // 255.
            c[k] = std::clamp(info->colorComponents[k], int16(0), int16(255)) / 255.0;
        }
    } else {
        return paramErr;
    }
    if (!convertColor(from, info->resultSpace, c)) {
        return paramErr;
    }
    for (int k = 0; k < 4; ++k) {
        // Rounds to nearest, so a component of 0.5 becomes 128.
        info->colorComponents[k] = static_cast<int16>(c[k] * 255 + 0.5);
    }
    // No gamut test is made, and the flag tells the plug-in not to rely on that information.
    info->resultGamutInfoValid = false;
    return noErr;
}

OSErr Session::displayPixels(const PSPixelMap* source, const VRect* rect) {
    // Nothing is drawn: the host has no window. The call is still checked.
    if (!source || !rect || source->version != 1 || !source->baseAddr) {
        return paramErr;
    }
    return rect->left < rect->right && rect->top < rect->bottom ? noErr : paramErr;
}

OSErr Session::getProperty(uint32 signature, uint32 key, int32 index, intptr_t* simple,
                           Handle* complex) {
    if (signature != kPhotoshopSignature) {
        return paramErr;
    }
    // Both helpers refuse a null output pointer, so a key asked for through the wrong one of the
    // two outputs gives paramErr instead of a write through null.
    auto answerSimple = [&](intptr_t value) {
        if (!simple) {
            return paramErr;
        }
        *simple = value;
        return noErr;
    };
    auto answerComplex = [&](const std::string& bytes) {
        if (!complex) {
            return paramErr;
        }
        *complex = bytes.empty() ? nullptr : handles().create(bytes);
        return noErr;
    };
    switch (key) {
        case propWatchSuspension:
            return answerSimple(_watchSuspension);
        case propVersion:
            return answerSimple(kHostVersion);
        case propPlayInProgress:
            return index == 0 || index == 1 ? answerSimple(_options.replay) : paramErr;
        case propXMP:
            return answerComplex(_file.metadata.xmp);
        case propEXIFData:
            return answerComplex(
                std::string(_file.metadata.exif.begin(), _file.metadata.exif.end()));
        case propUnicodeName:
            return answerComplex(utf16OfUtf8(_options.documentName));
        default:
            return paramErr;
    }
}

// The one property that can be set is the watch suspension, at index 0; getProperty later returns
// the stored value. Others are refused, so a plug-in does not take a change for accepted.
OSErr Session::setProperty(uint32 signature, uint32 key, int32 index, intptr_t simple, Handle) {
    if (signature != kPhotoshopSignature || key != propWatchSuspension || index != 0) {
        return paramErr;
    }
    _watchSuspension = simple;
    return noErr;
}

}  // namespace orvane::host
