#pragma once

#include <wx/bitmap.h>

// The preview's compiled-in pictures: per appearance the frame's corner and
// edge pieces, the pieces of the band between double images and the rotate
// buttons; and the pieces every appearance shares.
namespace PreviewArtwork {

using Xpm = const char* const*;

// Corners and edges in the order inner top-left (top), top-right (right),
// bottom-right (bottom), bottom-left (left), then the outer ones; band ends
// top, bottom, left, right; band middles vertical, horizontal; rotate buttons
// split to-right normal and hover, to-top normal and hover, double-mode
// normal and hover.
struct AppearancePieces {
    Xpm corners[8];
    Xpm edges[8];
    Xpm gapEnds[4];
    Xpm gapMiddles[2];
    Xpm rotate[6];
};
// Appearance 1 is medium, 2 dark, anything else light.
const AppearancePieces& Pieces(int appearance);

// A grey-over-blue picture as a bitmap with alpha.
wxBitmap GreyAlpha(Xpm xpm);
wxBitmap ZoomNumberLeft();
wxBitmap ZoomNumberRight();
wxBitmap RulerLeft();
wxBitmap RulerRight();
wxBitmap RulerMiddle();
// The working indicator's pill, `width` wide.
wxBitmap WorkingIndicator(int width);
// 16 x 16: 8 x 8 squares of white and light grey.
wxBitmap Checkerboard();

}  // namespace PreviewArtwork
