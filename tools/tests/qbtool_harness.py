"""What every qbtool end-to-end script shares: running qbtool (its path is the script's first
argument), noting failures without stopping, changing a book's stream behind qbtool's back, and
the exit status at the end."""
import subprocess
import sys

QBTOOL = sys.argv[1]
ENV = None  # a script that needs its own environment for qbtool sets harness.ENV
failures = []


def run(*args):
    p = subprocess.run([QBTOOL, *args], capture_output=True, env=ENV)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


def expect(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def patch(path, stream, offset, data):
    """Overwrites bytes of one stream in place (a same-size write), as another program would."""
    import olefile
    ole = olefile.OleFileIO(path, write_mode=True)
    raw = bytearray(ole.openstream(stream).read())
    raw[offset:offset + len(data)] = data
    ole.write_stream(stream, bytes(raw))
    ole.close()


def finish():
    print("ok" if not failures else "%d failure(s)" % len(failures))
    sys.exit(1 if failures else 0)
