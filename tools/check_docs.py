#!/usr/bin/env python3
"""Fails when a note points at something that is not there.

Reads README.md, CONTRIBUTING.md and docs/*.md. Every relative link and picture must name a file of the
work tree, every #anchor a heading of the file it names (GitHub's slugs: lower case, punctuation dropped,
spaces to hyphens, -1, -2 for repeats), and every path in backticks that starts with a top folder of the
repository (`module/...`, `tests/...`, ...) a file or folder that exists.
"""
import argparse
import pathlib
import re
import sys

TOP_FOLDERS = ('module', 'tests', 'tools', 'server', 'engine', 'host', 'assets', 'docs', 'soundlib', 'cmake',
               '.ci')
LINK = re.compile(r'\]\(([^)\s]+)\)|<img[^>]*\ssrc="([^"]+)"|<a[^>]*\shref="([^"]+)"')
HEADING = re.compile(r'^(#{1,6})\s+(.*?)\s*#*\s*$')
CODE = re.compile(r'`([^`\s]+)`')


def without_fences(text):
    """The lines outside fenced code blocks, with their numbers."""
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith('```'):
            fenced = not fenced
            continue
        if not fenced:
            yield number, line


def slug(heading):
    text = re.sub(r'\[([^\]]*)\]\([^)]*\)', r'\1', heading).replace('`', '').strip().lower()
    return re.sub(r'[^\w\- ]', '', text).replace(' ', '-')


def anchors(path, cache={}):
    if path not in cache:
        seen = {}
        found = set()
        for _, line in without_fences(path.read_text(encoding='utf-8')):
            match = HEADING.match(line)
            if match:
                base = slug(match.group(2))
                count = seen.get(base, 0)
                seen[base] = count + 1
                found.add(base if count == 0 else f'{base}-{count}')
        cache[path] = found
    return cache[path]


def check(root):
    notes = [root / 'README.md', root / 'CONTRIBUTING.md'] + sorted((root / 'docs').glob('*.md'))
    problems = []
    for note in notes:
        if not note.exists():
            continue
        name = note.relative_to(root)
        for number, line in without_fences(note.read_text(encoding='utf-8')):
            for groups in LINK.findall(line):
                link = next(g for g in groups if g)
                if re.match(r'^[a-z][a-z0-9+.-]*:', link):
                    continue
                target, _, anchor = link.partition('#')
                path = note if not target else (note.parent / target).resolve()
                if not path.exists():
                    problems.append(f'{name}:{number}: {link}: no such file')
                elif anchor and (path.suffix != '.md' or anchor not in anchors(path)):
                    problems.append(f'{name}:{number}: {link}: no heading #{anchor}')
            for cited in CODE.findall(line):
                if cited.split('/', 1)[0] not in TOP_FOLDERS or '/' not in cited:
                    continue
                cited = cited.rstrip('.,;:')
                if any(mark in cited for mark in ('*', '...', '…', '<', '{', 'NAME')):
                    continue
                if not (root / cited).exists():
                    problems.append(f'{name}:{number}: `{cited}`: no such file or folder')
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=str(pathlib.Path(__file__).resolve().parent.parent),
                        help='the work tree (default: the one this script is in)')
    args = parser.parse_args()
    root = pathlib.Path(args.root).resolve()
    if not (root / 'README.md').exists():
        parser.error(f'--root {args.root}: no README.md there')
    problems = check(root)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f'{len(problems)} broken reference(s) in the notes', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
