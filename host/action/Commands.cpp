/*
 * Runs automation and palette plug-ins, and filters that use the action suites, against an
 * ActionHost that plays the application's part. The options are parsed and checked first; then the
 * bundle's entry is loaded, the documents are opened and messages go out through sendMessage,
 * while the host records events in an EventLog shared by the run. automate and palette print that
 * log before they judge the final answer, and write documents only after a good one. Failures
 * travel as RunError, whose status separates bad input from a failing plug-in.
 */
#include "host/action/Commands.h"

#include <filesystem>
#include <map>
#include <optional>

#include "host/action/ActionHost.h"
#include "host/action/PaletteScript.h"
#include "host/run/FilterRun.h"
#include "host/run/PluginCall.h"

namespace orvane::host {
namespace fs = std::filesystem;
namespace {

// Statuses carried by RunError: 1 for arguments, files and bundles that cannot be used, 2 when the
// host recorded a failure during a message or the plug-in's final answer is not 0.
constexpr int kBadInput = 1;
constexpr int kPluginFailed = 2;
// 64 MiB, the limit handed to readAll for descriptor and script files.
constexpr std::size_t kMaxTextBytes = std::size_t(64) << 20;

// The options of a command: each `--name value` (or a flag), repeated ones in order.
struct Options {
    std::string bundle;
    std::multimap<std::string, std::string> values;

    // An absent option and an empty value both give an empty string, so a flag has to be tested
    // with values.count instead.
    std::string one(const std::string& name) const {
        const auto found = values.find(name);
        return found == values.end() ? std::string() : found->second;
    }
    // equal_range walks equal keys in the order they were inserted, so the --doc files open in
    // command-line order.
    std::vector<std::string> all(const std::string& name) const {
        std::vector<std::string> out;
        for (auto [it, end] = values.equal_range(name); it != end; ++it) {
            out.push_back(it->second);
        }
        return out;
    }
};

// The first argument must be the bundle; the rest are matched by exact name. A name in
// `repeatable` must also be in `withValue` or `flags` to be known at all. A problem throws at once
// with status 1, so a returned Options holds known names only, repeated just where that is
// allowed.
Options parseOptions(const std::string& command, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& withValue,
                     const std::vector<std::string>& flags,
                     const std::vector<std::string>& repeatable) {
    if (arguments.empty() || arguments[0].rfind("--", 0) == 0) {
        throw RunError(kBadInput, command + ": no bundle given");
    }
    Options options;
    options.bundle = arguments[0];
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        const bool takesValue =
            std::find(withValue.begin(), withValue.end(), name) != withValue.end();
        const bool flag = std::find(flags.begin(), flags.end(), name) != flags.end();
        if (!takesValue && !flag) {
            throw RunError(kBadInput, command + ": unknown option " + name);
        }
        if (options.values.count(name) &&
            std::find(repeatable.begin(), repeatable.end(), name) == repeatable.end()) {
            throw RunError(kBadInput, command + ": " + name + " is given twice");
        }
        if (takesValue && i + 1 >= arguments.size()) {
            throw RunError(kBadInput, command + ": " + name + " needs a value");
        }
        // ++i consumes the value as well, so `--doc a.tif --dialog` is read as the pair --doc,
        // a.tif and then the flag. The check above guarantees that the index exists.
        options.values.emplace(name, takesValue ? arguments[++i] : std::string());
    }
    return options;
}

// The error_code overload keeps is_directory from throwing, so a path that cannot be examined is
// reported as a missing folder too.
void requireFolder(const std::string& option, const std::string& path) {
    std::error_code error;
    if (path.empty()) {
        throw RunError(kBadInput, "the command needs " + option);
    }
    if (!fs::is_directory(path, error)) {
        throw RunError(kBadInput, option + " " + path + ": no such folder");
    }
}

// Runs `action`, turning the host's own failures into RunError with status 1.
template <typename F>
void asBadInput(F action) {
    try {
        action();
    } catch (const RunError&) {
        // A RunError already carries its own status, so it passes unchanged.
        throw;
    } catch (const std::exception& e) {
        throw RunError(kBadInput, e.what());
    }
}

bundle::Bundle openBundle(const std::string& path) {
    try {
        return bundle::Bundle::open(path);
    } catch (const std::exception& e) {
        throw RunError(kBadInput, e.what());
    }
}

AutomationEntryProc loadAutomation(bundle::Bundle& bundle) {
    try {
        return loadAutomationEntry(bundle);
    } catch (const std::exception& e) {
        throw RunError(kBadInput, e.what());
    }
}

// Sends one message and returns the plug-in's answer for the caller to judge. A failure the host
// recorded during the call outranks that answer and is thrown with status 2.
SPErr sendMessage(ActionHost& host, AutomationEntryProc entry, const char* caller,
                  const char* selector, void* message) {
    // The line's index is kept because the call may log events of its own before the answer can be
    // appended to this line.
    const std::size_t line = host.log().line(std::string("message ") + caller + " / " + selector);
    const SPErr result = callAutomation(entry, caller, selector, message);
    host.log().append(line, " -> " + std::to_string(result));
    if (host.failed()) {
        throw RunError(kPluginFailed, std::string("during ") + selector + ": " + host.failure());
    }
    return result;
}

// The documents' states at the end, for the log.
void describeDocuments(ActionHost& host) {
    for (std::size_t i = 0; i < host.documents().size(); ++i) {
        const Document& doc = *host.documents()[i];
        host.log().line("document " + std::to_string(i + 1) + " " + doc.title +
                        (doc.dirty ? " (changed)" : "") +
                        (doc.profile.empty() ? "" : " profile " + doc.profile));
        for (std::size_t k = doc.layers.size(); k-- > 0;) {
            const Layer& layer = doc.layers[k];
            host.log().line("  layer " + layer.name + (k == doc.target ? " (target)" : "") +
                            (layer.visible ? "" : " (hidden)") + (layer.mask ? " (mask)" : "") +
                            (layer.smartObject ? " (smart object)" : ""));
        }
    }
}

// Writes every open document, flattened, into `folder` under its title. Nothing is written
// when a result would replace one of `inputs` or a document's own file.
void writeDocuments(ActionHost& host, const std::string& folder, std::vector<std::string> inputs) {
    // `inputs` is the function's own copy, so the files of the open documents can be added to the
    // ones the caller protects.
    for (const auto& doc : host.documents()) {
        if (!doc->file.empty()) {
            inputs.push_back(doc->file);
        }
    }
    std::vector<std::pair<std::string, FileType>> targets;
    for (const auto& doc : host.documents()) {
        std::string name = doc->title;
        // A slash in a title would otherwise be read as a folder separator.
        std::replace(name.begin(), name.end(), '/', ':');
        std::optional<FileType> type = fileTypeOfExtension(name);
        // A title without a known image extension becomes a TIFF, as Untitled-1 becomes
        // Untitled-1.tif.
        if (!type) {
            name += ".tif";
            type = FileType::Tiff;
        }
        const std::string target = (fs::path(folder) / name).string();
        for (const std::string& input : inputs) {
            std::error_code error;
            // equivalent compares the files themselves, so another spelling of the path or a link
            // is caught; a target that does not exist yet counts as different.
            if (fs::equivalent(target, input, error)) {
                throw RunError(kBadInput, target + " would replace the document's own file " +
                                              input + "; give another --out-dir");
            }
        }
        targets.emplace_back(target, *type);
    }
    // Writing starts only after all targets passed the check. targets[i] belongs to
    // documents()[i], as both loops run in the same order.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        ImageFile image = host.documents()[i]->composite();
        image.type = targets[i].second;
        asBadInput([&] { writeImageFile(image, targets[i].first); });
    }
}

}  // namespace

void automate(const std::vector<std::string>& arguments, std::ostream& out) {
    const Options options =
        parseOptions("automate", arguments, {"--doc", "--out-dir", "--plugins", "--descriptor"},
                     {"--dialog"}, {"--doc"});
    requireFolder("--out-dir", options.one("--out-dir"));
    EventLog log;
    ActionHost host(log);
    bundle::Bundle bundle = openBundle(options.bundle);
    const AutomationEntryProc entry = loadAutomation(bundle);
    Descriptor played;
    asBadInput([&] {
        if (!options.one("--plugins").empty()) {
            host.addPlugins(options.one("--plugins"));
        }
        for (const std::string& doc : options.all("--doc")) {
            host.openDocument(doc);
        }
        const std::string descriptor = options.one("--descriptor");
        if (!descriptor.empty()) {
            played = Descriptor::parse(InputFile(descriptor).readAll(kMaxTextBytes), descriptor);
        }
    });
    // A descriptor without items is passed as null; --dialog decides whether the plug-in is asked
    // to show its dialog.
    PIActionParameters parameters{
        options.values.count("--dialog") ? plugInDialogDisplay : plugInDialogDontDisplay,
        plugInDialogOptional, played.items.empty() ? nullptr : host.descriptors().make(played)};
    PSActionsPlugInMessage message{{kSPCheck, host.pluginRef(), nullptr, host.basicSuite()},
                                   &parameters};
    const SPErr result = sendMessage(host, entry, kPSPhotoshopCaller, kPSDoIt, &message);
    describeDocuments(host);
    out << log.text();
    if (result != 0) {
        throw RunError(kPluginFailed, "the automation entry answered " + std::to_string(result) +
                                          "; the documents were not written");
    }
    writeDocuments(host, options.one("--out-dir"), options.all("--doc"));
}

void applyInDocument(const ApplyOptions& options) {
    EventLog log;
    ActionHost host(log);
    // The options are copied because the hook has to be added. It holds references to host and
    // options, which stay alive through applyFilter below.
    ApplyOptions run = options;
    run.beforeRun = [&](const ImageFile& image) {
        host.holdDocument(options.input, image, options.smartObject);
    };
    applyFilter(run);
}

void palette(const std::vector<std::string>& arguments, std::ostream& out) {
    const Options options =
        parseOptions("palette", arguments, {"--plugins", "--doc", "--script", "--out-dir"}, {}, {});
    if (options.one("--script").empty() || options.one("--doc").empty()) {
        throw RunError(kBadInput, "palette needs --doc and --script");
    }
    requireFolder("--plugins", options.one("--plugins"));
    const std::string outDir = options.one("--out-dir");
    if (!outDir.empty()) {
        requireFolder("--out-dir", outDir);
    }
    std::vector<ScriptLine> script;
    asBadInput([&] {
        const std::string path = options.one("--script");
        script = parseScript(InputFile(path).readAll(kMaxTextBytes), path);
    });
    EventLog log;
    ActionHost host(log);
    bundle::Bundle bundle = openBundle(options.bundle);
    const AutomationEntryProc entry = loadAutomation(bundle);
    asBadInput([&] {
        host.addPlugins(options.one("--plugins"));
        host.openDocument(options.one("--doc"));
    });
    SPMessageData message{kSPCheck, host.pluginRef(), nullptr, host.basicSuite()};
    const SPErr started =
        sendMessage(host, entry, kSPInterfaceCaller, kSPStartupSelector, &message);
    // Only the first failing step is reported: if Startup answers 5 and Shutdown 7, the error
    // names Startup and 5. A failed Startup skips the script, yet Shutdown is still sent.
    SPErr failed = started;
    std::string failedStep = "Startup";
    for (const ScriptLine& line : started == 0 ? script : std::vector<ScriptLine>()) {
        // The script goes on after a refusal: the answer is in the log, as the user sees it.
        if (line.command == ScriptLine::Play) {
            std::optional<Descriptor> answer;
            host.play(line.event, line.descriptor, line.options, answer);
        } else if (line.command == ScriptLine::Paint) {
            host.paintStroke(line.rect, static_cast<std::uint8_t>(line.options));
        } else if (line.command == ScriptLine::DoIt) {
            PIActionParameters parameters{line.options, plugInDialogOptional, nullptr};
            // Takes a copy of the common message data and adds this line's parameters. The answer
            // only reaches the log and does not stop the script, unless the host recorded a
            // failure.
            PSActionsPlugInMessage doIt{message, &parameters};
            sendMessage(host, entry, kPSPhotoshopCaller, kPSDoIt, &doIt);
        } else {
            sendMessage(host, entry, kSPInterfaceCaller, kSPAboutSelector, &message);
        }
    }
    const SPErr stopped =
        sendMessage(host, entry, kSPInterfaceCaller, kSPShutdownSelector, &message);
    if (failed == 0 && stopped != 0) {
        failed = stopped;
        failedStep = "Shutdown";
    }
    describeDocuments(host);
    out << log.text();
    if (failed != 0) {
        throw RunError(kPluginFailed,
                       "the palette's " + failedStep + " answered " + std::to_string(failed));
    }
    if (!outDir.empty()) {
        writeDocuments(host, outDir, {options.one("--doc")});
    }
}

}  // namespace orvane::host
