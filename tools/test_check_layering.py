#!/usr/bin/env python3
"""The layering check finds includes that point the wrong way, with their
file and line, and passes the project's own tree."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_layering.py")
ROOT = os.path.dirname(HERE)


def run_check(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


class LayeringCheckTest(unittest.TestCase):
    def test_the_project_passes(self):
        result = run_check(ROOT)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_planted_includes_are_named_with_file_and_line(self):
        cases = [
            # (file, line planted, expected part of the message)
            ("gallery/x.cpp", '#include "shell/menu_entries.h"', "gallery/ may not include"),
            ("articles/x.cpp", '#include "gallery/ansi_screen.h"', "articles/ may not include"),
            ("screen/x.h", '#include "articles/pager.h"', "screen/ may not include"),
            ("pc/x.cpp", '#include "screen/text.h"', "pc/ may not include"),
            ("shell/x.cpp", '#include "host/options.h"', "shell/ may not include"),
            ("host/sdl/x.cpp", '#include "screen/pictures.h"', "only through shell/issue.h"),
            ("sound/x.cpp", '#include "pc/machine.h"', "use pc/platform.h"),
            ("launcher/x.cpp", "#include <cstdlib>", "no OS calls"),
            ("pc/x.cpp", "#include <thread>", "no OS calls"),
            ("intro/src/x.cpp", "#include <SDL.h>", "know no window"),
            ("intro/src/x.cpp", '#include "window_kit/window_canvas.h"',
             "intro/src/ may not include"),
            ("intro/src/x.cpp", '#include "pc/vga.h"', "intro/src/ may not include"),
            ("intro/src/x.cpp", '#include "intro.h"', "by its path from the top"),
            ("intro/window/x.cpp", '#include "host/run_program.h"',
             "intro/window/ may not include"),
            ("window_kit/x.cpp", '#include "host/window_geometry.h"',
             "window_kit/ may not include"),
            ("host/record/x.cpp", '#include "host/headless/script.h"',
             "host/record/ may not include"),
            ("host/headless/x.cpp", '#include "host/export/sauce.h"',
             "host/headless/ may not include"),
            ("host/sdl/x.cpp", '#include "host/export/sauce.h"', "host/sdl/ may not include"),
            ("host/web/x.cpp", '#include "host/headless/script.h"', "host/web/ may not include"),
            ("host/x.cpp", '#include "host/sdl/presenter.h"', "host/ may not include"),
            ("host/web/x.cpp", '#include "intro/window/window.h"', "only its effects"),
            ("shell/x.cpp", '#include "intro/src/intro.h"', "shell/ may not include"),
            ("pc/x.cpp", '#include "intro/src/frame.h"', "pc/ may not include"),
        ]
        for path, line, message in cases:
            with self.subTest(path=path, line=line), tempfile.TemporaryDirectory() as root:
                os.makedirs(os.path.join(root, os.path.dirname(path)))
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write("// planted\n" + line + "\n")
                result = run_check(root)
                self.assertEqual(result.returncode, 1)
                self.assertIn(f"{path}:2: ", result.stdout)
                self.assertIn(message, result.stdout)

    def test_allowed_includes_pass(self):
        allowed = [
            ("shell/x.cpp", '#include "gallery/ansi_gallery.h"'),
            ("gallery/x.cpp", '#include "screen/text.h"'),
            ("host/x.cpp", '#include "shell/issue.h"'),
            ("host/x.cpp", '#include "pc/machine.h"'),
            ("screen/x.cpp", '#include "pc/platform.h"'),
            ("host/web/x.cpp", '#include "intro/src/intro.h"'),
            ("host/sdl/x.cpp", '#include "window_kit/window_canvas.h"'),
            ("host/sdl/x.cpp", '#include "host/monitor.h"'),
            ("host/export/x.cpp", '#include "host/headless/script.h"'),
            ("host/export/x.cpp", '#include "host/record/recording.h"'),
            ("host/headless/x.cpp", '#include "host/record/recording.h"'),
            ("host/main.cpp", '#include "host/sdl/sdl_host.h"'),
            ("intro/window/x.cpp", '#include "window_kit/sdl_start.h"'),
            ("intro/window/x.cpp", '#include "intro/src/pacer.h"'),
            ("intro/src/x.cpp", '#include "pc/dac_colour.h"'),
        ]
        for path, line in allowed:
            with self.subTest(path=path, line=line), tempfile.TemporaryDirectory() as root:
                os.makedirs(os.path.join(root, os.path.dirname(path)))
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(line + "\n")
                result = run_check(root)
                self.assertEqual(result.returncode, 0, result.stdout)


class TargetsCheckTest(unittest.TestCase):
    def test_a_file_in_two_targets_is_named(self):
        commands = [
            {"directory": "/b/intro", "file": "/s/window_kit/window_canvas.cpp"},
            {"directory": "/b/host", "file": "../../s/window_kit/window_canvas.cpp"},
            {"directory": "/b", "file": "/s/pc/vga.cpp"},
        ]
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "compile_commands.json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(commands, f)
            result = subprocess.run([sys.executable, os.path.join(HERE, "check_targets.py"), path],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 1)
            self.assertIn("/s/window_kit/window_canvas.cpp: compiled into 2 targets",
                          result.stdout)
            self.assertNotIn("vga.cpp", result.stdout)
            del commands[1]
            with open(path, "w", encoding="utf-8") as f:
                json.dump(commands, f)
            result = subprocess.run([sys.executable, os.path.join(HERE, "check_targets.py"), path],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main()
