#!/usr/bin/env python3
"""Fails when a file under module/ includes a module header of a higher layer than its own.

The layers and their folders come from module/layers.txt, the list CMake builds the libraries from.
With --stamp FILE it touches FILE on success, so the build reruns it only when sources change.
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"module/([^"]+)"')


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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--root', default=pathlib.Path(__file__).resolve().parent.parent, type=pathlib.Path)
    parser.add_argument('--stamp', type=pathlib.Path)
    args = parser.parse_args()
    module = args.root / 'module'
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
            target = layer_of(match.group(1), folders)
            if target is None:
                errors.append(f"module/{relative}:{number}: includes module/{match.group(1)}, outside every layer")
            elif target[0] > own[0]:
                errors.append(f"module/{relative}:{number}: layer {own[1]} includes module/{match.group(1)} "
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
