#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common {
class HelpTourManager;
class UserInfoProvider;
}  // namespace lumo::plugin_common

namespace lumo::sorrel {

// The id of the film product's getting-started tour.
extern const text::FastString<char> s_gettingStartedTourId;

// Registers the film product's help texts by widget id: the preset browser, the side panel's
// buttons, the camera selector's sections, and per filter its section, selector entry, camera
// kit row, header buttons and control-point controls. Captions are upper-cased; both texts are
// translated with the catalogue loaded now.
void createHelpContent(plugin_common::UserInfoProvider* provider);
// One entry per module id, under `prefix` followed by the id, all with the same texts.
void addHelpContentForIds(plugin_common::UserInfoProvider* provider,
                          const text::FastString<char>& prefix,
                          const std::vector<text::FastString<char>>& moduleIds,
                          const text::FastString<char>& title, const text::FastString<char>& text);
// The four steps of the getting-started tour: camera selector, presets, adjustment panel, OK.
void createGettingStartedTour(plugin_common::HelpTourManager* tours);

// The help id of a filter's row in the Camera Kit's filter list.
text::FastString<char> filterListItemId(const text::FastString<char>& moduleId);

}  // namespace lumo::sorrel
