#!/usr/bin/env python3
"""Fails when a file under module/ includes a module header of a higher layer than its own.

The layers and their folders come from module/layers.txt, the list CMake builds the libraries from.
With --stamp FILE it touches FILE on success, so the build reruns it only when sources change.
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_layers(path):
    """Folder -> (rank, layer name), lowest layer first."""
    folders = {}
    rank = 0
    for line in path.read_text().splitlines():
        words = line.split('#', 1)[0].split()
        if not words:
            continue
        name, dirs = words[0], words[1:]
        for folder in dirs:
            if folder in folders:
                sys.exit(f"{path}: folder {folder} is in two layers")
            folders[folder] = (rank, name)
        rank += 1
    return folders


def layer_of(relative, folders):
    """The layer of a path below module/, by its first folder; None for files outside every layer."""
    parts = pathlib.PurePosixPath(relative).parts
    return folders.get(parts[0]) if len(parts) > 1 else None


def target_of(path, bracket, name, root, module):
    """The path below module/ an include names, or None when it names no file of module/.

    A quoted include is looked up beside the including file first, as the compiler does, then from the
    project root (the one include folder); so "../data/X.h" and "X.h" count as well as "module/data/X.h".
    """
    beside = pathlib.Path(*normalise((path.parent / name).parts))
    if bracket == '"' and beside.is_file():
        resolved = beside
    else:
        resolved = pathlib.Path(*normalise((root / name).parts))
    try:
        return resolved.relative_to(module).as_posix()
    except ValueError:
        return None


def normalise(parts):
    """Drops "." and folds ".." without touching the file system (the header may not exist yet)."""
    out = []
    for part in parts:
        if part == '..' and out and out[-1] not in ('..', '/'):
            out.pop()
        elif part != '.':
            out.append(part)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=pathlib.Path(__file__).resolve().parent.parent, type=pathlib.Path,
                        help='the work tree (default: the one this script is in)')
    parser.add_argument('--stamp', type=pathlib.Path,
                        help='a file touched when the check passes (the build reruns it only when sources change)')
    args = parser.parse_args()
    root = args.root.resolve()
    module = root / 'module'
    folders = read_layers(module / 'layers.txt')

    errors = []
    for path in sorted(module.rglob('*')):
        if path.suffix not in ('.h', '.hpp', '.cpp', '.cc') or not path.is_file():
            continue
        relative = path.relative_to(module).as_posix()
        own = layer_of(relative, folders)
        if own is None:
            errors.append(f"module/{relative}: folder not listed in module/layers.txt")
            continue
        for number, line in enumerate(path.read_text(errors='replace').splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = target_of(path, match.group(1), match.group(2), root, module)
            if included is None:
                continue
            target = layer_of(included, folders)
            if target is None:
                errors.append(f"module/{relative}:{number}: includes module/{included}, outside every layer")
            elif target[0] > own[0]:
                errors.append(f"module/{relative}:{number}: layer {own[1]} includes module/{included} "
                              f"of the higher layer {target[1]}")
    if errors:
        print('\n'.join(errors), file=sys.stderr)
        print(f"{len(errors)} include(s) against the layer order of module/layers.txt (docs/module.md)", file=sys.stderr)
        return 1
    if args.stamp:
        args.stamp.parent.mkdir(parents=True, exist_ok=True)
        args.stamp.touch()
    return 0


if __name__ == '__main__':
    sys.exit(main())
