/*
 * Owns the list of presets and the tags that group them, and carries their changes to disk.
 * Loading runs on a thread of its own, and the public operations first call `awaitLoad`, so they
 * see the finished list. New, imported and updated presets take the same path: the stack gets its
 * name and tags, is written to a file, and only then is adopted into the list and its tags.
 * Helpers such as `insert`, `adopt`, `contains` and `forget` do not wait themselves and rely on
 * their callers for it. File system exceptions caught here are logged and turned into an empty or
 * false result.
 */
#include "plugin/common/stylebrowser/PresetDataController.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/DirectoryIterator.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "gui/Application.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/stylebrowser/PresetFolders.h"

namespace lumo::plugin_common {

namespace {

using String = PresetDataController::String;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

std::string plain(const String& s) {
    return std::string(s.data(), s.length());
}

const String kGeneral = text("general");
const String kName = text("name");
const String kTags = text("tags");

// Takes the text after the last dot without regard to case, so "a.lp" and "a.b.LP" pass. A name
// without a dot is compared whole, so a file called just "lp" passes too.
bool isPresetFile(const String& fileName) {
    const std::string name = plain(fileName);
    const size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? name : name.substr(dot + 1);
    // The parameter is an `unsigned char` because `toupper` is undefined for negative values,
    // which bytes of non-ASCII names can have.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext == "LP";
}

// `stem` + ".lp", or `stem` + separator + n + ".lp" for the smallest free n from 1 (always
// numbered when `numbered`).
String freeFileName(const String& folder, const std::string& stem, const std::string& separator,
                    bool numbered) {
    // With stem "Warm" and separator "_" the candidates are "Warm.lp", "Warm_1.lp", "Warm_2.lp"
    // and so on. Nothing is created here; the caller writes the file.
    if (!numbered) {
        const String plainName = filesystem::pathJoin(folder, String(stem + ".lp"));
        if (!filesystem::exists(plainName)) {
            return plainName;
        }
    }
    for (int n = 1;; ++n) {
        const String candidate =
            filesystem::pathJoin(folder, String(stem + separator + std::to_string(n) + ".lp"));
        if (!filesystem::exists(candidate)) {
            return candidate;
        }
    }
}

Preset::Ptr makePreset(PresetType type, const util::SharedPtr<Configuration>& configuration) {
    switch (type) {
        case User:
            return Preset::Ptr(new TypedPreset<User>(configuration));
        case Imported:
            return Preset::Ptr(new TypedPreset<Imported>(configuration));
        // `BuiltIn` and any value outside the enum end up here.
        default:
            return Preset::Ptr(new TypedPreset<BuiltIn>(configuration));
    }
}

// A failure comes out as an exception, which the callers catch.
void ensureFolder(const String& folder) {
    if (!filesystem::exists(folder)) {
        filesystem::createDirectories(folder);
    }
}

}  // namespace

PresetDataController::PresetDataController(ApplicationController& application)
    : _application(application) {
    if (!_application.isAboutRun()) {
        // `imageAvailabilityChanged` runs only on a change, so an image that was already there
        // would leave the handler unwatched.
        LUMO_ASSERT(!_application.imageAvailable.get());
        _applicationConnection = scoped(
            _application.imageAvailable.changed().connect([this] { imageAvailabilityChanged(); }));
    }
    // Listeners outside need to know only `presetsChanged`; the loading thread's last step is to
    // emit `_loaded`.
    _loaded.connect([this] { presetsChanged.emit(); });
}

PresetDataController::~PresetDataController() {
    // The loading thread works on this object's members, so it has to end before anything is torn
    // down.
    waitForLoading();
    _applicationConnection = ScopedConnection();
    _imageConnections.clear();
}

// Thumbnails are rendered from the current image. While one is available each change of the image
// handler resets them, and when it goes the watching stops and they are reset once more.
void PresetDataController::imageAvailabilityChanged() {
    if (_application.imageAvailable.get()) {
        _imageConnections.push_back(
            scoped(_application.imageHandler.changed().connect([this] { resetThumbnails(); })));
    } else {
        _imageConnections.clear();
        resetThumbnails();
    }
}

// Blocks until no load is running and returns at once if none was started. The mutex covers just
// `_loadRunning` and `_loader`; the list and the tags are kept apart from the loading thread by
// this wait, not by a lock.
void PresetDataController::awaitLoad() const {
    std::unique_lock<std::mutex> lock(_loadMutex);
    // `load` itself calls methods that wait here. The loading thread has to pass, or it would wait
    // for its own end.
    if (_loadRunning && std::this_thread::get_id() == _loader) {
        return;
    }
    _loadEnded.wait(lock, [this] { return !_loadRunning; });
}

// An earlier load is joined first, so two never run at once.
void PresetDataController::startLoading() {
    waitForLoading();
    {
        std::lock_guard<std::mutex> lock(_loadMutex);
        // Set before the thread exists, so that a caller coming right after `startLoading` already
        // waits. The old thread id is cleared as well, because ids can be used again and would let
        // the wrong thread through.
        _loadRunning = true;
        _loader = std::thread::id();
    }
    _loading.reset(new thread::Thread([this] {
        {
            std::lock_guard<std::mutex> lock(_loadMutex);
            _loader = std::this_thread::get_id();
        }
        load();
        {
            std::lock_guard<std::mutex> lock(_loadMutex);
            // Lowered before the waiters are woken and before `_loaded` goes out, so a listener
            // that asks for the presets is not held up.
            _loadRunning = false;
        }
        _loadEnded.notify_all();
        _loaded.emit();
    }));
}

// Does nothing without a thread. It must not be called on the loading thread, which would then
// join itself.
void PresetDataController::waitForLoading() {
    if (_loading) {
        _loading->join();
        _loading.reset();
    }
}

void PresetDataController::load() {
    // Without a running application the path is empty and the built-in folders are skipped; user
    // and imported presets still load.
    const String resources = gui::application() ? gui::application()->resourcePath() : String();
    Configurations builtIn;
    for (const char* folder : {"presets", "styles"}) {
        const String path = filesystem::pathJoin(resources, text(folder));
        if (!resources.empty() && filesystem::exists(path)) {
            const Configurations found = loadPresetConfigurations(path);
            builtIn.insert(builtIn.end(), found.begin(), found.end());
        }
    }
    addPresets(builtIn, BuiltIn);
    addPresets(loadPresetConfigurations(userPresetsFolder()), User);
    addPresets(loadPresetConfigurations(importedPresetsFolder()), Imported);
    // Made last and without regard to content, so these tags exist even when no preset carries
    // them. `setFavorite` depends on "Favorites" being there.
    for (const char* tag : {"All", "Custom", "Imported", "Favorites", "RecentlyUsed"}) {
        getOrCreateTag(text(tag));
    }
}

// Collects the paths first and reads the files afterwards. If the listing throws half way, the
// files found so far are still loaded. Directories are passed over, whatever their name, and a
// file that cannot be read is left out.
PresetDataController::Configurations PresetDataController::loadPresetConfigurations(
    const String& folder) {
    std::vector<String> files;
    if (filesystem::exists(folder)) {
        try {
            for (filesystem::DirectoryIterator it(folder), end; it != end; ++it) {
                const String path = it.path();
                if (!filesystem::isDirectory(path) && isPresetFile(filesystem::leaf(path))) {
                    files.push_back(path);
                }
            }
        } catch (const filesystem::FSException& e) {
            LUMO_LOGF(ERROR, "FSException: %*") % String(e.what(), text::MrmCopy);
        }
    }
    Configurations loaded;
    for (const String& file : files) {
        util::SharedPtr<FilterModuleXMLConfiguration> configuration(
            new FilterModuleXMLConfiguration);
        if (configuration->loadFromFile(file)) {
            loaded.push_back(configuration);
        }
    }
    return loaded;
}

void PresetDataController::addPresets(const Configurations& configurations, PresetType type) {
    awaitLoad();
    for (const auto& configuration : configurations) {
        // A negative index means that the file has no general group, and so nowhere to take a name
        // or tags from.
        if (!configuration || configuration->getGroupIndex(kGeneral) < 0) {
            continue;
        }
        // A file without a name is passed over; the files after it still load.
        if (configuration->getPropertyAsString(kGeneral, kName, String()).empty()) {
            LUMO_LOGF(WARNING, "Preset file '%*' has no name and is not loaded.") %
                configuration->getPath();
            continue;
        }
        const Preset::Ptr preset = makePreset(type, configuration);
        insert(preset);
        const auto tags =
            configuration->getPropertyAsStringArray(kGeneral, kTags, Configuration::StringArray());
        // Only a file without tags gets one by its origin. A built-in preset without tags joins
        // none and is found through the full list alone.
        if (tags.empty()) {
            if (type == User) {
                getOrCreateTag(text("Custom"))->addPreset(preset);
            } else if (type == Imported) {
                getOrCreateTag(text("Imported"))->addPreset(preset);
            }
        }
        for (const String& tag : tags) {
            // Adds to the tag directly, without the signals of `addPresetToTag`; the end of the
            // load is announced as a whole.
            getOrCreateTag(tag)->addPreset(preset);
        }
    }
}

void PresetDataController::insert(const Preset::Ptr& preset) {
    // Finds the first entry that does not sort before the new one. If that entry is equivalent,
    // with the same name and path, the list stays as it is.
    const auto at = std::lower_bound(_presets.begin(), _presets.end(), preset, PresetLess());
    if (at == _presets.end() || PresetLess()(preset, *at)) {
        _presets.insert(at, preset);
    }
}

// The last step for a stack whose file is already written. The preset shares the caller's stack
// object instead of copying it, so later changes to that object reach the preset.
Preset::Ptr PresetDataController::adopt(PresetType type,
                                        const util::SharedPtr<Configuration>& stack,
                                        const std::vector<String>& tags) {
    const Preset::Ptr preset = makePreset(type, stack);
    // Imported presets keep the size they are made with.
    if (type == User) {
        preset->setThumbnailSize(_thumbnailSize);
    }
    insert(preset);
    for (const String& tag : tags) {
        addPresetToTag(preset, tag);
    }
    return preset;
}

// Compares the objects themselves: another preset with the same name and file does not count.
bool PresetDataController::contains(const Preset::Ptr& preset) const {
    return std::any_of(_presets.begin(), _presets.end(),
                       [&](const Preset::Ptr& p) { return p.get() == preset.get(); });
}

// The preset leaves the list first, so that whoever a tag tells of the removal finds it gone.
void PresetDataController::forget(const Preset::Ptr& preset) {
    const Preset::Ptr kept = preset;  // `preset` may be the list's own entry
    _presets.erase(std::remove_if(_presets.begin(), _presets.end(),
                                  [&](const Preset::Ptr& p) { return p.get() == kept.get(); }),
                   _presets.end());
    for (auto& [name, tag] : _tags) {
        tag->removePreset(kept);
    }
}

// Returns a copy, so the caller can go through it while presets are added or deleted.
std::vector<Preset::Ptr> PresetDataController::allPresets() const {
    awaitLoad();
    return _presets;
}

Preset::Ptr PresetDataController::findPreset(const String& name) const {
    awaitLoad();
    for (const Preset::Ptr& preset : _presets) {
        if (preset->name() == name) {
            return preset;
        }
    }
    return Preset::Ptr();
}

PresetTag::Ptr PresetDataController::tagByName(const String& name) const {
    awaitLoad();
    const auto it = _tags.find(name);
    return it == _tags.end() ? PresetTag::Ptr() : it->second;
}

std::vector<PresetTag::Ptr> PresetDataController::sortedTags(const TagNameSorter& sorter) const {
    awaitLoad();
    std::vector<PresetTag::Ptr> tags;
    for (const auto& [name, tag] : _tags) {
        // `rfind` from position 0 can match only at the start: "filter_x" is left out,
        // "my_filter_x" stays.
        if (plain(name).rfind("filter_", 0) != 0) {
            tags.push_back(tag);
        }
    }
    // Tags that the sorter holds equal keep the order of the map.
    std::stable_sort(tags.begin(), tags.end(), TagNameSorter(sorter));
    return tags;
}

PresetTag::Ptr PresetDataController::getOrCreateTag(const String& tagName) {
    awaitLoad();
    const auto it = _tags.find(tagName);
    if (it != _tags.end()) {
        return it->second;
    }
    const PresetTag::Ptr tag = createPresetTag(tagName);
    _tags[tag->name()] = tag;
    return tag;
}

// Unlike `getOrCreateTag`, this tells listeners. `emplace` leaves an existing tag in place, and
// the one just made is then dropped. The preset joins before any signal, so a listener to
// `tagsChanged` finds the new tag already filled; that signal goes out for a new tag only,
// `presetAddedToTag` each time.
void PresetDataController::addPresetToTag(const Preset::Ptr& preset, const String& tagName) {
    awaitLoad();
    const PresetTag::Ptr made = createPresetTag(tagName);
    const auto inserted = _tags.emplace(made->name(), made);
    const PresetTag::Ptr tag = inserted.first->second;
    tag->addPreset(preset);
    if (inserted.second) {
        tagsChanged.emit();
    }
    presetAddedToTag.emit(tag, preset);
}

// One pass over the list, comparing with the current candidate. With "Warm" and "Warm_1" present
// and nothing excluded, "Warm" meets the first and becomes "Warm_1", meets the second and becomes
// "Warm_2", which is returned.
String PresetDataController::uniqueName(const String& name, const Preset::Ptr& excluded) const {
    awaitLoad();
    String result = name;
    int count = 0;
    for (const Preset::Ptr& preset : _presets) {
        if (!(preset->name() == result)) {
            continue;
        }
        if (excluded) {
            if (preset->filePath() == excluded->filePath()) {
                return result;
            }
            continue;
        }
        ++count;
        result = String(plain(name) + "_" + std::to_string(count));
    }
    return result;
}

// Joins the local time to the second and a number that adds the milliseconds. The number is the
// seconds modulo 1,048,576, times 1000, plus the milliseconds: 1,048,577 seconds and 5 ms since
// the epoch give 1 * 1000 + 5 = 1005. It repeats after about 12 days, which the time in front
// tells apart.
void PresetDataController::assignUid(Configuration& configuration) {
    const auto now = std::chrono::system_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    // `tm_year` counts from 1900 and `tm_mon` from 0, hence the two additions.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    const long long suffix = (static_cast<long long>(seconds) % 1048576) * 1000 + ms % 1000;
    configuration.setProperty(kGeneral, text("uid"), String(stamp + std::to_string(suffix)), true);
}

Preset::Ptr PresetDataController::addPreset(
    const String& name, const util::SharedPtr<FilterModuleXMLConfiguration>& stack, bool replace) {
    return addPresetWithTags(name, stack, replace, {text("Custom")});
}

// Nothing joins the list until the file is written, so a failed write leaves presets and tags
// unchanged. The stack itself is altered before that: it gets the root name, a free name, the tags
// and a uid.
Preset::Ptr PresetDataController::addPresetWithTags(
    const String& name, const util::SharedPtr<FilterModuleXMLConfiguration>& stack, bool replace,
    const std::vector<String>& tags) {
    awaitLoad();
    if (!stack) {
        return Preset::Ptr();
    }
    try {
        const String unique = uniqueName(name, Preset::Ptr());
        stack->setRootName(presetRootName());
        stack->setProperty(kGeneral, kName, unique, true);
        stack->setProperty(kGeneral, kTags, tags, true);
        const String folder = userPresetsFolder();
        LUMO_LOGF(DEBUG, "Getting User Preset Path Directory '%*'") % folder;
        try {
            ensureFolder(folder);
        } catch (const filesystem::FSException& e) {
            LUMO_LOGF(ERROR, "Could not create directory '%1'! Exception was %2") % folder %
                String(e.what(), text::MrmCopy);
            return Preset::Ptr();
        }
        // A replacement path is taken as it stands. Otherwise the number is always added: "Warm"
        // becomes "Warm_up_1.lp", or "Warm_up_2.lp" if that exists.
        const String file =
            replace && !_replacePath.empty()
                ? _replacePath
                : freeFileName(folder,
                               plain(filesystem::replaceSpecialChars(unique, text("_"))) + "_up_",
                               "", true);
        assignUid(*stack);
        if (!stack->writeToFile(file, true)) {
            // The replacement path holds for one write, so it is cleared after a failed one as
            // well as after a successful one.
            _replacePath = String();
            return Preset::Ptr();
        }
        _replacePath = String();
        return adopt(User, stack, tags);
    } catch (const filesystem::FSException& e) {
        LUMO_LOGF(ERROR, "FSException: %*") % String(e.what(), text::MrmCopy);
    }
    return Preset::Ptr();
}

Preset::Ptr PresetDataController::importPreset(
    const String& fileName, const util::SharedPtr<FilterModuleXMLConfiguration>& stack) {
    return importPresetWithTags(fileName, stack, {text("Imported")});
}

// The three checks, on root name, general group and name, come before the first change to the
// stack, so a refused stack goes back as it came. Unlike a user preset, an imported one is given
// no new uid.
Preset::Ptr PresetDataController::importPresetWithTags(
    const String& fileName, const util::SharedPtr<FilterModuleXMLConfiguration>& stack,
    const std::vector<String>& tags) {
    awaitLoad();
    if (!stack) {
        return Preset::Ptr();
    }
    const auto constants = PluginConstantsStore::Instance().lock();
    // Used in the messages only; without the constants it is empty.
    const String product = constants.isNull() ? String() : constants->PLUGINNAMEINTERN();
    try {
        const String folder = importedPresetsFolder();
        ensureFolder(folder);
        if (!(stack->getRootName() == presetRootName())) {
            LUMO_LOGF(ERROR,
                      "getConfigurationName is false: The imported file can not be loaded by "
                      "preset browser. Data format differs from the one used in %*") %
                product;
            return Preset::Ptr();
        }
        if (stack->getGroupIndex(kGeneral) < 0) {
            LUMO_LOGF(ERROR,
                      " The imported file can not be loaded by preset browser. Data format "
                      "differs from the used one in %*") %
                product;
            return Preset::Ptr();
        }
        const String name = stack->getPropertyAsString(kGeneral, kName, String());
        if (name.empty()) {
            LUMO_LOGF(ERROR, "The imported preset does not have a name.");
            return Preset::Ptr();
        }
        stack->setProperty(kGeneral, kName, uniqueName(name, Preset::Ptr()), true);
        stack->setProperty(kGeneral, kTags, tags, true);
        // The file is named after the imported file and not after the preset, so the two may be
        // numbered differently. "Warm.lp" keeps its name if it is free and otherwise becomes
        // "Warm_1.lp".
        const std::string stem = plain(filesystem::truncateExtension(filesystem::leaf(fileName)));
        if (!stack->writeToFile(freeFileName(folder, stem, "_", false), true)) {
            return Preset::Ptr();
        }
        return adopt(Imported, stack, tags);
    } catch (const filesystem::FSException& e) {
        LUMO_LOGF(ERROR, "FSException: %*") % String(e.what(), text::MrmCopy);
    }
    return Preset::Ptr();
}

PresetDataController::String PresetDataController::exportFileName(const String& folder,
                                                                  const String& name) {
    // A folder part in the name is dropped before the special characters are replaced.
    const String stem = filesystem::replaceSpecialChars(filesystem::leaf(name), text("_"));
    return freeFileName(folder, plain(stem), "_", false);
}

// Reads from `path`, while `fileName` only names the copy. Whatever reason the import has for
// returning empty, the user gets the same message and the log has the details.
void PresetDataController::importPresetFile(const String& fileName, const String& path) {
    util::SharedPtr<FilterModuleXMLConfiguration> stack(new FilterModuleXMLConfiguration);
    stack->loadFromFile(path);
    if (!importPreset(fileName, stack)) {
        _application.showError(
            i18n::translate(text("Preset cannot be imported, it is an invalid file format.")));
    }
}

bool PresetDataController::setFavorite(const Preset::Ptr& preset, bool on) {
    awaitLoad();
    if (!preset || !contains(preset)) {
        LUMO_LOGF(WARNING, " Preset does not exist.");
        LUMO_FAIL("false");
        return true;
    }
    if (on == preset->isFavorite()) {
        return false;
    }
    const auto it = _tags.find(text("Favorites"));
    if (it == _tags.end()) {
        // Without the tag the flag is not touched either, so the flag and the tag's content stay
        // in agreement.
        return false;
    }
    if (!it->second) {
        return true;
    }
    // The flag changes before the tag does, so whoever the tag tells already reads the new value.
    preset->setFavorite(on);
    if (on) {
        it->second->addPreset(preset);
    } else {
        it->second->removePreset(preset);
    }
    return true;
}

bool PresetDataController::deletePreset(const Preset::Ptr& preset) {
    awaitLoad();
    if (!preset) {
        return false;
    }
    // A built-in preset's file belongs to the installed product.
    if (preset->type() == BuiltIn) {
        LUMO_LOGF(WARNING, "Built-in preset '%*' cannot be deleted.") % preset->name();
        return false;
    }
    try {
        // The file goes first. If that throws, the preset stays in the list and in its tags.
        filesystem::remove(preset->filePath());
    } catch (const filesystem::FSException& e) {
        LUMO_LOGF(ERROR, "FSException: %*") % String(e.what(), text::MrmCopy);
        return false;
    }
    if (!contains(preset)) {
        LUMO_LOGF(WARNING, "Preset deleting fails. No Preset *% is available.") % preset->name();
        LUMO_FAIL("false");
    }
    forget(preset);
    return true;
}

// Returns a new object in place of the old one, so callers must go on with the result. It is a
// user preset tagged "Custom" alone, whatever type and tags the old one had, and it keeps the old
// file path.
Preset::Ptr PresetDataController::updatePreset(
    const Preset::Ptr& preset, const util::SharedPtr<FilterModuleXMLConfiguration>& stack) {
    awaitLoad();
    if (!preset || !contains(preset)) {
        LUMO_LOGF(WARNING, "Update preset: Preset %* is missing.") %
            (preset ? preset->name() : String());
        return Preset::Ptr();
    }
    if (!stack) {
        return Preset::Ptr();
    }
    // The new content replaces the file whole before the old preset goes, so a failed write
    // leaves the preset as it was.
    stack->setRootName(presetRootName());
    stack->setProperty(kGeneral, kName, uniqueName(preset->name(), preset), true);
    stack->setProperty(kGeneral, kTags, Configuration::StringArray{text("Custom")}, true);
    assignUid(*stack);
    if (!stack->writeToFile(preset->filePath(), true)) {
        return Preset::Ptr();
    }
    // Read before `forget`, because `preset` may refer to the list's own entry, which is erased
    // there.
    const bool favorite = preset->isFavorite();
    forget(preset);
    const Preset::Ptr updated = adopt(User, stack, {text("Custom")});
    // The new preset starts without the flag, so this has an effect only if the old one was a
    // favourite.
    setFavorite(updated, favorite);
    return updated;
}

// Keeps the same object, with its thumbnail and favourite flag, unlike `updatePreset`. `setName`
// writes the file; a null preset is ignored.
void PresetDataController::renamePreset(const Preset::Ptr& preset, const String& newName) {
    awaitLoad();
    if (preset) {
        preset->setName(uniqueName(newName, preset));
    }
}

// Waiting first lets the loop reach presets that are still being loaded. The size is also
// remembered for user presets adopted later.
void PresetDataController::setThumbnailSize(int32_t width, int32_t height) {
    awaitLoad();
    _thumbnailSize = {width, height};
    for (const Preset::Ptr& preset : _presets) {
        preset->setThumbnailSize(_thumbnailSize);
    }
}

// Also runs from the image signals, so a change of image during a load waits for the load to end.
void PresetDataController::resetThumbnails() {
    awaitLoad();
    for (const Preset::Ptr& preset : _presets) {
        preset->resetThumbnail();
    }
}

}  // namespace lumo::plugin_common
