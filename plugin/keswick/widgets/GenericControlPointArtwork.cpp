/*
 * Holds four small XPM triangles as plain data, two shapes in two shades.
 */
#include "plugin/keswick/widgets/GenericControlPointArtwork.h"

// The header string promises 11 columns, 6 rows, 2 colours and 1 character per pixel, so rows and
// colours must change together with it.
const char* ControlPointTwirlerUp_xpm[] = {
    "11 6 2 1",    "b c #0000FF", "x c #303030", "bbbbbxbbbbb", "bbbbxxxbbbb",
    "bbbxxxxxbbb", "bbxxxxxxxbb", "bxxxxxxxxxb", "xxxxxxxxxxx",
};

const char* ControlPointTwirlerUpHighlight_xpm[] = {
    "11 6 2 1",    "b c #0000FF", "x c #F0F0F0", "bbbbbxbbbbb", "bbbbxxxbbbb",
    "bbbxxxxxbbb", "bbxxxxxxxbb", "bxxxxxxxxxb", "xxxxxxxxxxx",
};

const char* ControlPointTwirlerDown_xpm[] = {
    "11 6 2 1",    "b c #0000FF", "x c #303030", "xxxxxxxxxxx", "bxxxxxxxxxb",
    "bbxxxxxxxbb", "bbbxxxxxbbb", "bbbbxxxbbbb", "bbbbbxbbbbb",
};

const char* ControlPointTwirlerDownHighlight_xpm[] = {
    "11 6 2 1",    "b c #0000FF", "x c #F0F0F0", "xxxxxxxxxxx", "bxxxxxxxxxb",
    "bbxxxxxxxbb", "bbbxxxxxbbb", "bbbbxxxbbbb", "bbbbbxbbbbb",
};
