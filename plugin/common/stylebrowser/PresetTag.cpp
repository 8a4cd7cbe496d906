/*
 * Keeps named lists of presets and stores two of them, the favourites and the recently used, as
 * XML files of preset names. `createPresetTag` picks the implementation and restores those two by
 * matching stored names against the controller's presets. Afterwards each change updates the list
 * in memory, writes the file and then emits the signals. The `restoring` flag holds back the
 * writing while a list is being read in.
 */
#include "plugin/common/stylebrowser/PresetTag.h"

#include <algorithm>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/xml/XmlException.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/common/stylebrowser/PresetFolders.h"

namespace lumo::plugin_common {

namespace {

using String = PresetTag::String;
using Presets = std::vector<Preset::Ptr>;

// The most presets the recently used tag holds; a further one pushes out the oldest.
constexpr size_t kRecentlyUsedLimit = 10;
// The two kinds choose the file in `openPresetListFile`, where any kind other than this one means
// the recently used file.
constexpr int kFavoritesList = 0;
constexpr int kRecentlyUsedList = 1;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

// Serves both as the tag's name and as the name of a group looked up in the list file, so changing
// it also changes which files can be read.
const String kFavorites = text("Favorites");
const String kRecentlyUsed = text("RecentlyUsed");

// Empty while there is no application or controller. Stored names are matched against this, so the
// controller must have its presets before the two stored tags are created.
Presets controllerPresets() {
    const auto app = ApplicationController::getInstance();
    if (!app || !app->presetDataController) {
        return Presets();
    }
    return app->presetDataController->allPresets();
}

// The names a list file stores, in its order.
std::vector<String> storedNames(const Configuration& list, const String& tag, bool favorites) {
    // Three layouts are understood, and the first one present wins. If this group exists but has
    // no entry for the tag, the result is empty and the other layouts are not tried.
    const String sticky = text("PresetStickyState");
    if (list.getGroupIndex(sticky) >= 0) {
        return list.getPropertyAsStringArray(sticky, tag, Configuration::StringArray());
    }
    // In this layout the names are the property keys of the group, not their values.
    if (favorites && list.getGroupIndex(kFavorites) >= 0) {
        return list.getPropertyNames(kFavorites);
    }
    // The layout `writeList` produces: one group per preset, read in index order. Groups without a
    // name are skipped.
    std::vector<String> names;
    for (unsigned i = 0; i < list.getGroupCount(); ++i) {
        const String name = list.getPropertyAsString(i, text("name"), String());
        if (!name.empty()) {
            names.push_back(name);
        }
    }
    return names;
}

// Writes the list whole in place of the file, or keeps the old file.
void writeList(int kind, const Presets& presets, const char* failure) {
    // Failures end here in a log line. The change in memory stands and the caller still emits its
    // signals.
    try {
        const util::SharedPtr<Configuration> list = openPresetListFile(kind, true);
        if (!list) {
            LUMO_LOGF(ERROR, failure);
            return;
        }
        list->clearAll();
        for (size_t i = 0; i < presets.size(); ++i) {
            const Preset::Ptr& preset = presets[i];
            // Groups count from one: the preset at index 0 goes into group "1".
            const String group(std::to_string(i + 1));
            // `name` stays untranslated because `storedNames` reads it back for matching, which
            // must not depend on the language. Only built-in presets get a translated `ui_name`;
            // other names are written as they are.
            list->setProperty(group, text("name"), preset->name(), true);
            list->setProperty(
                group, text("ui_name"),
                preset->type() == BuiltIn ? i18n::translate(preset->name()) : preset->name(), true);
        }
        if (!list->writeToFile(true)) {
            LUMO_LOGF(ERROR, failure);
        }
    } catch (const std::exception&) {
        LUMO_LOGF(ERROR, failure);
    }
}

// Removes this very preset (not an equal one); false when it is not in the list.
bool eraseSame(Presets& presets, const Preset::Ptr& preset) {
    const auto at = std::find_if(presets.begin(), presets.end(),
                                 [&](const Preset::Ptr& p) { return p.get() == preset.get(); });
    if (at == presets.end()) {
        return false;
    }
    presets.erase(at);
    return true;
}

// Keeps `_presets` sorted by `PresetLess` without equivalent entries. The binary search in
// `addPreset` relies on that order, so insert nowhere else.
class DefaultPresetTag : public PresetTag {
public:
    explicit DefaultPresetTag(const String& name) : _name(name) {}

    String name() const override { return _name; }
    int presetCount() const override { return static_cast<int>(_presets.size()); }
    bool isEmpty() const override { return _presets.empty(); }
    void addPreset(const Preset::Ptr& preset) override {
        const auto at = std::lower_bound(_presets.begin(), _presets.end(), preset, PresetLess());
        // `at` is the first entry not less than the preset; if the preset is not less than it
        // either, the two are equivalent and nothing happens, not even a signal. With A and C
        // listed, adding B finds C and inserts before it, while adding C again returns here.
        if (at != _presets.end() && !PresetLess()(preset, *at)) {
            return;
        }
        _presets.insert(at, preset);
        // The hook runs before the signals, so a favourites write has been attempted by the time
        // listeners react.
        changedList();
        presetCountChanged.emit(presetCount());
        presetAdded.emit(preset);
    }
    bool removePreset(const Preset::Ptr& preset) override {
        // Removal goes by identity, unlike the equivalence test when adding: an equal preset in
        // another object is not removed and gives false.
        if (!eraseSame(_presets, preset)) {
            return false;
        }
        changedList();
        presetCountChanged.emit(presetCount());
        presetRemoved.emit(preset);
        return true;
    }
    Presets presets() const override { return _presets; }

protected:
    // After each change of the list.
    virtual void changedList() {}

private:
    String _name;
    Presets _presets;
};

class FavoritePresetTag : public DefaultPresetTag {
public:
    FavoritePresetTag() : DefaultPresetTag(kFavorites) {}

    // While the list is restored from its file, nothing is written back.
    bool restoring = false;

protected:
    void changedList() override {
        if (restoring) {
            return;
        }
        // A preset must be marked as favourite before it is added, and unmarking one has to go
        // with removing it, or the assertion fails at the next change.
        const Presets listed = presets();
        for (const Preset::Ptr& preset : listed) {
            LUMO_ASSERT(preset->isFavorite());
        }
        writeList(kFavoritesList, listed, "Could not write favorites xml");
    }
};

// Holds the presets oldest first, so a use appends at the back and the front is the one to drop.
// No preset object appears twice.
class RecentlyUsedPresetTag : public PresetTag {
public:
    String name() const override { return kRecentlyUsed; }
    int presetCount() const override { return static_cast<int>(_presets.size()); }
    bool isEmpty() const override { return _presets.empty(); }
    // A known preset moves to the back, a new one is appended, and in a full list the oldest makes
    // room. With presets 1 to 10 held, adding 4 again puts it last, and adding 11 then drops 1.
    // The count signal is sent only when the list grows.
    void addPreset(const Preset::Ptr& preset) override {
        if (eraseSame(_presets, preset)) {
            _presets.push_back(preset);
        } else if (_presets.size() < kRecentlyUsedLimit) {
            _presets.push_back(preset);
            presetCountChanged.emit(presetCount());
        } else {
            _presets.erase(_presets.begin());
            _presets.push_back(preset);
        }
        save();
        // Sent in all three cases, so listeners must expect it for a preset that was already
        // listed.
        presetAdded.emit(preset);
    }
    bool removePreset(const Preset::Ptr& preset) override {
        if (!eraseSame(_presets, preset)) {
            return false;
        }
        save();
        presetCountChanged.emit(presetCount());
        presetRemoved.emit(preset);
        return true;
    }
    // Reversed for display: stored as A, B, C, the presets come out as C, B, A.
    Presets presets() const override { return Presets(_presets.rbegin(), _presets.rend()); }

    bool restoring = false;

private:
    void save() {
        if (!restoring) {
            // Writes the stored order, oldest first. Restoring adds the names in file order, which
            // gives the same list again; writing `presets()` here would turn it round at each
            // restart.
            writeList(kRecentlyUsedList, _presets, "Could not write recently used xml");
        }
    }

    Presets _presets;
};

}  // namespace

// Gives an empty pointer when the file cannot be opened or created, so callers must test it. The
// folder is created on demand.
util::SharedPtr<Configuration> openPresetListFile(int kind, bool read) {
    try {
        const String folder = presetListsFolder();
        if (!filesystem::exists(folder)) {
            filesystem::createDirectories(folder);
        }
        const String favorites = filesystem::pathJoin(folder, text("Favorites_Styles.xml"));
        String file = kind == kFavoritesList
                          ? favorites
                          : filesystem::pathJoin(folder, text("RecentlyUsed_Styles.xml"));
        if (kind == kRecentlyUsedList && read && !filesystem::exists(file) &&
            filesystem::exists(favorites)) {
            file = favorites;
        }
        util::SharedPtr<Configuration> list(new Configuration);
        // Without `read`, or when the file is missing, the empty configuration is written out
        // first, so a returned list has a file behind it.
        if (read && filesystem::exists(file)) {
            list->loadFromFile(file);
        } else if (!list->writeToFile(file, true)) {
            return util::SharedPtr<Configuration>();
        }
        return list;
    } catch (const filesystem::FSException& e) {
        // The message belongs to the exception, hence the copy. Exceptions of other types pass
        // through to the caller.
        LUMO_LOGF(ERROR, "FSException: %*") % String(e.what(), text::MrmCopy);
    } catch (const xml::XmlException& e) {
        LUMO_LOGF(ERROR, "XMLException: %*") % String(e.what(), text::MrmCopy);
    }
    return util::SharedPtr<Configuration>();
}

PresetTag::Ptr createPresetTag(const String& name) {
    if (name == kFavorites) {
        auto* tag = new FavoritePresetTag;
        // Takes ownership at once, so the early return below cannot leak the tag. That return
        // gives an empty but usable tag.
        PresetTag::Ptr held(tag);
        const util::SharedPtr<Configuration> list = openPresetListFile(kFavoritesList, true);
        if (!list) {
            return held;
        }
        const std::vector<String> names = storedNames(*list, kFavorites, true);
        // Without the flag each `addPreset` would write the partly filled list: after the first of
        // five favourites the file would hold one name.
        tag->restoring = true;
        // File order does not matter here because the tag sorts itself. Stored names without a
        // preset are passed over, and `setFavorite` must come before `addPreset`.
        for (const Preset::Ptr& preset : controllerPresets()) {
            if (std::find(names.begin(), names.end(), preset->name()) != names.end()) {
                preset->setFavorite(true);
                tag->addPreset(preset);
            }
        }
        tag->restoring = false;
        return held;
    }
    if (name == kRecentlyUsed) {
        auto* tag = new RecentlyUsedPresetTag;
        PresetTag::Ptr held(tag);
        const util::SharedPtr<Configuration> list = openPresetListFile(kRecentlyUsedList, true);
        if (!list) {
            return held;
        }
        const Presets all = controllerPresets();
        tag->restoring = true;
        // Here the file's order is the history, so the loop runs over the names and takes the
        // first preset that matches each. If twelve different names match, the limit leaves the
        // last ten.
        for (const String& stored : storedNames(*list, kRecentlyUsed, false)) {
            const auto match = std::find_if(
                all.begin(), all.end(), [&](const Preset::Ptr& p) { return p->name() == stored; });
            if (match != all.end()) {
                tag->addPreset(*match);
            }
        }
        tag->restoring = false;
        return held;
    }
    // Any other name gets a tag that starts empty and is not stored in a file.
    return PresetTag::Ptr(new DefaultPresetTag(name));
}

// Orders tags by the position of their names in `_names`, with unlisted ones last. Testing `b`
// first makes equal names compare false, as a strict ordering for sorting requires. With Favorites
// listed and X not, (Favorites, X) gives true and (X, Favorites) false.
bool TagNameSorter::operator()(const PresetTag::Ptr& first, const PresetTag::Ptr& second) const {
    const String a = first->name(), b = second->name();
    for (const auto& name : _names) {
        if (name == b) {
            return false;
        }
        if (name == a) {
            return true;
        }
    }
    // Neither name is listed, so the two count as equivalent and their order is left to the
    // sorting algorithm.
    return false;
}

}  // namespace lumo::plugin_common
