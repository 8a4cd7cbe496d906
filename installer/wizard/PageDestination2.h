#pragma once

#include <wx/gdicmn.h>

#include <memory>
#include <string>
#include <vector>

#include "installer/wizard/Page.h"

class wxScrolledWindow;
class wxStaticBitmap;

namespace orvane::installer {

// One volume's tile: a disk picture, the volume's name and its free space.
class VolumeView {
public:
    VolumeView(wxWindow* parent, const wxPoint& at, const std::vector<std::string>& entry);
    void setVolumeIcon(bool selected);
    wxWindow* view() const { return panel; }
    const std::vector<std::string>& getData() const { return data; }

private:
    wxWindow* panel;
    wxStaticBitmap* volumeImage;
    std::vector<std::string> data;
};

// The destination step as a grid of the mounted volumes with room for the installation; a
// volume is picked, then optionally a folder on it.
class PageDestination2 : public Page {
public:
    using Page::Page;
    ~PageDestination2() override;
    bool generate() override;

    void calculateSpace();
    void generateVolumeList();
    int getIDOf(const std::string& name) const;
    void updateGUI();
    void changeClicked();
    void chooseClicked();
    void changedSelection(std::size_t tile);
    void clickedCollectionView();

    const std::vector<std::vector<std::string>>& getVolumes() const { return volumesArray; }
    int getVolumeID() const { return volumeID; }
    bool hasScrollBar() const { return scrollBar; }
    wxButton* getChangeButton() const { return changeButton; }
    wxButton* getChooseButton() const { return chooseButton; }
    wxStaticText* getChoiceText() const { return selectVolumeText; }
    const std::vector<std::unique_ptr<VolumeView>>& getTiles() const { return tiles; }

private:
    wxStaticText* titleTextField = nullptr;
    wxStaticText* title = nullptr;
    wxStaticText* selectTitleText = nullptr;
    wxStaticText* selectSpaceText = nullptr;
    wxStaticText* selectVolumeText = nullptr;
    wxButton* changeButton = nullptr;
    wxButton* chooseButton = nullptr;
    wxScrolledWindow* scrollView = nullptr;
    std::vector<std::unique_ptr<VolumeView>> tiles;
    std::string defaultVolumeName;
    std::vector<std::vector<std::string>> volumesArray;
    int volumeID = -1;
    double required = 0;
    bool scrollBar = false;
    bool notClicked = true;
};

}  // namespace orvane::installer
