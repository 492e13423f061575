#!/usr/bin/env python3
"""The program's CPU beside DOSBox's, measured in one run.

    python3 bench/dosbox_compare.py [PROGRAM] [--seconds N] [--case NAME]...

PROGRAM is the tessaron to measure (default build/release/bin/tessaron; the
intro is the intro.exe beside it). For each case the program and Debian's
`dosbox` (0.74) are started together, each under its own Xvfb in a 640 x 480
window with SDL's dummy audio, and their CPU time (every thread of each
process tree, from /proc/PID/task/*/schedstat) is taken over the same
interval, so that whatever else loads the machine falls on both alike. DOSBox
runs a small mode 13h program of ours, assembled with nasm from
bench/dosbox/: square.asm (a square moved at every vertical retrace) beside
the menu and the pages, redraw.asm (the whole screen redrawn at every
retrace) beside the intro.

DOSBox's configuration is its defaults (cycles "auto", which is 3000 cycles
a millisecond for a real-mode program, the surface output, the normal2x
scaler) except: no sound at all (the mixer's nosound, no Sound Blaster, GUS,
PC speaker, Tandy, Disney or MIDI), so it opens no sound device, and aspect
correction on, so that its 320 x 200 picture fills a 640 x 480 window as
ours does.

Prints, per case, both shares of a core, the ratio (ours / DOSBox) beside
its target, and the load average before and after. Asserts nothing.
Needs Xvfb, xdotool, nasm and dosbox.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

DOSBOX_CONF = """\
[sdl]
fullscreen=false
output=surface
[render]
aspect=true
scaler=normal2x
[mixer]
nosound=true
[midi]
mpu401=none
mididevice=none
[sblaster]
sbtype=none
oplmode=none
[gus]
gus=false
[speaker]
pcspeaker=false
tandy=off
disney=false
[autoexec]
mount c "{directory}"
c:
{program}
"""


def tree_pids(root):
    """The process and all its descendants."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
    pids, queue = [], [root]
    while queue:
        pid = queue.pop()
        pids.append(pid)
        queue.extend(children.get(pid, []))
    return pids


def cpu_ns(root):
    """CPU time of every thread of the process tree, in nanoseconds."""
    total = 0
    for pid in tree_pids(root):
        try:
            tasks = os.listdir(f"/proc/{pid}/task")
        except OSError:
            continue
        for task in tasks:
            try:
                with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                    total += int(stat.read().split()[0])
            except OSError:
                pass
    return total


def load():
    with open("/proc/loadavg") as loadavg:
        return " ".join(loadavg.read().split()[:3])


class Display:
    """A private Xvfb."""

    def __init__(self):
        number = next(n for n in range(90, 200)
                      if not os.path.exists(f"/tmp/.X11-unix/X{n}")
                      and not os.path.exists(f"/tmp/.X{n}-lock"))
        self.name = f":{number}"
        self.process = subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(200):
            # Its socket, then an answer.
            if os.path.exists(f"/tmp/.X11-unix/X{number}") and self.xdotool("getdisplaygeometry"):
                return
            time.sleep(0.05)
        raise RuntimeError("dosbox_compare: Xvfb did not start")

    def environment(self, **extra):
        return dict(os.environ, DISPLAY=self.name, SDL_AUDIODRIVER="dummy", **extra)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.environment(), capture_output=True,
                              text=True).stdout.split()

    def window(self, name, process, timeout_s=30):
        deadline = time.monotonic() + timeout_s
        while time.monotonic() < deadline:
            found = self.xdotool("search", "--name", f"^{name}")
            if found:
                return found[0]
            if process.poll() is not None:
                break
            time.sleep(0.1)
        raise RuntimeError(f"dosbox_compare: no window {name!r} on {self.name}")

    def close(self):
        self.process.terminate()
        self.process.wait()


class Ours:
    """One run of the program (or the intro) on its display, in its own directory."""

    def __init__(self, display, command, music, work):
        self.display = display
        self.work = tempfile.mkdtemp(prefix="ours-", dir=work)
        if music:
            shutil.copy(os.path.join(os.path.dirname(command[0]), "MUSIC.mod"), self.work)
        self.process = subprocess.Popen(command, cwd=self.work, env=display.environment(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def keys(self, window, *keys):
        for key in keys:
            self.display.xdotool("windowfocus", window, "key", key)
            time.sleep(0.2)


def start_dosbox(display, program, work):
    directory = tempfile.mkdtemp(prefix="dosbox-", dir=work)
    name = program.upper().replace(".ASM", ".COM")
    subprocess.run(["nasm", "-f", "bin", os.path.join(ROOT, "bench", "dosbox", program), "-o",
                    os.path.join(directory, name)], check=True)
    conf = os.path.join(directory, "dosbox.conf")
    with open(conf, "w") as out:
        out.write(DOSBOX_CONF.format(directory=directory, program=name))
    # Its own HOME: DOSBox writes a configuration of its own there.
    log = open(os.path.join(directory, "dosbox.log"), "w")
    # SDL 1.2 falls back to drawing in the terminal when it cannot reach
    # the display: X11 or nothing.
    process = subprocess.Popen(["dosbox", "-conf", conf], cwd=directory,
                               env=display.environment(HOME=directory, SDL_VIDEODRIVER="x11"),
                               stdout=log, stderr=subprocess.STDOUT)
    process.log_path = log.name
    return process


def sound_lines(dosbox):
    """What DOSBox said of sound: the mixer's no-sound mode and no MIDI device."""
    with open(dosbox.log_path, errors="replace") as log:
        return [line.strip() for line in log if re.search(r"MIXER|MIDI|ALSA|audio", line)]


# Each case: how our side is started, what it is brought to, DOSBox's program,
# and the target ratio.
def menu_music(ours):
    ours.display.window("Tessaron", ours.process)
    time.sleep(4)  # the start-up fades are over; the menu animates


def page(ours):
    window = ours.display.window("Tessaron", ours.process)
    time.sleep(4)
    ours.keys(window, "Return")  # the first entry: the welcome article
    time.sleep(2)


def question(ours):
    ours.display.window("Tessaron", ours.process)
    time.sleep(3)  # the device question, waiting for a key


def page_silent(ours):
    window = ours.display.window("Tessaron", ours.process)
    time.sleep(2)
    ours.keys(window, "2", "Return")  # no sound
    time.sleep(3)
    ours.keys(window, "Return")
    time.sleep(2)


def intro(ours):
    window = ours.display.window("Tessaron 7", ours.process)
    ours.display.xdotool("windowsize", window, "640", "480")
    time.sleep(2)


CASES = {
    "menu-music": ("menu animating, music", ["--soundblaster"], True, menu_music,
                   "square.asm", 0.10),
    "page-music": ("article page, music", ["--soundblaster"], True, page, "square.asm", 0.03),
    "question": ("static screen (device question), silent", ["--no-soundblaster"], False,
                 question, "square.asm", 0.01),
    "page-silent": ("article page, no music", ["--no-soundblaster"], False, page_silent,
                    "square.asm", 0.01),
    "intro": ("intro (full redraw every frame)", None, False, intro, "redraw.asm", 1.0),
}


def measure(program, case, seconds, ours_display, dosbox_display, work):
    label, options, music, bring, asm, target = CASES[case]
    if options is None:
        command = [os.path.join(os.path.dirname(program), "intro.exe")]
    else:
        command = [program, "--scale", "2", *options]
    dosbox = start_dosbox(dosbox_display, asm, work)
    ours = Ours(ours_display, command, music, work)
    try:
        for attempt in range(3):
            try:
                dosbox_window = dosbox_display.window("DOSBox", dosbox)
                break
            except RuntimeError:
                # Now and then it cannot reach a busy display: once more.
                with open(dosbox.log_path, errors="replace") as log:
                    sys.stderr.write(log.read())
                if attempt == 2:
                    raise
                dosbox.kill()
                dosbox.wait()
                dosbox = start_dosbox(dosbox_display, asm, work)
        bring(ours)
        geometry = dosbox_display.xdotool("getwindowgeometry", dosbox_window)[-1:]
        if ours.process.poll() is not None or dosbox.poll() is not None:
            raise RuntimeError(f"dosbox_compare: a program ended early in {case}")
        before = (cpu_ns(ours.process.pid), cpu_ns(dosbox.pid),
                  cpu_ns(ours_display.process.pid), cpu_ns(dosbox_display.process.pid))
        start = time.monotonic()
        time.sleep(seconds)
        after = (cpu_ns(ours.process.pid), cpu_ns(dosbox.pid),
                 cpu_ns(ours_display.process.pid), cpu_ns(dosbox_display.process.pid))
        elapsed_ns = (time.monotonic() - start) * 1e9
    finally:
        for process in (ours.process, dosbox):
            process.terminate()
        for process in (ours.process, dosbox):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    if not measure.said_sizes:
        # Its output reaches the log when it ends.
        measure.said_sizes = True
        print(f"DOSBox's window: {' '.join(geometry)}; what it said of sound: " +
              "; ".join(sound_lines(dosbox)), flush=True)
    shares = [(a - b) / elapsed_ns * 100 for a, b in zip(after, before)]
    ratio = shares[0] / shares[1] if shares[1] > 0 else float("inf")
    verdict = "at or under" if ratio <= target else "OVER"
    print(f"{label}: ours {shares[0]:.2f} %, DOSBox {shares[1]:.2f} % of a core "
          f"(their Xvfb {shares[2]:.2f} % and {shares[3]:.2f} %): ratio {ratio:.3f}, "
          f"target {target} ({verdict}); load {load()}", flush=True)


measure.said_sizes = False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", nargs="?",
                        default=os.path.join(ROOT, "build", "release", "bin", "tessaron"))
    # TESSARON_SMOKE=1 (the docs' tests set it): one second a case.
    parser.add_argument("--seconds", type=float,
                        default=1 if os.environ.get("TESSARON_SMOKE") else 10)
    parser.add_argument("--case", action="append", choices=sorted(CASES),
                        help="only these cases (default: all)")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "nasm", "dosbox"):
        if shutil.which(tool) is None:
            sys.exit(f"dosbox_compare: {tool} is missing")
    program = os.path.abspath(args.program)
    print(f"== {os.cpu_count()} cores; load average at the start: {load()}", flush=True)
    work = tempfile.mkdtemp(prefix="dosbox-compare-")
    displays = []
    try:
        displays.append(Display())
        displays.append(Display())
        for case in args.case or list(CASES):
            measure(program, case, args.seconds, displays[0], displays[1], work)
    finally:
        for display in displays:
            display.close()
        shutil.rmtree(work, ignore_errors=True)
    print(f"== load average at the end: {load()}")


if __name__ == "__main__":
    main()
