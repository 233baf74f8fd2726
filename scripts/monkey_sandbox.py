#!/usr/bin/env python3
"""Runs a command in the private mount namespace it is started in (by `unshare -m`, or `unshare -rm`
without root), after making every mount read-only there except HOME, /proc, /sys and /dev: random
clicks in a file dialog can create, rename and delete folders anywhere the user may write, and the
program's private home is all it is given. Fails, and runs nothing, when a mount stays writable.
    monkey_sandbox.py HOME COMMAND [ARG...]"""
import os
import subprocess
import sys

# Per-mount options that a remount must repeat (a mount namespace made without root may not drop them).
KEPT = {"nosuid", "nodev", "noexec", "noatime", "nodiratime", "relatime", "strictatime"}


def unescape(path):
    return path.encode().decode("unicode_escape").encode("latin-1").decode()


def mounts():
    with open("/proc/self/mountinfo") as f:
        for line in f:
            fields = line.split()
            yield unescape(fields[4]), fields[5].split(",")


def exempt(path, home):
    for top in ("/proc", "/sys", "/dev", home):
        if path == top or path.startswith(top.rstrip("/") + "/"):
            return True
    return False


def main():
    home = os.path.realpath(sys.argv[1])
    command = sys.argv[2:]
    subprocess.run(["mount", "--bind", home, home], check=True)
    for path, options in mounts():
        if exempt(path, home) or "ro" in options:
            continue
        opts = ",".join(["remount", "bind", "ro"] + [o for o in options if o in KEPT])
        subprocess.run(["mount", "-o", opts, path], check=True)
    left = [p for p, o in mounts() if not exempt(p, home) and "ro" not in o]
    if left:
        sys.exit("monkey: still writable in the sandbox: " + ", ".join(left))
    os.execvp(command[0], command)


if __name__ == "__main__":
    main()
