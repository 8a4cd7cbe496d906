#pragma once

#include <string>
#include <vector>

namespace lumo::gui {

// Read access to exchanged data, by MIME type: "text/plain" (a text) and "text/uri-list" (a
// list of file paths).
class IExchangeContext {
public:
    virtual ~IExchangeContext() = default;
    virtual bool hasFormat(const std::string& mimeType) = 0;
    // The text of the format; for a file list its first path. False when there is none.
    virtual bool getText(const std::string& mimeType, std::string& text) = 0;
    virtual bool getList(const std::string& mimeType, std::vector<std::string>& list) = 0;
};

// The system clipboard: what is read and written.
class Clipboard : public IExchangeContext {
public:
    virtual void setText(const std::string& mimeType, const std::string& text) = 0;
    virtual void setList(const std::string& mimeType, const std::vector<std::string>& list) = 0;
};

// The data of a drag over a viewport, for its drop targets.
class DragContext : public IExchangeContext {
public:
    // The `DragOperation` set that the drag's source allows.
    virtual int operations() = 0;
    // Whether the drag started in this application.
    virtual bool hasLocalSource() = 0;
};

}  // namespace lumo::gui
