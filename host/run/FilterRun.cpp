/*
 * Takes a filter plug-in through a whole run, from the command's options to the files written. The
 * bundle is opened and all inputs are read first; then a Session is built around the image, the
 * selectors are played against its record, and the outputs are committed last, so a failure on the
 * way leaves the destinations alone. Between calls the plug-in and the host talk through that
 * record: the plug-in leaves rectangles in it and the host serves them. An image already held in
 * memory goes through the same selector sequence, but nothing is written to disk.
 */
#include "host/run/FilterRun.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <new>

#include "host/image/HostImage.h"
#include "host/image/ImageFiles.h"
#include "host/run/AdvanceCursor.h"
#include "host/run/Display.h"
#include "host/run/DistinctFiles.h"
#include "host/run/FileBands.h"
#include "host/run/PluginCall.h"
#include "host/run/Selection.h"
#include "host/run/Session.h"
#include "host/run/SmartFilter.h"
#include "platform/bundle/Bundle.h"
#include "platform/hostapi/Descriptors.h"

namespace orvane::host {
namespace {

constexpr int kBadInput = 1;
constexpr int kPluginFailed = 2;

// Settings are descriptor text; no recorded run comes near this.
constexpr std::size_t kMaxSettingsBytes = std::size_t(64) << 20;

// A bundle that will not open counts as bad input (status 1), since the plug-in has not been
// called yet.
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

// "photos/a.tif" gives "a.tif"; a path without a slash comes back whole.
std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Plays the selectors of one run; throws RunError at the first non-zero result or breach.
class SelectorPlayer {
public:
    SelectorPlayer(FilterEntryProc entry, Session& session) : _entry(entry), _session(session) {}

    // The breach check comes before the result check, so a broken interface rule is reported even
    // when the plug-in answered 0, and takes precedence over an error code. Returning normally
    // therefore means the call answered 0 and broke no rule.
    void play(int16 selector) {
        const int16 result = callEntry(_entry, selector, _session.record(), &_data);
        checkBreach(selector);
        if (result != noErr) {
            _session.finishProgress();
            throw RunError(kPluginFailed,
                           std::string("the plug-in's ") + selectorName(selector) + " answered " +
                               std::to_string(result) + " (" + resultMeaning(result) + ")" +
                               toolkitHint(selector, result) + "; no output was written",
                           result);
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
    // The plug-in's own value, carried from one selector to the next. It starts at zero and lasts
    // as long as the player, so one player must serve the whole run.
    intptr_t _data = 0;
};

// What the record asks for; a plug-in whose Continue leaves it unchanged time after time
// would keep the host in the loop for ever.
struct Requests {
    // The 16-bit and the 32-bit rectangles are both kept, so a change in either set counts as a
    // new request.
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
    // Comparing raw bytes works only while the struct has no padding: a new member that left a gap
    // could make equal requests look different, and the endless loop would go unnoticed.
    bool operator==(const Requests& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};
constexpr int kMaxRepeatedRequests = 1000;

// A dialog that ends with "brush the effect in" or "apply on a separate layer" hands the
// result to brush filters and layers of a host editor that `apply` has not; through the
// action system the code goes back to the event's player (a palette), which brushes it in.
constexpr std::int32_t kDialogResultBrush = 5102;
constexpr std::int32_t kDialogResultSeparateLayer = 5103;
constexpr std::uint32_t kDialogResultKey = ORVANE_FOUR_CC('d', 'R', 'e', 's');

// Called once the selectors have all answered 0 and before anything is written. It is for runs
// from the command only: filterHeldImage leaves it out, because its caller handles these two
// codes.
void refuseForeignDialogResult(Session& session) {
    std::optional<Descriptor> left;
    try {
        left = session.recordedDescriptor();
    } catch (const std::exception&) {
        return;  // a malformed descriptor is refused where it is recorded
    }
    const DescriptorItem* item = left ? left->find(kDialogResultKey) : nullptr;
    // No descriptor, no such key or a value of another type means there is no dialog result to
    // refuse. Other integer codes pass as well.
    if (!item || item->type != typeInteger) {
        return;
    }
    if (item->integer == kDialogResultBrush) {
        throw RunError(kPluginFailed,
                       "the plug-in's dialog ended with 5102 (brush the effect in): that hands "
                       "the result to brush filters this host does not have; no output was "
                       "written");
    }
    if (item->integer == kDialogResultSeparateLayer) {
        throw RunError(kPluginFailed,
                       "the plug-in's dialog ended with 5103 (apply the effect on a separate "
                       "layer): that hands the result to brush filters this host does not have "
                       "(choose \"apply the filtered effect to the current layer\" in the "
                       "plug-in's settings); no output was written");
    }
}

// Plays Parameters (if asked), Prepare, Start, Continue as often as needed, then Finish. Each step
// throws on failure, so reaching one means all the earlier ones succeeded; after a failure Finish
// is not played.
void runSelectors(FilterEntryProc entry, Session& session, bool playParameters) {
    SelectorPlayer player(entry, session);
    FilterRecord& record = *session.record();
    if (playParameters) {
        player.play(filterSelectorParameters);
    }
    player.play(filterSelectorPrepare);
    // The plug-in may change bufferSpace during Prepare. The value must lie between 0 and maxSpace
    // before Start is played.
    if (record.bufferSpace < 0 || record.bufferSpace > record.maxSpace) {
        throw RunError(kPluginFailed, "the plug-in's Prepare asked for bufferSpace " +
                                          std::to_string(record.bufferSpace) +
                                          ", more than maxSpace (" +
                                          std::to_string(record.maxSpace) + ")");
    }
    player.play(filterSelectorStart);
    // Between the calls the host serves the rectangles the plug-in left in the record.
    int repeats = 0;
    // The plug-in ends the loop by leaving nothing pending. If that is already so after Start,
    // Continue is not played at all.
    while (session.pixels().pending()) {
        // Copied before the exchange and the call, because Continue overwrites the record in
        // place.
        const Requests asked(record);
        try {
            session.pixels().exchange();
        } catch (const RefusedRequest& refused) {
            // A request the host cannot serve is the plug-in's failure, hence status 2, and it
            // ends the run without another call.
            session.finishProgress();
            throw RunError(kPluginFailed, std::string("the plug-in asked for pixels the host "
                                                      "refuses: ") +
                                              refused.what() + "; no output was written");
        }
        player.play(filterSelectorContinue);
        // Counts unchanged requests in a row. The first Continue that leaves the record as it was
        // makes it 1, and any change sets it back to 0, so 999 repeats followed by a new rectangle
        // are still accepted while the 1000th repeat ends the run.
        repeats = Requests(record) == asked ? repeats + 1 : 0;
        if (repeats == kMaxRepeatedRequests) {
            session.finishProgress();
            throw RunError(kPluginFailed, "the plug-in's Continue asked for the same pixels " +
                                              std::to_string(kMaxRepeatedRequests) +
                                              " times in a row and never ended the loop; no "
                                              "output was written");
        }
    }
    // Reached only when the loop ended by itself; a refused or endless request has thrown past it.
    session.pixels().commit();
    player.play(filterSelectorFinish);
    session.finishProgress();
}

}  // namespace

namespace {

// Filled completely before the first selector is played, so an unreadable input stops the run
// before the plug-in sees a record. It serves one run only: filterImage moves the mask out and
// adopts the image.
struct RunInputs {
    std::unique_ptr<InputFile> file;  // open while the run may read source bands again
    ImageFile image;
    std::optional<HostImage> mask;
    std::optional<Descriptor> settings;
    VRect filterRect{};
    std::string bundleIdentifier;
    std::optional<SmartFilter> smartFilter;  // the one re-opened
};

// The settings a bundle names for runs given none (Info.plist OrvaneDefaultSettings): a
// plain file name inside its Contents/Resources.
std::string defaultSettingsOf(const bundle::Bundle& bundle) {
    const std::string name = bundle.info().value("OrvaneDefaultSettings");
    // An empty result tells readInputs that there are no default settings.
    if (name.empty()) {
        return std::string();
    }
    // With slashes ruled out, "." and ".." are the only names left that would lead to a directory
    // instead of an entry inside Resources.
    if (name.find('/') != std::string::npos || name == "." || name == "..") {
        throw RunError(kBadInput, bundle.path() +
                                      ": OrvaneDefaultSettings must name a file in "
                                      "Contents/Resources, not \"" +
                                      name + "\"");
    }
    return bundle.path() + "/Contents/Resources/" + name;
}

// The smart filter kept in `path`, when the file is there.
std::optional<SmartFilter> keptSmartFilter(const ApplyOptions& options,
                                           const std::string& bundleIdentifier) {
    const std::string& path = options.smartFilter;
    std::error_code ignored;
    // symlink_status does not follow a link, so a dangling link counts as present and fails when
    // it is read, instead of passing for a smart filter not made yet.
    if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) {
        return std::nullopt;
    }
    // Refused only when the smart filter already exists. For a new one, --settings supplies the
    // settings of its first run.
    if (!options.settings.empty()) {
        throw RunError(kBadInput, "--settings: the smart filter " + path +
                                      " keeps its own settings; give one or the other");
    }
    return SmartFilter::parse(InputFile(path).readAll(kMaxSettingsBytes), path, bundleIdentifier);
}

// Order matters here: the paths are compared before a file is opened, the image is decoded before
// its type and size are used, and the mask is read before the filter rectangle that depends on it.
RunInputs readInputs(const ApplyOptions& options, const bundle::Bundle& bundle) {
    RunInputs inputs;
    inputs.bundleIdentifier = bundle.identifier();
    try {
        checkDistinctFiles({{"--in", options.input},
                            {"--out", options.output},
                            {"--record", options.record},
                            {"--settings", options.settings},
                            {"--selection", options.selection},
                            {"--smart-filter", options.smartFilter}});
        // Looked up even when other settings will be used, so a bundle with an unacceptable name
        // is refused in every run.
        const std::string defaultSettings = defaultSettingsOf(bundle);
        inputs.smartFilter = keptSmartFilter(options, inputs.bundleIdentifier);
        inputs.file = std::make_unique<InputFile>(options.input);
        inputs.image = decodeImageFile(*inputs.file);
        const ImageFile& image = inputs.image;
        // The input's decoded type decides the output format. An extension that maps to no type is
        // let through; one that maps to a different type is refused before any filtering is done.
        const std::optional<FileType> wanted = fileTypeOfExtension(options.output);
        if (wanted && *wanted != image.type) {
            throw RunError(kBadInput, options.output + ": the result is written as " +
                                          fileTypeName(image.type) +
                                          ", like the input; give it a matching extension");
        }
        if (!options.selection.empty()) {
            inputs.mask = readSelection(options.selection, image.width, image.height);
        }
        inputs.filterRect = filterRectangle(image.width, image.height, options.rect,
                                            inputs.mask ? &*inputs.mask : nullptr);
        const std::string& settings = options.settings.empty() ? defaultSettings : options.settings;
        // Settings come from the smart filter first, then from --settings, then from the bundle's
        // default. A re-opened smart filter that holds no settings does not fall back on the
        // default.
        if (inputs.smartFilter) {
            inputs.settings = inputs.smartFilter->settings;
        } else if (!settings.empty()) {
            inputs.settings =
                Descriptor::parse(InputFile(settings).readAll(kMaxSettingsBytes), settings);
        }
    } catch (const RunError&) {
        // RunError is a std::exception too: without this branch the last handler would rebuild it
        // with status 1 and drop any plug-in result it carries.
        throw;
    } catch (const std::bad_alloc&) {
        throw RunError(kBadInput, options.input + ": there is not enough memory to read the image");
    } catch (const std::exception& e) {
        throw RunError(kBadInput, e.what());
    }
    return inputs;
}

// Writes the result and the recorded descriptor, if asked for, beside their destinations,
// then commits both together.
void writeOutputs(const ApplyOptions& options, const ImageFile& image,
                  const std::optional<Descriptor>& recorded,
                  const std::optional<SmartFilter>& smartFilter) {
    // All files are written in full before any is committed, so a failed write, on a full disk for
    // example, throws before commitAll is reached.
    try {
        PendingFile imageFile(options.output);
        encodeImageFile(image, imageFile);
        const auto textFile = [](std::optional<PendingFile>& file, const std::string& path,
                                 const std::string& text) {
            file.emplace(path);
            if (!file->write(text.data(), text.size())) {
                throw file->failure();
            }
        };
        std::optional<PendingFile> recordFile, smartFilterFile;
        if (!options.record.empty()) {
            // A requested record is written even if the plug-in left no descriptor; the file is
            // then empty.
            textFile(recordFile, options.record, recorded ? recorded->format() : std::string());
        }
        if (smartFilter) {
            textFile(smartFilterFile, options.smartFilter, smartFilter->format());
        }
        // Outputs that were not asked for are passed as null.
        commitAll({&imageFile, recordFile ? &*recordFile : nullptr,
                   smartFilterFile ? &*smartFilterFile : nullptr});
    } catch (const FileError& e) {
        throw RunError(kBadInput, e.what());
    }
}

// Runs the plug-in on the inputs and turns its result into files. Checks that can refuse the
// result come before writeOutputs, so the messages can say that no output was written.
void filterImage(const ApplyOptions& options, FilterEntryProc entry, RunInputs& inputs) {
    ImageFile& image = inputs.image;
    SessionOptions sessionOptions;
    sessionOptions.filterRect = inputs.filterRect;
    sessionOptions.dialog = options.dialog;
    sessionOptions.replay = inputs.settings.has_value();
    // Points into `inputs`, which the caller owns and which outlives the session.
    sessionOptions.settings = inputs.settings ? &*inputs.settings : nullptr;
    sessionOptions.progress = options.progress;
    sessionOptions.abortAfter = options.abortAfter;
    sessionOptions.documentName = baseName(options.input);
    if (inputs.smartFilter && inputs.smartFilter->parameters) {
        sessionOptions.parameters = &*inputs.smartFilter->parameters;
    }
    std::unique_ptr<AdvanceCursor> cursor;
    if (options.advanceCursor) {
        cursor = std::make_unique<AdvanceCursor>();
        sessionOptions.advanceCursor = cursor.get();
    }
    // Prints from its destructor, so the summary also appears when the run ends in an exception.
    // It is declared after `cursor` and so destroyed before it, while the pointer is still valid.
    struct Summary {
        const AdvanceCursor* cursor;
        ~Summary() {
            if (cursor) {
                std::cerr << "orvane-host: " << cursor->summary() << "\n";
            }
        }
    } summary{cursor.get()};
    // One copy of the image: the document the plug-in reads and writes. The source of what it
    // wrote over comes back from the file, or is kept aside where the file cannot give it.
    std::unique_ptr<SourceBands> bands = fileBandsOf(image, *inputs.file);
    HostImage document =
        adoptAsHostImage(image, options.planar ? Layout::Planar : Layout::Interleaved);
    // The document, the mask and the bands now belong to the session; the mask must be reached
    // through session.mask() from here on, as inputs.mask has been moved from.
    Session session(image, std::move(document), std::move(inputs.mask), sessionOptions,
                    std::move(bands));
    // A recorded run plays Prepare and Start only, as a host replays an action.
    runSelectors(entry, session, !inputs.settings || options.dialog);
    refuseForeignDialogResult(session);

    // A 16-bit rectangle ends at 32767, so on an image 40000 pixels wide a plug-in that never
    // switched to 32-bit coordinates could not have addressed the right edge. This can only be
    // judged afterwards, since the plug-in sets the flag during its calls.
    if ((image.width > kMaxSmallCoordinate || image.height > kMaxSmallCoordinate) &&
        !session.uses32BitCoordinates()) {
        throw RunError(kPluginFailed,
                       "the plug-in never set PluginUsing32BitCoordinates, but "
                       "the image is larger than 32767 pixels");
    }
    // Must come before releaseResult, which takes the pixels out of the session while this step
    // still needs both source and result.
    applySelection(session.source(), session.result(), inputs.filterRect, session.mask());
    const std::int64_t invalid = releaseToFile(session.releaseResult(), image);
    // One sample out of range is enough to reject the whole result; the count is for the message.
    if (invalid > 0) {
        throw RunError(kPluginFailed, "the plug-in wrote " + std::to_string(invalid) +
                                          " 16-bit samples above 32768; no output was written");
    }
    std::optional<Descriptor> recorded;
    std::optional<SmartFilter> smartFilter;
    try {
        // A malformed descriptor, passed over by refuseForeignDialogResult, fails here, but only
        // in a run that was asked to keep it.
        if (!options.record.empty() || !options.smartFilter.empty()) {
            recorded = session.recordedDescriptor();
        }
        if (!options.smartFilter.empty()) {
            // Built afresh from this run, so a re-opened smart filter is replaced by its new
            // parameters and settings.
            smartFilter = SmartFilter{inputs.bundleIdentifier, session.parameterBlock(), recorded};
        }
    } catch (const std::exception& e) {
        throw RunError(kPluginFailed, e.what() + std::string("; no output was written"));
    }
    writeOutputs(options, image, recorded, smartFilter);
}

}  // namespace

// Works without files: no selection, smart filter or source bands, and the filter rectangle is the
// whole image.
std::optional<Descriptor> filterHeldImage(FilterEntryProc entry, ImageFile& image,
                                          const Descriptor& settings, bool dialog,
                                          const std::string& documentName) {
    SessionOptions sessionOptions;
    sessionOptions.filterRect = VRect{0, 0, image.height, image.width};
    sessionOptions.dialog = dialog;
    // A descriptor without items counts as no settings: the plug-in is given none, and Parameters
    // is played as in a first run.
    sessionOptions.replay = !settings.items.empty();
    sessionOptions.settings = sessionOptions.replay ? &settings : nullptr;
    sessionOptions.documentName = documentName;
    // The copy receives the filtered samples, so `image` stays as it was if anything below throws.
    ImageFile result = image;
    std::optional<Descriptor> recorded;
    {
        // The inner block destroys the session before `image`, which it was built on, is replaced.
        Session session(image, toHostImage(image, Layout::Interleaved), std::nullopt,
                        sessionOptions);
        runSelectors(entry, session, !sessionOptions.replay || dialog);
        const std::int64_t invalid = fromHostImage(session.result(), result);
        if (invalid > 0) {
            throw RunError(kPluginFailed, "the plug-in wrote " + std::to_string(invalid) +
                                              " 16-bit samples above 32768");
        }
        try {
            recorded = session.recordedDescriptor();
        } catch (const std::exception& e) {
            throw RunError(kPluginFailed, e.what());
        }
    }
    // Past the last check that can fail, so the caller sees either the old image or the complete
    // new one.
    image = std::move(result);
    return recorded;
}

void applyFilter(const ApplyOptions& options) {
    if (options.dialog) {
        requireDisplay();
    }
    // Declared first so that it is destroyed last: `entry` points into the code this bundle
    // loaded.
    bundle::Bundle bundle = openBundle(options.bundle);
    const FilterEntryProc entry = entryOf(bundle);
    RunInputs inputs = readInputs(options, bundle);
    // Must run before filterImage, which adopts the image's samples for the document.
    if (options.beforeRun) {
        options.beforeRun(inputs.image);
    }
    // Noted beforehand for the message, so that it does not depend on what the run has done to the
    // image.
    const std::int32_t width = inputs.image.width, height = inputs.image.height;
    try {
        filterImage(options, entry, inputs);
    } catch (const std::bad_alloc&) {
        throw RunError(kBadInput, options.input + ": there is not enough memory to filter the " +
                                      std::to_string(width) + " x " + std::to_string(height) +
                                      " image; no output was written");
    }
}

void playAbout(const std::string& path, std::ostream& out) {
    bundle::Bundle bundle = openBundle(path);
    const FilterEntryProc entry = entryOf(bundle);
    // About needs no image, so there is no Session, just the host services with the same memory
    // limit.
    HostServices services(Session::kMaxSpace);
    AboutRecord about{nullptr, services.basicSuite()};
    intptr_t data = 0;
    const int16 result = callEntry(entry, filterSelectorAbout, &about, &data);
    // As in SelectorPlayer, a breach is reported ahead of the plug-in's own answer.
    if (services.failed()) {
        throw RunError(kPluginFailed, "during About: " + services.failure());
    }
    if (result != noErr) {
        throw RunError(kPluginFailed, "the plug-in's About answered " + std::to_string(result) +
                                          " (" + resultMeaning(result) + ")" +
                                          toolkitHint(filterSelectorAbout, result));
    }
    out << bundle.name() << ": About answered 0\n";
}

void printInfo(const std::string& path, std::ostream& out) {
    bundle::Bundle bundle = openBundle(path);
    out << "bundle      " << bundle.path() << "\n"
        << "executable  " << bundle.executablePath() << "\n";
    std::string entryState;
    try {
        // Called only to see whether it throws. A missing entry becomes part of the report, and
        // the bundle's values are still printed.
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
