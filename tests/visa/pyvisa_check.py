"""PyVISA (python3-pyvisa) driving our VISA library through ctypes against zor-sim, over
loopback TCP and a pseudo-terminal. Usage: pyvisa_check.py <libvisa.so> <zor-sim>.
PyVISA must be installed (./run installs it); only a missing python3 skips the test."""
import subprocess
import sys

import pyvisa



def expect_error(code, action):
    try:
        action()
    except pyvisa.errors.VisaIOError as error:
        assert error.error_code == code, error
        return
    raise AssertionError("no error " + str(code))


def check_locks(rm, name):
    """Exclusive and shared locks between sessions, and the lock asked for at open."""
    status, modes = pyvisa.constants.StatusCode, pyvisa.constants.AccessModes
    options = dict(read_termination="\n", write_termination="\n", timeout=2000)
    a, b = rm.open_resource(name, **options), rm.open_resource(name, **options)
    a.lock_excl()
    assert b.lock_state == modes.exclusive_lock
    expect_error(status.error_resource_locked, lambda: b.query("*IDN?"))
    expect_error(status.error_timeout, lambda: b.lock_excl(timeout=0))
    assert a.query("*OPC?") == "1"
    a.unlock()
    expect_error(status.error_session_not_locked, a.unlock)
    key = a.lock(timeout=0)  # the ctypes backend hands the key back as bytes
    assert key and b.lock(timeout=0, requested_key=key) == key
    assert b.query("*OPC?") == "1"
    c = rm.open_resource(name, **options)
    expect_error(status.error_invalid_access_key, lambda: c.lock(timeout=0, requested_key=b"not " + key))
    a.unlock()
    b.unlock()
    with a.lock_context(requested_key="bench") as shared_key:
        assert shared_key in ("bench", b"bench"), shared_key
        expect_error(status.error_resource_locked, lambda: c.write("*CLS"))
    with a.lock_context():
        assert c.lock_state == modes.exclusive_lock
    assert c.lock_state == modes.no_lock
    held = rm.open_resource(name, access_mode=modes.exclusive_lock, **options)
    expect_error(status.error_resource_locked, lambda: rm.open_resource(name, access_mode=modes.shared_lock))
    held.close()
    shared = rm.open_resource(name, access_mode=modes.shared_lock, **options)
    assert c.lock_state == modes.shared_lock
    assert shared.query("*OPC?") == "1"
    for inst in (a, b, c, shared):
        inst.close()


library, simulator = sys.argv[1], sys.argv[2]
sim = subprocess.Popen([simulator, "--pty"], stdout=subprocess.PIPE, text=True)
try:
    tcp = sim.stdout.readline().strip()
    serial = sim.stdout.readline().strip()
    rm = pyvisa.ResourceManager(library)
    rm.list_resources()  # serial ports of this machine, possibly none
    info = rm.resource_info(tcp)
    assert info.interface_type == pyvisa.constants.InterfaceType.tcpip, info
    assert info.resource_class == "SOCKET", info
    for name in (tcp, serial):
        inst = rm.open_resource(name, read_termination="\n", write_termination="\n", timeout=2000)
        assert inst.query("*IDN?") == "Zor,Simulator,0,1.0", name
        inst.write("NOT:A:COMMAND")
        assert inst.query("SYST:ERR?").startswith("-113"), name
        inst.write_binary_values("SIM:BLOC ", list(range(256)) * 40, datatype="B")
        assert inst.query("SIM:BLOC:SIZE?") == "10240", name
        values = inst.query_binary_values("SIM:BLOC? 50000", datatype="B", container=bytes)
        assert values == bytes(i % 251 for i in range(50000)), name
        inst.timeout = 100
        try:
            inst.query("SIM:SIL?")
            raise AssertionError("no time-out")
        except pyvisa.errors.VisaIOError as error:
            assert error.error_code == pyvisa.constants.StatusCode.error_timeout, error
        inst.timeout = 2000
        inst.clear()
        assert inst.read_stb() == 0, name
        inst.assert_trigger()
        assert inst.query("*OPC?") == "1", name
        inst.close()
    # Serial settings through PyVISA's own properties: a rate without a B<rate> constant, and
    # a few attributes the library took on with it.
    inst = rm.open_resource(serial, read_termination="\n", write_termination="\n", timeout=2000)
    inst.baud_rate = 12345
    assert inst.baud_rate == 12345, inst.baud_rate
    inst.discard_null = True
    assert inst.discard_null is True
    inst.break_length = 100
    assert inst.break_length == 100
    assert inst.break_state == pyvisa.constants.LineState.unasserted
    assert inst.allow_transmit is True
    inst.replace_char = "?"
    assert inst.replace_char == "?"
    assert inst.query("*IDN?") == "Zor,Simulator,0,1.0", serial
    inst.flush(pyvisa.constants.VI_ASRL_IN_BUF_DISCARD)
    inst.close()
    check_locks(rm, tcp)
    try:
        rm.open_resource("TCPIP::host::notaport::SOCKET")
        raise AssertionError("a malformed name opened")
    except pyvisa.errors.VisaIOError as error:
        assert error.error_code == pyvisa.constants.StatusCode.error_invalid_resource_name, error
    rm.close()
    print("PyVISA against", tcp, "and", serial, ": ok")
finally:
    sim.terminate()
    sim.wait(timeout=10)
