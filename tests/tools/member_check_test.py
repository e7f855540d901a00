#!/usr/bin/env python3
"""The member check on the small tree beside this file (member_check/): how it judges each kind of read and
write, and how it holds the allowed lists to the members it finds."""
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
TREE = HERE / 'member_check'
CHECK = HERE.parent.parent / 'tools' / 'member_check' / 'member_check.py'

# Every member of the tree and the check's verdict on it; "both" is a member with a reader and a writer, which the
# report leaves out.
VERDICTS = {
    'fx::Point::x': 'both',                     # aggregate initialisation writes, report() reads
    'fx::Point::y': 'both',
    'fx::Point::z': 'both',
    'fx::Row::viaPointer': 'both',              # only &Row::viaPointer in a table: whoever holds it reads or writes
    'fx::Row::plain': 'both',                   # Row{1, 2} writes it
    'fx::Counter::setOnly_': 'written-only',
    'fx::Counter::readOnly_': 'read-only',      # its in-class initialiser is a default, no write
    'fx::Counter::fromConstant_': 'read-only',  # a mem-initialiser from a constant is a default too
    'fx::Counter::fromArgument_': 'both',       # a mem-initialiser from the constructor's argument is a write
    'fx::Counter::hits_': 'both',               # ++ reads and writes
    'fx::Counter::total_': 'both',              # += reads and writes
    'fx::Counter::left_': 'both',               # (c ? left_ : right_) = v writes both, report() reads both
    'fx::Counter::right_': 'both',
    'fx::Counter::condOnly_': 'written-only',   # the conditional's write is no read
    'fx::Counter::condOther_': 'both',
    'fx::Counter::viaReference_': 'written-only',   # written through a local reference only
    'fx::Counter::viaPointerVar_': 'written-only',  # written through a local pointer only
    'fx::Counter::capturedRead_': 'both',       # an init-capture reads it
    'fx::Counter::lambdaWrites_': 'both',       # written in a lambda's body
    'fx::Counter::askedByTestsOnly_': 'written-only',  # its one-line getter has no caller in the tree
    'fx::Counter::pushedOnly_': 'written-only', # push_back changes the vector, reads nothing
    'fx::Counter::sizedOnly_': 'read-only',     # size() reads it
    'fx::Counter::items_': 'both',              # through the reference items() hands out: one caller writes, one reads
    'fx::Counter::point_': 'both',
    'fx::Counter::name_': 'both',
    'fx::Counter::done_': 'both',
    'fx::Counter::cells_': 'written-only',      # an element written is the array written
    'fx::Counter::buffer_': 'both',             # decayed to a pointer to non-const and passed on: read and written
    'fx::Counter::target_': 'both',             # a pointer member passed by value to a pointer parameter is read
    'fx::Counter::kept_': 'both',               # &kept_ kept in a struct: read and written through it
    'fx::Box::Item::held': 'both',              # new Item{value} in the template writes it
    'Cell::value': 'both',                      # the table after it in its header writes it
    'fx::Overlay::tuned_': 'both',              # its only writer is under the overlay option, off in the build
    'fx::Overlay::neverUsed_': 'unused',
    'fx::Span::from': 'read-only',              # auto [from, to] = span_ reads it through from
    'fx::Span::to': 'written-only',             # auto& [a, b] = span_; b = v writes it
    'fx::Shapes::span_': 'both',                # copied by one binding, written through the other
    'fx::Shapes::spans_': 'written-only',       # for (auto& [f, l] : spans_) l = v writes the array
    'fx::Step::at': 'written-only',             # the table writes it, its binding is never read
    'fx::Step::by': 'both',                     # for (const auto& [at, by] : kSteps) reads it through by
    'fx::Shapes::captured_': 'written-only',    # [&held = captured_] and held = v in the body
    'fx::Lone::count': 'written-only',          # in the source the prelude does not suit, parsed whole
    'fx::Layout::asserted': 'unused',           # a static_assert reads nothing in play
    'fx::Layout::placed': 'unused',             # offsetof names a place, not a value
    'fx::Base::shared': 'both',                 # read through a derived object
    'fx::Shapes::swappedA_': 'both',            # std::swap takes both by non-const reference
    'fx::Shapes::swappedB_': 'both',
    'fx::Shapes::moved_': 'both',               # std::move out of it
    'fx::Shapes::into_': 'both',
    'fx::Shapes::generic_': 'read-only',        # read in a generic lambda's body
    'fx::Shapes::derived_': 'both',
}


class MemberCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.build = pathlib.Path(cls.work.name) / 'build'
        cls.build.mkdir()
        entries = []
        for source in sorted(TREE.rglob('*.cpp')):
            # The option is off in this build, as the overlay is in the game's.
            option = ' -DZH_FX_OVERLAY=0' if source.name == 'Overlay.cpp' else ''
            entries.append({'directory': str(cls.build), 'file': str(source),
                            'command': 'c++ -I%s -std=c++20%s -Wall -Werror -o x.o -c %s' % (TREE, option, source)})
        (cls.build / 'compile_commands.json').write_text(json.dumps(entries))

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def check(self, lists, *options):
        """Runs the check on the tree with the lists (area -> text); answers its status, its report and its errors."""
        with tempfile.TemporaryDirectory() as folder:
            listed = pathlib.Path(folder) / 'allowed'
            listed.mkdir()
            for area, text in lists.items():
                (listed / (area + '.txt')).write_text(text)
            report = pathlib.Path(folder) / 'report.txt'
            done = subprocess.run([sys.executable, str(CHECK), '--build', str(self.build), '--source', str(TREE),
                                   '--lists', str(listed), '--jobs', '2', '--report', str(report), *options],
                                  capture_output=True, text=True)
            kinds = {}
            for line in report.read_text().splitlines() if report.exists() else []:
                name, kind, _ = line.split()
                kinds[name] = kind
            written = {p.stem: p.read_text() for p in listed.glob('*.txt')}
            return done.returncode, kinds, done.stdout + done.stderr, written

    def test_each_member_is_judged_by_every_kind_of_read_and_write(self):
        # The same verdicts whether the headers from outside the tree are parsed once beforehand (a prelude) or
        # in every source; Alone.cpp clashes with the prelude and is parsed whole either way.
        for options, parsed in [([], '6 sources parsed'), (['--no-prelude'], '(0 after a prelude)')]:
            with self.subTest(options=options):
                code, kinds, output, _ = self.check({}, *options)
                self.assertEqual(code, 1, output)
                for name, verdict in VERDICTS.items():
                    with self.subTest(member=name):
                        self.assertEqual(kinds.get(name, 'both'), verdict, output)
                self.assertEqual(set(kinds) - set(VERDICTS), set(), 'members the table lacks')
                # Each one-sided member not on its area's list is named there.
                for name in kinds:
                    self.assertIn(name, output)
                self.assertIn('on ', output)
                self.assertIn('51 members declared, 12 written-only, 5 read-only, 3 unused', output)
                self.assertIn(parsed, output)
                if not options:
                    self.assertIn('(3 after a prelude)', output)

    def test_written_lists_pass_and_strict_fails_on_the_placeholder(self):
        code, _, output, written = self.check({}, '--write')
        self.assertEqual(code, 0, output)
        self.assertEqual(sorted(written), ['core', 'extra'])
        self.assertIn('fx::Counter::setOnly_', written['core'])
        self.assertIn('fx::Overlay::neverUsed_', written['extra'])
        self.assertNotIn('fx::Overlay::neverUsed_', written['core'])

        code, _, output, _ = self.check(written)
        self.assertEqual(code, 0, output)
        self.assertIn('20 listed, 20 with the placeholder', output)

        code, _, output, _ = self.check(written, '--strict')
        self.assertEqual(code, 1, output)
        self.assertIn('fx::Counter::setOnly_ (written-only) still has the placeholder reason', output)

        # Reasons of our own pass --strict, and --write keeps them.
        reasoned = {area: text.replace('unread: not yet read against the design', 'a value the rules fix')
                    for area, text in written.items()}
        code, _, output, _ = self.check(reasoned, '--strict')
        self.assertEqual(code, 0, output)
        code, _, output, rewritten = self.check(reasoned, '--write')
        self.assertEqual(code, 0, output)
        self.assertEqual(rewritten, reasoned)

    def test_lines_that_no_longer_hold_fail(self):
        _, _, _, written = self.check({}, '--write')
        cases = [
            ('a two-sided member listed', {'core': written['core'] + 'fx::Counter::hits_  a counter\n'},
             'fx::Counter::hits_ has both sides now: its line goes'),
            ('a member that is gone', {'core': written['core'] + 'fx::Counter::gone_  a counter\n'},
             'fx::Counter::gone_ is no member any more: its line goes'),
            ('a member missing', {'core': written['core']},
             'fx::Overlay::neverUsed_ is unused and not on'),
            ('a member on another area\'s list', {'core': written['core'] + written['extra']},
             'fx::Overlay::neverUsed_ belongs on extra.txt'),
            ('a line without a reason', {**written, 'core': written['core'] + 'fx::Counter::hits_\n'},
             'fx::Counter::hits_ has no reason'),
            ('a member listed twice', {**written, 'core': written['core'] + 'fx::Counter::setOnly_  again\n'},
             'fx::Counter::setOnly_ is listed twice'),
        ]
        for what, lists, said in cases:
            with self.subTest(what):
                code, _, output, _ = self.check(lists)
                self.assertEqual(code, 1, output)
                self.assertIn(said, output)

    def test_a_source_that_does_not_parse_fails_the_check(self):
        with tempfile.TemporaryDirectory() as folder:
            broken = pathlib.Path(folder) / 'core'
            broken.mkdir()
            (broken / 'Broken.h').write_text('struct Broken { int x; };\n')
            (broken / 'Broken.cpp').write_text('#include "core/Broken.h"\nint f(Broken& b) { return b.y; }\n')
            (pathlib.Path(folder) / 'compile_commands.json').write_text(json.dumps([{
                'directory': folder, 'file': str(broken / 'Broken.cpp'),
                'command': 'c++ -I%s -std=c++20 -c %s' % (folder, broken / 'Broken.cpp')}]))
            done = subprocess.run([sys.executable, str(CHECK), '--build', folder, '--source', folder,
                                   '--lists', folder], capture_output=True, text=True)
            self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
            self.assertIn('Broken.cpp', done.stderr)
            self.assertIn("no member named 'y'", done.stderr)

    def test_wrong_arguments_are_refused(self):
        for arguments, jobs, said in [(['--jobs', '0'], None, '--jobs needs a whole number from 1'),
                                      ([], 'six', 'JOBS needs a whole number from 1, not "six"'),
                                      (['--strict', '--write'], None, '--strict and --write go apart'),
                                      (['--chek'], None, 'unrecognized arguments: --chek')]:
            with self.subTest(arguments=arguments, jobs=jobs):
                env = {k: v for k, v in os.environ.items() if k != 'JOBS'}
                if jobs is not None:
                    env['JOBS'] = jobs
                done = subprocess.run([sys.executable, str(CHECK), *arguments], capture_output=True, text=True,
                                      env=env)
                self.assertEqual(done.returncode, 2)
                self.assertIn(said, done.stderr)
                self.assertEqual(done.stdout, '')


if __name__ == '__main__':
    unittest.main()
