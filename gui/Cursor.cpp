/*
 * Maps standard cursor kinds to image files and hot spots through one constant table, and loads
 * them by way of the back end's `loadFromFile`. `imageFile` is the gate for the other two methods:
 * its null result covers both a number out of range and a kind without an image.
 */
#include "gui/Cursor.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::gui {

namespace {

struct CursorKind {
    const char* file;
    int x;
    int y;
};

// The position in the table is the kind number, so entries cannot be reordered or removed; kind 4
// is the hand, with hot spot (7, 6).
const CursorKind kKinds[Cursor::LastKind + 1] = {
    {"cursor_pointer.png", 0, 0},
    {"cursor_none.png", 0, 0},
    {nullptr, 0, 0},
    {nullptr, 0, 0},
    {"cursor_hand.png", 7, 6},
    {"cursor_hand_grab.png", 5, 2},
    {nullptr, 0, 0},
    {"cursor_move.png", 0, 0},
    {"cursor_move_all.png", 7, 7},
    {"cursor_control_point.png", 11, 11},
    {"cursor_resize_nw_se.png", 7, 7},
    {"cursor_resize_ne_sw.png", 7, 7},
    {"cursor_line_horizontal.png", 6, 7},
    {"cursor_line_vertical.png", 7, 6},
    {"cursor_adjust_crop_size_tl_br.png", 7, 7},
    {"cursor_adjust_crop_size_tr_bl.png", 7, 7},
    {"cursor_adjust_crop_mt_mb.png", 5, 10},
    {"cursor_adjust_crop_ml_mr.png", 10, 5},
    {"cursor_zoom_in.png", 6, 6},
    {"cursor_zoom_out.png", 6, 6},
    {"cursor_pipette.png", 1, 13},
    {"cursor_duplicate.png", 0, 0},
    {"cursor_pin.png", 4, 10},
    {"cursor_crosshair.png", 8, 8},
    {"cursor_crosshair.png", 8, 8},
    {"cursor_rotate_tl_bl.png", 1, 7},
    {"cursor_rotate_tr_br.png", 8, 7},
    {"cursor_rotate_bl_br.png", 7, 7},
    {"cursor_rotate_tl_tr.png", 7, 1},
    {"cursor_rotate_tl.png", 3, 3},
    {"cursor_rotate_bl.png", 3, 11},
    {"cursor_rotate_tr.png", 11, 3},
    {"cursor_rotate_br.png", 11, 11},
};

}  // namespace

const char* Cursor::imageFile(uint32_t kind) {
    return kind <= LastKind ? kKinds[kind].file : nullptr;
}

Cursor::HotSpot Cursor::hotSpot(uint32_t kind) const {
    // Must come before the table access below, as it also rejects numbers above `LastKind`.
    if (!imageFile(kind)) {
        LUMO_FAIL("cursor kind with an image");
        return HotSpot(0, 0);
    }
    return HotSpot(kKinds[kind].x, kKinds[kind].y);
}

bool Cursor::load(uint32_t kind, const String& resourcePath) {
    const char* file = imageFile(kind);
    if (!file) {
        LUMO_FAIL("cursor kind with an image");
        return false;
    }
    // With "res" as the folder, kind 4 loads "res/cursors/cursor_hand.png". `hotSpot` is virtual,
    // so an override's value is used here.
    return loadFromFile(resourcePath + "/cursors/" + file, hotSpot(kind));
}

}  // namespace lumo::gui
