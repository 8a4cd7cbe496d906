#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "gui/AutoSignal.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"
#include "plugin/common/stylebrowser/Preset.h"
#include "plugin/common/stylebrowser/PresetFilterList.h"
#include "plugin/common/stylebrowser/PresetTag.h"

namespace lumo::thread {
class Thread;
}

namespace lumo::plugin_common {

class ApplicationController;
class PresetWidgetFactory;

// Owns every preset and tag of a run. It loads the built-in, user and imported presets on a
// thread of its own; every change of a preset goes to its file first. Calls made while the
// load runs wait until it has ended, so nobody sees half-filled lists.
class PresetDataController {
public:
    using String = text::FastString<char>;
    using Configurations = std::vector<util::SharedPtr<FilterModuleXMLConfiguration>>;

    explicit PresetDataController(ApplicationController& application);
    PresetDataController(const PresetDataController&) = delete;
    PresetDataController& operator=(const PresetDataController&) = delete;
    virtual ~PresetDataController();

    // Emitted on the main thread when a load has ended.
    util::Signal0 presetsChanged;
    // Emitted when adding a preset to a tag made the tag.
    util::Signal0 tagsChanged;
    util::Signal2<PresetTag::Ptr, Preset::Ptr> presetAddedToTag;

    // Waits for a running load, then loads again on a new thread.
    void startLoading();
    // Returns once no load runs.
    void waitForLoading();

    std::vector<Preset::Ptr> allPresets() const;
    Preset::Ptr findPreset(const String& name) const;
    PresetTag::Ptr tagByName(const String& name) const;
    // The tags except the per-filter ones ("filter_..."), in the sorter's order.
    std::vector<PresetTag::Ptr> sortedTags(const TagNameSorter& sorter) const;

    // A user preset of the given stack with the tag "Custom", or empty on failure.
    virtual Preset::Ptr addPreset(const String& name,
                                  const util::SharedPtr<FilterModuleXMLConfiguration>& stack,
                                  bool replace);
    virtual Preset::Ptr importPreset(const String& fileName,
                                     const util::SharedPtr<FilterModuleXMLConfiguration>& stack);
    virtual Preset::Ptr importPresetWithTags(
        const String& fileName, const util::SharedPtr<FilterModuleXMLConfiguration>& stack,
        const std::vector<String>& tags);
    // Loads and imports one file; tells the user when it is refused.
    void importPresetFile(const String& fileName, const String& path);

    void addPresetToTag(const Preset::Ptr& preset, const String& tagName);
    PresetTag::Ptr getOrCreateTag(const String& tagName);
    // False when nothing had to change or there is no favourites tag.
    bool setFavorite(const Preset::Ptr& preset, bool on);
    // Removes the preset's file and the preset; a built-in preset is refused. True when done.
    bool deletePreset(const Preset::Ptr& preset);
    // Writes the new stack over the preset's file, then replaces the preset by a user preset
    // of it; a failed write keeps the old file and preset.
    Preset::Ptr updatePreset(const Preset::Ptr& preset,
                             const util::SharedPtr<FilterModuleXMLConfiguration>& stack);
    void renamePreset(const Preset::Ptr& preset, const String& newName);
    void setThumbnailSize(int32_t width, int32_t height);
    void resetThumbnails();

    // The filter list that presets are applied to and stored from; watched, not owned.
    void setFilterList(const util::WeakSharedPtr<PresetFilterList>& list) { _filterList = list; }
    util::SharedPtr<PresetFilterList> filterList() const { return _filterList.lock(); }

    // The maker of the browsers' entries: the application's factory, which outlives this
    // controller; null until it is set.
    void setWidgetFactory(PresetWidgetFactory* factory) { _widgetFactory = factory; }
    PresetWidgetFactory* widgetFactory() const { return _widgetFactory; }

    String uniqueName(const String& name, const Preset::Ptr& excluded) const;
    // The file a preset named `name` is exported to in `folder`: the name's last component
    // with special characters replaced by "_", numbered "_1", "_2"... when taken.
    static String exportFileName(const String& folder, const String& name);
    static void assignUid(Configuration& configuration);
    static Configurations loadPresetConfigurations(const String& folder);
    void addPresets(const Configurations& configurations, PresetType type);

private:
    Preset::Ptr addPresetWithTags(const String& name,
                                  const util::SharedPtr<FilterModuleXMLConfiguration>& stack,
                                  bool replace, const std::vector<String>& tags);
    void load();
    // A new preset of the written file, in the list and its tags.
    Preset::Ptr adopt(PresetType type, const util::SharedPtr<Configuration>& stack,
                      const std::vector<String>& tags);
    // Puts the preset into the sorted list unless an equal one is there.
    void insert(const Preset::Ptr& preset);
    bool contains(const Preset::Ptr& preset) const;
    void forget(const Preset::Ptr& preset);
    void imageAvailabilityChanged();

    ApplicationController& _application;
    // Every call from another thread than the loading one waits here while a load runs.
    void awaitLoad() const;

    mutable std::mutex _loadMutex;
    mutable std::condition_variable _loadEnded;
    bool _loadRunning = false;
    std::thread::id _loader;
    gui::AutoSignal<util::Signal0> _loaded{gui::AutoSignal<util::Signal0>::Queued};
    std::vector<Preset::Ptr> _presets;
    std::map<String, PresetTag::Ptr, bool (*)(const String&, const String&)> _tags{
        &signedBytesLess};
    String _replacePath;
    std::pair<int32_t, int32_t> _thumbnailSize{210, 126};
    std::unique_ptr<thread::Thread> _loading;
    util::WeakSharedPtr<PresetFilterList> _filterList;
    PresetWidgetFactory* _widgetFactory = nullptr;
    std::vector<ScopedConnection> _imageConnections;
    ScopedConnection _applicationConnection;
};

}  // namespace lumo::plugin_common
