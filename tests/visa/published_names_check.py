"""Every published VISA name is in our headers with its published value.

Two sources publish the names: the table of reference values (its path as an argument; a
missing file is reported and skips that part) and PyVISA's constants module, a client's view
of the same values (and its list of type names). The headers' values come from compiling a
program that prints them, so conditional definitions count as the compiler sees them.

Usage: published_names_check.py <C compiler> <visa include dir> <reference.md>"""
import os
import re
import subprocess
import sys
import tempfile

compiler, include_dir, reference = sys.argv[1], sys.argv[2], sys.argv[3]
failures = []


def header_names():
    out = subprocess.run([compiler, "-E", "-dM", "-I", include_dir, "-x", "c", "-"],
                         input="#include <visa.h>\n", capture_output=True, text=True, check=True).stdout
    return sorted(set(re.findall(r"^#define (VI_[A-Z0-9_]+) ", out, re.M)))


def compile_and_run(lines, what):
    """Builds and runs the C program of `lines`; its output, or None when it does not compile."""
    with tempfile.TemporaryDirectory() as work:
        source, program = os.path.join(work, "names.c"), os.path.join(work, "names")
        with open(source, "w") as f:
            f.write("\n".join(["#include <stdio.h>", "#include <visa.h>"] + lines) + "\n")
        built = subprocess.run([compiler, "-std=c99", "-I", include_dir, source, "-o", program],
                               capture_output=True, text=True)
        if built.returncode != 0:
            failures.append("%s do not compile:\n%s" % (what, built.stderr))
            return None
        return subprocess.run([program], capture_output=True, text=True, check=True).stdout


def header_values(names):
    """The value of each macro, as 32 bits: the width every one is compared in."""
    out = compile_and_run(["int main(void) {"] +
                          ['  printf("%s %%llu\\n", (unsigned long long)(%s) & 0xFFFFFFFFull);' % (n, n)
                           for n in names] + ["  return 0;", "}"], "the macros")
    return {} if out is None else {n: int(v) for n, v in (line.split() for line in out.splitlines())}


def check_types(types):
    lines = ["static %s *type_%d;" % (t, i) for i, t in enumerate(types)]
    lines += ["int main(void) { return %s; }" % " || ".join("type_%d != 0" % i for i in range(len(types)))]
    if compile_and_run(lines, "the types") is not None:
        print("PyVISA types: %d names, all declared" % len(types))


def check(source, published, values):
    missing = sorted(n for n in published if n not in values)
    different = sorted(n for n in published if n in values and values[n] != published[n] & 0xFFFFFFFF)
    for n in missing:
        failures.append("%s: %s is missing" % (source, n))
    for n in different:
        failures.append("%s: %s is 0x%X, published 0x%X" % (source, n, values[n], published[n] & 0xFFFFFFFF))
    print("%s: %d names, %d missing, %d with another value" % (source, len(published), len(missing), len(different)))


import pyvisa.constants  # noqa: E402  (installed by ./run)
import pyvisa.ctwrapper.types  # noqa: E402

pyvisa_names = {n: getattr(pyvisa.constants, n) for n in dir(pyvisa.constants) if n.startswith("VI_")}
pyvisa_types = sorted(n for n in dir(pyvisa.ctwrapper.types) if n.startswith("Vi"))
names = header_names()
values = header_values(names)
check_types(pyvisa_types)
if values:
    check("PyVISA constants", pyvisa_names, values)
    if os.path.exists(reference):
        with open(reference) as f:
            table = dict(re.findall(r"^\| `(VI_[A-Z0-9_]+)` \| (0x[0-9A-Fa-f]+|\d+) \|", f.read(), re.M))
        check("reference", {n: int(v, 0) for n, v in table.items()}, values)
    else:
        print("reference: %s not found, not compared" % reference)
for failure in failures:
    print("FAIL " + failure)
sys.exit(1 if failures else 0)
