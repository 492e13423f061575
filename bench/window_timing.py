#!/usr/bin/env python3
"""Timings of the window host, run from bench/window_bench.sh under its Xvfb.

    python3 bench/window_timing.py PROGRAM RUNS

Each run starts the issue with the Sound Blaster and its music in a 640 x 480
window and watches its trace (written line by line) and what the audio device
was handed, every half millisecond:

- music start: from the trace's player-start to the first sample of music in
  the file SDL's disk audio driver writes as the device takes it;
- start-up: from launching the program to the menu's first frame (the first
  wait after the music starts), against the sum of the start-up's own waits;
- close after P: from the trace's exit line to the process gone;
- close on SIGTERM (the dummy audio driver): from the signal to the process
  gone, once with the music playing and once on the device question (no
  card chosen yet, the program asleep waiting for a key).

Prints medians (and the worst run); asserts nothing. Needs DISPLAY and
xdotool.
"""
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

POLL_S = 0.0005
TIMEOUT_S = 20


class Run:
    """One run of the program in a fresh directory, watched as it goes."""

    def __init__(self, program, audio_driver, card="--soundblaster"):
        self.work = tempfile.mkdtemp(prefix="tessaron-timing-")
        shutil.copy(os.path.join(os.path.dirname(program), "MUSIC.mod"), self.work)
        self.trace_path = os.path.join(self.work, "trace.txt")
        self.audio_path = os.path.join(self.work, "audio.raw")
        environment = dict(os.environ, SDL_AUDIODRIVER=audio_driver, TESSARON_STATS="1",
                           SDL_DISKAUDIOFILE=self.audio_path)
        self.stderr = open(os.path.join(self.work, "stderr"), "w+")
        self.launched_unix_ms = time.time() * 1000
        self.process = subprocess.Popen(
            [program, "--scale", "2", card, "--trace", self.trace_path],
            cwd=self.work, env=environment, stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.trace = ""
        self.trace_offset = 0
        self.audio_offset = 0
        self.growth = []  # (when, file size) each time the audio file grew
        self.head = b""  # the file's first bytes when last read
        self.first_sound_byte = None

    def read_trace(self):
        try:
            with open(self.trace_path, "r", errors="replace") as trace:
                trace.seek(self.trace_offset)
                text = trace.read()
        except FileNotFoundError:
            return
        # Only whole lines count.
        text = text[: text.rfind("\n") + 1]
        self.trace_offset += len(text.encode("utf-8", errors="replace"))
        self.trace += text

    def sound_arrived(self):
        """Whether the device has been handed anything but silence.

        The disk driver writes each buffer through a C stream, which reaches
        the file in blocks of several buffers: each time the file grows, the
        buffer that was handed over just then is the first one after the
        new end. Those moments, and the pace between them, date every buffer.
        """
        try:
            with open(self.audio_path, "rb") as audio:
                # The file is written afresh each time the device opens (the
                # program opens it for a moment at its start to look for it,
                # and again when the music starts): it shrank, or its first
                # bytes are no longer the silence they were.
                head = audio.read(64)
                if (os.fstat(audio.fileno()).st_size < self.audio_offset
                        or (self.head and head[:len(self.head)] != self.head)):
                    self.audio_offset = 0
                    self.growth = []
                self.head = head
                audio.seek(self.audio_offset)
                data = audio.read()
        except FileNotFoundError:
            return False
        if not data:
            return False
        now = time.monotonic()
        start = self.audio_offset
        self.audio_offset += len(data)
        self.growth.append((now, self.audio_offset))
        first = next((i for i, byte in enumerate(data) if byte != 0), None)
        if first is None:
            return False
        self.first_sound_byte = start + first
        return True

    def sound_time(self, buffer_bytes):
        """When the buffer with the first sound was handed to the device."""
        # The last growth at or before the sound's buffer, and the pace of
        # the buffers from the growths before it.
        before = [(t, size) for t, size in self.growth if size <= self.first_sound_byte]
        if not before:
            # The sound came in the file's first growth: handed over then.
            return self.growth[0][0]
        (t0, size0), (t1, size1) = before[0], before[-1]
        pace = (t1 - t0) / ((size1 - size0) / buffer_bytes) if size1 > size0 else 0
        return t1 + (self.first_sound_byte - size1) // buffer_bytes * pace

    def wait_for(self, condition, what):
        deadline = time.monotonic() + TIMEOUT_S
        while not condition():
            # A program that ends between the look and this test may have
            # written what was looked for just before it went: look again.
            if time.monotonic() > deadline or self.process.poll() is not None:
                if condition():
                    break
                raise RuntimeError(f"window_timing: no {what}; see {self.work}")
            time.sleep(POLL_S)
        return time.monotonic()

    def trace_has(self, pattern):
        self.read_trace()
        return re.search(pattern, self.trace, re.M) is not None

    def menu_shown(self):
        """Whether the program waited after the music started: the menu's first frame."""
        self.read_trace()
        after = self.trace.split(" player-start ", 1)
        return len(after) == 2 and re.search(r"^\d+ wait ", after[1], re.M) is not None

    def wait_gone(self):
        # Polled at the same pace as the rest: Popen.wait with a timeout
        # sleeps up to 50 ms between its looks.
        deadline = time.monotonic() + TIMEOUT_S
        while self.process.poll() is None:
            if time.monotonic() > deadline:
                raise RuntimeError(f"window_timing: the program did not end; see {self.work}")
            time.sleep(POLL_S)
        return time.monotonic()

    def stats(self):
        self.stderr.seek(0)
        return self.stderr.read()

    def buffer_bytes(self):
        """The device's buffer: mono 16-bit samples."""
        return int(re.search(r"(\d+) frames a buffer", self.stats()).group(1)) * 2

    def startup(self):
        """Start to the menu's first frame, and the start-up's own waits."""
        host_start = re.search(r"the host clock started at (\d+) ms", self.stats())
        lines = self.trace.splitlines()
        start = next(i for i, line in enumerate(lines) if " player-start " in line)
        waits = sum(int(line.split()[2]) for line in lines[:start] if line.split()[1] == "wait")
        menu_ms = next(int(line.split()[0]) for line in lines[start:] if line.split()[1] == "wait")
        total = int(host_start.group(1)) + menu_ms - self.launched_unix_ms
        return total, waits, menu_ms

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()
        shutil.rmtree(self.work, ignore_errors=True)


def window_of(run):
    found = []

    def search():
        result = subprocess.run(["xdotool", "search", "--name", "^Tessaron"],
                                capture_output=True, text=True)
        found[:] = result.stdout.split()
        return bool(found)

    run.wait_for(search, "window")
    return found[0]


def describe(label, values, unit="ms", target=""):
    median = statistics.median(values)
    # TIMING_VERBOSE=1 shows every run, sorted.
    if os.environ.get("TIMING_VERBOSE"):
        print("  " + " ".join(f"{v:.1f}" for v in sorted(values)))
    text = f"{label}: median {median:.1f} {unit}, worst {max(values):.1f} {unit} ({len(values)} runs)"
    print(text + (f"; target {target}" if target else ""), flush=True)


def main():
    program, runs = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    latency, startup_over, startup_total, startup_host, closing, terminating = [], [], [], [], [], []
    terminating_idle = []
    waits = 0
    for _ in range(runs):
        run = Run(program, "disk")
        try:
            window = window_of(run)
            # The audio file is watched from the start, to date its buffers.
            started = run.wait_for(
                lambda: run.sound_arrived() or run.trace_has(r"^\d+ player-start "), "music start")
            run.wait_for(run.sound_arrived, "music in the device")
            run.wait_for(run.menu_shown, "menu frame")
            time.sleep(0.3)
            subprocess.run(["xdotool", "windowfocus", window, "key", "p"], check=False)
            ended = run.wait_for(lambda: run.trace_has(r"^\d+ exit "), "exit")
            closing.append((run.wait_gone() - ended) * 1000)
            # The figures the program prints as it ends.
            # The trace's line is written before the device is handed the
            # music, but may be seen after it: then the latency was below
            # this watch's resolution.
            latency.append(max(0.0, (run.sound_time(run.buffer_bytes()) - started) * 1000))
            total, waits, menu_ms = run.startup()
            startup_total.append(total)
            startup_over.append(total - waits)
            startup_host.append(menu_ms - waits)
        finally:
            run.close()
    for _ in range(runs):
        run = Run(program, "dummy")
        try:
            window_of(run)
            run.wait_for(lambda: run.trace_has(r"^\d+ player-start "), "music start")
            time.sleep(0.3)
            signalled = time.monotonic()
            run.process.send_signal(signal.SIGTERM)
            terminating.append((run.wait_gone() - signalled) * 1000)
        finally:
            run.close()
    for _ in range(runs):
        run = Run(program, "dummy", card="--no-soundblaster")
        try:
            window_of(run)
            # The device question: the program sleeps until a key comes.
            run.wait_for(lambda: run.trace_has(r"^\d+ wait "), "start-up")
            time.sleep(2.5)
            signalled = time.monotonic()
            run.process.send_signal(signal.SIGTERM)
            terminating_idle.append((run.wait_gone() - signalled) * 1000)
        finally:
            run.close()
    describe("music start (player-start to the first sample handed to the device)", latency,
             target="under 30 ms")
    describe(f"start to the menu's first frame (its own waits: {waits} ms)", startup_total)
    describe("  of which beyond its own waits", startup_over, target="under 100 ms")
    describe("  of which beyond its own waits on the host clock (after SDL and the window)",
             startup_host)
    describe("close after P (exit line to process gone)", closing, target="under 50 ms")
    describe("close on SIGTERM with music (signal to process gone)", terminating,
             target="median under 50 ms, worst under 100 ms")
    describe("close on SIGTERM at the device question", terminating_idle,
             target="median under 50 ms, worst under 100 ms")


if __name__ == "__main__":
    main()
