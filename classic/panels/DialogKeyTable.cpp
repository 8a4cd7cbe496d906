/*
 * Builds a new vector on every call, with one command id from the caller and the rest fixed.
 * Accelerators match key codes, so the keypad needs entries of its own: both zeros share an id,
 * while Delete, plus, minus and Enter have separate ids, so a handler for both keys must cover
 * both.
 */
#include "classic/panels/DialogKeyTable.h"

std::vector<wxAcceleratorEntry> DialogKeyTable(int addPointCommand) {
    const int cmd = wxACCEL_CMD;
    return {
        {cmd | wxACCEL_ALT, '0', 1006},
        {cmd, '0', 1005},
        {cmd, WXK_NUMPAD0, 1005},
        {cmd | wxACCEL_ALT, WXK_NUMPAD0, 1006},
        {wxACCEL_NORMAL, 'a', 1010},
        {wxACCEL_NORMAL, 'A', 1010},
        {wxACCEL_NORMAL, 'h', 1011},
        {wxACCEL_NORMAL, 'H', 1011},
        {wxACCEL_NORMAL, 'z', 1012},
        {wxACCEL_NORMAL, 'Z', 1012},
        {cmd, 'D', 1013},
        {cmd, 'A', 1014},
        {cmd | wxACCEL_SHIFT, 'A', addPointCommand},
        {wxACCEL_NORMAL, WXK_DELETE, 5107},
        {wxACCEL_NORMAL, WXK_NUMPAD_DELETE, 5108},
        {wxACCEL_NORMAL, WXK_BACK, 5109},
        {wxACCEL_NORMAL, WXK_ESCAPE, 5110},
        {cmd, '+', 5111},
        {cmd, WXK_NUMPAD_ADD, 5112},
        {cmd, '=', 5115},
        {cmd, '-', 5113},
        {cmd, WXK_NUMPAD_SUBTRACT, 5114},
        {wxACCEL_NORMAL, WXK_SPACE, 5116},
        {wxACCEL_NORMAL, WXK_RETURN, 5117},
        {wxACCEL_NORMAL, WXK_NUMPAD_ENTER, 5118},
    };
}
