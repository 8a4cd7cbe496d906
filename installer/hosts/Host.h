#pragma once

#include <optional>
#include <string>
#include <vector>

#include "installer/places/Places.h"

namespace orvane::installer {

class Log;

// A host record: display name, plug-ins folder, icon file path, shown flag ("1" or "0") and the
// application's version; a record read back from an installation holds the first two only.
using HostRecord = std::vector<std::string>;

// The hosts of one kind on the machine and where each keeps its plug-ins. Discovery reads the
// user's preference folder, the applications folder and the hosts' bundles and changes nothing.
class Host {
public:
    Host(Log* log, std::string type, const Places& places);
    virtual ~Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    const std::vector<HostRecord>& getHostList() const { return hostlist; }
    const std::vector<HostRecord>& getCustomList() const { return custom; }
    virtual void findHosts() {}

    // The folder's entry names in the order the file system lists them; none on failure.
    std::optional<std::vector<std::string>> getFileSystem(const std::string& folder);

    void setPhotoshopSupport(bool value) { photoshop = value; }
    void setElementsSupport(bool value) { elements = value; }
    void setBridgeSupport(bool value) { bridge = value; }
    void setLightroomSupport(bool value) { lightroom = value; }
    void setDezorazaSupport(bool value) { dezoraza = value; }
    void setPhotoshopMin(int value) { photoshopMin = value; }
    void setElementspMin(int value) { elementsMin = value; }
    void setLightroomMin(int value) { lightroomMin = value; }
    void setDezorazapMin(int value) { dezorazaMin = value; }

    // The plug-ins folder named by a Photoshop "Paths" file, else found beside the application.
    std::optional<std::string> readPlugInsPath(const std::string& file, const std::string& host);
    static bool checkLocalizedFolder(const std::string& name);
    // The index of the first or last "/" in the first `length` bytes; -1 when there is none.
    static int getPosition(const char* buffer, const std::string& flag, int length);
    void addHostToList(const std::string& folder, const std::string& name);
    virtual std::optional<HostRecord> addCustomHost(const std::string&) { return HostRecord(); }
    virtual bool removeCustomHost(const std::string&) { return false; }
    std::string getPlistEntryFrom(const std::string& file, int index) const;
    // Rebuilds the host list from the suite preference list in /Library/Preferences.
    bool readFromPlist(const std::string& file);
    // (icon file path, version) of an application bundle.
    std::vector<std::string> getProperties(const std::string& path);
    virtual std::vector<std::string> getAppProperties(const std::string&, const std::string&) {
        return {};
    }
    void addHost(const HostRecord& record) { hostlist.push_back(record); }

protected:
    void record(const std::string& className, const std::string& function,
                const std::string& variable, const std::string& type, const std::string& value);
    // Discovery starts from new lists.
    void startDiscovery(const std::string& className);
    std::optional<std::string> findApplication(const std::string& name) const;
    std::optional<std::string> findApplicationByIdentifier(const std::string& identifier) const;

    Log* log;
    std::string type;
    const Places& places;
    std::vector<HostRecord> hostlist, custom;
    std::vector<std::string> customIDUsed;
    int version = 0;
    bool photoshop = false, elements = false, bridge = false, lightroom = false, dezoraza = false;
    int photoshopMin = 0, elementsMin = 0, lightroomMin = 0, dezorazaMin = 0;
    std::string globalShowPlugin;
};

class HostPhotoshop : public Host {
public:
    HostPhotoshop(Log* log, const Places& places) : Host(log, "Photoshop", places) {}
    void findHosts() override;
    std::vector<std::string> getAppProperties(const std::string& folder,
                                              const std::string& name) override;
    std::optional<HostRecord> addCustomHost(const std::string& folder) override;
    bool removeCustomHost(const std::string& name) override;

private:
    void findElementsApplications();
};

class HostBridge : public Host {
public:
    HostBridge(Log* log, const Places& places) : Host(log, "Bridge", places) {}
    void findHosts() override;
    std::vector<std::string> getAppProperties(const std::string& folder,
                                              const std::string& name) override;
};

class HostLightroom : public Host {
public:
    HostLightroom(Log* log, const Places& places) : Host(log, "Lightroom", places) {}
    void findHosts() override;
    std::vector<std::string> getAppProperties(const std::string& folder,
                                              const std::string& name) override;
};

class HostDezoraza : public Host {
public:
    HostDezoraza(Log* log, const Places& places) : Host(log, "Dezoraza", places) {}
    void findHosts() override;
    std::vector<std::string> getAppProperties(const std::string& folder,
                                              const std::string& name) override;
};

// Text helpers of discovery: "contains", and a character of a name as a text (empty past its end).
inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
inline std::string characterAt(const std::string& text, std::size_t index) {
    return index < text.size() ? text.substr(index, 1) : std::string();
}

}  // namespace orvane::installer
