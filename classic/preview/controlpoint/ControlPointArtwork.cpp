/*
 * Defines the pictures as XPM data. In each array the first string gives width, height, number of
 * colours and characters per pixel, followed by one string per colour and one per pixel row. All
 * of them use one character per pixel, so a row has as many characters as the width: the 11 x 11
 * marker has 1 + 3 + 11 = 15 strings. The counts in the first string must change with the rows and
 * colours.
 */
#include "classic/preview/controlpoint/ControlPointArtwork.h"

// clang-format off
const char* ControlPoint_xpm[] = {
    "11 11 3 1",
    ". c #0000FF",
    "d c #3C3C3C",
    "s c #3C3CBE",
    "....sss....",
    "..sddddds..",
    ".sddddddds.",
    ".ddddddddd.",
    "sddddddddds",
    "sddddddddds",
    "sddddddddds",
    ".ddddddddd.",
    ".sddddddds.",
    "..sddddds..",
    "....sss...."};

// Shade s has the red and green of k with more blue, and lines the rim between k and the key
// colour.
const char* ControlPointRadiusThumb_xpm[] = {
    "9 9 4 1",
    ". c #0000FF",
    "l c #D2D2D2",
    "k c #282828",
    "s c #2828A0",
    "...sss...",
    ".skkkkks.",
    ".kklllkk.",
    "sklllllks",
    "sklllllks",
    "sklllllks",
    ".kklllkk.",
    ".skkkkks.",
    "...sss..."};

const char* ControlPointCtrlValThumb_xpm[] = {
    "7 7 3 1",
    ". c #0000FF",
    "l c #D2D2D2",
    "k c #282828",
    ".kkkkk.",
    "kkkkkkk",
    "kklllkk",
    "kklllkk",
    "kklllkk",
    "kkkkkkk",
    ".kkkkk."};

const char* TxtBgL_xpm[] = {
    "3 12 2 1",
    ". c #0000FF",
    "p c #F0F0FF",
    "..p",
    ".pp",
    "ppp",
    "ppp",
    "ppp",
    "ppp",
    "ppp",
    "ppp",
    "ppp",
    "ppp",
    ".pp",
    "..p"};

// One column that gets repeated; its 12 rows match both end pieces, so the plate has no step.
const char* TxtBgM_xpm[] = {
    "1 12 2 1",
    ". c #0000FF",
    "p c #F0F0FF",
    "p",
    "p",
    "p",
    "p",
    "p",
    "p",
    "p",
    "p",
    "p",
    "p",
    "p",
    "p"};

const char* TxtBgR_xpm[] = {
    "3 12 2 1",
    ". c #0000FF",
    "p c #F0F0FF",
    "p..",
    "pp.",
    "ppp",
    "ppp",
    "ppp",
    "ppp",
    "ppp",
    "ppp",
    "ppp",
    "ppp",
    "pp.",
    "p.."};

const char* CPIconContrast_xpm[] = {
    "9 9 2 1",
    "d c #202020",
    "w c #E6E6E6",
    "ddddddddd",
    "ddddddddd",
    "ddddddddd",
    "dddddddwd",
    "ddddddwwd",
    "dddddwwwd",
    "ddddwwwwd",
    "dddwwwwwd",
    "ddddddddd"};

const char* CPIconColour_xpm[] = {
    "9 9 3 1",
    "b c #2050D0",
    "o c #F09020",
    "r c #D02020",
    "bbbbbbooo",
    "bbbbboooo",
    "bbbbooooo",
    "bbboooooo",
    "bboooooor",
    "boooooorr",
    "oooooorrr",
    "ooooorrrr",
    "oooorrrrr"};

const char* CPIconBG_xpm[] = {
    "9 9 2 1",
    ". c #000000",
    "f c #FFFFFF",
    ".fffffff.",
    "fffffffff",
    "fffffffff",
    "fffffffff",
    "fffffffff",
    "fffffffff",
    "fffffffff",
    "fffffffff",
    ".fffffff."};
// clang-format on
