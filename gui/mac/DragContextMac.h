#pragma once

#include <string>
#include <vector>

#include "gui/ExchangeContext.h"

namespace lumo::gui {

// The data of a drop from another application: the dropped files, offered as "text/uri-list".
// The drop is always a copy from outside.
class DragContextMac : public DragContext {
public:
    explicit DragContextMac(std::vector<std::string> paths) : _paths(std::move(paths)) {}

    bool hasFormat(const std::string& mimeType) override;
    bool getText(const std::string& mimeType, std::string& text) override;
    bool getList(const std::string& mimeType, std::vector<std::string>& list) override;
    int operations() override;
    bool hasLocalSource() override { return false; }

private:
    std::vector<std::string> _paths;
};

}  // namespace lumo::gui
