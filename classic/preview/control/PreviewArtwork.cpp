/*
 * Turns the XPM pictures compiled into the preview into picture tables and ready bitmaps. One
 * macro fills a constant table of picture pointers for each of light, medium and dark, and Pieces
 * hands out a reference to one of them, so whoever asks for a table still has to make bitmaps from
 * it. The pictures shared by the appearances go the other way: their functions build a fresh
 * wxBitmap on each call and keep no copy here.
 */
#include "classic/preview/control/PreviewArtwork.h"

#include "classic/controls/BitmapHelper.h"
#include "classic/preview/control/art/PreviewBG1.xpm"
#include "classic/preview/control/art/PreviewBG2.xpm"
#include "classic/preview/control/art/PreviewBG3.xpm"
#include "classic/preview/control/art/PreviewCommon.xpm"

namespace PreviewArtwork {

namespace {

// The list is positional and each slot is a plain picture pointer, so two swapped names still
// compile and show up only as a wrong piece on screen; the order has to follow AppearancePieces.
// The number selects the frame and band pictures, the word the rotate buttons.
#define ORVANE_PREVIEW_PIECES(n, word)                                                        \
    AppearancePieces {                                                                        \
        {PreviewBG##n##_DS_I_TL_xpm, PreviewBG##n##_DS_I_TR_xpm, PreviewBG##n##_DS_I_BR_xpm,  \
         PreviewBG##n##_DS_I_BL_xpm, PreviewBG##n##_DS_O_TL_xpm, PreviewBG##n##_DS_O_TR_xpm,  \
         PreviewBG##n##_DS_O_BR_xpm, PreviewBG##n##_DS_O_BL_xpm},                             \
            {PreviewBG##n##_DS_I_T_xpm, PreviewBG##n##_DS_I_R_xpm, PreviewBG##n##_DS_I_B_xpm, \
             PreviewBG##n##_DS_I_L_xpm, PreviewBG##n##_DS_O_T_xpm, PreviewBG##n##_DS_O_R_xpm, \
             PreviewBG##n##_DS_O_B_xpm, PreviewBG##n##_DS_O_L_xpm},                           \
            {PreviewBG##n##_SBS_T_xpm, PreviewBG##n##_SBS_B_xpm, PreviewBG##n##_SBS_L_xpm,    \
             PreviewBG##n##_SBS_R_xpm},                                                       \
            {PreviewBG##n##_SBS_MV_xpm, PreviewBG##n##_SBS_MH_xpm},                           \
            {SplitRotBtn##word##StdToRight_xpm, SplitRotBtn##word##HoverToRight_xpm,          \
             SplitRotBtn##word##StdToTop_xpm,   SplitRotBtn##word##HoverToTop_xpm,            \
             SBSRotBtn##word##Std_xpm,          SBSRotBtn##word##Hover_xpm},                  \
    }

const AppearancePieces kLight = ORVANE_PREVIEW_PIECES(1, Light);
const AppearancePieces kMedium = ORVANE_PREVIEW_PIECES(2, Medium);
const AppearancePieces kDark = ORVANE_PREVIEW_PIECES(3, Dark);

#undef ORVANE_PREVIEW_PIECES

}  // namespace

// The appearance is one less than the number in the frame pictures' names: appearance 1 yields the
// table built from PreviewBG2.
const AppearancePieces& Pieces(int appearance) {
    switch (appearance) {
        case 1:
            return kMedium;
        case 2:
            return kDark;
        default:
            return kLight;
    }
}

wxBitmap GreyAlpha(Xpm xpm) {
    wxBitmap bitmap;
    BitmapHelper::InitAlphaBmpGrey(&bitmap, xpm, 1.0);
    return bitmap;
}

wxBitmap ZoomNumberLeft() {
    return GreyAlpha(ZoomNumberL_xpm);
}
wxBitmap ZoomNumberRight() {
    return GreyAlpha(ZoomNumberR_xpm);
}
wxBitmap RulerLeft() {
    return GreyAlpha(RulerLeft_xpm);
}
wxBitmap RulerRight() {
    return GreyAlpha(RulerRight_xpm);
}
wxBitmap RulerMiddle() {
    return GreyAlpha(RulerM_xpm);
}

wxBitmap WorkingIndicator(int width) {
    wxBitmap bitmap;
    BitmapHelper::InitAlphaBmpGrey(&bitmap, width, WorkingIndicatorL_xpm, WorkingIndicatorM_xpm,
                                   WorkingIndicatorR_xpm);
    return bitmap;
}

wxBitmap Checkerboard() {
    return wxBitmap(BgBrush_xpm);
}

}  // namespace PreviewArtwork
