/*
 * Assembles the help system's parts in one window so that tests can drive them with real input.
 * The constructor builds the widget tree, registers the buttons and the link, then routes the
 * controller's signals to the caption line and the panel, and the viewport's keys to the bubble.
 * Widget ids are the joint between the parts: the same strings tie a button to its tour step and
 * the link to its help text. The controller must arrive with its help system installed, since its
 * user info provider and tour manager are used unchecked. Destruction undoes the wiring before the
 * widgets go. A small helper saves screenshots for viewing.
 */
#pragma once

#include <memory>
#include <vector>

#include "filtermodule/Parameter.h"
#include "filtermodule/ParameterModel.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/HyperlinkCtrl.h"
#include "gui/widgets/Label.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/HelpLinks.h"
#include "plugin/common/gui/NotificationArea.h"
#include "plugin/common/gui/filter_ui_util.h"
#include "plugin/common/gui/helpsystem/help_bubble_dialog.h"
#include "plugin/common/gui/helpsystem/help_menu_button.h"
#include "plugin/common/gui/helpsystem/help_panel.h"
#include "plugin/common/gui/helpsystem/help_system_setup.h"
#include "plugin/common/gui/helpsystem/help_tour_manager.h"
#include "plugin/common/gui/helpsystem/user_info_provider.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/common/gui/overlay/tests/OverlayScene.h"

// The help system in a 640 x 480 window: the overlay scene's 600 x 400 image with its knob,
// whose drags post a notification of a "Position" parameter; a bottom bar of three registered
// buttons (OK, HELP, CANCEL at x 20, 120 and 220, y 420, 80 x 26) and a link at (340, 424);
// a line below them that shows the instant-help caption; the help bubble with a three-step
// tour over the buttons, advanced by the space bar. HELP is the help menu button, with the
// instant-help entry; the instant-help panel, 200 wide, stands at (420, 225) over the image,
// expanded while instant help is open. The link's help has a body too long for the panel.
// The controller is the caller's.
namespace help_scene {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
using String = lumo::text::FastString<char>;
using Vec = lumo::math::GenVec<double, 2>;

inline String L(const char* text) {
    return String(text);
}

struct HelpScene {
    HelpScene(gui::Widget* root, pc::ApplicationController& controller)
        : overlay(&panel), bubble(L("HelpBubble")) {
        root->addChild(&panel);
        panel.setStylePart(L("WindowBackground"));
        panel.setGeometry(0, 0, 640, 480);
        // The parameter the knob stands for, with its value text.
        lumo::filtermodule::ParameterDescription description;
        description.label = L("Position");
        position = new lumo::filtermodule::FloatParameter(L("position"), description, 0.0f);
        model.addParameter(position);
        const auto knob = overlay.control.knobCentre;
        // A plain pointer: the slot lives in the knob's own signal.
        pc::OnImageParameter<2>* k = knob.get();
        // Either coordinate may change alone, so both slots rebuild the whole text and value from
        // the knob's current position.
        for (size_t component = 0; component < 2; ++component) {
            knob->ConnectValueChanged(component, [this, k](float) {
                const auto v = k->GetAbsoluteValue();
                position->setValueText(
                    String((std::to_string(int(v.x)) + " x " + std::to_string(int(v.y))).c_str()));
                // Folds both coordinates into one number, so that a move along either axis changes
                // the parameter: 160 x 130 becomes 160 + 130000 = 130160. The text is set first,
                // so a listener on the value already finds the matching text.
                position->value()->set(float(v.x + 1000 * v.y));
            });
        }
        pc::showParameterChangeNotification(L("position"), &model, pc::connectorsOf(knob));
        area.reset(pc::NotificationArea::create());
        panel.addChild(area.get());
        area->setGeometry(0, 0, 600, 120);

        // Used twice: as button captions here and as the tour steps' captions below. The help
        // button does not take its caption from here, but its step does.
        const char* captions[3] = {"OK", "HELP", "CANCEL"};
        for (int i = 0; i < 3; ++i) {
            if (i == 1) {
                helpButton = new pc::HelpMenuButton(L("HelpButton"));
                // The vector owns the button; helpButton keeps the typed pointer that the menu
                // setup below needs.
                buttons.emplace_back(helpButton);
            } else {
                buttons.emplace_back(new gui::Button(L(captions[i]), L("PushButton"), false));
            }
            panel.addChild(buttons.back().get());
            // Switched off before the geometry is set, so that the caption does not decide the
            // button's size.
            buttons.back()->setAutoResize(false);
            // Puts the buttons' centres at x = 20 + 100 * i + 40, that is 60, 160 and 260, and y =
            // 420 + 13 = 433. The window tests aim the pointer at these points.
            buttons.back()->setGeometry(20 + 100 * i, 420, 80, 26);
            ids.registerWidget(buttons.back().get(), L(kIds[i]));
        }
        link.linkTarget = pc::homePageUrl();
        link.setCaption(L("orvane.example"));
        panel.addChild(&link);
        link.setGeometry(340, 424, 120, 20);
        ids.registerWidget(&link, L("HelpSceneLink"));
        // Filed under the id the link was just registered with: the provider goes from the hovered
        // widget to its id, and from the id to this text.
        pc::addUserInfo(controller.userInfoProvider.get(), L("HelpSceneLink"), L("WEB LINK"),
                        L("Opens the product family's web page in your browser. The page shows "
                          "news about the products, tutorials for every filter, answers to "
                          "frequent questions and the way to reach the support team. Nothing is "
                          "sent from the plug-in itself: the browser loads the page like any "
                          "other, and you can close it whenever you like."));
        panel.addChild(&helpLine);
        helpLine.setGeometry(20, 452, 600, 20);
        // Only the caption goes to the line; the body is ignored here. A caption container that
        // holds no text empties the line.
        connections.push_back(pc::scoped(controller.userInfoChanged.connect(
            [this](pc::UserInfoContainer* caption, pc::UserInfoContainer*) {
                auto* text = dynamic_cast<pc::InfoTextContainer*>(caption);
                helpLine.setCaption(text ? text->text() : String());
            })));
        connections.push_back(pc::scoped(
            controller.userInfoCleared.connect([this] { helpLine.setCaption(String()); })));
        // Hover tracking starts here and needs the root to be in a window already, as it listens
        // to that window's viewport.
        controller.userInfoProvider->initialize(root->viewport());

        // The bubble over everything, fed with the keys nothing else took.
        bubble.attachTo(&panel);
        bubble.setAvailableSize(640, 480);
        gui::GenericViewport* viewport = root->viewport();
        connections.push_back(pc::scoped(
            viewport->OnKeyDown.connect([this](const gui::KeyEvent& e) { bubble.onKeyDown(e); })));
        connections.push_back(pc::scoped(
            viewport->OnKeyUp.connect([this](const gui::KeyEvent& e) { bubble.onKeyUp(e); })));
        tours = controller.helpTourManager.get();
        tours->setBubbleDialog(&bubble);
        // Created before its steps, which name the tour by this id.
        tours->addTour(L("start"), L("Getting Started"));
        const char* bodies[3] = {"Apply the enhancement by selecting this option.",
                                 "Open the getting started tour and instant help.",
                                 "Discard the enhancement by selecting this option."};
        for (int i = 0; i < 3; ++i) {
            // Step ids are the one-letter strings "a", "b" and "c".
            const String step(std::string(1, char('a' + i)).c_str());
            auto* caption = new pc::InfoTextContainer;
            caption->setText(L(captions[i]));
            auto* body = new pc::InfoTextContainer;
            body->setText(L(bodies[i]));
            tours->addBubble(L("start"), step, caption, body, 2);
            // Joins the step to a button through the registered id, not through a pointer.
            tours->connectBubble(L("start"), step, L(kIds[i]));
        }
        // The menu gets its tour entries from this manager, which is how "Getting Started" comes
        // to be offered.
        helpButton->initialize(tours);
        helpButton->setInstantHelpEntryShown(true);
        // Equal minimum and maximum widths pin the panel at 200, while its height may grow up to
        // 150.
        helpPanel.setMinimumSize(Vec(200, 0));
        helpPanel.setMaximumSize(Vec(200, 150));
        panel.addChild(&helpPanel);
        helpPanel.setTransform(gui::GuiTransform::fromTranslation(Vec(420, 225)));
        // The flag and the panel have opposite senses: open means not collapsed. Only changes are
        // followed, so the panel keeps its initial state until the flag first changes.
        connections.push_back(pc::scoped(controller.instantHelpOpen.valueChanged().connect(
            [this](bool open) { helpPanel.setCollapsed(!open, true); })));
    }
    ~HelpScene() {
        // The slots capture the scene, so they are cut before the steps below can emit a signal
        // into it.
        connections.clear();
        bubble.hideBubble();
        // Gives the ids back while the registered widgets still exist.
        ids.unregisterAll();
        // The panel is the first member and so is destroyed last. It lets go of its children here,
        // while they are alive, because they belong to other members.
        panel.removeAllChildren();
        // The panel is a member of the scene but hangs under a root that outlives it.
        if (panel.parent()) {
            panel.parent()->removeChild(&panel);
        }
    }

    // Index i means the same button here, in the captions, in the tour bodies and in the buttons
    // vector, so the orders must stay in step. The scene adds no help text for these ids; it comes
    // with the installed help system.
    static constexpr const char* kIds[3] = {"CommonOkButton", "CommonHelpButton",
                                            "CommonCancelButton"};

    // Declared before the overlay, which is constructed with its address.
    gui::Widget panel{false, true};
    overlay_scene::Scene overlay;
    lumo::filtermodule::ParameterModel model;
    // Set once in the constructor; the knob's slots write through it.
    lumo::filtermodule::FloatParameter* position = nullptr;
    std::unique_ptr<pc::NotificationArea> area;
    std::vector<std::unique_ptr<gui::Pusher>> buttons;
    pc::HelpMenuButton* helpButton = nullptr;
    gui::HyperlinkCtrl link{L(""), L("HyperlinkCtrl"), L("HyperlinkCtrl")};
    gui::Label helpLine{L("Default"), gui::Label::TextColor(0.88f, 0.88f, 0.9f, 1), 1, false,
                        false};
    pc::WidgetIdContainer ids;
    pc::HelpBubbleDialog bubble;
    pc::HelpPanel helpPanel{L("HelpPanel")};
    pc::HelpTourManager* tours = nullptr;
    std::vector<pc::ScopedConnection> connections;
};

}  // namespace help_scene

#include <cstring>
#include <string>

#include "gui/testing/WindowFixture.h"
#include "platform/imagefile/ImageFile.h"

namespace help_scene {

// Writes what the X server showed as an RGB PNG file.
inline void savePng(const gui::testing::Screenshot& shot, const std::string& path) {
    orvane::imagefile::ImageFile file;
    file.type = orvane::imagefile::FileType::Png;
    file.width = shot.width;
    file.height = shot.height;
    file.colorChannels = 3;
    file.alpha = false;
    // The buffer takes its size from the file's own row length. The copy is bounded by the smaller
    // of the two buffers, so a difference in size can neither overrun the target nor read past the
    // screenshot.
    file.samples.resize(file.rowBytes() * file.height);
    std::memcpy(file.samples.data(), shot.rgb.data(),
                std::min(file.samples.size(), shot.rgb.size()));
    orvane::imagefile::writeImageFile(file, path);
}

}  // namespace help_scene
