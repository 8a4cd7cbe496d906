/*
 * Plays action events on a set of open documents and keeps a text log of them. play() is the way
 * in: it refuses while the current document is held, has the event carried out, logs the answer
 * and then tells the registered notifiers. A filter event ends in runFilter(), which works on the
 * current document's target layer. Documents are owned by one list, while a second list of plain
 * pointers records activation, its last entry being the current document; the two must be kept in
 * step.
 */
#include "host/action/ActionHost.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "host/action/Vocabulary.h"
#include "host/run/FilterRun.h"
#include "host/run/PluginCall.h"
#include "host/run/Session.h"

namespace orvane::host {
namespace fs = std::filesystem;

std::string EventLog::text() const {
    std::string out;
    for (const std::string& l : _lines) {
        out += l + "\n";
    }
    return out;
}

ActionHost::ActionHost(EventLog& log) : HostServices(kMaxSpace), _log(log) {}

ActionHost::~ActionHost() = default;

// Walks from the innermost active host outwards and answers the first that is an ActionHost, so it
// is also found from under other host services started on top of it. Null if there is none.
ActionHost* ActionHost::current() {
    for (HostServices* host = HostServices::current(); host; host = host->previous()) {
        if (auto* action = dynamic_cast<ActionHost*>(host)) {
            return action;
        }
    }
    return nullptr;
}

void ActionHost::addPlugins(const std::string& folder) {
    // With an error code, the test answers false for a missing folder and does not throw, so the
    // caller gets the message below.
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        throw std::runtime_error(folder + ": no such plug-ins folder");
    }
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".plugin") {
            found.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting gives the plug-ins the same order on every
    // run.
    std::sort(found.begin(), found.end());
    for (const fs::path& path : found) {
        auto bundle = std::make_unique<bundle::Bundle>(bundle::Bundle::open(path.string()));
        const std::string event = bundle->info().value(kOrvaneEventPlistKey);
        // Plug-ins that declare no event cannot be addressed by one and are passed over without an
        // error.
        if (event.empty()) {
            continue;
        }
        std::uint32_t id = 0;
        // Four characters are parsed as they stand; any other length is put in quotes first, so
        // that it is read as a string identifier: abcd stays abcd, while blurMore becomes
        // "blurMore".
        if (!parseCode(event.size() == 4 ? event : "\"" + event + "\"", id)) {
            throw std::runtime_error(path.string() + ": the event \"" + event +
                                     "\" is neither four characters nor a string identifier");
        }
        _plugins.push_back(FilterPlugin{id, std::move(bundle)});
    }
}

void ActionHost::openDocument(const std::string& path) {
    // Read before anything is registered, so an exception here leaves both lists as they were.
    ImageFile image = readImageFile(path);
    auto document = std::make_unique<Document>();
    document->title = fs::path(path).filename().string();
    document->file = fs::absolute(path).lexically_normal().string();
    Layer background;
    background.name = "Background";
    background.background = true;
    background.pixels = std::move(image);
    document->layers.push_back(std::move(background));
    // The plain pointer is taken before the move empties `document`; the object keeps its address
    // when its owner moves into the list.
    _activation.push_back(document.get());
    _documents.push_back(std::move(document));
}

void ActionHost::holdDocument(const std::string& path, const ImageFile& image, bool smartObject) {
    auto document = std::make_unique<Document>();
    document->title = fs::path(path).filename().string();
    document->file = fs::absolute(path).lexically_normal().string();
    // While a held document is current, play() refuses every event.
    document->held = true;
    Layer layer;
    layer.name = smartObject ? "Layer 1" : "Background";
    layer.background = !smartObject;
    layer.smartObject = smartObject;
    // The geometry only: the run has the one copy of the samples.
    layer.pixels.type = image.type;
    layer.pixels.mode = image.mode;
    layer.pixels.width = image.width;
    layer.pixels.height = image.height;
    layer.pixels.bitsPerSample = image.bitsPerSample;
    layer.pixels.colorChannels = image.colorChannels;
    layer.pixels.alpha = image.alpha;
    document->layers.push_back(std::move(layer));
    _activation.push_back(document.get());
    _documents.push_back(std::move(document));
}

Document* ActionHost::currentDocument() {
    return _activation.empty() ? nullptr : _activation.back();
}

// The rectangle is left, top, right, bottom, with right and bottom excluded, and is clipped to the
// layer: {-5, 0, 3, 2} paints columns 0 to 2 of rows 0 and 1. A rectangle that is empty after
// clipping paints nothing, yet the document is still remembered and marked dirty.
void ActionHost::paintStroke(const std::int32_t rect[4], std::uint8_t value) {
    const std::size_t line = _log.line(
        "paint " + std::string(value ? "white " : "black ") + std::to_string(rect[0]) + "," +
        std::to_string(rect[1]) + "," + std::to_string(rect[2]) + "," + std::to_string(rect[3]));
    Document* doc = currentDocument();
    Layer* layer = doc ? &doc->layers[doc->target] : nullptr;
    if (!layer || !doc->maskChannel || !layer->mask) {
        _log.append(line, " refused: no layer mask is selected");
        return;
    }
    doc->remember();
    // Taken again so that the loop works on the layer as it stands after remember().
    layer = &doc->layers[doc->target];
    const std::int32_t width = layer->pixels.width;
    const std::int32_t height = layer->pixels.height;
    for (std::int32_t y = std::max(rect[1], 0); y < std::min(rect[3], height); ++y) {
        for (std::int32_t x = std::max(rect[0], 0); x < std::min(rect[2], width); ++x) {
            (*layer->mask)[static_cast<std::size_t>(y) * width + x] = value;
        }
    }
    doc->dirty = true;
}

OSErr ActionHost::play(std::uint32_t event, const Descriptor& descriptor, int options,
                       std::optional<Descriptor>& result) {
    // Cleared first, so a refused event does not leave the result of an earlier one behind.
    result.reset();
    // The line is written before the event runs and completed with the answer afterwards, so lines
    // logged meanwhile stand below it. Each level of notifier indents by two spaces.
    const std::size_t line =
        _log.line(std::string(2 * _notifying, ' ') + "play " + formatCode(event));
    const Document* current = currentDocument();
    if (current && current->held) {
        note("refused: " + current->title + " is being filtered");
        _log.append(line, " -> " + std::to_string(errEventNotHandled));
        return errEventNotHandled;
    }
    const OSErr answer = carryOut(event, descriptor, options, result);
    _log.append(line, " -> " + std::to_string(answer));
    // Only successful events played from outside a notifier are announced. Events that a notifier
    // plays itself raise no notifications, which keeps notifiers from setting each other off
    // endlessly.
    if (answer == noErr && !_notifying) {
        notify(event, descriptor, options);
    }
    return answer;
}

void ActionHost::notify(std::uint32_t event, const Descriptor& descriptor, int options) {
    // A notifier may remove itself or others while it runs: walk a copy.
    const std::vector<Notifier> notifiers = _notifiers;
    // Because of the copy, a notifier removed during the walk is still called in this round, and
    // one added is first called at the next event.
    for (const Notifier& n : notifiers) {
        if (n.event != event && n.event != code("All ")) {
            continue;
        }
        _log.line(std::string(2 * _notifying, ' ') + "notify " + formatCode(event));
        // Made anew for each notifier and freed once it returns, so the handle is valid only
        // during the call.
        const PIActionDescriptor played = _descriptors.make(descriptor);
        ++_notifying;
        callNotifier(n.proc, event, played, options, n.data);
        --_notifying;
        _descriptors.free(played);
    }
}

SPErr ActionHost::addNotify(SPPluginRef plugin, std::uint32_t event, PIEventNotifierProc proc,
                            void* data) {
    if (!proc) {
        return paramErr;
    }
    // Duplicates are accepted: a notifier added twice is called twice, in the order of
    // registration.
    _notifiers.push_back(Notifier{plugin, event, proc, data});
    _log.line("add notifier " + formatCode(event));
    return kSPNoError;
}

SPErr ActionHost::removeNotify(SPPluginRef plugin, std::uint32_t event) {
    for (auto it = _notifiers.begin(); it != _notifiers.end(); ++it) {
        // The procedure is not compared. The first entry with this plug-in and event goes, so one
        // registered twice needs two removals.
        if (it->plugin == plugin && it->event == event) {
            _notifiers.erase(it);
            _log.line("remove notifier " + formatCode(event));
            return kSPNoError;
        }
    }
    _log.line("remove notifier " + formatCode(event) + " refused: none is registered");
    return paramErr;
}

OSErr ActionHost::getProperty(uint32 signature, uint32 key, int32 index, intptr_t* simple,
                              Handle*) {
    // Only the host's version at index 0 is answered, and only with a place to put it; everything
    // else is paramErr and writes nothing.
    if (signature == kPhotoshopSignature && key == propVersion && index == 0 && simple) {
        *simple = Session::kHostVersion;
        return noErr;
    }
    return paramErr;
}

OSErr ActionHost::runFilter(FilterPlugin& plugin, const Descriptor& descriptor, int options,
                            std::optional<Descriptor>& result) {
    Document* document = currentDocument();
    if (!document) {
        note("refused: a filter event needs an open document");
        return errNoSuchObject;
    }
    Layer& layer = document->layers[document->target];
    try {
        const FilterEntryProc entry = loadEntry(*plugin.bundle);
        // The filter works on a copy, so a run that throws leaves the layer, the document's
        // remembered states and its dirty flag untouched.
        ImageFile pixels = layer.pixels;
        std::optional<Descriptor> recorded = filterHeldImage(
            entry, pixels, descriptor, options == plugInDialogDisplayOption, document->title);
        document->remember();
        layer.pixels = std::move(pixels);
        document->dirty = true;
        // A filter that recorded nothing still gives an empty descriptor, so success always comes
        // with a result.
        result = recorded ? std::move(*recorded) : Descriptor();
        return noErr;
    } catch (const RunError& e) {
        note(plugin.bundle->name() + ": " + e.what());
        // A result of 0 would read as noErr, so it is replaced by errEventNotHandled.
        return static_cast<OSErr>(e.result() ? e.result() : errEventNotHandled);
    } catch (const std::exception& e) {
        note(plugin.bundle->name() + ": " + e.what());
        return errEventNotHandled;
    }
}

}  // namespace orvane::host
