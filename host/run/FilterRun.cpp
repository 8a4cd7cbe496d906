#include "host/run/FilterRun.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "host/image/HostImage.h"
#include "host/image/ImageFile.h"
#include "host/run/PluginCall.h"
#include "host/run/Selection.h"
#include "host/run/Session.h"
#include "platform/bundle/Bundle.h"

namespace orvane::host {
namespace {

constexpr int kBadInput = 1;
constexpr int kPluginFailed = 2;

std::string readTextFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw RunError(kBadInput, path + ": cannot be opened");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A file written next to its destination and renamed over it by `commit`; dropped otherwise.
class PendingFile {
public:
    PendingFile(const std::string& path, const std::string& bytes) : _path(path) {
        _temporary = path + ".XXXXXX";
        const int fd = mkstemp(_temporary.data());
        if (fd < 0) {
            throw RunError(kBadInput, path + ": cannot be created: " + std::strerror(errno));
        }
        const bool written =
            write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        if (close(fd) != 0 || !written) {
            unlink(_temporary.c_str());
            throw RunError(kBadInput, path + ": cannot be written");
        }
    }
    ~PendingFile() {
        if (!_temporary.empty()) {
            unlink(_temporary.c_str());
        }
    }
    void commit() {
        if (std::rename(_temporary.c_str(), _path.c_str()) != 0) {
            throw RunError(kBadInput, _path + ": cannot be written: " + std::strerror(errno));
        }
        _temporary.clear();
    }

private:
    std::string _path;
    std::string _temporary;
};

bundle::Bundle openBundle(const std::string& path) {
    try {
        return bundle::Bundle::open(path);
    } catch (const std::runtime_error& e) {
        throw RunError(kBadInput, e.what());
    }
}

FilterEntryProc entryOf(bundle::Bundle& bundle) {
    try {
        return loadEntry(bundle);
    } catch (const std::runtime_error& e) {
        throw RunError(kBadInput, e.what());
    }
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Plays the selectors of one run; throws RunError at the first non-zero result or breach.
class SelectorPlayer {
public:
    SelectorPlayer(FilterEntryProc entry, Session& session) : _entry(entry), _session(session) {}

    void play(int16 selector) {
        const int16 result = callEntry(_entry, selector, _session.record(), &_data);
        checkBreach(selector);
        if (result != noErr) {
            _session.finishProgress();
            throw RunError(kPluginFailed, std::string("the plug-in's ") + selectorName(selector) +
                                              " answered " + std::to_string(result) + " (" +
                                              resultMeaning(result) + "); no output was written");
        }
    }

    void checkBreach(int16 selector) {
        if (!_session.failed()) {
            return;
        }
        _session.finishProgress();
        throw RunError(kPluginFailed, std::string("during ") + selectorName(selector) + ": " +
                                          _session.failure() + "; no output was written");
    }

private:
    FilterEntryProc _entry;
    Session& _session;
    intptr_t _data = 0;
};

// What the record asks for; a plug-in whose Continue leaves it unchanged time after time
// would keep the host in the loop for ever.
struct Requests {
    Rect in, out, mask;
    VRect in32, out32, mask32;
    int16 planes[4];

    explicit Requests(const FilterRecord& r)
        : in(r.inRect),
          out(r.outRect),
          mask(r.maskRect),
          in32(r.bigDocumentData->inRect32),
          out32(r.bigDocumentData->outRect32),
          mask32(r.bigDocumentData->maskRect32),
          planes{r.inLoPlane, r.inHiPlane, r.outLoPlane, r.outHiPlane} {}
    bool operator==(const Requests& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};
constexpr int kMaxRepeatedRequests = 1000;

void runSelectors(FilterEntryProc entry, Session& session, bool playParameters) {
    SelectorPlayer player(entry, session);
    FilterRecord& record = *session.record();
    if (playParameters) {
        player.play(filterSelectorParameters);
    }
    player.play(filterSelectorPrepare);
    if (record.bufferSpace < 0 || record.bufferSpace > record.maxSpace) {
        throw RunError(kPluginFailed, "the plug-in's Prepare asked for bufferSpace " +
                                          std::to_string(record.bufferSpace) +
                                          ", more than maxSpace (" +
                                          std::to_string(record.maxSpace) + ")");
    }
    player.play(filterSelectorStart);
    // Between the calls the host serves the rectangles the plug-in left in the record.
    int repeats = 0;
    while (session.pixels().pending()) {
        const Requests asked(record);
        try {
            session.pixels().exchange();
        } catch (const RefusedRequest& refused) {
            session.finishProgress();
            throw RunError(kPluginFailed, std::string("the plug-in asked for pixels the host "
                                                      "refuses: ") +
                                              refused.what() + "; no output was written");
        }
        player.play(filterSelectorContinue);
        repeats = Requests(record) == asked ? repeats + 1 : 0;
        if (repeats == kMaxRepeatedRequests) {
            session.finishProgress();
            throw RunError(kPluginFailed, "the plug-in's Continue asked for the same pixels " +
                                              std::to_string(kMaxRepeatedRequests) +
                                              " times in a row and never ended the loop; no "
                                              "output was written");
        }
    }
    session.pixels().commit();
    player.play(filterSelectorFinish);
    session.finishProgress();
}

}  // namespace

void applyFilter(const ApplyOptions& options) {
    bundle::Bundle bundle = openBundle(options.bundle);
    const FilterEntryProc entry = entryOf(bundle);
    ImageFile image;
    std::optional<HostImage> mask;
    Descriptor settings;
    VRect filterRect{};
    try {
        image = readImageFile(options.input);
        const std::optional<FileType> wanted = fileTypeOfExtension(options.output);
        if (wanted && *wanted != image.type) {
            throw RunError(kBadInput, options.output + ": the result is written as " +
                                          fileTypeName(image.type) +
                                          ", like the input; give it a matching extension");
        }
        if (!options.selection.empty()) {
            mask = readSelection(options.selection, image.width, image.height);
        }
        filterRect =
            filterRectangle(image.width, image.height, options.rect, mask ? &*mask : nullptr);
        if (!options.settings.empty()) {
            settings = Descriptor::parse(readTextFile(options.settings), options.settings);
        }
    } catch (const RunError&) {
        throw;
    } catch (const std::exception& e) {
        throw RunError(kBadInput, e.what());
    }

    SessionOptions sessionOptions;
    sessionOptions.filterRect = filterRect;
    sessionOptions.dialog = options.dialog;
    sessionOptions.replay = !options.settings.empty();
    sessionOptions.settings = options.settings.empty() ? nullptr : &settings;
    sessionOptions.progress = options.progress;
    sessionOptions.abortAfter = options.abortAfter;
    sessionOptions.documentName = baseName(options.input);
    Session session(image,
                    toHostImage(image, options.planar ? Layout::Planar : Layout::Interleaved),
                    std::move(mask), sessionOptions);
    // A recorded run plays Prepare and Start only, as a host replays an action.
    runSelectors(entry, session, options.settings.empty() || options.dialog);

    if ((image.width > kMaxSmallCoordinate || image.height > kMaxSmallCoordinate) &&
        !session.uses32BitCoordinates()) {
        throw RunError(kPluginFailed,
                       "the plug-in never set PluginUsing32BitCoordinates, but "
                       "the image is larger than 32767 pixels");
    }
    applySelection(session.source(), session.result(), filterRect, session.mask());
    const std::int64_t invalid = fromHostImage(session.result(), image);
    if (invalid > 0) {
        throw RunError(kPluginFailed, "the plug-in wrote " + std::to_string(invalid) +
                                          " 16-bit samples above 32768; no output was written");
    }
    std::optional<PendingFile> record;
    if (!options.record.empty()) {
        std::optional<Descriptor> recorded;
        try {
            recorded = session.recordedDescriptor();
        } catch (const std::exception& e) {
            throw RunError(kPluginFailed, e.what());
        }
        record.emplace(options.record, recorded ? recorded->format() : std::string());
    }
    try {
        writeImageFile(image, options.output);
    } catch (const ImageFileError& e) {
        throw RunError(kBadInput, e.what());
    }
    if (record) {
        record->commit();
    }
}

void playAbout(const std::string& path, std::ostream& out) {
    bundle::Bundle bundle = openBundle(path);
    const FilterEntryProc entry = entryOf(bundle);
    HostServices services(Session::kMaxSpace);
    AboutRecord about{nullptr, services.basicSuite()};
    intptr_t data = 0;
    const int16 result = callEntry(entry, filterSelectorAbout, &about, &data);
    if (services.failed()) {
        throw RunError(kPluginFailed, "during About: " + services.failure());
    }
    if (result != noErr) {
        throw RunError(kPluginFailed, "the plug-in's About answered " + std::to_string(result) +
                                          " (" + resultMeaning(result) + ")");
    }
    out << bundle.name() << ": About answered 0\n";
}

void printInfo(const std::string& path, std::ostream& out) {
    bundle::Bundle bundle = openBundle(path);
    out << "bundle      " << bundle.path() << "\n"
        << "executable  " << bundle.executablePath() << "\n";
    std::string entryState;
    try {
        loadEntry(bundle);
        entryState = "exported";
    } catch (const std::runtime_error& e) {
        entryState = e.what();
    }
    out << "entry       " << entryState << "\n";
    for (const auto& [key, value] : bundle.info().values()) {
        out << key << " = " << value << "\n";
    }
}

}  // namespace orvane::host
