#!/usr/bin/env python3
"""Rebuilds or checks the case table of module/util/UnicodeMapping.cpp from ICU.

--check (the default) fails when the committed rows differ from what make_case_table prints;
--write replaces them. Without --generator the generator is compiled here against ICU (pkg-config icu-uc).
"""
import argparse
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
TABLE = HERE.parent.parent / 'module' / 'util' / 'UnicodeMapping.cpp'
OPENING = 'constexpr CaseRow kCaseRows[] = {\n'
CLOSING = '};'


def build_generator(folder):
    flags = subprocess.run(['pkg-config', '--cflags', '--libs', 'icu-uc'], check=True, capture_output=True,
                           text=True).stdout.split()
    program = pathlib.Path(folder) / 'make_case_table'
    subprocess.run(['c++', '-std=c++20', '-O1', str(HERE / 'make_case_table.cpp'), *flags, '-o', str(program)],
                   check=True)
    return program


def main():
    parser = argparse.ArgumentParser()
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument('--check', action='store_true')
    mode.add_argument('--write', action='store_true')
    parser.add_argument('--generator', type=pathlib.Path, help='a built make_case_table')
    parser.add_argument('--unicode', default='6.1')
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        generator = args.generator or build_generator(folder)
        rows = subprocess.run([str(generator), args.unicode], check=True, capture_output=True, text=True).stdout

    source = TABLE.read_text()
    start = source.index(OPENING) + len(OPENING)
    end = source.index(CLOSING, start)
    if args.write:
        TABLE.write_text(source[:start] + rows + source[end:])
        print(f"{TABLE}: {rows.count(chr(10))} rows written")
        return 0
    if source[start:end] != rows:
        print(f"{TABLE}: the committed case table differs from ICU's for Unicode {args.unicode}; "
              f"rebuild it with {pathlib.Path(__file__).name} --write", file=sys.stderr)
        return 1
    print(f"{TABLE}: {rows.count(chr(10))} rows, as ICU gives them for Unicode {args.unicode}")
    return 0


if __name__ == '__main__':
    sys.exit(main())
