"""Random input against the program under Xvfb; started by scripts/monkey.sh (see there).

Runs the program under gdb on two books in turn (a copy of the example book, then a new book),
sends random clicks, keys, typed strings and clipboard actions to its windows, and after every
action asks the program for an answer (the _NET_WM_PING message, which its event loop returns).
A program that ends by a signal is a crash, one that gives no answer for HANG_SECONDS a hang; for
each, the last actions and gdb's backtrace go into OUT/crash-N.txt or OUT/hang-N.txt and the
program starts again. Every action is logged in OUT/actions.log; at the end `qbtool check` runs
on the books and the counts go to OUT/summary.txt.
"""
import argparse
import ast
import collections
import os
import random
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from Xlib import X, display, error, protocol
from Xlib.protocol import request

HANG_SECONDS = 20
# How gdb says that a signal stopped or ended the program ("Thread 1 "X" received signal SIGSEGV").
SIGNAL = re.compile(r"^.*(received signal|terminated with signal) SIG\w+.*$", re.M)
KEEP_ACTIONS = 60

# ---------------------------------------------------------------------------------------------
# What is typed and put on the clipboard.

DATES = ["3/5/2024", "31/2/2024", "2/29/2023", "2/29/2024", "13/13/13", "0/0/0", "1/1/1900",
         "12/31/9999", "2024-05-03", "5.3.2024", "03/05/24", "1/1/100", "99/99/9999", "//", "7/",
         "yesterday", "1/1/1899", "12/30/1899"]
AMOUNTS = ["0", "0.01", "-5", "1,234.56", "1.234,56", "99999999999", "999999999999999999",
           "1e9", "12.345", "1.2.3", "$5", "-", ".", ",", "-0", "0.005", "\u0661\u0662\u0663",
           "12 345", "(5.00)", "5-", "+7", "922337203685477.5807"]
WORDS = ["Rent", "Caf\u00e9 M\u00fcller", "Stra\u00dfe", "\u00c6\u00d8\u00c5", "na\u00efve", "r\u00e9sum\u00e9",
         "\u20ac 12", "\u00a3", "\u00a5", "\u0152uvre", "\u00ab quoted \u00bb", "\u201csmart\u201d",
         "\u0416\u0443\u0440\u043d\u0430\u043b", "\u65e5\u672c", "\U0001F600", "tab\there", "a&b", "<b>x</b>",
         "100%", "%s %d", "'; DROP", "\\", "C:\\temp", "~", "Books", "Bank", "Cash", "Groceries"]


def long_text(rng):
    return " ".join(rng.choice(WORDS) for _ in range(rng.randint(40, 120)))


def typed_text(rng):
    kind = rng.random()
    if kind < 0.25:
        return rng.choice(DATES)
    if kind < 0.5:
        return rng.choice(AMOUNTS)
    if kind < 0.6:
        return long_text(rng)
    if kind < 0.75:
        return "".join(rng.choice("0123456789./-,") for _ in range(rng.randint(1, 12)))
    return " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 4)))


def clipboard_text(rng):
    kind = rng.random()
    if kind < 0.3:
        return long_text(rng) + "\r\n" + long_text(rng)
    if kind < 0.5:
        return rng.choice(DATES)
    if kind < 0.7:
        return rng.choice(AMOUNTS)
    if kind < 0.8:
        return "line one\nline two\r\nline three\rend\x00after nul"
    return " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 6)))


def write_png(path, width, height, rgb_rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rgb_rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def tiny_png(path):
    write_png(path, 8, 8, [b"\xff\x00\x00" * 8] * 8)


KEYS = ["Tab", "shift+Tab", "Return", "Escape", "space", "Up", "Down", "Left", "Right", "Prior",
        "Next", "Home", "End", "Delete", "BackSpace", "F1", "F2", "F3", "F4", "F5", "F6", "F9",
        "F10", "F12", "shift+F10", "Menu", "ctrl+a", "ctrl+c", "ctrl+x", "ctrl+z", "ctrl+y",
        "ctrl+Home", "ctrl+End", "ctrl+Tab", "shift+Down", "shift+End", "alt+Down", "plus", "minus",
        "KP_Add", "KP_Subtract", "ctrl+plus", "Insert"]
MENU_LETTERS = "fetvaorwhsbpdgc"
CTRL_LETTERS = "nteborpfghlmdkiu"


# ---------------------------------------------------------------------------------------------
# The X side: windows of the program, input through xdotool, the answer through _NET_WM_PING.

class Screen:
    def __init__(self, disp):
        self.name = disp
        self.d = display.Display(disp)
        self.d.set_error_handler(lambda *a: None)
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.StructureNotifyMask)  # where the answer to a ping goes
        a = self.d.intern_atom
        self.WM_PROTOCOLS = a("WM_PROTOCOLS")
        self.PING = a("_NET_WM_PING")
        self.PID = a("_NET_WM_PID")
        self.NAME = a("_NET_WM_NAME")
        self.DELETE = a("WM_DELETE_WINDOW")
        self.CLIPBOARD = a("CLIPBOARD")
        self.serial = 0
        self.env = dict(os.environ, DISPLAY=disp)

    def windows(self, pid):
        """The program's mapped top-level windows, bottom to top, with their rectangles."""
        out = []
        try:
            children = self.root.query_tree().children
        except error.XError:
            return out
        for w in children:
            try:
                attrs = w.get_attributes()
                if attrs.map_state != X.IsViewable:
                    continue
                p = w.get_full_property(self.PID, X.AnyPropertyType)
                if not p or p.value[0] != pid:
                    continue
                g = w.get_geometry()
                if g.width < 4 or g.height < 4:
                    continue
                out.append((w, (g.x, g.y, g.width, g.height)))
            except (error.XError, error.BadWindow, error.BadDrawable):
                continue
        return out

    def title(self, w):
        try:
            p = w.get_full_property(self.NAME, X.AnyPropertyType)
            return p.value.decode("utf-8", "replace") if p else ""
        except error.XError:
            return ""

    def pingable(self, w):
        try:
            p = w.get_full_property(self.WM_PROTOCOLS, X.AnyPropertyType)
            return bool(p) and self.PING in p.value
        except error.XError:
            return False

    def ping(self, pid, timeout, alive):
        """True when one of the program's windows answers within timeout seconds."""
        deadline = time.monotonic() + timeout
        sent = None
        next_send = 0.0
        while time.monotonic() < deadline:
            if not alive():
                return False
            now = time.monotonic()
            if now >= next_send:  # again now and then: the window asked may have gone
                wins = [w for w, _ in self.windows(pid) if self.pingable(w)]
                if wins:
                    self.serial += 1
                    sent = self.serial
                    w = wins[-1]
                    ev = protocol.event.ClientMessage(window=w, client_type=self.WM_PROTOCOLS,
                                                      data=(32, [self.PING, sent, w.id, 0, 0]))
                    try:
                        w.send_event(ev, event_mask=X.NoEventMask)
                        self.d.flush()
                    except error.XError:
                        pass
                next_send = now + 1.0
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.ClientMessage and e.window.id == self.root.id:
                    data = e.data[1]
                    if data[0] == self.PING and sent is not None and data[1] <= self.serial:
                        return True
            select.select([self.d.fileno()], [], [], 0.1)
        return False

    def screenshot(self, path):
        """The whole screen as a PNG, to see afterwards what the program showed."""
        g = self.root.get_geometry()
        try:
            img = self.root.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF)
        except error.XError:
            return
        data, stride = img.data, g.width * 4
        rows = []
        for y in range(g.height):
            bgrx = data[y * stride:(y + 1) * stride]
            row = bytearray(g.width * 3)
            row[0::3], row[1::3], row[2::3] = bgrx[2::4], bgrx[1::4], bgrx[0::4]
            rows.append(bytes(row))
        write_png(path, g.width, g.height, rows)

    def focus_program(self, pid):
        """Keys go to the focused window: give it to the program's top window when it has none."""
        wins = self.windows(pid)
        if not wins:
            return
        try:
            f = self.d.get_input_focus().focus
            ids = {w.id for w, _ in wins}
            if isinstance(f, int) or f.id not in ids:
                wins[-1][0].set_input_focus(X.RevertToParent, X.CurrentTime)
                self.d.flush()
        except error.XError:
            pass

    def clear_selection(self, atom):
        # No owner at all, as after a log-in: the data offered then has no format.
        request.SetSelectionOwner(display=self.d.display, window=X.NONE, selection=atom, time=X.CurrentTime)
        return self.d.get_selection_owner(atom) == X.NONE

    def close_window(self, w):
        ev = protocol.event.ClientMessage(window=w, client_type=self.WM_PROTOCOLS,
                                          data=(32, [self.DELETE, X.CurrentTime, 0, 0, 0]))
        try:
            w.send_event(ev, event_mask=X.NoEventMask)
            self.d.flush()
        except error.XError:
            pass

    def xdotool(self, *args):
        try:
            subprocess.run(["xdotool", *args], env=self.env, timeout=30,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            pass


# ---------------------------------------------------------------------------------------------
# One run of the program under gdb.

GDB_COMMANDS = ["set pagination off", "set confirm off", "set debuginfod enabled off",
                "handle SIGPIPE nostop noprint pass", "run",
                "echo \\n=== backtrace of the thread that stopped\\n", "bt 40",
                "echo \\n=== backtrace of every thread\\n", "thread apply all bt 40", "kill"]


def sandboxed(home, command):
    """The command in a private mount namespace where nothing but its home can be written: random
    clicks in a file dialog create, rename and delete folders wherever they are allowed to."""
    unshare = ["unshare", "-m"] if os.geteuid() == 0 else ["unshare", "-r", "-m"]
    setup = os.path.join(os.path.dirname(os.path.abspath(__file__)), "monkey_sandbox.py")
    return [*unshare, "--propagation", "private", "--", sys.executable, setup, home, *command]


class Program:
    def __init__(self, args, env, book, log_path):
        self.log_path = log_path
        gdb = ["gdb", "-q", "-nx", "-batch"]
        for c in GDB_COMMANDS:
            gdb += ["-ex", c]
        gdb += ["--args", args.program, book]
        cmd = sandboxed(env["HOME"], gdb)
        self.out = open(log_path, "w")
        self.proc = subprocess.Popen(cmd, env=env, cwd=env["HOME"], stdout=self.out,
                                     stderr=subprocess.STDOUT, start_new_session=True)
        self.pid = None
        self.done = False

    def inferior(self):
        """The program's own pid (the child of gdb), once it runs."""
        if self.pid:
            return self.pid
        todo = [self.proc.pid]
        while todo:
            p = todo.pop()
            try:
                with open(f"/proc/{p}/comm") as f:
                    comm = f.read().strip()
                kids = []
                for t in os.listdir(f"/proc/{p}/task"):
                    with open(f"/proc/{p}/task/{t}/children") as f:
                        kids += [int(k) for k in f.read().split()]
            except OSError:
                continue
            if p != self.proc.pid and comm not in ("gdb", "sh", "unshare"):
                self.pid = p
                return p
            todo += kids
        return None

    def alive(self):
        return self.proc.poll() is None

    def wait(self, timeout):
        try:
            self.proc.wait(timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def kill(self):
        self.done = True
        if self.alive():
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.proc.wait()
        self.out.close()

    def output(self):
        self.out.flush()
        with open(self.log_path, errors="replace") as f:
            return f.read()


# ---------------------------------------------------------------------------------------------

class Monkey:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.out = args.out
        self.recent = collections.deque(maxlen=KEEP_ACTIONS)
        self.counts = collections.Counter()
        self.log = open(os.path.join(self.out, "actions.log"), "w", buffering=1)
        self.start = time.monotonic()
        self.png = os.path.join(self.out, "image.png")
        tiny_png(self.png)
        self.runs = 0
        self.last_point = None
        self.last_shot, self.shots = time.monotonic(), 0
        # Actions played before the random ones (a list given, or a log played again).
        self.first = []
        if args.first:
            with open(args.first) as f:
                lines = [l.split("  #", 1)[0].strip() for l in f]
            # In a log or a crash file the actions are the lines that start with their time.
            timed = [l.split(" ", 1)[1] for l in lines if " " in l and l.split(" ", 1)[0].replace(".", "", 1).isdigit()]
            for line in (timed or lines):
                line = line.strip()
                if line and not line.startswith(("start ", "seed ", "close ", "program ", "CRASH", "HANG")):
                    self.first.append(line)

    def note(self, text):
        line = f"{time.monotonic() - self.start:9.2f} {text}"
        self.log.write(line + "\n")
        self.recent.append(line)

    # --- one action -------------------------------------------------------------------------
    # Actions are lines of the log's own words, so that a log or a list can be played again:
    #   click|double-click|right-click|middle-click X,Y     wheel up|down X,Y     drag X,Y X2,Y2
    #   key K...     type 'TEXT'     clipboard empty [both]
    #   clipboard clipboard|primary text 'TEXT'     clipboard clipboard|primary image
    # ('TEXT' as Python writes a string; anything after "  #" is a comment.)
    def choose(self, scr, pid):
        rng = self.rng
        wins = scr.windows(pid)
        if not wins:
            return None, ""
        w, (x, y, wd, ht) = wins[-1] if rng.random() < 0.85 else rng.choice(wins)
        where = f"  # in '{scr.title(w)}'"
        # Users click into a field and then work in it: often the same point as the last click.
        if self.last_point and rng.random() < 0.35 and x <= self.last_point[0] < x + wd and y <= self.last_point[1] < y + ht:
            px, py = self.last_point
        else:
            px, py = x + rng.randrange(wd), y + rng.randrange(ht)
        at = f"{px},{py}"
        r = rng.random()
        if r < 0.30:
            return f"click {at}", where
        if r < 0.35:
            return f"double-click {at}", where
        if r < 0.38:
            return f"right-click {at}", where
        if r < 0.43:
            return f"middle-click {at}", where
        if r < 0.45:
            return f"drag {at} {x + rng.randrange(wd)},{y + rng.randrange(ht)}", where
        if r < 0.47:
            return f"wheel {rng.choice(['up', 'down'])} {at}", where
        if r < 0.64:
            return f"key {rng.choice(KEYS)}", ""
        if r < 0.68:
            return f"key alt+{rng.choice(MENU_LETTERS)}", ""
        if r < 0.71:
            return f"key ctrl+{rng.choice(CTRL_LETTERS)}", ""
        if r < 0.83:
            return f"type {typed_text(rng)!r}", ""
        if r < 0.87:
            return f"key {rng.choice(['ctrl+v', 'shift+Insert'])}", "  # paste"
        if r < 0.91:
            return "clipboard empty" + (" both" if rng.random() < 0.5 else ""), ""
        if r < 0.95:
            return f"clipboard {rng.choice(['clipboard', 'primary'])} text {clipboard_text(rng)!r}", ""
        if r < 0.97:
            return f"clipboard {rng.choice(['clipboard', 'primary'])} image", ""
        return "key ctrl+a ctrl+c", "  # copy a field's text"

    def perform(self, scr, pid, action, comment=""):
        words = action.split(" ", 1)
        verb, rest = words[0], (words[1] if len(words) > 1 else "")
        shown = action if len(action) < 200 else action[:200] + f"... ({len(action)} characters)"
        self.note(shown + comment)
        self.counts["actions"] += 1
        buttons = {"click": ["1"], "double-click": ["--repeat", "2", "1"], "right-click": ["3"],
                   "middle-click": ["2"]}
        if verb in buttons:
            px, py = rest.split(",")
            self.last_point = (int(px), int(py))
            scr.xdotool("mousemove", px, py, "click", *buttons[verb])
        elif verb == "wheel":
            direction, at = rest.split(" ")
            px, py = at.split(",")
            scr.xdotool("mousemove", px, py, "click", "--repeat", "3", "4" if direction == "up" else "5")
        elif verb == "drag":
            a, b = rest.split(" ")
            scr.xdotool("mousemove", *a.split(","), "mousedown", "1", "mousemove", *b.split(","), "mouseup", "1")
        elif verb == "key":
            scr.focus_program(pid)
            scr.xdotool("key", *rest.split(" "))
        elif verb == "type":
            scr.focus_program(pid)
            scr.xdotool("type", "--delay", "4", "--", ast.literal_eval(rest))
        elif verb == "clipboard":
            what = rest.split(" ", 2)
            if what[0] == "empty":
                ok = scr.clear_selection(scr.CLIPBOARD)
                if len(what) > 1:
                    ok = scr.clear_selection(1) and ok  # PRIMARY, what the middle button pastes
                if not ok:
                    self.note("  the clipboard still has an owner")
            elif what[1] == "text":
                self.xclip(scr, ["-selection", what[0]], ast.literal_eval(what[2]).encode("utf-8"))
            elif what[1] == "image":
                with open(self.png, "rb") as f:
                    self.xclip(scr, ["-selection", what[0], "-t", "image/png"], f.read())
        elif verb == "wait":
            time.sleep(float(rest))
        else:
            self.note(f"  unknown action {verb!r}")

    def xclip(self, scr, args, data):
        # xclip stays in the background serving the data until another owner takes over.
        try:
            subprocess.run(["xclip", "-silent", *args, "-i"], input=data, env=scr.env,
                           timeout=10, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            pass

    # --- a phase on one book ----------------------------------------------------------------
    def run_book(self, scr, env, book, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.runs += 1
            log = os.path.join(self.out, f"run-{self.runs:03d}-gdb.txt")
            self.note(f"start {os.path.basename(book)} (run {self.runs}, gdb output in {os.path.basename(log)})")
            self.counts["starts"] += 1
            prog = Program(self.args, env, book, log)
            if not self.wait_for_window(scr, prog):
                if prog.alive():
                    self.hang(scr, prog, "no window answered within 60 s of the start")
                else:
                    self.ended(prog)
                continue
            while time.monotonic() < end and prog.alive():
                pid = prog.inferior()
                if self.first:
                    self.perform(scr, pid, self.first.pop(0), "  # given")
                else:
                    action, comment = self.choose(scr, pid)
                    if action:
                        self.perform(scr, pid, action, comment)
                    else:
                        time.sleep(0.2)
                time.sleep(self.rng.uniform(0.02, 0.15))
                if not prog.alive():
                    break
                if time.monotonic() - self.last_shot > 60:
                    self.last_shot = time.monotonic()
                    self.shots += 1
                    scr.screenshot(os.path.join(self.out, f"screen-{self.shots:03d}.png"))
                if not scr.ping(prog.inferior(), HANG_SECONDS, prog.alive):
                    if prog.alive():
                        self.hang(scr, prog, f"no answer for {HANG_SECONDS} s")
                    break
            if prog.done:  # a hang, already written down
                continue
            if prog.alive():
                self.close(scr, prog)
            else:
                self.ended(prog)

    def wait_for_window(self, scr, prog):
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and prog.alive():
            pid = prog.inferior()
            if pid and scr.windows(pid):
                return scr.ping(pid, HANG_SECONDS, prog.alive)
            time.sleep(0.2)
        return False

    def ended(self, prog, closing=False, terminated=False):
        """The program ended: a crash when a signal ended it (other than the monkey's SIGTERM)."""
        prog.wait(60)
        text = prog.output()
        prog.kill()
        self.first = []  # the given actions were for the program that ended
        sig = SIGNAL.search(text)
        if sig and not (terminated and "SIGTERM" in sig.group(0)):
            self.counts["crashes"] += 1
            self.note(f"CRASH: {sig.group(0).strip()}")
            self.report("crash", self.counts["crashes"], sig.group(0).strip(), text)
        else:
            how = next((l.strip() for l in text.splitlines() if "exited" in l and "Inferior" in l), "ended")
            if not closing:
                self.counts["exits"] += 1
            self.note(f"program ended{' (closed at the end of the phase)' if closing else ''}: {how}")

    def hang(self, scr, prog, why):
        self.counts["hangs"] += 1
        self.first = []
        self.note(f"HANG: {why}")
        pid = prog.inferior()
        if pid:
            try:
                os.kill(pid, signal.SIGINT)  # gdb stops it and writes every thread's backtrace
            except ProcessLookupError:
                pass
        prog.wait(120)
        self.report("hang", self.counts["hangs"], why, prog.output())
        prog.kill()

    def report(self, kind, n, what, gdb_text):
        path = os.path.join(self.out, f"{kind}-{n}.txt")
        with open(path, "w") as f:
            f.write(f"{kind}: {what}\nseed {self.args.seed}\n\nlast {len(self.recent)} actions:\n")
            f.write("\n".join(self.recent) + "\n\ngdb:\n")
            sig = SIGNAL.search(gdb_text)
            f.write(gdb_text[max(0, sig.start() - 2000):] if sig else gdb_text[-20000:])
        print(f"monkey: {kind} {n}: {what} -> {path}", flush=True)

    def close(self, scr, prog):
        """Ends the phase: close the main window as a user would, then make sure."""
        pid = prog.inferior()
        for _ in range(4):
            scr.focus_program(pid)
            scr.xdotool("key", "Escape")
            time.sleep(0.2)
        for w, _ in scr.windows(pid):
            if "Quimbel" in scr.title(w):
                scr.close_window(w)
        for _ in range(10):
            if prog.wait(1):
                break
            scr.focus_program(pid)
            scr.xdotool("key", "Return")
        self.note("close the program")
        if not prog.alive():
            self.ended(prog, closing=True)
            return
        if not scr.ping(pid, HANG_SECONDS, prog.alive) and prog.alive():
            self.hang(scr, prog, f"no answer for {HANG_SECONDS} s while closing")
            return
        # It answers but stays open (a question the keys did not meet): end it, not a crash.
        self.note("the program is still open; SIGTERM")
        try:
            os.kill(pid, signal.SIGTERM)
        except (ProcessLookupError, TypeError):
            pass
        if prog.wait(30):
            self.ended(prog, closing=True, terminated=True)
        else:
            prog.kill()
            self.note("program did not end; killed")


def start_xvfb():
    r, w = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    num = b""
    while not num.endswith(b"\n"):
        c = os.read(r, 1)
        if not c:
            raise SystemExit("monkey: Xvfb did not start")
        num += c
    os.close(r)
    return proc, ":" + num.decode().strip()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--minutes", type=float, required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--program", required=True)
    ap.add_argument("--qbtool", required=True)
    ap.add_argument("--example", required=True, help="the example book, copied for the run")
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--first", help="a file of actions (or a log) to play before the random ones")
    args = ap.parse_args()
    if args.seed is None:
        args.seed = random.randrange(1, 1 << 30)
    os.makedirs(args.out, exist_ok=True)
    # The program's home: the one folder it may write.
    home = tempfile.mkdtemp(prefix="qb-monkey-")
    for d in (".config", ".local/share", "runtime", "bin", "Books", "tmp"):
        os.makedirs(os.path.join(home, d), exist_ok=True)
    os.chmod(os.path.join(home, "runtime"), 0o700)
    # Mail and the desktop's browser are not opened for real.
    for tool in ("xdg-open", "xdg-email"):
        p = os.path.join(home, "bin", tool)
        with open(p, "w") as f:
            f.write('#!/bin/sh\necho "$0 $*" >> "$HOME/opened.txt"\n')
        os.chmod(p, 0o755)

    books = os.path.join(home, "Books")
    example = os.path.join(books, "Example.qbk")
    shutil.copy(args.example, example)
    new = os.path.join(books, "New.qbk")
    # A new book: one cash book, the example's accounts and a single transaction.
    subprocess.run([args.qbtool, "example", new, "--transactions", "1", "--books", "1", "--seed", "1"],
                   check=True, stdout=subprocess.DEVNULL)

    xvfb, disp = start_xvfb()
    env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "QB_", "XDG_", "DBUS_"))}
    env.update(DISPLAY=disp, HOME=home, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=os.path.join(home, "runtime"),
               XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_DATA_HOME=os.path.join(home, ".local/share"),
               QB_USER_DATA_DIR=os.path.join(home, ".local/share/QuimbelBooks"),
               QB_SETTINGS_FILE=os.path.join(home, ".config/QuimbelBooks.conf"),
               TMPDIR=os.path.join(home, "tmp"), QB_INSTANCE_NAME=f"monkey-{os.getpid()}", PATH=os.path.join(home, "bin") + ":" + os.environ["PATH"],
               LANG=os.environ.get("LANG", "C.UTF-8") or "C.UTF-8")
    r = subprocess.run(sandboxed(home, ["true"]), env=env, capture_output=True, text=True)
    if r.returncode != 0:
        xvfb.terminate()
        sys.exit("monkey: the program's sandbox (a private mount namespace, read-only but for its home) "
                 "cannot be made here, so it is not run: " + (r.stderr.strip() or f"exit {r.returncode}"))
    monkey = Monkey(args)
    print(f"monkey: {args.minutes:g} minutes, seed {args.seed}, display {disp}, output in {args.out}", flush=True)
    monkey.note(f"seed {args.seed}")
    try:
        scr = Screen(disp)
        half = args.minutes * 60 / 2
        monkey.run_book(scr, env, example, half)
        monkey.run_book(scr, env, new, half)
    finally:
        xvfb.terminate()
        xvfb.wait()

    # The books must still be sound.
    checks = []
    for book in (example, new):
        r = subprocess.run([args.qbtool, "check", book], capture_output=True, text=True)
        checks.append((book, r.returncode, (r.stdout + r.stderr).strip()))
    c = monkey.counts
    lines = [f"seed {args.seed}, {args.minutes:g} minutes, books and private home in {home}",
             f"actions {c['actions']}, starts {c['starts']}, crashes {c['crashes']}, hangs {c['hangs']}, "
             f"ended by the monkey's own input {c['exits']}"]
    for book, rc, text in checks:
        lines.append(f"qbtool check {os.path.basename(book)}: exit {rc}")
        lines += ["  " + l for l in text.splitlines()[:20]]
    summary = "\n".join(lines)
    with open(os.path.join(args.out, "summary.txt"), "w") as f:
        f.write(summary + "\n")
    print(summary)
    bad = c["crashes"] or c["hangs"] or any(rc != 0 for _, rc, _ in checks)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
