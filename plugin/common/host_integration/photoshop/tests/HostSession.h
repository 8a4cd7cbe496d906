#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/image/HostImage.h"
#include "host/run/Session.h"
#include "platform/imagefile/ImageFile.h"

// A filter run of the stand-in host over a made-up document, called in-process: the record
// and every call-back a filter uses.
namespace photoshop_host_session {

using orvane::imagefile::ColorMode;

// `channels` 3 (RGB) or 4 (RGB and transparency); samples from the pixel position.
inline orvane::imagefile::ImageFile document(int width, int height, int bits = 8,
                                             bool alpha = false) {
    orvane::imagefile::ImageFile file;
    file.type = orvane::imagefile::FileType::Tiff;
    file.mode = ColorMode::RGB;
    file.width = width;
    file.height = height;
    file.bitsPerSample = bits;
    file.alpha = alpha;
    orvane::imagefile::allocateSamples(file, "document");
    for (std::size_t i = 0; i < file.samples.size(); ++i) {
        file.samples[i] = static_cast<uint8_t>(i * 13 + 5);
    }
    return file;
}

struct HostSession {
    orvane::imagefile::ImageFile file;
    std::unique_ptr<orvane::host::Descriptor> settings;
    std::unique_ptr<orvane::host::Session> session;
    FilterRecord* record = nullptr;

    // `played`: recorded settings in the host's text form, or empty for none.
    // `filter`: the filter rectangle (top, left, bottom, right), the whole image when empty;
    // `selection`: the selection's byte at (x, y), none when empty; `layout`: how the host
    // keeps the document's pixels.
    explicit HostSession(orvane::imagefile::ImageFile image, const std::string& played = "",
                         bool dialog = false, VRect filter = VRect{},
                         const std::function<uint8_t(int, int)>& selection = {},
                         orvane::host::Layout layout = orvane::host::Layout::Interleaved)
        : file(std::move(image)) {
        orvane::host::SessionOptions options;
        options.filterRect =
            filter.bottom > filter.top ? filter : VRect{0, 0, file.height, file.width};
        options.dialog = dialog;
        if (!played.empty()) {
            settings = std::make_unique<orvane::host::Descriptor>(
                orvane::host::Descriptor::parse(played, "played"));
            options.settings = settings.get();
        }
        options.documentName = "Dokument ä.tif";
        session = std::make_unique<orvane::host::Session>(
            file, orvane::host::toHostImage(file, layout), maskOf(selection), options);
        record = session->record();
    }

    std::optional<orvane::host::HostImage> maskOf(const std::function<uint8_t(int, int)>& at) {
        if (!at) {
            return std::nullopt;
        }
        orvane::host::HostImage mask(file.width, file.height, 1, 1,
                                     orvane::host::Layout::Interleaved);
        for (int y = 0; y < file.height; ++y) {
            for (int x = 0; x < file.width; ++x) {
                *mask.at(x, y, 0) = at(x, y);
            }
        }
        return mask;
    }

    // The descriptor the filter left, in the host's text form.
    std::string recorded() {
        const auto descriptor = session->recordedDescriptor();
        return descriptor ? descriptor->format() : std::string();
    }
};

// Watches the host's advance-state: the output rectangles asked for, and refusals by call.
struct AdvanceWatch {
    static inline AdvanceStateProc original = nullptr;
    static inline FilterRecord* record = nullptr;
    static inline std::vector<VRect> outRects;
    static inline std::map<int, OSErr> refusals;
    static inline std::atomic<int> calls{0};

    static OSErr advance() {
        const int call = ++calls;
        outRects.push_back(record->bigDocumentData->outRect32);
        const auto refusal = refusals.find(call);
        return refusal != refusals.end() ? refusal->second : original();
    }
    explicit AdvanceWatch(FilterRecord* watched) {
        original = watched->advanceState;
        record = watched;
        outRects.clear();
        refusals.clear();
        calls = 0;
        watched->advanceState = &advance;
    }
    ~AdvanceWatch() { record->advanceState = original; }
};

}  // namespace photoshop_host_session
