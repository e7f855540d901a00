#!/usr/bin/env python3
"""The work of tools/mutants.sh, which checks its command line: small slips put into the product lines a change
touched, one at a time, each built and set against the test programs that link the slipped file.

A mutant the tests do not notice (a survivor) is a rule whose edge no test holds. Each mutant is one edit of one
line: a comparison flipped or moved by one, a constant changed, an assignment or a call removed, a return value
changed to its type's empty value. With --boundaries every boundary slip of the lines is tried instead of a
sample: each comparison to its neighbour and its flip, and each constant a comparison reads one less and one more. The file is put back as it was right after the mutant's build, before its
tests run; an interrupted run puts it back on its next start (the copy waits in BUILD/mutants-restore/)."""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

PRODUCT = ("module/", "server/", "engine/", "soundlib/")
SUFFIXES = (".cpp", ".h")
NAME = "mutants.sh"


def say(text):
    print(text, flush=True)


# --- which lines the change touched ---------------------------------------------------------------------------

def changed_lines(root, base):
    """{path: [line numbers]} of the product lines the working tree has added or changed since base."""
    diff = subprocess.run(["git", "-C", root, "diff", "-U0", "--no-color", "-M", base, "--", *PRODUCT],
                          capture_output=True, text=True, check=True).stdout
    lines = {}
    path = None
    for row in diff.splitlines():
        if row.startswith("+++ "):
            name = row[4:]
            path = name[2:] if name.startswith("b/") and name.endswith(SUFFIXES) else None
        elif row.startswith("@@") and path:
            match = re.match(r"@@ -\S+ \+(\d+)(?:,(\d+))? @@", row)
            first, count = int(match.group(1)), int(match.group(2) or 1)
            lines.setdefault(path, []).extend(range(first, first + count))
    return lines


# --- the mutations of one line -------------------------------------------------------------------------------

def masked(code):
    """The line with its string and character literals blanked (same length), and its // comment cut off."""
    out = []
    quote = None
    i = 0
    while i < len(code):
        c = code[i]
        if quote:
            if c == "\\":
                out.append("__")
                i += 2
                continue
            out.append(c if c == quote else "_")
            if c == quote:
                quote = None
        elif c in "\"'":
            # A digit separator (1'000) is no character literal.
            if c == "'" and i > 0 and code[i - 1].isdigit():
                out.append(c)
            else:
                quote = c
                out.append(c)
        elif code.startswith("//", i):
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)[:len(code)]


COMPARISONS = {"<": ("<=", ">="), "<=": ("<", ">"), ">": (">=", "<="), ">=": (">", "<"), "==": ("!=",), "!=": ("==",)}
KEYWORDS = {"return", "if", "while", "for", "switch", "delete", "throw", "case", "else", "do", "sizeof", "co_return",
            "co_await", "goto", "new", "using", "typedef", "static_assert", "template", "namespace", "default"}
# The end of the code line before a statement that stands on its own line.
STATEMENT_BEFORE = re.compile(r"(^|[;{}:)]|\belse)\s*$")


def balanced(code):
    return code.count("(") == code.count(")") and code.count("[") == code.count("]") and code.count("{") == code.count("}")


def mutations(code, previous):
    """(start, end, replacement, kind) edits of one code line; previous is the code line before it."""
    text = masked(code)
    stripped = text.strip()
    if not stripped or stripped.startswith(("#", "/*", "*")) or "assert" in stripped.lower():
        return []
    found = []
    for match in re.finditer(r"(?<![<>=!+\-*/%&|^])(<=|>=|==|!=)(?!=)|(?<=\s)(<|>)(?=\s)", text):
        operator = match.group(0)
        for other in COMPARISONS[operator]:
            kind = "comparison moved by one" if other.strip("=") == operator.strip("=") else "comparison flipped"
            found.append((match.start(), match.end(), other, kind))
    for match in re.finditer(r"(?<=\s)(&&|\|\|)(?=\s)", text):
        found.append((match.start(), match.end(), "||" if match.group(0) == "&&" else "&&", "condition flipped"))
    for match in re.finditer(r"(?<![\w.'])(\d+)(\.\d+)?(f)?(?![\w.'])", text):
        whole = match.group(0)
        if match.group(2):
            value = float(match.group(1) + match.group(2))
            other = repr(value + 1.0) + (match.group(3) or "")
        else:
            number = int(match.group(1))
            other = str(number + 1) if number < 2 else str(number - 1)
        found.append((match.start(), match.end(), other, f"constant {whole} changed"))
    for match in re.finditer(r"\b(true|false)\b", text):
        found.append((match.start(), match.end(), "false" if match.group(0) == "true" else "true", "constant changed"))
    ends_alone = stripped.endswith(";") and balanced(stripped) and STATEMENT_BEFORE.search(previous or ";")
    returned = re.match(r"^(\s*)return\s+(.+);\s*$", text)
    if returned and ends_alone and not re.fullmatch(r"\{\}|true|false|nullptr|\d+", returned.group(2).strip()):
        found.append((len(returned.group(1)), len(text.rstrip()), "return {};", "return value changed"))
    lead = len(text) - len(text.lstrip())
    lvalue = r"[A-Za-z_]\w*(?:\s*(?:\.|->)\s*[A-Za-z_]\w*|\[[^\]]*\])*"
    first_word = re.match(r"\s*([A-Za-z_]\w*)", text)
    if ends_alone and first_word and first_word.group(1) not in KEYWORDS:
        if re.match(rf"^\s*{lvalue}\s*(?:[-+*/%|&^]|<<|>>)?=(?!=)\s*[^;]", text):
            found.append((lead, len(text.rstrip()), "{}", "assignment removed"))
        elif re.match(rf"^\s*(?:[A-Za-z_]\w*::)*{lvalue}\s*\(.*\)\s*;\s*$", text) and not stripped[0].isupper():
            found.append((lead, len(text.rstrip()), "{}", "call removed"))
    return found


# --- the boundary slips of one line ---------------------------------------------------------------------------

# Each comparison to its neighbour across the boundary and to its flip; an equality has no neighbour one step
# away, only its flip.
BOUNDARY = {"<": ("<=", ">="), "<=": ("<", ">"), ">": (">=", "<="), ">=": (">", "<"), "==": ("!=",), "!=": ("==",)}
COMPARISON = re.compile(r"(?<![<>=!+\-*/%&|^])(<=|>=|==|!=)(?![=>])|(?<=\s)(<|>)(?=\s)")
# A comparison inside a string is SQL's: the ordering ones and the inequality, with spaces around ("count >= ?1");
# SQL's "=" is left alone, for every lookup by id would be one.
SQL_COMPARISON = re.compile(r"(?<=\s)(<=|>=|<>|!=|<|>)(?=\s)")
LITERAL = r"\d+(?:\.\d+)?[fFuUlL]*"
LITERAL_AFTER = re.compile(rf"\s*(?:\(\s*)*({LITERAL})(?![\w.'])")
LITERAL_BEFORE = re.compile(rf"(?<![\w.']){LITERAL}(?=\s*(?:\)\s*)*$)")
NAME_AFTER = re.compile(r"\s*([A-Za-z_]\w*)\b(?!\s*[(.\[:]|->)")
NAME_BEFORE = re.compile(r"(?<![\w.>:])([A-Za-z_]\w*)\s*$")
# A named constant the file defines: `constexpr int kTries = 5;`, `const int64_t kLimit{10};`.
DEFINITION = re.compile(rf"^\s*(?:static\s+)?(?:inline\s+)?(?:constexpr|const)\s+[\w:<>]+\s+([A-Za-z_]\w*)\s*(?:=\s*|\{{\s*)({LITERAL})\s*\}}?\s*;")


def moved(literal):
    """The literal one less and one more, with its suffix kept."""
    number = re.match(r"\d+(?:\.\d+)?", literal).group(0)
    suffix = literal[len(number):]
    if "." in number:
        value = float(number)
        return [repr(value - 1.0) + suffix, repr(value + 1.0) + suffix]
    value = int(number)
    # One less than an unsigned 0 does not build; it is left out of the rate like any such mutant.
    return [f"({value - 1})" if value == 0 else str(value - 1) + suffix, str(value + 1) + suffix]


def string_spans(text):
    """(start, end) of the insides of the string literals of a masked line."""
    return [(m.start() + 1, m.end() - 1) for m in re.finditer(r'"_*"', text)]


def boundary_mutations(code, previous, constants=None):
    """(start, end, replacement, kind) boundary edits of one code line: each comparison to its neighbour and its
    flip, a literal it compares with moved by one each way, SQL comparisons inside strings likewise. constants
    {name: value} are the file's named constants a comparison reads: their definitions move by one too."""
    del previous
    text = masked(code)
    stripped = text.strip()
    if not stripped or stripped.startswith(("#", "/*", "*")) or "assert" in stripped.lower():
        return []
    found = []
    for match in COMPARISON.finditer(text):
        operator = match.group(0)
        for other in BOUNDARY[operator]:
            kind = "comparison moved by one" if other.strip("=") == operator.strip("=") else "comparison flipped"
            found.append((match.start(), match.end(), other, kind))
        for side in (LITERAL_AFTER.match(text, match.end()), LITERAL_BEFORE.search(text[:match.start()])):
            if side:
                start, end = side.span(side.lastindex or 0)
                for other in moved(side.group(side.lastindex or 0)):
                    found.append((start, end, other, f"compared constant {text[start:end]} moved by one"))
    for first, last in string_spans(text):
        for match in SQL_COMPARISON.finditer(code[first:last]):
            operator = match.group(0)
            for other in BOUNDARY["!=" if operator == "<>" else operator]:
                kind = "SQL comparison moved by one" if other.strip("=") == operator.strip("=") else "SQL comparison flipped"
                found.append((first + match.start(), first + match.end(), other, kind))
    definition = DEFINITION.match(text)
    if definition and constants and definition.group(1) in constants:
        start, end = definition.span(2)
        for other in moved(definition.group(2)):
            found.append((start, end, other, f"compared constant {definition.group(1)} moved by one"))
    # The same edit reached two ways (a literal between two comparisons) is tried once.
    unique = []
    for edit in found:
        if all(edit[:3] != kept[:3] for kept in unique):
            unique.append(edit)
    return unique


def compared_names(lines):
    """The names that stand alone on one side of a comparison somewhere in the lines."""
    names = set()
    for code in lines:
        text = masked(code)
        for match in COMPARISON.finditer(text):
            for side in (NAME_AFTER.match(text, match.end()), NAME_BEFORE.search(text[:match.start()])):
                if side:
                    names.add(side.group(1))
    return names


def candidates(root, lines, boundaries=False):
    """Every mutant of the touched lines, in a fixed order: (path, line, start, end, replacement, kind); with
    boundaries, the boundary slips only."""
    every = []
    for path in sorted(lines):
        full = os.path.join(root, path)
        if not os.path.isfile(full):
            continue
        with open(full, encoding="utf-8", errors="surrogateescape") as source:
            text = source.read().split("\n")
        in_comment = False
        code_before = {}
        last = ";"
        for number, code in enumerate(text, 1):
            # Block comments are left alone, and the code line before each line is kept for the statement checks.
            if in_comment:
                if "*/" in code:
                    in_comment = False
                continue
            if code.lstrip().startswith("/*") and "*/" not in code:
                in_comment = True
                continue
            code_before[number] = last
            if masked(code).strip():
                last = masked(code).rstrip()
        compared = compared_names(text) if boundaries else set()
        for number in sorted(set(lines[path])):
            if number in code_before and number <= len(text):
                line = text[number - 1]
                edits = boundary_mutations(line, code_before[number], compared) if boundaries else mutations(line, code_before[number])
                for start, end, replacement, kind in edits:
                    every.append((path, number, start, end, replacement, kind))
    return every


def pick(every, count, seed):
    """count mutants chosen by the seed: one from each file first, then one from each line, then more, so that
    a long table of constants does not take every pick."""
    order = list(every)
    random.Random(seed).shuffle(order)
    chosen = []
    for key in (lambda m: m[0], lambda m: m[:2], lambda m: m):
        seen = {key(m) for m in chosen}
        for mutant in order:
            if len(chosen) < count and key(mutant) not in seen:
                chosen.append(mutant)
                seen.add(key(mutant))
    return sorted(chosen)


def describe(mutant, text):
    path, number, start, end, replacement, kind = mutant
    line = text[number - 1]
    return f"{path}:{number}:{start + 1}: {kind}: `{line[start:end].strip()}` -> `{replacement}`"


# --- putting files back --------------------------------------------------------------------------------------

class Restorer:
    """Holds the original of the file a mutant is in, on disk too, and puts it back."""

    def __init__(self, root, build):
        self.root = root
        self.keep = os.path.join(build, "mutants-restore")
        self.current = None

    def recover(self):
        """Puts back what an interrupted run left mutated."""
        if not os.path.isdir(self.keep):
            return
        for folder, _, files in os.walk(self.keep):
            for name in files:
                kept = os.path.join(folder, name)
                path = os.path.relpath(kept, self.keep)
                shutil.copyfile(kept, os.path.join(self.root, path))
                say(f"{NAME}: {path} put back as it was before an interrupted run")
        shutil.rmtree(self.keep)

    def mutate(self, path, original, mutated):
        kept = os.path.join(self.keep, path)
        os.makedirs(os.path.dirname(kept), exist_ok=True)
        with open(kept, "wb") as copy:
            copy.write(original)
        self.current = (path, original)
        with open(os.path.join(self.root, path), "wb") as target:
            target.write(mutated)

    def restore(self):
        if self.current:
            path, original = self.current
            with open(os.path.join(self.root, path), "wb") as target:
                target.write(original)
            os.remove(os.path.join(self.keep, path))
            self.current = None
        if os.path.isdir(self.keep):
            shutil.rmtree(self.keep, ignore_errors=True)


# --- which programs, building and running --------------------------------------------------------------------

def test_programs(build):
    listing = subprocess.run(["ninja", "-C", build, "-t", "targets", "all"], capture_output=True, text=True,
                             check=True).stdout
    return sorted({m.group(1) for m in re.finditer(r"^tests/(\w+_tests): ", listing, re.M)})


def query(build, targets):
    """{target: (explicit inputs, implicit inputs)} from `ninja -t query`; order-only inputs are left out, since
    they say only what is built first (every test program waits for the server, say), not what it is made of."""
    found = {}
    for first in range(0, len(targets), 200):
        out = subprocess.run(["ninja", "-C", build, "-t", "query", *targets[first:first + 200]], capture_output=True,
                             text=True, check=True).stdout
        target, part = None, None
        for row in out.splitlines():
            if not row.startswith(" "):
                target = row.rstrip(":")
                found[target] = ([], [])
            elif row.startswith("  input:"):
                part = "in"
            elif row.startswith("  outputs:"):
                part = "out"
            elif part == "in" and row.startswith("    | "):
                found[target][1].append(row[6:])
            elif part == "in" and not row.startswith("    ||"):
                found[target][0].append(row.strip())
    return found


class Graph:
    """The sources each test program is built from, its own and those of the libraries it links, from the
    build's own graph."""

    def __init__(self, build, programs):
        linked = query(build, [f"tests/{p}" for p in programs])
        libraries = {}

        def libraries_of(target_inputs):
            explicit, implicit = target_inputs
            return [i for i in explicit + implicit if re.search(r"^[^/]\S*lib\w+\.(a|so)$", i)]

        pending = sorted({lib for p in programs for lib in libraries_of(linked[f"tests/{p}"])})
        while pending:
            answers = query(build, pending)
            libraries.update(answers)
            pending = sorted({lib for a in answers.values() for lib in libraries_of(a)} - set(libraries))
        objects = sorted({o for t in list(linked.values()) + list(libraries.values()) for o in t[0] if o.endswith(".o")})
        source_of = {o: [os.path.normpath(os.path.join(build, i)) for i in inputs[0] if i.endswith((".cpp", ".c"))]
                     for o, inputs in query(build, objects).items()}

        def sources(target, seen):
            explicit, implicit = linked.get(target) or libraries.get(target, ([], []))
            own = {src for o in explicit if o.endswith(".o") for src in source_of.get(o, [])}
            for lib in libraries_of((explicit, implicit)):
                if lib not in seen:
                    seen.add(lib)
                    own |= sources(lib, seen)
            return own

        self.inputs = {p: sources(f"tests/{p}", set()) for p in programs}

    def programs_of(self, full):
        """The programs whose build takes the file: a source directly; a header through the sources of its folder
        (or of the nearest folder above it with sources), which is as near as the graph tells."""
        if full.endswith((".cpp", ".c")):
            return sorted(p for p, inputs in self.inputs.items() if full in inputs)
        folder = os.path.dirname(full)
        while len(folder) > 1:
            near = {s for inputs in self.inputs.values() for s in inputs if os.path.dirname(s) == folder}
            if near:
                return sorted(p for p, inputs in self.inputs.items() if inputs & near)
            folder = os.path.dirname(folder)
        return []


def stages(path, programs):
    """The programs in the order to try them: those of the file's own area (module/hunt/... -> hunt_*), then the
    rest."""
    parts = path.split("/")
    area = parts[1] if parts[0] == "module" and len(parts) > 2 else parts[0]
    near = [p for p in programs if p.startswith(area + "_")]
    rest = [p for p in programs if p not in near]
    return [group for group in (near, rest) if group]


# Programs the test programs start by path (the hunt's runner): no test target depends on them, so they are
# built with the tests, and again under each mutant, or a fresh build's tests find none and fail unmutated.
STARTED_BY_TESTS = ("zh_runner",)


def build_targets(build, jobs, programs, log):
    started = [t for t in STARTED_BY_TESTS if any(p.startswith("hunt_") for p in programs)]
    with open(log, "w") as out:
        done = subprocess.run(["cmake", "--build", build, "-j", str(jobs), "--target",
                               *programs, *started], stdout=out, stderr=subprocess.STDOUT)
    return done.returncode == 0


def run_programs(build, programs, jobs, limits, stop_at_first):
    """Runs the programs whole, jobs at a time; returns {program: (status, seconds)} and, once one fails and
    stop_at_first holds, stops the rest (status None)."""
    env = dict(os.environ, TZ="UTC")
    waiting = list(programs)
    running = {}
    results = {}
    failed = False
    while waiting or running:
        while waiting and len(running) < jobs and not (failed and stop_at_first):
            program = waiting.pop(0)
            # Under a mutant a program stops at its first failing test: that already kills it.
            process = subprocess.Popen(["timeout", str(limits.get(program, 1200)), os.path.join(build, "tests", program),
                                        "--gtest_brief=1", *(["--gtest_fail_fast"] if stop_at_first else [])],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                       env=env, start_new_session=True)
            running[program] = (process, time.monotonic())
        if failed and stop_at_first:
            for program, (process, began) in running.items():
                os.killpg(process.pid, signal.SIGTERM)
                process.wait()
                results[program] = (None, time.monotonic() - began)
            running = {}
            break
        time.sleep(0.05)
        for program in list(running):
            process, began = running[program]
            if process.poll() is not None:
                results[program] = (process.returncode, time.monotonic() - began)
                del running[program]
                failed = failed or process.returncode != 0
    return results


# --- the run -------------------------------------------------------------------------------------------------

def tally(states):
    """"K of M killed, S survived, U did not build, T not tried" of the mutants' fates."""
    killed, survived = states.count("killed"), states.count("survived")
    unbuilt = states.count("unbuilt")
    untried = states.count("untried") + states.count("unreached")
    return f"{killed} of {killed + survived} killed, {survived} survived, {unbuilt} did not build, {untried} not tried"


def main():
    parser = argparse.ArgumentParser(prog=NAME)
    parser.add_argument("--base")
    parser.add_argument("--file", action="append", default=[])
    parser.add_argument("--count", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--budget", type=float, default=60, help="minutes")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--boundaries", action="store_true")
    parser.add_argument("--area-only", action="store_true")
    parser.add_argument("--only", default="")
    parser.add_argument("--root", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    args = parser.parse_args()
    started = time.monotonic()
    deadline = started + args.budget * 60
    root = args.root
    build = args.build

    restorer = Restorer(root, build)
    if not args.list:
        restorer.recover()

    def put_back(signum, _frame):
        restorer.restore()
        say(f"{NAME}: stopped by signal {signum}; the tree is as it was")
        sys.exit(1)

    signal.signal(signal.SIGINT, put_back)
    signal.signal(signal.SIGTERM, put_back)

    if args.base:
        lines = changed_lines(root, args.base)
        if args.file:
            lines = {path: numbers for path, numbers in lines.items() if path in args.file}
        base = subprocess.run(["git", "-C", root, "rev-parse", "--short", args.base], capture_output=True,
                              text=True).stdout.strip()
        since = f"changed product lines of {len(lines)} files since {base}"
    else:
        lines = {}
        for path in args.file:
            with open(os.path.join(root, path), encoding="utf-8", errors="surrogateescape") as source:
                lines[path] = list(range(1, source.read().count("\n") + 2))
        since = f"lines of {len(lines)} files"
    every = candidates(root, lines, args.boundaries)
    touched = sum(len(set(v)) for v in lines.values())
    say(f"{NAME}: {len(every)} possible {'boundary slips' if args.boundaries else 'mutants'} in {touched} {since}")
    if not every:
        say(f"{NAME}: nothing to mutate")
        return 0
    # The boundary slips are tried every one, in the files' order; the others are a sample.
    chosen = sorted(every) if args.boundaries else pick(every, args.count, args.seed)
    # Each pick keeps the number --list gives it, so a survivor is named alike in the run that tries it again.
    numbered = list(enumerate(chosen, 1))
    if args.only:
        wanted = sorted({int(n) for n in args.only.split(",")})
        past = [n for n in wanted if not 1 <= n <= len(chosen)]
        if past:
            print(f"{NAME}: --only {past[0]} is not a pick: these options give picks 1 to {len(chosen)}", file=sys.stderr)
            return 2
        numbered = [numbered[n - 1] for n in wanted]
        say(f"{NAME}: {len(numbered)} of the {len(chosen)} picks (--only)")
    texts = {}
    for path in {m[0] for _, m in numbered}:
        with open(os.path.join(root, path), "rb") as source:
            texts[path] = source.read()
    lines_of = {p: t.decode("utf-8", "surrogateescape").split("\n") for p, t in texts.items()}
    if not args.boundaries:
        say(f"{NAME}: {len(chosen)} picked with seed {args.seed} (--seed {args.seed} picks them again)")
    if args.list:
        for index, mutant in numbered:
            say(f"mutant {index:>2}/{len(chosen)} {describe(mutant, lines_of[mutant[0]])}")
        return 0

    # The programs each mutated file reaches, built and run once as they are: a program that fails unmutated
    # kills nothing, and its time sets its limit under a mutant (a slip can make a loop endless).
    programs = test_programs(build)
    graph = Graph(build, programs)
    reach = {path: graph.programs_of(os.path.join(root, path)) for path in texts}
    if args.area_only:
        # Only the file's own area: quicker, and a slip only a layer above would notice counts as a survivor.
        reach = {path: (stages(path, programs) or [[]])[0] for path, programs in reach.items()}
    needed = sorted({p for ps in reach.values() for p in ps})
    log = os.path.join(build, "mutants-build.log")
    say(f"{NAME}: building and running the {len(needed)} test programs they reach, unmutated")
    if not build_targets(build, args.jobs, needed, log):
        print(f"{NAME}: the build failed unmutated (its log: {log})", file=sys.stderr)
        return 1
    baseline = run_programs(build, needed, args.jobs, {}, False)
    broken = sorted(p for p, (status, _) in baseline.items() if status != 0)
    if broken:
        say(f"{NAME}: left out, failing unmutated: {' '.join(broken)}")
    limits = {p: int(max(60, 4 * seconds + 30)) for p, (status, seconds) in baseline.items()}
    say(f"{NAME}: baseline took {time.monotonic() - started:.0f} s")

    outcome = []
    for index, mutant in numbered:
        path, number, start, end, replacement, kind = mutant
        label = f"mutant {index:>2}/{len(chosen)} {describe(mutant, lines_of[path])}"
        if time.monotonic() > deadline:
            say(f"{label}: not tried, the time budget is spent")
            outcome.append((mutant, "untried", ""))
            continue
        text = lines_of[path][:]
        line = text[number - 1]
        text[number - 1] = line[:start] + replacement + line[end:]
        began = time.monotonic()
        targets = [p for p in reach[path] if p not in broken]
        if not targets:
            say(f"{label}: no test program links it")
            outcome.append((mutant, "unreached", ""))
            continue
        mutated = "\n".join(text).encode("utf-8", "surrogateescape")
        state, killer, timed_out = "survived", "", False
        for group in stages(path, targets):
            # The file's own area first: most mutants fall there, before the layers above are even linked.
            try:
                restorer.mutate(path, texts[path], mutated)
                built = build_targets(build, args.jobs, group, log)
            finally:
                restorer.restore()
            if not built:
                state = "unbuilt"
                break
            results = run_programs(build, group, args.jobs, limits, True)
            killers = sorted(p for p, (status, _) in results.items() if status not in (0, None))
            if killers:
                state, killer, timed_out = "killed", killers[0], results[killers[0]][0] == 124
                break
        seconds = time.monotonic() - began
        if state == "unbuilt":
            say(f"{label}: did not build")
        elif state == "killed":
            say(f"{label}: killed by {killer}{' (its time limit)' if timed_out else ''} ({seconds:.0f} s)")
        else:
            say(f"{label}: SURVIVED {len(targets)} programs ({seconds:.0f} s)")
        outcome.append((mutant, state, killer))

    # The build folder made like the tree again, so that no program of it holds a mutant.
    touched_programs = sorted({p for m, state, _ in outcome if state in ("killed", "survived", "unbuilt")
                               for p in reach[m[0]] if p not in broken})
    if touched_programs and not build_targets(build, args.jobs, touched_programs, log):
        say(f"{NAME}: the closing build failed (its log: {log})")
    survivors = [m for m, state, _ in outcome if state == "survived"]
    killed = sum(1 for _, state, _ in outcome if state == "killed")
    unbuilt = sum(1 for _, state, _ in outcome if state == "unbuilt")
    untried = sum(1 for _, state, _ in outcome if state in ("untried", "unreached"))
    if survivors:
        say("survivors (no test failed):")
        for mutant in survivors:
            say(f"  {describe(mutant, lines_of[mutant[0]])}")
            say(f"      {lines_of[mutant[0]][mutant[1] - 1].strip()}")
    if len(texts) > 1:
        say("per file:")
        for path in sorted(texts):
            say(f"  {path}: {tally([(state) for m, state, _ in outcome if m[0] == path])}")
    tried = killed + len(survivors)
    rate = f"{100 * killed / tried:.0f}%" if tried else "none tried"
    say(f"kill rate: {killed} of {tried} built mutants killed ({rate}); {unbuilt} did not build, {untried} not tried; "
        f"{(time.monotonic() - started) / 60:.1f} min")
    return 0


if __name__ == "__main__":
    sys.exit(main())
