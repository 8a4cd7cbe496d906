#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "host/image/HostImage.h"
#include "host/image/ImageFiles.h"
#include "host/run/Descriptor.h"
#include "host/run/HostServices.h"
#include "host/run/PixelExchange.h"
#include "host/run/SourceRows.h"
#include "platform/hostapi/FilterRecord.h"

namespace orvane::host {

class AdvanceCursor;

struct SessionOptions {
    VRect filterRect{};
    bool dialog = false;  ///< playInfo asks for the dialog
    bool replay = false;  ///< settings are being played ('plip' answers 1)
    const Descriptor* settings = nullptr;
    bool progress = false;         ///< draw progressProc's figures on the terminal
    std::int64_t abortAfter = -1;  ///< abortProc answers yes after this many calls
    std::string documentName;
    AdvanceCursor* advanceCursor = nullptr;  ///< the test option --advance-cursor
    /// The parameter block handed back to the plug-in (a smart filter re-opened), or null for
    /// a run that starts without one.
    const std::string* parameters = nullptr;
};

/// One filter run over a document: the filter record and every call-back that concerns the
/// document (pixels, progress, abort, properties, colour services, descriptors).
class Session : public HostServices {
public:
    /// Largest memory a plug-in may ask for or hold (maxSpace).
    static constexpr std::int32_t kMaxSpace = 1 << 30;
    /// 'vers': below 12, so that plug-ins draw their own previews rather than asking
    /// displayPixels, which draws nothing here.
    static constexpr std::int32_t kHostVersion = 11 << 16;

    /// `document` holds the source and becomes the result. Without `bands` the source of
    /// the rows handed out for output is kept aside as they are handed out.
    Session(const ImageFile& file, HostImage document, std::optional<HostImage> mask,
            const SessionOptions& options, std::unique_ptr<SourceBands> bands = nullptr);
    ~Session() override;

    static Session* current() { return dynamic_cast<Session*>(HostServices::current()); }

    FilterRecord* record() { return &_record; }
    PixelExchange& pixels() { return *_pixels; }
    SourceRows& source() { return *_source; }
    HostImage& result() { return _result; }
    /// The result, taken out of the session: no call-back may serve pixels afterwards.
    HostImage releaseResult() { return std::move(_result); }
    const HostImage* mask() const { return _mask ? &*_mask : nullptr; }
    bool uses32BitCoordinates() const { return _big.PluginUsing32BitCoordinates != 0; }
    /// The descriptor the plug-in left in descriptorParameters; throws on a malformed one.
    std::optional<Descriptor> recordedDescriptor();
    /// The bytes of the parameter block the plug-in left in the record, none when it left
    /// none; throws std::runtime_error when the block is not a handle of this host.
    std::optional<std::string> parameterBlock();
    /// Ends the progress line on the terminal.
    void finishProgress();

    OSErr advanceState();
    Boolean testAbort();
    void progress(int32 done, int32 total);
    OSErr colorServices(ColorServicesInfo* info);
    OSErr displayPixels(const PSPixelMap* source, const VRect* rect);
    OSErr getProperty(uint32 signature, uint32 key, int32 index, intptr_t* simple,
                      Handle* complex) override;
    OSErr setProperty(uint32 signature, uint32 key, int32 index, intptr_t simple,
                      Handle complex) override;

    PIReadDescriptor openRead(PIDescriptorHandle descriptor);
    OSErr closeRead(PIReadDescriptor token);
    Boolean nextKey(PIReadDescriptor token, DescriptorKeyID* key, DescType* type, int32* flags);
    /// The key `nextKey` moved to, if it is of `type`; null (an error for the caller) otherwise.
    const DescriptorItem* currentItem(PIReadDescriptor token, DescType type);
    PIWriteDescriptor openWrite();
    OSErr put(PIWriteDescriptor token, DescriptorItem item);
    OSErr closeWrite(PIWriteDescriptor token, PIDescriptorHandle* descriptor);

private:
    struct ReadToken {
        Descriptor descriptor;
        std::size_t next = 0;  // index of the key after the current one
    };
    struct WriteToken {
        Descriptor descriptor;
    };

    void fillRecord(const ImageFile& file);

    const ImageFile& _file;
    SessionOptions _options;
    HostImage _result;
    std::unique_ptr<SourceRows> _source;
    std::optional<HostImage> _mask;
    FilterRecord _record{};
    BigDocumentStruct _big{};
    ReadDescriptorProcs _readProcs{};
    WriteDescriptorProcs _writeProcs{};
    PIDescriptorParameters _descriptorParameters{};
    std::unique_ptr<PixelExchange> _pixels;
    std::unordered_map<PIReadDescriptor, std::unique_ptr<ReadToken>> _readTokens;
    std::unordered_map<PIWriteDescriptor, std::unique_ptr<WriteToken>> _writeTokens;
    intptr_t _watchSuspension = 0;
    std::int64_t _abortCalls = 0;
    int _progressShown = -1;
};

}  // namespace orvane::host
