#!/usr/bin/env python3
"""The report of tools/coverage.sh, from what llvm-cov exported.

usage: coverage_report.py EXPORT.json ROOT TOP BUILD [ROADS.lcov OTHERS.lcov]

EXPORT.json is `llvm-cov export -format=text` of every test's profile: the table of lines, functions and
branches by folder and the functions no test ran come from it. The two lcov exports, of the roads' profiles
(the tests labelled playthrough) and of every other test's, add what the roads alone run: lines and functions
executed by a road and by no other test.
"""
import collections
import json
import os
import subprocess
import sys

AREAS = ("module/", "server/", "engine/", "soundlib/", "tools/")


def relative(path, root):
    path = os.path.relpath(path, root)
    return path if path.startswith(AREAS) else None


def read_lcov(path, root):
    """Executed lines {file: {line: count}} and functions {name: count} of one export."""
    lines = collections.defaultdict(dict)
    functions = collections.defaultdict(int)
    current = None
    with open(path) as stream:
        for raw in stream:
            text = raw.rstrip("\n")
            if text.startswith("SF:"):
                current = relative(text[3:], root)
            elif current is None:
                continue
            elif text.startswith("DA:"):
                number, count = text[3:].split(",")[:2]
                line = int(number)
                lines[current][line] = lines[current].get(line, 0) + int(count)
            elif text.startswith("FNDA:"):
                count, name = text[5:].split(",", 1)
                functions[name] += int(count)
    return lines, functions


def roads_alone(roads_path, others_path, root, place_of):
    """Lines {file: [line]} and the function places (file, first line) only the roads executed. A place ran
    when any of its instantiations ran, as in the table."""
    road_lines, road_functions = read_lcov(roads_path, root)
    other_lines, other_functions = read_lcov(others_path, root)
    lines = {}
    for path, counts in road_lines.items():
        theirs = other_lines.get(path, {})
        alone = sorted(line for line, count in counts.items() if count > 0 and theirs.get(line, 0) == 0)
        if alone:
            lines[path] = alone

    def ran(functions):
        return {place_of[name] for name, count in functions.items() if count > 0 and name in place_of}
    return lines, ran(road_functions) - ran(other_functions)


def demangled(names):
    if not names:
        return []
    shown = subprocess.run(["c++filt"], input="\n".join(names) + "\n", capture_output=True, text=True).stdout.split("\n")
    # A function of internal linkage is named "FILE:NAME" (";" in later clang versions).
    return [shown[i] if i < len(shown) and shown[i] else name.rsplit(";", 1)[-1].rsplit(":", 1)[-1]
            for i, name in enumerate(names)]


def share(covered, count):
    return f"{covered}/{count} ({100.0 * covered / count:5.1f} %)" if count else "-"


def spans(lines):
    """12, 13, 14, 20 as "12-14, 20"."""
    out, start, last = [], None, None
    for line in lines + [None]:
        if start is not None and (line is None or line != last + 1):
            out.append(str(start) if start == last else f"{start}-{last}")
            start = None
        if line is not None and start is None:
            start = line
        last = line
    return ", ".join(out)


def main(argv):
    if "--help" in argv[1:]:
        print(__doc__.strip().split("\n\n", 1)[1])
        return 0
    if len(argv) not in (5, 7) or not argv[3].isdigit():
        print("coverage_report.py: wants EXPORT.json ROOT TOP BUILD [ROADS.lcov OTHERS.lcov] (--help shows the usage)",
              file=sys.stderr)
        return 2
    data_path, root, top, build = argv[1], argv[2], int(argv[3]), argv[4]
    with open(data_path) as stream:
        data = json.load(stream)["data"][0]

    # One entry per place in the source; its length is that of its longest instantiation.
    places = {}
    place_of = {}
    for function in data["functions"]:
        regions = [r for r in function["regions"] if r[5] == 0]
        if not regions or not function["filenames"]:
            continue
        path = relative(function["filenames"][0], root)
        if not path:
            continue
        first = min(r[0] for r in regions)
        length = max(r[2] for r in regions) - first + 1
        ran, name, longest = places.get((path, first), (False, function["name"], 0))
        places[(path, first)] = (ran or function["count"] > 0, name, max(longest, length))
        place_of[function["name"]] = (path, first)
    alone_lines, alone_functions = roads_alone(argv[5], argv[6], root, place_of) if len(argv) == 7 else (None, None)

    # lines covered, lines, functions covered, functions, branches covered, branches, lines only the roads ran
    folders = collections.defaultdict(lambda: [0] * 7)
    for entry in data["files"]:
        path = relative(entry["filename"], root)
        if not path:
            continue
        summary = entry["summary"]
        lines, functions = summary["lines"], summary["functions"]
        branches = summary.get("branches", {"covered": 0, "count": 0})
        for key in {os.path.dirname(path), path.split("/")[0] + "/ (all)"}:
            row = folders[key]
            row[0] += lines["covered"]; row[1] += lines["count"]
            row[2] += functions["covered"]; row[3] += functions["count"]
            row[4] += branches["covered"]; row[5] += branches["count"]
            if alone_lines is not None:
                row[6] += len(alone_lines.get(path, []))

    unexecuted = sorted(((path, line, name, length) for (path, line), (ran, name, length) in places.items() if not ran),
                        key=lambda u: (-u[3], u[0], u[1]))
    shown = demangled([u[2] for u in unexecuted])

    heading = f"{'folder':<32} {'lines':>24} {'functions':>22} {'branches':>24}"
    if alone_lines is not None:
        heading += f" {'roads alone':>12}"
    table = [heading]
    for key in sorted(folders, key=lambda k: (k.split("/")[0], not k.endswith("(all)"), k)):
        row = folders[key]
        text = f"{key:<32} {share(row[0], row[1]):>24} {share(row[2], row[3]):>22} {share(row[4], row[5]):>24}"
        if alone_lines is not None:
            text += f" {row[6]:>12}"
        table.append(text)
    listing = [f"{length:5d} lines  {path}:{line}  {shown[i]}" for i, (path, line, name, length) in enumerate(unexecuted)]
    with open(os.path.join(build, "coverage-folders.txt"), "w") as out:
        out.write("\n".join(table) + "\n")
    with open(os.path.join(build, "coverage-unexecuted.txt"), "w") as out:
        out.write("\n".join(listing) + "\n")
    print("\n".join(table))
    print(f"\nthe {min(top, len(listing))} largest of the {len(listing)} functions no test ran "
          f"(all in {build}/coverage-unexecuted.txt):")
    print("\n".join(listing[:top]))

    if alone_lines is None:
        return 0
    # The roads alone: the functions no other test enters, longest first, then every file's lines.
    roads_only = sorted(((path, line, places[(path, line)][1], places[(path, line)][2]) for path, line in alone_functions),
                        key=lambda u: (-u[3], u[0], u[1]))
    named = demangled([u[2] for u in roads_only])
    function_lines = [f"{length:5d} lines  {path}:{line}  {named[i]}" for i, (path, line, name, length) in enumerate(roads_only)]
    files = sorted(alone_lines.items(), key=lambda item: (-len(item[1]), item[0]))
    file_lines = [f"{len(lines):5d} lines  {path}: {spans(lines)}" for path, lines in files]
    total = sum(len(lines) for lines in alone_lines.values())
    with open(os.path.join(build, "coverage-roads-alone.txt"), "w") as out:
        out.write(f"functions only the roads run ({len(function_lines)}):\n" + "\n".join(function_lines) + "\n")
        out.write(f"\nlines only the roads run ({total}), by file:\n" + "\n".join(file_lines) + "\n")
    print(f"\nthe roads alone: {total} lines in {len(files)} files and {len(function_lines)} functions that no other "
          f"test runs (all in {build}/coverage-roads-alone.txt); the {min(top, len(function_lines))} largest functions:")
    print("\n".join(function_lines[:top]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
