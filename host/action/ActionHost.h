#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/action/Documents.h"
#include "host/action/ObjectTable.h"
#include "host/run/Descriptor.h"
#include "host/run/HostServices.h"
#include "platform/bundle/Bundle.h"
#include "platform/hostapi/ActionSuites.h"

namespace orvane::host {

/// The event log: one line per thing that happened, in order.
class EventLog {
public:
    /// Adds a line and answers its number, for `append`.
    std::size_t line(const std::string& text) {
        _lines.push_back(text);
        return _lines.size() - 1;
    }
    void append(std::size_t line, const std::string& text) { _lines[line] += text; }
    const std::vector<std::string>& lines() const { return _lines; }
    std::string text() const;

private:
    std::vector<std::string> _lines;
};

/// The host of the action system: the open documents, the events that act on them, the
/// queries about them, the descriptor registry and the event notifiers, served to plug-ins
/// through the action suites. Filter bundles of a plug-ins folder answer their own events.
class ActionHost : public HostServices {
public:
    static constexpr std::int32_t kMaxSpace = 1 << 30;

    explicit ActionHost(EventLog& log);
    ~ActionHost() override;

    /// The innermost action host around the current services, or null.
    static ActionHost* current();

    /// Filter bundles of `folder` (each NAME.plugin whose Info.plist names an event).
    void addPlugins(const std::string& folder);
    /// Opens an image file as a document; throws on an unreadable file.
    void openDocument(const std::string& path);
    /// The document that `apply` filters: one layer of `image`'s geometry, a smart object
    /// when asked. Its pixels stay with the filter run, so events on it are refused.
    void holdDocument(const std::string& path, const ImageFile& image, bool smartObject);

    std::vector<std::unique_ptr<Document>>& documents() { return _documents; }
    Document* currentDocument();
    EventLog& log() { return _log; }
    /// A stroke of the user's brush into the target layer's mask, where the mask is selected:
    /// `rect` is left, top, right, bottom, clipped to the document; logged, no event.
    void paintStroke(const std::int32_t rect[4], std::uint8_t value);
    /// A line about the event being carried out, indented under it.
    void note(const std::string& text) { _log.line(std::string(2 * _notifying + 2, ' ') + text); }
    /// A query the host cannot answer.
    void refuseGet(const std::string& why) {
        _log.line(std::string(2 * _notifying, ' ') + "get refused: " + why);
    }

    /// Carries out an event; the result descriptor is set on success. `notify` runs the
    /// notifiers afterwards (not for events that notifiers play themselves).
    OSErr play(std::uint32_t event, const Descriptor& descriptor, int options,
               std::optional<Descriptor>& result);
    /// Answers a query about the application, a document or a layer.
    OSErr get(const std::vector<ReferenceElement>& reference, Descriptor& result);

    SPErr addNotify(SPPluginRef plugin, std::uint32_t event, PIEventNotifierProc proc, void* data);
    SPErr removeNotify(SPPluginRef plugin, std::uint32_t event);

    std::map<std::string, Descriptor>& registry() { return _registry; }

    ObjectTable<PIActionDescriptor, Descriptor>& descriptors() { return _descriptors; }
    ObjectTable<PIActionList, DescriptorItem>& lists() { return _lists; }
    ObjectTable<PIActionReference, std::vector<ReferenceElement>>& references() {
        return _references;
    }

    /// The message fields of the entries this host calls.
    SPPluginRef pluginRef() { return reinterpret_cast<SPPluginRef>(this); }

protected:
    const void* ownSuite(const std::string& name, int32 version) override;
    OSErr getProperty(uint32 signature, uint32 key, int32 index, intptr_t* simple,
                      Handle* complex) override;

private:
    struct Notifier {
        SPPluginRef plugin;
        std::uint32_t event;
        PIEventNotifierProc proc;
        void* data;
    };
    struct FilterPlugin {
        std::uint32_t event;
        std::unique_ptr<bundle::Bundle> bundle;
    };

    OSErr carryOut(std::uint32_t event, const Descriptor& descriptor, int options,
                   std::optional<Descriptor>& result);
    OSErr runFilter(FilterPlugin& plugin, const Descriptor& descriptor, int options,
                    std::optional<Descriptor>& result);
    void notify(std::uint32_t event, const Descriptor& descriptor, int options);

    EventLog& _log;
    std::vector<std::unique_ptr<Document>> _documents;
    std::vector<Document*> _activation;  ///< most recently current last
    std::vector<FilterPlugin> _plugins;
    std::vector<Notifier> _notifiers;
    std::map<std::string, Descriptor> _registry;
    std::optional<Layer> _clipboard;
    ObjectTable<PIActionDescriptor, Descriptor> _descriptors;
    ObjectTable<PIActionList, DescriptorItem> _lists;
    ObjectTable<PIActionReference, std::vector<ReferenceElement>> _references;
    int _notifying = 0;
    int _untitled = 0;

    friend class EventPlayer;
};

}  // namespace orvane::host
