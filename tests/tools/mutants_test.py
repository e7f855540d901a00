#!/usr/bin/env python3
"""tools/mutants.py's picks: which edits a line offers, which lines a change touched, the same picks for the same
seed, and a mutated file put back after an interrupted run."""

import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
spec = importlib.util.spec_from_file_location("mutants", os.path.join(ROOT, "tools", "mutants.py"))
mutants = importlib.util.module_from_spec(spec)
spec.loader.exec_module(mutants)


def edits(line, previous=";"):
    return sorted((line[s:e], r, kind) for s, e, r, kind in mutants.mutations(line, previous))


class Mutations(unittest.TestCase):
    def test_each_kind_of_slip_where_the_line_has_it(self):
        cases = [
            ("    if (distance < 120) {", {("<", "<=", "comparison moved by one"), ("<", ">=", "comparison flipped"),
                                           ("120", "119", "constant 120 changed")}),
            ("    if (a >= b && c != d)", {(">=", ">", "comparison moved by one"), (">=", "<", "comparison flipped"),
                                           ("&&", "||", "condition flipped"), ("!=", "==", "comparison flipped")}),
            ("    price = 580;", {("price = 580;", "{}", "assignment removed"), ("580", "579", "constant 580 changed")}),
            ("    state.count += 1;", {("state.count += 1;", "{}", "assignment removed"),
                                     ("1", "2", "constant 1 changed")}),
            ("    node->setVisible(false);", {("node->setVisible(false);", "{}", "call removed"),
                                             ("false", "true", "constant changed")}),
            ("    return total * rate;", {("return total * rate;", "return {};", "return value changed")}),
            ("    float speed = 2.5f;", {("2.5f", "3.5f", "constant 2.5f changed")}),
        ]
        for line, wanted in cases:
            with self.subTest(line=line):
                self.assertEqual(set(edits(line)), wanted)

    def test_text_comments_templates_and_declarations_are_left_alone(self):
        self.assertEqual(edits('    log("a < b == 3");'), [('log("a < b == 3");', "{}", "call removed")])
        self.assertEqual(edits("    x = y; // when y == 2"), [("x = y;", "{}", "assignment removed")])
        self.assertEqual(edits("    std::vector<int> values;"), [])
        self.assertEqual(edits("    int count = total;"), [])
        self.assertEqual(edits("#define LIMIT 3"), [])
        self.assertEqual(edits("    assert(count == 3);"), [])
        self.assertEqual(edits("    return false;"), [("false", "true", "constant changed")])
        self.assertEqual(edits("    const int digits = 1'000;"), [])

    def test_a_statement_is_removed_only_where_it_stands_alone(self):
        # The line continues a call begun above, or the call spans lines: removing it would not build.
        self.assertEqual(edits("        finish(a);", "    start(x,"), [])
        self.assertEqual(edits("    finish(a,"), [])
        self.assertIn(("finish(a);", "{}", "call removed"), edits("        finish(a);", "    if (ready)"))
        self.assertIn(("finish(a);", "{}", "call removed"), edits("        finish(a);", "    } else"))


def boundary_edits(line, constants=()):
    return sorted((line[s:e], r, kind) for s, e, r, kind in mutants.boundary_mutations(line, ";", set(constants)))


class Boundaries(unittest.TestCase):
    def test_each_comparison_to_its_neighbour_and_its_flip_and_its_literal_each_way(self):
        cases = [
            ("    if (secondsLeft < 61)", {("<", "<=", "comparison moved by one"), ("<", ">=", "comparison flipped"),
                                          ("61", "60", "compared constant 61 moved by one"),
                                          ("61", "62", "compared constant 61 moved by one")}),
            ("    return 4 <= level;", {("<=", "<", "comparison moved by one"), ("<=", ">", "comparison flipped"),
                                        ("4", "3", "compared constant 4 moved by one"),
                                        ("4", "5", "compared constant 4 moved by one")}),
            ("    if (theme == 3 || x != y)", {("==", "!=", "comparison flipped"), ("!=", "==", "comparison flipped"),
                                              ("3", "2", "compared constant 3 moved by one"),
                                              ("3", "4", "compared constant 3 moved by one")}),
            ("    if (n >= 0u)", {(">=", ">", "comparison moved by one"), (">=", "<", "comparison flipped"),
                                  ("0u", "(-1)", "compared constant 0u moved by one"),
                                  ("0u", "1u", "compared constant 0u moved by one")}),
            ("    if (scale > 0.5f)", {(">", ">=", "comparison moved by one"), (">", "<=", "comparison flipped"),
                                       ("0.5f", "-0.5f", "compared constant 0.5f moved by one"),
                                       ("0.5f", "1.5f", "compared constant 0.5f moved by one")}),
        ]
        for line, wanted in cases:
            with self.subTest(line=line):
                self.assertEqual(set(boundary_edits(line)), wanted)

    def test_sql_inside_a_string_but_not_its_equality_nor_other_text(self):
        self.assertEqual(boundary_edits('    db.run("UPDATE a SET n = n - ?1 WHERE id = ?2 AND n >= ?1", x);'),
                         [(">=", "<", "SQL comparison flipped"), (">=", ">", "SQL comparison moved by one")])
        self.assertEqual(boundary_edits('    run("SELECT 1 WHERE a <> b");'), [("<>", "==", "SQL comparison flipped")])
        self.assertEqual(boundary_edits('    log("a<b", c); // c < 3'), [])
        # A constant that only sits in arithmetic is no boundary; an arrow, a shift and a template are no comparison.
        self.assertEqual(boundary_edits("    total = 60 * rate;"), [])
        self.assertEqual(boundary_edits("    node->x = a >> 2; std::vector<int> v;"), [])

    def test_a_named_constant_that_a_comparison_reads_moves_at_its_definition(self):
        self.assertEqual(boundary_edits("constexpr int64_t kFreeBindTries = 5;", {"kFreeBindTries"}),
                         [("5", "4", "compared constant kFreeBindTries moved by one"),
                          ("5", "6", "compared constant kFreeBindTries moved by one")])
        self.assertEqual(boundary_edits("constexpr int64_t kFirstLockMs = 1000;", {"kFreeBindTries"}), [])
        names = mutants.compared_names(["    if (failures < kFreeBindTries)", "    if (kLimit >= count(a))",
                                        "    if (x == box.size)", "    y = kOther;"])
        self.assertEqual(names, {"failures", "kFreeBindTries", "kLimit", "x"})


class Picks(unittest.TestCase):
    every = [("a.cpp", line, column, column + 1, "x", "k") for line in range(1, 11) for column in range(3)]

    def test_the_same_seed_picks_the_same_mutants_one_a_line_first(self):
        first = mutants.pick(self.every, 6, 7)
        self.assertEqual(first, mutants.pick(self.every, 6, 7))
        self.assertEqual(len({m[1] for m in first}), 6)
        self.assertNotEqual(first, mutants.pick(self.every, 6, 8))
        self.assertEqual(len(mutants.pick(self.every, 12, 7)), 12)
        self.assertEqual(len(mutants.pick(self.every, 100, 7)), len(self.every))

    def test_each_file_gets_a_pick_before_a_long_one_gets_more(self):
        every = self.every * 1 + [("b.cpp", 5, 0, 1, "x", "k"), ("c.h", 9, 2, 3, "y", "k")]
        for seed in range(20):
            self.assertEqual({m[0] for m in mutants.pick(every, 3, seed)}, {"a.cpp", "b.cpp", "c.h"})


class Change(unittest.TestCase):
    def git(self, *args):
        subprocess.run(["git", "-C", self.root, *args], check=True, capture_output=True)

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        os.makedirs(os.path.join(self.root, "module", "hunt"))
        os.makedirs(os.path.join(self.root, "tests"))
        self.source = os.path.join(self.root, "module", "hunt", "Trap.cpp")
        with open(self.source, "w") as out:
            out.write("int reach()\n{\n    return 120;\n}\n")
        with open(os.path.join(self.root, "tests", "TrapTest.cpp"), "w") as out:
            out.write("int x = 1;\n")
        self.git("init", "-q")
        self.git("-c", "user.name=t", "-c", "user.email=t@t", "commit", "-qam", "first", "--allow-empty")
        self.git("add", ".")
        self.git("-c", "user.name=t", "-c", "user.email=t@t", "commit", "-qm", "second")

    def tearDown(self):
        self.folder.cleanup()

    def test_only_the_product_lines_the_working_tree_changed(self):
        with open(self.source, "w") as out:
            out.write("int reach()\n{\n    if (far)\n        return 180;\n    return 120;\n}\n")
        with open(os.path.join(self.root, "tests", "TrapTest.cpp"), "a") as out:
            out.write("int y = 2;\n")
        self.assertEqual(mutants.changed_lines(self.root, "HEAD"), {"module/hunt/Trap.cpp": [3, 4]})
        picked = mutants.candidates(self.root, mutants.changed_lines(self.root, "HEAD"))
        self.assertEqual({(m[0], m[1]) for m in picked}, {("module/hunt/Trap.cpp", 4)})

    def test_the_boundary_slips_of_a_whole_file_take_its_compared_constants(self):
        with open(self.source, "w") as out:
            out.write("constexpr int kReach = 120;\nconstexpr int kSpeed = 3;\nbool near(int d)\n{\n"
                      "    return d < kReach * kSpeed ? true : d <= 2;\n}\n")
        every = mutants.candidates(self.root, {"module/hunt/Trap.cpp": range(1, 8)}, boundaries=True)
        self.assertEqual(sorted((m[1], m[4]) for m in every),
                         [(1, "119"), (1, "121"), (5, "1"), (5, "3"), (5, "<"), (5, "<="), (5, ">"), (5, ">=")])

    def test_only_the_chosen_picks_keep_the_numbers_the_whole_list_gives_them(self):
        with open(self.source, "w") as out:
            out.write("bool near(int d)\n{\n    return d < 2;\n}\n")

        def listed(*extra):
            return subprocess.run([sys.executable, os.path.join(ROOT, "tools", "mutants.py"), "--root", self.root,
                                   "--build", os.path.join(self.root, "build"), "--file", "module/hunt/Trap.cpp",
                                   "--boundaries", "--list", *extra], capture_output=True, text=True)

        every = [row for row in listed().stdout.splitlines() if row.startswith("mutant ")]
        self.assertEqual(len(every), 4)
        chosen = [row for row in listed("--only", "4,2,4").stdout.splitlines() if row.startswith("mutant ")]
        self.assertEqual(chosen, [every[1], every[3]])
        past = listed("--only", "5")
        self.assertEqual(past.returncode, 2)
        self.assertIn("--only 5 is not a pick: these options give picks 1 to 4", past.stderr)

    def test_an_interrupted_run_is_put_back_on_the_next_start(self):
        build = os.path.join(self.root, "build")
        with open(self.source, "rb") as source:
            original = source.read()
        mutants.Restorer(self.root, build).mutate("module/hunt/Trap.cpp", original, b"int reach() { return 0; }\n")
        # The run was killed here; the next one starts by putting the file back.
        mutants.Restorer(self.root, build).recover()
        with open(self.source, "rb") as source:
            self.assertEqual(source.read(), original)
        self.assertFalse(os.path.exists(os.path.join(build, "mutants-restore")))


class Building(unittest.TestCase):
    def test_the_hunts_programs_are_built_with_the_runner_they_start_and_the_others_without(self):
        asked = []
        real = mutants.subprocess.run
        mutants.subprocess.run = lambda command, **_: asked.append(command) or subprocess.CompletedProcess(command, 0)
        try:
            with tempfile.TemporaryDirectory() as build:
                log = os.path.join(build, "log")
                self.assertTrue(mutants.build_targets(build, 2, ["hunt_zombie_tests", "ui_tests"], log))
                self.assertTrue(mutants.build_targets(build, 2, ["ui_tests"], log))
        finally:
            mutants.subprocess.run = real
        self.assertEqual(asked[0][-3:], ["hunt_zombie_tests", "ui_tests", "zh_runner"])
        self.assertNotIn("zh_runner", asked[1])


if __name__ == "__main__":
    unittest.main(verbosity=1, buffer=True)
