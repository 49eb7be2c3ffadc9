#!/usr/bin/python3
"""Runs every test of a build tree through ctest and tells it briefly.

One line per group of tests (the folder that registers them) as the last
test of the group ends, the whole output of every test that fails as it
fails, and a summary that names each test that did not pass, with the
reason a skipped test gave.

Usage: tools/run-tests.py BUILD_DIR [JOBS]
Exit status: 0 when no test failed, 1 otherwise, 2 when ctest cannot run.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

RESULT = re.compile(r"^\s*\d+/\d+ Test\s+#(\d+): .*?\s*\.{2,}\s*(Passed|\*\*\*.*?|Not Run.*?|Failed.*?)\s+([\d.]+) sec$")
START = re.compile(r"^\s*Start\s+\d+: ")
# What ctest says after the last result; the summary below says it instead.
CTEST_SUMMARY = re.compile(
    r"^(\d+% tests passed|Total Test time|The following tests (did not run|FAILED):|\s+\d+ - .* \(.*\)$|"
    r"Errors while running CTest|Output from these tests are in:|Use \"--rerun-failed|Test project )")


def ctest_tests(build):
    """The tests in ctest's order (test #n is entry n - 1) and the source tree."""
    shown = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, capture_output=True, text=True)
    if shown.returncode != 0:
        sys.stderr.write(shown.stderr)
        sys.exit(2)
    return json.loads(shown.stdout)


def source_dir(build):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8", errors="replace") as cache:
        for line in cache:
            if line.startswith("CMAKE_HOME_DIRECTORY:"):
                return line.split("=", 1)[1].strip()
    return build


def first_folder(path, roots):
    for root in roots:
        relative = os.path.relpath(path, root)
        if not relative.startswith(".."):
            return relative.split(os.sep)[0] if relative != "." else os.path.basename(root)
    return os.path.basename(os.path.dirname(path))


def group_of(test, graph, build, source):
    """The folder that registers the test: its CMakeLists.txt for a test
    added by hand, its working directory for one GoogleTest discovered."""
    roots = [os.path.realpath(build), os.path.realpath(source)]
    if "backtrace" in test:
        node = graph["nodes"][test["backtrace"]]
        return first_folder(os.path.dirname(os.path.realpath(graph["files"][node["file"]])), roots)
    for prop in test.get("properties", []):
        if prop["name"] == "WORKING_DIRECTORY":
            return first_folder(os.path.realpath(prop["value"]), roots)
    return "tests"


def skip_reasons(junit):
    """Each skipped test's last line of output, by test name."""
    reasons = {}
    try:
        root = ElementTree.parse(junit).getroot()
    except (ElementTree.ParseError, OSError):
        return reasons
    for case in root.iter("testcase"):
        if case.get("status") not in ("notrun", "skipped", "disabled"):
            continue
        out = case.findtext("system-out") or ""
        lines = [line.strip() for line in out.splitlines() if line.strip()]
        reasons[case.get("name")] = lines[-1] if lines else ""
    return reasons


def main():
    if len(sys.argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    jobs = sys.argv[2] if len(sys.argv) > 2 else str(os.cpu_count() or 2)
    info = ctest_tests(build)
    source = source_dir(build)
    tests = info["tests"]
    groups = [group_of(t, info["backtraceGraph"], build, source) for t in tests]
    order = list(dict.fromkeys(sorted(groups)))
    left = {g: groups.count(g) for g in order}
    counts = {g: {"passed": 0, "failed": 0, "skipped": 0} for g in order}
    width = max(len(g) for g in order) if order else 0
    not_passed = []
    print(f"Running {len(tests)} tests in {len(order)} groups, {jobs} at a time", flush=True)
    started = time.monotonic()

    with tempfile.TemporaryDirectory() as scratch:
        junit = os.path.join(scratch, "results.xml")
        command = ["ctest", "-j", jobs, "--output-on-failure", "--test-output-size-failed", "100000000",
                   "--output-junit", junit]
        ctest = subprocess.Popen(command, cwd=build, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                 errors="replace")
        finished = 0
        for line in ctest.stdout:
            line = line.rstrip("\n")
            result = RESULT.match(line)
            if result:
                number = int(result.group(1))
                status = result.group(2).lstrip("*")
                test = tests[number - 1]
                group = groups[number - 1]
                kind = "passed" if status == "Passed" else "skipped" if status.startswith(("Skipped", "Disabled")) else "failed"
                counts[group][kind] += 1
                if kind != "passed":
                    not_passed.append((kind, test["name"], status))
                if kind == "failed":
                    print(f"FAILED {group}: {test['name']} ({status}, {result.group(3)} s)", flush=True)
                finished += 1
                left[group] -= 1
                if left[group] == 0:
                    c = counts[group]
                    said = [f"{c['passed']} passed"] + [f"{c[k]} {k}" for k in ("failed", "skipped") if c[k]]
                    print(f"  {group:<{width}}  {', '.join(said)}", flush=True)
                continue
            if START.match(line) or CTEST_SUMMARY.match(line) or (finished == len(tests) and not line.strip()):
                continue
            print(line, flush=True)  # a failing test's output, whole
        ctest.wait()
        reasons = skip_reasons(junit)

    seconds = time.monotonic() - started
    for group in order:
        if left[group] > 0:
            not_passed.append(("failed", f"{left[group]} test(s) of {group}", "no result"))
    failed = [t for t in not_passed if t[0] == "failed"]
    skipped = [t for t in not_passed if t[0] == "skipped"]
    passed = sum(c["passed"] for c in counts.values())
    print(f"{passed} of {len(tests)} tests passed, {len(failed)} failed, {len(skipped)} skipped ({seconds:.0f} s)")
    for _, name, status in failed:
        print(f"  failed:  {name} ({status})")
    for _, name, status in skipped:
        reason = reasons.get(name, "")
        print(f"  skipped: {name}: {reason if reason else status}")
    if ctest.returncode != 0 and not failed:
        print(f"ctest ended with status {ctest.returncode}")
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
