#pragma once

#include <wx/colour.h>
#include <wx/string.h>

// The names by which Pellow's windows, its parameter store and its filter module address
// controls and parameters. A parameter of filter F is F + "." + a name; control point n of F
// is F + ".Handle[n]", its other parameters below that. Texts are compared, never addresses.

// Control kinds, command controls and panels.
inline const wxString NAME_CTRL_COLORPICKER("colorpicker");
inline const wxString NAME_CTRL_COLPICKER_EYEDRP("colpickereyedrp");
inline const wxString NAME_CTRL_COMBOBOX("combobox");
inline const wxString NAME_CTRL_TEXTBOX("textbox");
inline const wxString NAME_CTRL_LABEL("label");
inline const wxString NAME_CTRL_BUTTON("button");
inline const wxString NAME_CTRL_COMMENT("comment");
inline const wxString NAME_CTRL_DEFAULT("default");
inline const wxString NAME_CTRL_EYEDROPPER("eyedropper");
inline const wxString NAME_CTRL_CPBUTTON("controlpoint");
inline const wxString NAME_CTRL_GROUPCPBUTTON("groupcontrolpoint");
inline const wxString NAME_CTRL_UNGROUPCPBUTTON("ungroupcontrolpoint");
inline const wxString NAME_CTRL_SLD_BLACK("SliderBlack");
inline const wxString NAME_CTRL_SLD_NEUTRAL("SliderNeutral");
inline const wxString NAME_CTRL_SLD_WHITE("SliderWhite");
inline const wxString NAME_CTRL_CPBUTTON2("controlpointSmall");
inline const wxString NAME_CTRL_HISTOGRAM("histogram");
inline const wxString NAME_CTRL_IMAGELABEL("imagelabel");
inline const wxString NAME_CTRL_SLIDER("slider");
inline const wxString NAME_CTRL_SPLINECURVE("splinecurve");
inline const wxString NAME_CTRL_TAB("tab");
inline const wxString NAME_CTRL_LEVELS_N_CURVES("LevelsAndCurves");
inline const wxString NAME_DETAILS_SECTION("Detailsdisplay");
inline const wxString NAME_BTN_ADD_TOLVARCP("BtnAddTolvarCP");
inline const wxString NAME_PASTE_TOLVARCP("PasteTolvarCP");
inline const wxString NAME_BTN_GROUP_CP("BtnGroupCP");
inline const wxString NAME_BTN_UNGROUP_CP("BtnUnGroupCP");

// Eyedropper modes and commands.
inline const wxString NAME_EYEDRP_MODE_COL("viewColor");
inline const wxString NAME_EYEDRP_MODE_COORD("viewCoordinates");
inline const wxString NAME_ADD_CONTROLPOINT("AddControlPoint");
inline const wxString NAME_DELETE_CONTROLPOINT("DeleteControlPoint");
inline const wxString NAME_CLEAR_CONTROLPOINTS("ClearControlPoints");
inline const wxString NAME_SELECT_CONTROLPOINT("SelectControlPoint");
inline const wxString NAME_SET_BASE_EFFECT("SetBaseEffect");

// Control-point types and the parts of a control point's parameter names.
inline const wxString NAME_SELECTION_CP_TYPE("selection");
inline const wxString NAME_TOLVAR_CP_TYPE("nx.tolvar");
inline const wxString NAME_CONTROLPOINT_COUNT("HandleCount");
inline const wxString NAME_CONTROLPOINT_BASE("Handle");
inline const wxString NAME_CP_IMGSIZE("ImgSize");
inline const wxString NAME_CP_POS("CPPos");
inline const wxString NAME_CP_STRUCTURE("Structure");
inline const wxString NAME_CP_SHADOW("Shadow");
inline const wxString NAME_CONTROLPOINT_USERCOLOR("UserColor");
inline const wxString NAME_CONTROLPOINT_TYPE("type");
inline const wxString NAME_CONTROLPOINT_SIZE("size");
inline const wxString NAME_CONTROLPOINT_POSITION("pos");
inline const wxString NAME_CONTROLPOINT_COLOUR("col");
inline const wxString NAME_CONTROLPOINT_SELECTED("sel");
inline const wxString NAME_CONTROLPOINT_ACTIVE("act");
inline const wxString NAME_CONTROLPOINT_PARENTCP("ParentCP");

// A control point's sliders, in the order its definition lists them.
inline const wxString NAME_PARAM_BRIGHTNESS("brightness");
inline const wxString NAME_PARAM_CONTRAST("contrast");
inline const wxString NAME_PARAM_SATURATION("saturation");
inline const wxString NAME_PARAM_STRUCTURE("Structure");
inline const wxString NAME_PARAM_SHADOW("Shadow");
inline const wxString NAME_PARAM_WARMTH("warmth");
inline const wxString NAME_PARAM_RED("red");
inline const wxString NAME_PARAM_GREEN("green");
inline const wxString NAME_PARAM_BLUE("blue");
inline const wxString NAME_PARAM_HUE("hue");

// Global adjustments and the mute switches of their colour words.
inline const wxString NAME_GLOBAL_BRIGHTNESS("GlobalBrightness");
inline const wxString NAME_GLOBAL_CONTRAST("GlobalContrast");
inline const wxString NAME_GLOBAL_SATURATION("GlobalSaturation");
inline const wxString NAME_GLOBAL_STUCTURE("GlobalStructure");
inline const wxString NAME_GLOBAL_SHADOW("GlobalShadow");
inline const wxString NAME_GLOBAL_WARMTH("GlobalWarmth");
inline const wxString NAME_GLOBAL_RED("GlobalRed");
inline const wxString NAME_GLOBAL_GREEN("GlobalGreen");
inline const wxString NAME_GLOBAL_BLUE("GlobalBlue");
inline const wxString NAME_GLOBAL_HUE("GlobalHue");
inline const wxString NAME_MUTE_SHADOW("MuteShadow");
inline const wxString NAME_MUTE_WARMTH("MuteWarmth");
inline const wxString NAME_MUTE_RED("MuteRed");
inline const wxString NAME_MUTE_GREEN("MuteGreen");
inline const wxString NAME_MUTE_BLUE("MuteBlue");
inline const wxString NAME_MUTE_HUE("MuteHue");

// Levels-and-curves keys, after "LevelsAndCurves."; the curve-point stems take "[%d]_x" and
// "[%d]_y".
inline const wxString NAME_LNC_NR_CP_RGB("Number_CP_RGB");
inline const wxString NAME_LNC_NR_CP_R("Number_CP_R");
inline const wxString NAME_LNC_NR_CP_G("Number_CP_G");
inline const wxString NAME_LNC_NR_CP_B("Number_CP_B");
inline const wxString NAME_LNC_CP_RGB("CP_RGB");
inline const wxString NAME_LNC_CP_R("CP_R");
inline const wxString NAME_LNC_CP_G("CP_G");
inline const wxString NAME_LNC_CP_B("CP_B");
inline const wxString NAME_LNC_CP_LO_RGB_X("CP_LO_RGB_x");
inline const wxString NAME_LNC_CP_LO_RGB_Y("CP_LO_RGB_y");
inline const wxString NAME_LNC_CP_LO_R_X("CP_LO_R_x");
inline const wxString NAME_LNC_CP_LO_R_Y("CP_LO_R_y");
inline const wxString NAME_LNC_CP_LO_G_X("CP_LO_G_x");
inline const wxString NAME_LNC_CP_LO_G_Y("CP_LO_G_y");
inline const wxString NAME_LNC_CP_LO_B_X("CP_LO_B_x");
inline const wxString NAME_LNC_CP_LO_B_Y("CP_LO_B_y");
inline const wxString NAME_LNC_CP_HI_RGB_X("CP_HI_RGB_x");
inline const wxString NAME_LNC_CP_HI_RGB_Y("CP_HI_RGB_y");
inline const wxString NAME_LNC_CP_HI_R_X("CP_HI_R_x");
inline const wxString NAME_LNC_CP_HI_R_Y("CP_HI_R_y");
inline const wxString NAME_LNC_CP_HI_G_X("CP_HI_G_x");
inline const wxString NAME_LNC_CP_HI_G_Y("CP_HI_G_y");
inline const wxString NAME_LNC_CP_HI_B_X("CP_HI_B_x");
inline const wxString NAME_LNC_CP_HI_B_Y("CP_HI_B_y");
inline const wxString NAME_LNC_GAMMA_RGB("gamma_RGB");
inline const wxString NAME_LNC_GAMMA_R("gamma_R");
inline const wxString NAME_LNC_GAMMA_G("gamma_G");
inline const wxString NAME_LNC_GAMMA_B("gamma_B");

// The text a value field of the details display shows in place of a number.
inline const wxString STRING_DETAILSVALUE_WILDCARD(" - ");

inline const wxColour COLOR_BG_LIST_DETAILS(27, 27, 27, 255);
// Backgrounds of the control-point list's even and odd rows.
inline const wxColour COLOUR_CPLIST_BG0(36, 36, 36, 255);
inline const wxColour COLOUR_CPLIST_BG1(COLOR_BG_LIST_DETAILS);

namespace pellow {

// F + "." + name, or the name itself for an empty F.
inline wxString FullName(const wxString& filter, const wxString& name) {
    return filter.empty() ? name : filter + "." + name;
}

// F.Handle[n], the base of control point n's parameters.
inline wxString HandleName(const wxString& filter, int point) {
    return FullName(filter, NAME_CONTROLPOINT_BASE + wxString::Format("[%d]", point));
}

}  // namespace pellow
