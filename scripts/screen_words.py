"""Reading a screenshot's words with tesseract, for the tests that drive a window as its user
does and find its controls by their labels."""
import os
import subprocess

# Light on dark and dark on light.
BOTH_WAYS = ([], ["-negate"])


def ocr_words(path, box, readings=BOTH_WAYS):
    """Words that tesseract reads in the box of the screenshot, enlarged three times in grey
    and read once per reading (extra convert options after the enlargement), with their boxes
    in screen pixels."""
    words = []
    x, y, w, h = box
    for reading in readings:
        big = path + ".ocr.png"
        subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                        "-colorspace", "Gray", "-resize", "300%"] + reading + [big], check=True)
        out = subprocess.run(["tesseract", big, "-", "--psm", "11", "tsv"], capture_output=True,
                             text=True).stdout
        os.remove(big)
        for line in out.splitlines()[1:]:
            cols = line.split("\t")
            if len(cols) == 12 and cols[11].strip():
                left, top, width, height = (int(v) // 3 for v in cols[6:10])
                words.append((cols[11].strip(), (x + left, y + top, width, height)))
    return words
