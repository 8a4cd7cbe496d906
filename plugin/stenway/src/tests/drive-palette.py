#!/usr/bin/python3
"""Plays the palette's user with the mouse, finding the controls on the screen.

usage: drive-palette.py SHOTS -- COMMAND [ARGUMENT...]

Runs the command (orvane-host palette with a script "about", "doit 1", strokes, "doit 1") on
the current display and drives it through XTEST (xdotool) from what the screen shows, read
with tesseract: closes the about box with its Close button; when the palette shows its filter
button labelled "Sky" with the tools folded away, opens the settings from the bottom bar and
ends them with OK, then clicks "Sky"; when the tools appear (brushing), clicks Paint, tries to
close the palette (refused while brushing in a notice, whose OK it clicks) and shrinks it with
the title bar's buttons, found at their place on the window's frame; when it shows again,
clicks Apply, waits until the tools have folded away again, and closes it. Screenshots of the
display go to SHOTS-6.png (the about box), SHOTS-1.png (choosing a filter), SHOTS-5.png (the
settings), SHOTS-2.png (brushing), SHOTS-4.png (the notice) and SHOTS-3.png (after Apply).
Passes the command's status on; 124 when a screen does not come within two minutes (the words
last read are printed).
"""
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "..", "scripts"))
from screen_words import BOTH_WAYS, ocr_words  # noqa: E402

TIMEOUT = 120
# The title bar's buttons: 15 pixels square, 1 from the top, close 3 from the right edge and
# shrink just left of it.
CLOSE_FROM_RIGHT, SHRINK_FROM_RIGHT, BUTTONS_Y = 11, 26, 8
# The palette's short button labels ("Sky") need a black and white reading too.
READINGS = BOTH_WAYS + (["-threshold", "60%"],)


class Gone(Exception):
    pass


def xdotool(*args):
    return subprocess.run(["xdotool"] + list(args), capture_output=True, text=True).stdout


def shown_window():
    found = xdotool("search", "--onlyvisible", "--name", "^Stenway$").split()
    return found[0] if found else None


def visible_windows():
    return xdotool("search", "--onlyvisible", "--name", "").split()


def frame(window):
    """The window's place and size on the screen."""
    out = xdotool("getwindowgeometry", window)
    at = re.search(r"Position: (-?\d+),(-?\d+)", out)
    size = re.search(r"Geometry: (\d+)x(\d+)", out)
    if not at or not size:
        return None
    return (int(at[1]), int(at[2]), int(size[1]), int(size[2]))


def word_box(words, pattern):
    """The lowest word on the screen that matches: the hint above the tools may name a tool
    too."""
    found = [box for text, box in words if re.fullmatch(pattern, text)]
    return max(found, key=lambda box: box[1]) if found else None


def click(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
    time.sleep(0.3)


def centre(box):
    return box[0] + box[2] // 2, box[1] + box[3] // 2


class Driver:
    def __init__(self, shots, host):
        self.shots = shots
        self.host = host
        self.path = shots + "-screen.png"
        self.seen = None

    def wait(self, condition, what):
        end = time.time() + TIMEOUT
        while time.time() < end:
            if self.host.poll() is not None:
                raise Gone("the palette's host ended while waiting for " + what)
            got = condition()
            if got:
                return got
            time.sleep(0.25)
        raise Gone("%s did not come; last read on the window at %s: %s"
                   % (what, self.seen[0] if self.seen else None,
                      " ".join(self.seen[1]) if self.seen else "nothing"))

    def screen(self, test):
        """The palette's window, its frame and the words read on it, once `test` holds for
        them; None before."""
        window = shown_window()
        box = frame(window) if window else None
        if box is None:
            return None
        subprocess.run(["import", "-window", "root", self.path], check=True)
        words = ocr_words(self.path, box, READINGS)
        self.seen = (box, [text for text, _ in words])
        return (window, box, words) if test(words) else None

    def beside(self, pattern, button):
        """A window shown beside the palette with a word matching `pattern` and a `button`
        on it, with the words read on it; None before."""
        palette = shown_window()
        for window in visible_windows():
            box = frame(window)
            # Not the palette, nor the toolkit's windows that span the screen.
            if window == palette or box is None or not 100 <= box[2] < 1000 or \
                    not 50 <= box[3] < 600:
                continue
            subprocess.run(["import", "-window", "root", self.path], check=True)
            words = ocr_words(self.path, box, READINGS)
            self.seen = (box, [text for text, _ in words])
            if word_box(words, pattern) and word_box(words, button):
                return window, words
        return None

    def answer(self, pattern, what, shot, button=r"OK"):
        """Waits for the box beside the palette that shows `pattern`, keeps a screenshot of
        it and ends it with its `button`."""
        window, words = self.wait(lambda: self.beside(pattern, button), what)
        self.keep(shot)
        click(*centre(word_box(words, button)))
        self.wait(lambda: window not in visible_windows(), what + " to close")

    def keep(self, number):
        shutil.copyfile(self.path, "%s-%d.png" % (self.shots, number))

    def title_button(self, box, from_right):
        click(box[0] + box[2] - from_right, box[1] + BUTTONS_Y)

    def run(self):
        # Choosing a filter, the tools' section is folded: its title shows, no tool does.
        choosing = lambda words: word_box(words, r"Sky") and word_box(words, r"Tools") and \
            not word_box(words, r"Paint")
        brushing = lambda words: word_box(words, r"Paint") and word_box(words, r"Apply")
        # The host asks for the about box first.
        self.answer(r"Acknowledgments", "the about box", 6, r"Close")
        _, _, words = self.wait(lambda: self.screen(choosing), "the palette choosing a filter")
        self.keep(1)
        # The settings open from the bottom bar; OK keeps what they show.
        click(*centre(word_box(words, r"Settings")))
        self.answer(r"Reset", "the settings", 5)
        _, _, words = self.wait(lambda: self.screen(choosing), "the palette after the settings")
        click(*centre(word_box(words, r"Sky")))
        _, box, words = self.wait(lambda: self.screen(brushing), "brushing")
        click(*centre(word_box(words, r"Paint")))
        time.sleep(0.5)
        self.wait(lambda: self.screen(brushing), "brushing after Paint")
        self.keep(2)
        # Closing is refused in a notice, which its OK button ends.
        self.title_button(box, CLOSE_FROM_RIGHT)
        self.answer(r"editing", "the notice", 4)
        self.title_button(box, SHRINK_FROM_RIGHT)
        # The host paints its strokes while the palette is away, then opens it again at once:
        # shown again, it still brushes.
        end = time.time() + 5
        while shown_window() and time.time() < end:
            time.sleep(0.1)
        _, _, words = self.wait(lambda: self.screen(brushing), "the palette shown again")
        click(*centre(word_box(words, r"Apply")))
        time.sleep(0.5)
        _, box, _ = self.wait(lambda: self.screen(choosing), "the end of brushing")
        self.keep(3)
        self.title_button(box, CLOSE_FROM_RIGHT)


def main():
    args = sys.argv[1:]
    shots = args[0]
    host = subprocess.Popen(args[args.index("--") + 1:])
    driver = Driver(shots, host)
    try:
        driver.run()
    except Gone as problem:
        print("drive-palette: %s" % problem, file=sys.stderr)
        if host.poll() is None:
            host.kill()
        host.wait()
        return 124
    if os.path.exists(driver.path):
        os.remove(driver.path)
    return host.wait()


if __name__ == "__main__":
    sys.exit(main())
