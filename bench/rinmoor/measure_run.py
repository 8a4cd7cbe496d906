#!/usr/bin/env python3
"""Runs a command and prints one line: wall seconds, peak resident KiB, cores kept busy
(processor time over wall time), and, when the command draws a progress bar on its error
output ("[...] NN%"), the seconds before the first progress, the seconds from 0 % to 100 %
with the cores kept busy in between (the filter phase), and the seconds after it.
Processor time is read from /proc for the command's process and every process below it at
each progress step, so that a command run under xvfb-run is measured whole."""
import os
import re
import resource
import subprocess
import sys
import time

PERCENT = re.compile(rb"\]\s*(\d+)%")
TICKS = os.sysconf("SC_CLK_TCK")


def stat_of(pid):
    """(parent, processor seconds) of a process, or None once it has gone."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            fields = f.read().rsplit(b")", 1)[1].split()
        return int(fields[1]), (int(fields[11]) + int(fields[12])) / TICKS
    except (OSError, IndexError, ValueError):
        return None


def cpu_seconds(pid):
    """Processor seconds of `pid` and of the processes below it that still run."""
    stats = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            stat = stat_of(int(entry))
            if stat:
                stats[int(entry)] = stat
    if pid not in stats:
        return None
    below = {pid}
    total = 0.0
    changed = True
    while changed:
        changed = False
        for p, (parent, _) in stats.items():
            if parent in below and p not in below:
                below.add(p)
                changed = True
    for p in below:
        total += stats[p][1]
    return total


def main():
    command = sys.argv[1:]
    start = time.monotonic()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    first = last = None  # (time, cpu) at 0 % and at 100 %
    tail = b""
    errors = bytearray()
    while True:
        chunk = os.read(child.stderr.fileno(), 4096)
        if not chunk:
            break
        now = time.monotonic()
        errors += chunk
        for match in PERCENT.finditer(tail + chunk):
            percent = int(match.group(1))
            if first is None:
                first = (now, cpu_seconds(child.pid))
            if percent == 100 and last is None:
                last = (now, cpu_seconds(child.pid))
        tail = chunk[-16:]
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    if status != 0:
        sys.stderr.write(errors.decode(errors="replace"))
        sys.exit(1)
    busy = (usage.ru_utime + usage.ru_stime) / wall
    line = f"{wall:.3f} {usage.ru_maxrss} {busy:.2f}"
    if first and last and first[1] is not None and last[1] is not None and last[0] > first[0]:
        phase = last[0] - first[0]
        line += f" {first[0] - start:.3f} {phase:.3f} {(last[1] - first[1]) / phase:.2f}"
        line += f" {start + wall - last[0]:.3f}"
    print(line)


if __name__ == "__main__":
    main()
