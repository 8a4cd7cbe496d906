#!/usr/bin/python3
"""Runs Rinmoor 2's dialog as a user would and checks what the user sees.

usage: walk-dialog.py SHOTS FINISH -- COMMAND [ARGUMENT...]

Starts COMMAND (the README's dialog command) on the current display and drives
the window through XTEST (xdotool) as a user's mouse and keys would: it
answers the first-run screen, looks at the opened dialog, the Reduce page and
the settings dialog (closed again with Escape), then ends the dialog by
clicking OK or Cancel (FINISH: ok or cancel) at its place on the screen. With ok,
the settings dialog is left with its OK after choosing to apply the result to
the current layer, the one choice whose result this host takes; with cancel,
with Escape.

On every screen it walks the window tree that the toolkit publishes for
assistive technologies (AT-SPI) and reads the screen's text (tesseract), and
reports as a line starting with PROBLEM:
  - a text that is a bare localisation key ("@Module.Group.Name"),
  - a top-level window or a shown control outside the display,
  - a shown control that lies outside the window or panel that holds it.
The screenshots (`import -window root`) go to SHOTS as first-run.png,
opened.png, reduce.png and settings.png. The exit status is the command's;
124 when a screen did not come.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "..", "scripts"))
from screen_words import ocr_words  # noqa: E402

TIMEOUT = 180
# A key as the translation table leaves it: the module and at least one part.
BARE_KEY = re.compile(r"@?(Rinmoor2|CommonC[a-z]{1,3}l?)\s?\.\s?[A-Za-z]")
problems = []


def problem(text):
    problems.append(text)
    print("PROBLEM: " + text, flush=True)


def display_size():
    out = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True)
    w, h = out.stdout.split()
    return int(w), int(h)


def extents(acc):
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)
    except Exception:
        return None


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def frames(pid):
    app = application(pid)
    if app is None:
        return []
    found = []
    for i in range(app.childCount):
        f = app.getChildAtIndex(i)
        if f is not None and showing(f) and name_of(f):
            found.append(f)
    return found


def wait_for(condition, what, host):
    end = time.time() + TIMEOUT
    while time.time() < end:
        if host.poll() is not None:
            return None
        got = condition()
        if got:
            return got
        time.sleep(0.25)
    problem("%s did not show within %d s" % (what, TIMEOUT))
    return None


def name_of(acc):
    """The accessible's name; empty once its window has gone."""
    try:
        return acc.name or ""
    except Exception:
        return ""


def frame_named(pid, test):
    for f in frames(pid):
        if test(name_of(f)):
            return f
    return None


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


def walk(acc, screen, where, window_box=None):
    """Checks the texts and places of a window and every shown control in it: each lies on the
    display and inside its window (a scrolled panel's content may reach past the panel; its
    bar reaches it)."""
    try:
        texts = (acc.name or "", acc.description or "")
    except Exception:
        return  # the window went while it was walked
    for text in texts:
        if BARE_KEY.search(text):
            problem("%s: bare key %r" % (where, text))
    box = extents(acc)
    if showing(acc) and box is not None and box[2] > 1 and box[3] > 1:
        role = acc.getRoleName()
        if not inside(box, screen):
            problem("%s: %s %r at %s lies outside the %dx%d display"
                    % (where, role, acc.name or acc.description or "", box, screen[2], screen[3]))
        elif window_box is not None and not inside(box, window_box):
            problem("%s: %s %r at %s lies outside its window, %s"
                    % (where, role, acc.name or acc.description or "", box, window_box))
        if window_box is None:
            window_box = box
    elif not showing(acc):
        return
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            walk(child, screen, where, window_box)


def on_display(box, screen):
    """The part of the box that the display shows, which is all that can be read."""
    x0, y0 = max(box[0], 0), max(box[1], 0)
    x1, y1 = min(box[0] + box[2], screen[2]), min(box[1] + box[3], screen[3])
    return (x0, y0, max(x1 - x0, 1), max(y1 - y0, 1))


def shoot(shots, name):
    path = os.path.join(shots, name)
    subprocess.run(["import", "-window", "root", path], check=True)
    return path


def look(shots, name, frame, screen):
    """Walks the frame's tree and reads its screenshot."""
    where = name[:-4]
    walk(frame, screen, where)
    path = shoot(shots, name)
    words = ocr_words(path, on_display(extents(frame), screen))
    for text, box in words:
        if BARE_KEY.search(text):
            problem("%s: the screen shows a bare key %r at %s" % (where, text, box))
    return words


def click(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def centre(box):
    return box[0] + box[2] // 2, box[1] + box[3] // 2


def word_box(words, pattern, within):
    for text, box in words:
        if re.fullmatch(pattern, text) and inside(box, within):
            return box
    return None


def find(acc, test):
    if test(acc):
        return acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None and showing(child):
            got = find(child, test)
            if got is not None:
                return got
    return None


def by_tooltip(frame, text):
    return find(frame, lambda a: (a.description or "") == text)


def close_with_escape(pid):
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    end = time.time() + 30
    while frame_named(pid, lambda n: n == "Settings") and time.time() < end:
        time.sleep(0.25)
    if frame_named(pid, lambda n: n == "Settings"):
        problem("settings: still shown after Escape")
    listed = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Settings$"],
                            capture_output=True, text=True).stdout.strip()
    if listed:
        problem("settings: still listed after Escape")


def choose_current_layer(words, shots, settings, screen, pid):
    """Sets "After clicking OK" to the current layer, which this host takes, and clicks OK."""
    box = extents(settings)
    choice = word_box(words, r"separate", box)
    # On a busy machine the settings' page may not be drawn yet when its window shows: read the
    # screen again for a while before giving up.
    end = time.time() + 30
    while choice is None and time.time() < end:
        time.sleep(1)
        again = ocr_words(shoot(shots, "settings.png"), on_display(box, screen))
        choice = word_box(again, r"separate", box)
    if choice is None:
        problem("settings: no After clicking OK choice")
        return
    click(*centre(choice))
    # The list opens under the choice; its light rows are read in a box of their own (a few
    # boxes, since the reading depends on what else the box holds).
    top = choice[1] + choice[3] + 4
    boxes = [(choice[0] - 150, top, 240, 60), (choice[0] - 140, top, 260, 50),
             (choice[0] - 160, top, 300, 70)]
    end = time.time() + 30
    current = None
    while current is None and time.time() < end:
        path = shoot(shots_folder, "settings-choices.png")
        for below in boxes:
            words = ocr_words(path, below)
            current = word_box(words, r"current", below)
            if current is not None:
                break
    if current is None:
        problem("settings: the choice of the current layer is not offered")
        return
    click(*centre(current))
    ok = word_box(ocr_words(shoot(shots_folder, "settings-chosen.png"), on_display(box, screen)),
                  r"OK", box)
    if ok is None:
        problem("settings: no OK button")
        return
    click(*centre(ok))
    end = time.time() + 30
    while frame_named(pid, lambda n: n == "Settings") and time.time() < end:
        time.sleep(0.25)
    if frame_named(pid, lambda n: n == "Settings"):
        problem("settings: still shown after OK")


shots_folder = "."


def main():
    global shots_folder
    args = sys.argv[1:]
    shots, finish = args[0], args[1]
    shots_folder = shots
    command = args[args.index("--") + 1:]
    os.makedirs(shots, exist_ok=True)
    width, height = display_size()
    screen = (0, 0, width, height)
    host = subprocess.Popen(command)
    pid = host.pid

    def is_main(name):
        return name == "Rinmoor 2"

    # A new user first answers whether usage statistics may be sent.
    first = wait_for(lambda: frame_named(pid, lambda n: n and not is_main(n)), "the first-run screen",
                     host)
    if first is not None:
        first_name = name_of(first)
        box = extents(first)
        words = look(shots, "first-run.png", first, screen)
        deny = word_box(words, r"No,?", box)
        proceed = word_box(words, r"Proceed", box)
        # On a busy machine the screen may not be drawn yet when its window shows (its shot is
        # then blank): read it again for a while before giving up.
        end = time.time() + 60
        while (deny is None or proceed is None) and time.time() < end:
            time.sleep(1)
            box = extents(first)
            words = ocr_words(shoot(shots, "first-run.png"), on_display(box, screen))
            deny = word_box(words, r"No,?", box)
            proceed = word_box(words, r"Proceed", box)
        if deny is None or proceed is None:
            problem("first-run: no answer or Proceed button to click")
        else:
            # The choice's round button sits left of its text.
            click(deny[0] - 24, deny[1] + deny[3] // 2)
            click(*centre(proceed))
            end = time.time() + TIMEOUT
            while frame_named(pid, lambda n: n == first_name) and time.time() < end:
                time.sleep(0.25)

    dialog = wait_for(lambda: frame_named(pid, is_main), "the dialog", host)
    if dialog is None:
        host.wait()
        return 124
    # The automatic profile is measured at the opening; its status says when it is done.
    end = time.time() + TIMEOUT
    while time.time() < end:
        words = ocr_words(shoot(shots, "opened.png"), on_display(extents(dialog), screen))
        if any(t.lower() == "applied" for t, _ in words):
            break
    frame_box = extents(dialog)
    words = look(shots, "opened.png", dialog, screen)

    reduce = word_box(words, r"Reduce", frame_box)
    if reduce is None:
        problem("opened: no Reduce tab to click")
    else:
        click(*centre(reduce))
        # The page is shown once its sliders' names are.
        end = time.time() + TIMEOUT
        while time.time() < end:
            if any(t == "Contrast" for t, _ in ocr_words(shoot(shots, "reduce.png"),
                                                         on_display(extents(dialog), screen))):
                break
        look(shots, "reduce.png", dialog, screen)

    settings_button = by_tooltip(dialog, "Change the settings of Rinmoor 2")
    if settings_button is None:
        problem("opened: no Settings button")
    else:
        click(*centre(extents(settings_button)))
        settings = wait_for(lambda: frame_named(pid, lambda n: n == "Settings"), "the settings",
                            host)
        if settings is not None:
            words = look(shots, "settings.png", settings, screen)
            if finish == "ok":
                choose_current_layer(words, shots, settings, screen, pid)
            else:
                close_with_escape(pid)

    tip = {"ok": "Apply the noise reduction and close",
           "cancel": "Close without changing the image"}[finish]
    button = by_tooltip(dialog, tip)
    if button is None:
        problem("opened: no %s button" % finish)
        host.terminate()
    else:
        box = extents(button)
        if not inside(box, screen):
            problem("opened: the %s button at %s is off the display" % (finish, box))
        click(*centre(box))
    try:
        status = host.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        problem("the dialog did not close after %s" % finish)
        host.kill()
        status = host.wait()
    print("host status %d, %d problems" % (status, len(problems)), flush=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
