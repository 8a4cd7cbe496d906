#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "plugin/common/io/Configuration.h"
#include "plugin/common/stylebrowser/Preset.h"

namespace lumo::plugin_common {

// A named group of presets: a tab of the preset browser. "Favorites" holds the presets the
// user marked, "RecentlyUsed" the ten applied last (newest first); every other name is an
// ordinary tag in preset order.
class PresetTag {
public:
    using String = text::FastString<char>;
    using Ptr = util::SharedPtr<PresetTag>;

    virtual ~PresetTag() = default;

    util::Signal1<int> presetCountChanged;
    util::Signal1<Preset::Ptr> presetAdded;
    util::Signal1<Preset::Ptr> presetRemoved;

    virtual String name() const = 0;
    virtual int presetCount() const = 0;
    virtual bool isEmpty() const = 0;
    virtual void addPreset(const Preset::Ptr& preset) = 0;
    // True when this very preset was in the tag.
    virtual bool removePreset(const Preset::Ptr& preset) = 0;
    virtual std::vector<Preset::Ptr> presets() const = 0;
};

// A new tag of the kind its name asks for; the favourites and the recently used presets are
// restored from their list files, matched by name against the data controller's presets.
// Both lists are written whole after each change, so nothing is lost when a run ends early.
PresetTag::Ptr createPresetTag(const text::FastString<char>& name);

// The list file of the favourites (kind 0) or the recently used presets (kind 1). Reading a
// missing recently used list falls back to the favourites file; reading a missing file
// creates it empty. Empty when the folder or the file cannot be made.
util::SharedPtr<Configuration> openPresetListFile(int kind, bool read);

// Orders tags by a list of priority names; tags not named in it come after.
class TagNameSorter {
public:
    virtual ~TagNameSorter() = default;

    void addName(const text::FastString<char>& name) { _names.push_back(name); }
    bool operator()(const PresetTag::Ptr& first, const PresetTag::Ptr& second) const;

private:
    std::vector<text::FastString<char>> _names;
};

}  // namespace lumo::plugin_common
