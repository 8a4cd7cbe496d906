#pragma once

#include "gui/ExchangeContext.h"

namespace lumo::gui {

// The desktop clipboard: "text/plain" as GLFW's UTF-8 text, "text/uri-list" as percent-encoded
// "file://" URIs served by the process's own selection owner. Writing one format replaces what
// the clipboard held. GUI thread only.
class ClipboardMac : public Clipboard {
public:
    bool hasFormat(const std::string& mimeType) override;
    bool getText(const std::string& mimeType, std::string& text) override;
    bool getList(const std::string& mimeType, std::vector<std::string>& list) override;
    void setText(const std::string& mimeType, const std::string& text) override;
    void setList(const std::string& mimeType, const std::vector<std::string>& list) override;
};

}  // namespace lumo::gui
