#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "filtermodule/IFilterModule.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/io/Configuration.h"
#include "plugin/common/io/FileIOUtilities.h"

namespace lumo::util {
class CommandManager;
}

namespace lumo::stats_report {
class CountMetric;
}

namespace lumo::plugin_common {

class IHistoryComparisonList;

// One image the user opened, with what keeps its edits apart from the other images': where it
// will be saved, its filter settings and stack, its own undo history and its comparison
// states, which record a state after every command of that history.
class ImageFile {
public:
    using String = text::FastString<char>;
    using Ptr = util::SharedPtr<ImageFile>;
    using Modules = std::vector<filtermodule::IFilterModule::Ptr>;

    explicit ImageFile(const String& path);
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;
    virtual ~ImageFile();

    // One record per path, in the order given.
    static std::vector<Ptr> makeImageFiles(const std::vector<String>& paths);

    String path() const { return _path; }
    String saveName() const { return _saveName; }
    void setSaveName(const String& name) { _saveName = name; }
    const util::SharedPtr<Configuration>& filterConfiguration() const {
        return _filterConfiguration;
    }
    void setFilterConfiguration(const util::SharedPtr<Configuration>& c) {
        _filterConfiguration = c;
    }
    const util::SharedPtr<util::CommandManager>& commandManager() const { return _commandManager; }
    const util::SharedPtr<IHistoryComparisonList>& historyComparisonList() const {
        return _historyComparisonList;
    }
    const Modules& filterModules() const { return _filterModules; }
    void setFilterModules(const Modules& modules);

    // Set on the record's first successful switch.
    bool counted = false;

private:
    void setUp();

    String _path;
    String _saveName;
    util::SharedPtr<Configuration> _filterConfiguration;
    util::SharedPtr<util::CommandManager> _commandManager;
    util::SharedPtr<IHistoryComparisonList> _historyComparisonList;
    Modules _filterModules;
    std::vector<ScopedConnection> _connections;
};

// Loads the file behind the process's "Loading image" progress dialog; throws what the load
// threw. GUI thread.
ImageLoadResult::Ptr readImage(FileIOUtilities& service, const ImageFile::String& fileName);
// Saves the result behind a progress dialog titled `title`. GUI thread.
void writeImage(FileIOUtilities& service, const ImageLoadResult::Ptr& result,
                const ImageFile::String& title, imaging::RawPixelFormat tiffPixelFormat);

// The usage counters of loaded images by depth, and of images with alpha.
stats_report::CountMetric* imageCount8();
stats_report::CountMetric* imageCount16();
stats_report::CountMetric* imageCount32();
stats_report::CountMetric* imageCountAlpha();

}  // namespace lumo::plugin_common
