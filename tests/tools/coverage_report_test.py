#!/usr/bin/env python3
"""tools/coverage_report.py on a small export: the branches beside lines and functions, and what only the roads
run (a line or a function a road executes and no other test does, an instantiation that ran elsewhere counting
for its place)."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
REPORT = os.path.join(ROOT, "tools", "coverage_report.py")


def function(name, path, first, last, count):
    # A region: line start, column start, line end, column end, count, file id, ...
    return {"name": name, "count": count, "filenames": [path], "regions": [[first, 1, last, 2, count, 0, 0, 0]]}


class RoadsAlone(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.build = self.folder.name
        self.root = os.path.join(self.build, "src")
        a = os.path.join(self.root, "module", "hunt", "A.cpp")
        b = os.path.join(self.root, "module", "scenes", "B.cpp")
        summary = lambda lines, covered, functions, ran, branches, taken: {
            "lines": {"count": lines, "covered": covered}, "functions": {"count": functions, "covered": ran},
            "branches": {"count": branches, "covered": taken}}
        export = {"data": [{
            "files": [{"filename": a, "summary": summary(10, 8, 2, 2, 4, 3)},
                      {"filename": b, "summary": summary(6, 3, 2, 1, 2, 1)},
                      {"filename": os.path.join(self.root, "tests", "T.cpp"), "summary": summary(5, 5, 1, 1, 0, 0)}],
            "functions": [
                function("_Z4walkv", a, 1, 5, 3),         # run by a road and by a unit test
                function("_Z4jumpv", a, 6, 10, 1),        # run by a road only
                function("_Z4tickIiEvv", b, 1, 3, 0),     # one instantiation run by no one...
                function("_Z4tickIfEvv", b, 1, 3, 2),     # ...the other by a unit test: the place ran elsewhere
                function("_Z4idlev", b, 4, 6, 0),         # run by no test
            ]}]}
        self.json = os.path.join(self.build, "coverage.json")
        with open(self.json, "w") as out:
            json.dump(export, out)
        self.roads = os.path.join(self.build, "roads.lcov")
        self.others = os.path.join(self.build, "others.lcov")
        with open(self.roads, "w") as out:
            out.write(f"SF:{a}\nFNDA:2,_Z4walkv\nFNDA:1,_Z4jumpv\nDA:1,2\nDA:2,2\nDA:3,0\nDA:6,1\nDA:7,1\nDA:9,1\n"
                      f"end_of_record\nSF:{b}\nFNDA:1,_Z4tickIiEvv\nDA:1,1\nDA:2,1\nend_of_record\n")
        with open(self.others, "w") as out:
            out.write(f"SF:{a}\nFNDA:1,_Z4walkv\nFNDA:0,_Z4jumpv\nDA:1,1\nDA:2,0\nDA:3,0\nDA:6,0\nDA:7,0\nDA:9,0\n"
                      f"end_of_record\nSF:{b}\nFNDA:2,_Z4tickIfEvv\nDA:1,2\nDA:2,0\nend_of_record\n")

    def tearDown(self):
        self.folder.cleanup()

    def run_report(self, *lcov):
        return subprocess.run([sys.executable, REPORT, self.json, self.root, "5", self.build, *lcov],
                              capture_output=True, text=True)

    def test_the_table_has_branches_and_the_lines_only_the_roads_ran(self):
        done = self.run_report(self.roads, self.others)
        self.assertEqual(done.returncode, 0, done.stderr)
        rows = {line.split()[0]: line for line in done.stdout.splitlines() if line.startswith("module/")}
        self.assertIn("3/4 ( 75.0 %)", rows["module/hunt"])
        # Lines 2, 6, 7 and 9 of A ran only on the roads; line 1 ran elsewhere too and 3 nowhere. B's line 2 likewise.
        self.assertTrue(rows["module/hunt"].endswith(" 4"), rows["module/hunt"])
        self.assertTrue(rows["module/scenes"].endswith(" 1"), rows["module/scenes"])
        self.assertTrue(rows["module/"].endswith(" 5"), rows["module/"])
        self.assertNotIn("tests", done.stdout.split("\n\n")[0])

    def test_only_a_place_no_other_test_entered_is_a_road_alone_function(self):
        done = self.run_report(self.roads, self.others)
        with open(os.path.join(self.build, "coverage-roads-alone.txt")) as listing:
            text = listing.read()
        functions = text.split("\n\n")[0].splitlines()
        self.assertEqual(functions[0], "functions only the roads run (1):")
        self.assertEqual(functions[1:], ["    5 lines  module/hunt/A.cpp:6  jump()"])
        self.assertIn("    4 lines  module/hunt/A.cpp: 2, 6-7, 9", text)
        self.assertIn("    1 lines  module/scenes/B.cpp: 2", text)
        self.assertIn("the roads alone: 5 lines in 2 files and 1 functions", done.stdout)
        # The place no test ran stays in the list of functions no test ran; the roads' does not.
        self.assertIn("module/scenes/B.cpp:4  idle()", done.stdout)
        self.assertNotIn("A.cpp:6  jump()\n", done.stdout.split("the roads alone")[0])

    def test_without_both_pools_there_is_no_roads_alone_part(self):
        done = self.run_report()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertNotIn("roads alone", done.stdout)
        self.assertFalse(os.path.exists(os.path.join(self.build, "coverage-roads-alone.txt")))


if __name__ == "__main__":
    unittest.main()
