"""A PyVISA client with the pure-Python backend (python3-pyvisa-py), driven by visa_bench.
Usage: pyvisa_py_client.py <resource>. Reads one command per line on stdin ("idn" or
"block <bytes>"), runs it once and prints the seconds it took; "ready" once connected."""
import sys
import time

import pyvisa

rm = pyvisa.ResourceManager("@py")
inst = rm.open_resource(sys.argv[1], read_termination="\n", write_termination="\n", timeout=10000)
print("ready", flush=True)
for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    start = time.perf_counter()
    if words[0] == "idn":
        inst.query("*IDN?")
    elif words[0] == "block":
        data = inst.query_binary_values("SIM:BLOC? " + words[1], datatype="B", container=bytes)
        assert len(data) == int(words[1])
    print(time.perf_counter() - start, flush=True)
inst.close()
rm.close()
