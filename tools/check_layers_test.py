#!/usr/bin/env python3
"""The layer check on small module trees: what it lets through and what it refuses."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parent / 'check_layers.py'


def check(files):
    """Runs the check on a module/ made of the files; answers its exit code and error text."""
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root) / 'module' / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), '--root', root], capture_output=True, text=True)
        return done.returncode, done.stderr


LAYERS = 'low  base\nmid  data data2  # two folders, one layer\nhigh app\n'


class CheckLayers(unittest.TestCase):
    def test_downward_and_same_layer_includes_pass(self):
        code, errors = check({
            'layers.txt': LAYERS,
            'base/A.h': '#pragma once\n',
            'data/B.h': '#include "module/base/A.h"\n#include "module/data2/C.h"\n',
            'data2/C.h': '#include "module/data/B.h"\n',
            'app/D.cpp': '#include "module/data/B.h"\n#include <vector>\n#include "engine/Node.h"\n',
            'app/sub/E.cpp': '#include "../D.h"\n#include "../../data/B.h"\n#include "F.h"\n',
            'app/sub/F.h': '#pragma once\n',
        })
        self.assertEqual(code, 0, errors)

    def test_refusals(self):
        cases = [
            ('an upward include', {'base/A.cpp': '#include "module/app/D.h"\n'}, 'layer low includes module/app/D.h'),
            ('an upward include by a sub-folder', {'data/sub/B.cpp': '  #  include "module/app/D.h"\n'}, 'higher layer high'),
            ('a folder in no layer', {'extra/E.h': '#pragma once\n'}, 'folder not listed'),
            ('an include of a folder in no layer', {'app/D.cpp': '#include "module/extra/E.h"\n'}, 'outside every layer'),
            ('an upward include from a header', {'base/A.h': '#include "module/data/B.h"\n'}, 'includes module/data/B.h'),
            ('an upward include by angle brackets', {'base/A.cpp': '#include <module/app/D.h>\n'}, 'includes module/app/D.h'),
            ('an upward include relative to the file',
             {'base/A.cpp': '#include "../app/D.h"\n', 'app/D.h': '#pragma once\n'}, 'includes module/app/D.h'),
            ('an upward include relative to a sub-folder',
             {'data/sub/B.cpp': '#include "../../app/./D.h"\n', 'app/D.h': '#pragma once\n'}, 'layer mid includes module/app/D.h'),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                code, errors = check({'layers.txt': LAYERS, **files})
                self.assertEqual(code, 1)
                self.assertIn(expected, errors)

    def test_a_folder_in_two_layers_is_an_error(self):
        code, errors = check({'layers.txt': LAYERS + 'top base\n'})
        self.assertNotEqual(code, 0)
        self.assertIn('folder base is in two layers', errors)


if __name__ == '__main__':
    unittest.main()
