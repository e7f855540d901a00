#!/usr/bin/env python3
"""Prints the slowest tests of a ctest run, each with its time limit, from the run's JUnit file.

A test that takes much of its limit on an idle machine fails on a loaded one; the share of the limit shows it
before it does. The limits come from `ctest --show-only=json-v1` of the same build folder."""

import argparse
import json
import subprocess
import sys
import xml.etree.ElementTree as ElementTree


def limits(build, default):
    """The TIMEOUT of each test of the build folder, else the run's default."""
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], capture_output=True, text=True)
    found = {}
    if listing.returncode != 0:
        return found
    for test in json.loads(listing.stdout).get("tests", []):
        limit = default
        for prop in test.get("properties", []):
            if prop.get("name") == "TIMEOUT":
                limit = float(prop["value"])
        found[test["name"]] = limit
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("junit", help="the JUnit file of the run (ctest --output-junit)")
    parser.add_argument("build", help="the build folder the run's tests belong to")
    parser.add_argument("--count", type=int, default=20, help="how many tests to print (default 20)")
    parser.add_argument("--default-timeout", type=float, default=1500,
                        help="the limit of a test without a TIMEOUT of its own (ctest's --timeout, default 1500)")
    args = parser.parse_args()
    try:
        cases = ElementTree.parse(args.junit).getroot().iter("testcase")
    except (OSError, ElementTree.ParseError) as error:
        print(f"slowest_tests.py: no times to show: {error}", file=sys.stderr)
        return 1
    # A parameterized case's name carries its parameter as a comment ("... # GetParam() = 71"): the name is enough.
    ran = [(float(case.get("time", 0)), case.get("name"), case.get("status")) for case in cases
           if case.get("status") in ("run", "fail")]
    if not ran:
        return 0
    limit = limits(args.build, args.default_timeout)
    ran.sort(reverse=True)
    shown = ran[:args.count]
    print(f"The {len(shown)} slowest of {len(ran)} tests (seconds, the test's limit and the share of it taken):")
    for seconds, name, status in shown:
        cap = limit.get(name, args.default_timeout)
        share = 100 * seconds / cap if cap else 0
        mark = "  FAILED" if status == "fail" else ("  over half its limit" if share > 50 else "")
        print(f"  {seconds:7.1f} s of {cap:5.0f} s {share:4.0f}%  {name.split('  # ')[0]}{mark}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
