#!/usr/bin/env python3
"""tools/monkey.py without the game: what a host run's output counts as, the same script for the same seed, each
prefix found in its script, and the cut-down keeping exactly the steps a fault needs."""

import importlib.util
import os
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
spec = importlib.util.spec_from_file_location("monkey", os.path.join(ROOT, "tools", "monkey.py"))
monkey = importlib.util.module_from_spec(spec)
spec.loader.exec_module(monkey)

START = "host: loading the module library\n"
SUMMARY = START + "frame  481  scene       KioskScene\n" \
          "host: 900 frames, 12 host calls, running scene KioskScene\n" \
          "host: scenes 4, hunts 0, caught 0, zombies 4, coins {coins}, premium {premium}, level {level}, sections saved 3, digest 0\n"


class Faults(unittest.TestCase):
    def test_each_kind_of_fault_and_a_clean_run(self):
        clean = SUMMARY.format(coins=50, premium=100, level=1)
        cases = [
            # (status, standard output, standard error, hung, fault, detail)
            (0, clean, "", "", None, ""),
            (0, clean, "", "no frame for 60 s", "hang", "no frame for 60 s after frame 900"),
            (134, "frame   40  scene       WorldMap\n", "terminate called after throwing an instance of 'std::bad_weak_ptr'\n"
             "  what():  bad_weak_ptr\n", "", "crash", "uncaught bad_weak_ptr"),
            (-11, "frame   40  scene       WorldMap\n", "", "", "crash", "signal SIGSEGV"),
            (134, "", "# A fatal error has been detected by the Java Runtime Environment:\n", "", "crash",
             "# A fatal error has been detected by the Java Runtime Environment:"),
            (139, "", "", "", "crash", "signal SIGSEGV"),
            (1, "", "AddressSanitizer: CHECK failed: asan_interceptors.cpp:320 \"((__interception::real___cxa_throw)) != (0)\""
             " (0x0, 0x0) (tid=3)\n    #0 0x7f in CheckUnwind ../asan_rtl.cpp:67\n"
             "    #3 0x7f in std::__throw_bad_weak_ptr() shared_ptr_base.h:96\n"
             "    #7 0x7f in std::enable_shared_from_this<PopupController>::shared_from_this() shared_ptr.h:935\n"
             "    #8 0x7f in playVideo<PopupCoinsVideo> ../../module/popups/rewards/PopupVideos.cpp:48\n", "", "crash",
             "throw of bad_weak_ptr from playVideo<PopupCoinsVideo> (stopped in the sanitizer's __cxa_throw)"),
            (1, "", "==1==ERROR: AddressSanitizer: heap-use-after-free on address\n", "", "sanitizer",
             "ERROR: AddressSanitizer: heap-use-after-free"),
            (0, clean, "module/x.cpp:3:9: runtime error: signed integer overflow\n", "", "sanitizer",
             "runtime error: signed integer overflow"),
            (1, "", "Exception in thread \"main\" java.lang.NumberFormatException: x\n", "", "exception",
             "Exception in thread \"main\" java.lang.NumberFormatException: x"),
            (1, clean + "host: failed: a tap step was held back for as long as it waited\n", "", "", "failed",
             "a tap step was held back for as long as it waited"),
            (0, "host: 900 frames, 12 host calls, running scene KioskScene\n", "", "", "failed", "no summary line"),
            (1, clean, "", "", "crash", "status 1"),
            (0, SUMMARY.format(coins=-1, premium=100, level=1), "", "", "invariant", "coins -1, premium 100, level 1"),
            (0, SUMMARY.format(coins=0, premium=-20, level=1), "", "", "invariant", "coins 0, premium -20, level 1"),
            (0, SUMMARY.format(coins=0, premium=0, level=0), "", "", "invariant", "coins 0, premium 0, level 0"),
            # No session opened yet: the level is not read.
            (0, SUMMARY.format(coins=0, premium=0, level=0).replace("KioskScene", "MainMenu"), "", "", None, ""),
        ]
        # Each run above started its host.
        cases = [(c[0], c[1] if c[1].startswith(START) else START + c[1]) + c[2:] for c in cases]
        # The host never started: the machine's trouble, counted apart.
        cases.append((1, "run.sh: game server at http://127.0.0.1:1/\n", "mkdir: No space left on device\n", "", "unplayed",
                      "mkdir: No space left on device"))
        for status, out, err, hung, fault, detail in cases:
            with self.subTest(fault=fault, detail=detail):
                outcome = monkey.fault_of(status, out, err, hung)
                self.assertEqual((outcome.fault, outcome.detail), (fault, detail))
        self.assertEqual(monkey.fault_of(0, clean, "", "").frames, 900)

    def test_a_fault_counts_as_the_same_whatever_its_numbers(self):
        one = monkey.Outcome("failed", "the control drone a press step waited for at frame 300 was never shown")
        two = monkey.Outcome("failed", "the control drone a press step waited for at frame 412 was never shown")
        self.assertEqual(one.key(), two.key())
        self.assertNotEqual(one.key(), monkey.Outcome("crash", one.detail).key())


class Scripts(unittest.TestCase):
    def test_a_seed_gives_one_script_and_another_seed_another(self):
        self.assertEqual(monkey.Play(42, 50).text(), monkey.Play(42, 50).text())
        self.assertNotEqual(monkey.Play(42, 50).steps, monkey.Play(43, 50).steps)

    def test_every_prefix_is_found_and_ends_where_its_scene_is(self):
        for name, (_, pattern, _) in monkey.PREFIXES.items():
            with self.subTest(prefix=name):
                lines = monkey.prefix_lines(name)
                self.assertRegex(lines[-1], pattern)
                self.assertFalse([line for line in lines if line.startswith(("restart ", "#", "end ", "stop-after"))])

    def test_the_random_steps_are_lines_the_host_reads(self):
        kinds = {"poke": (3, 4), "tap": (2,), "touch": (4,), "key": (1,), "debug": (2,), "advance": (1,),
                 "background": (1,)}
        seen = set()
        for seed in range(40):
            for step in monkey.Play(seed, 60).steps:
                words = step.split()
                seen.add(words[0])
                self.assertIn(words[0], kinds, step)
                self.assertRegex(words[1], r"^\+\d+$", step)
                self.assertIn(len(words) - 2, kinds[words[0]], step)
        self.assertEqual(seen, set(kinds))


class CutDown(unittest.TestCase):
    def cut(self, steps, needed, jobs):
        game = monkey.Play(1, 1)
        game.steps = steps
        runs = []

        def run(text):
            runs.append(text)
            body = text.split("# The random steps.\n", 1)[1]
            return monkey.Outcome("crash" if all(step in body.split("\n") for step in needed) else None, "x")

        with ThreadPoolExecutor(max_workers=jobs) as pool:
            kept, count = monkey.cut_down(game, ("crash", "x"), run, pool, jobs)
        self.assertEqual(count, len(runs))
        return kept

    def test_it_keeps_exactly_the_steps_the_fault_needs_in_their_order(self):
        steps = [f"tap +{i} {i} {i}" for i in range(60)]
        for needed in ([steps[17]], [steps[3], steps[50]], [steps[0], steps[1], steps[59]], []):
            for jobs in (1, 5):
                with self.subTest(needed=needed, jobs=jobs):
                    self.assertEqual(self.cut(steps, needed, jobs), needed)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[1:])
