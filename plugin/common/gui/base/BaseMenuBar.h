#pragma once

#include <cstdint>
#include <vector>

#include "gui/MenuItem.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::plugin_common {

// Fills the application's main menu: the application menu named after the product (Hide,
// Hide Others, Show All, Quit) and the File menu (Open Images..., Save Image as... and, with
// the developer options, the filter state as an XML preset). Every entry forwards to the
// toolkit application or the application controller; the key equivalents reach the entries
// through the main menu. The menu keeps its entries; the bar only its connections. GUI
// thread only.
class BaseMenuBar {
public:
    // Key codes and modifier bits of the key equivalents.
    static constexpr uint32_t kCommand = 0x40;
    static constexpr uint32_t kOption = 0x10;

    explicit BaseMenuBar(gui::Menu& rootMenu);
    ~BaseMenuBar();
    BaseMenuBar(const BaseMenuBar&) = delete;
    BaseMenuBar& operator=(const BaseMenuBar&) = delete;

    gui::MenuItem* applicationMenu() const { return _applicationMenu; }
    gui::MenuItem* fileMenu() const { return _fileMenu; }
    gui::MenuItem* openImagesItem() const { return _openImagesItem; }
    gui::MenuItem* saveImageItem() const { return _saveImageItem; }
    // Null without the developer options.
    gui::MenuItem* saveFilterStateItem() const { return _saveFilterStateItem; }

private:
    void buildApplicationMenu();
    void buildFileMenu();

    gui::Menu& _rootMenu;
    gui::MenuItem* _applicationMenu = nullptr;
    gui::MenuItem* _fileMenu = nullptr;
    gui::MenuItem* _openImagesItem = nullptr;
    gui::MenuItem* _saveImageItem = nullptr;
    gui::MenuItem* _saveFilterStateItem = nullptr;
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
