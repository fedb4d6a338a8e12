"""PyVISA's ResourceManager() with no argument finds our installed VISA library named by
PYVISA_LIBRARY and by ~/.pyvisarc in a scratch HOME; and the loader finds it by its name through
the link that the zor_visa_system_library install component (the ZOR_VISA_SYSTEM_LIBRARY option)
puts in <prefix>/lib. Each way runs in an interpreter of its own with only that way set up.

Usage: pyvisa_lookup_check.py <prefix> <libdir name> <zor-sim>"""
import os
import subprocess
import sys
import tempfile

prefix, libdir, simulator = sys.argv[1], sys.argv[2], sys.argv[3]
ours = os.path.realpath(os.path.join(prefix, libdir, "zor", "libvisa.so"))

BY_NAME = r"""
import ctypes, os
ctypes.CDLL("libvisa.so")
print(next(os.path.realpath(line.split()[-1]) for line in open("/proc/self/maps") if line.rstrip().endswith("libvisa.so")))
print("Zor,Simulator,0,1.0")
"""

PROBE = r"""
import os, subprocess, sys, pyvisa
rm = pyvisa.ResourceManager()
print(os.path.realpath(str(rm.visalib.library_path)))
sim = subprocess.Popen([sys.argv[1]], stdout=subprocess.PIPE, text=True)
try:
    inst = rm.open_resource(sim.stdout.readline().strip(), read_termination="\n", write_termination="\n")
    print(inst.query("*IDN?"))
    inst.close()
    rm.close()
finally:
    sim.terminate()
    sim.wait(timeout=10)
"""

failures = []
with tempfile.TemporaryDirectory() as home:
    base = {k: v for k, v in os.environ.items() if k not in ("PYVISA_LIBRARY", "LD_LIBRARY_PATH")}
    base["HOME"] = os.path.join(home, "empty")
    os.mkdir(base["HOME"])
    rc_home = os.path.join(home, "configured")
    os.mkdir(rc_home)
    with open(os.path.join(rc_home, ".pyvisarc"), "w") as f:
        f.write("[Paths]\nVISA library: %s\n" % os.path.join(prefix, libdir, "zor", "libvisa.so"))
    ways = [
        ("PYVISA_LIBRARY", PROBE, {"PYVISA_LIBRARY": os.path.join(prefix, libdir, "zor", "libvisa.so")}),
        ("~/.pyvisarc", PROBE, {"HOME": rc_home}),
        ("the loader, by name", BY_NAME, {"LD_LIBRARY_PATH": os.path.join(prefix, libdir)}),
    ]
    for way, probe, settings in ways:
        env = dict(base, **settings)
        run = subprocess.run([sys.executable, "-c", probe, simulator], env=env, capture_output=True, text=True,
                             timeout=60)
        lines = run.stdout.splitlines()
        if run.returncode != 0 or lines[:2] != [ours, "Zor,Simulator,0,1.0"]:
            failures.append("%s: %s\n%s" % (way, run.stdout, run.stderr))
        else:
            print("%s: %s" % (way, lines[0]))
for failure in failures:
    print("FAIL " + failure)
sys.exit(1 if failures else 0)
