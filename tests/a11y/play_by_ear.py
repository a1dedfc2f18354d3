#!/usr/bin/python3
"""Plays the real game window by keyboard alone and checks what a blind player is told.

The script of keys and expected texts comes from the story's tables (expected_speech). Each
expected item must be told, in order, before the next key is pressed; an item not told within
the time allowed fails the run, naming it and what was told instead, so a hang fails instead of
stalling.

--mode atspi: the accessibility events themselves, read from the accessibility bus with pyatspi
  (what every screen reader listens to): the focus at start and on Tab, a notification shown
  for each line, for the route button as it appears or is relabelled and for Page Up at a
  chapter's first line, the picture panel's name changed for each picture, a box window for each
  box (named by the picture that came into view with it, if any).
--mode orca: the real screen reader. Orca runs with speech-dispatcher's dummy output, and its
  debug log (lines "SPEECH OUTPUT") must hold every text in order.

--language LANG: the game and the script in that language (--language of both), with the
  catalogs built beside the game; without it, Japanese, as the test's C locale gives it.

Everything runs on its own private X server (Xvfb, with openbox), session bus and accessibility
bus; no display, sound card or desktop session is needed. Every process started here is ended
here, by its own process group.
"""
import argparse
import fcntl
import os
import queue
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

SETTLE_S = 0.05


def fail(message):
    print("FAIL: " + message, file=sys.stderr, flush=True)
    sys.exit(1)


def read_script(program, arguments):
    output = subprocess.run([program] + arguments, check=True, capture_output=True,
                            text=True).stdout
    items = []
    for row in output.splitlines():
        kind, _, text = row.partition("\t")
        items.append((kind, text))
    if not any(kind == "line" for kind, _ in items):
        fail("the script from %s names no line" % program)
    return items


class Session:
    """A private desktop: X server, window manager, session bus, accessibility bus."""

    def __init__(self, folder):
        self.folder = folder
        self.groups = []
        self.extra_pids = []  # processes that left their group
        self.held = []  # locks released once every process has ended
        self.kill_speech_dispatcher = False
        self.game_arguments = []
        run = os.path.join(folder, "run")
        os.makedirs(run, mode=0o700)
        home = os.path.join(folder, "home")
        os.makedirs(home)
        self.env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                     "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM", "SESSION_MANAGER"):
            self.env.pop(name, None)
        self.env.update({
            "HOME": home,
            "XDG_RUNTIME_DIR": run,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "NO_AT_BRIDGE": "0",
            "GTK_A11Y": "atspi",
        })

    def start(self, argv, log_name, **kwargs):
        log = open(os.path.join(self.folder, log_name), "wb")
        kwargs.setdefault("stdout", log)
        process = subprocess.Popen(argv, env=self.env, stderr=log, start_new_session=True,
                                   **kwargs)
        self.groups.append(process)
        return process

    def start_x(self):
        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                    "-screen", "0", "1024x768x24"], "xvfb.log", pass_fds=(write_end,))
        os.close(write_end)
        number = self.read_line(read_end, "Xvfb to give its display")
        self.env["DISPLAY"] = ":" + number
        self.start(["openbox", "--sm-disable"], "openbox.log")

    def start_buses(self):
        read_end, write_end = os.pipe()
        self.start(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                    "--print-address=%d" % write_end], "dbus.log", pass_fds=(write_end,))
        os.close(write_end)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.read_line(read_end, "the session bus")
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "atspi.log")
        self.wait_until(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True).returncode == 0,
            10, "the accessibility bus")

    def read_line(self, fd, what, timeout_s=15):
        deadline = time.monotonic() + timeout_s
        data = b""
        os.set_blocking(fd, False)
        while b"\n" not in data:
            if time.monotonic() > deadline:
                fail("no answer from " + what)
            try:
                chunk = os.read(fd, 256)
            except BlockingIOError:
                time.sleep(0.02)
                continue
            if not chunk:
                fail(what + " ended before answering")
            data += chunk
        os.close(fd)
        return data.decode().strip()

    @staticmethod
    def wait_until(condition, timeout_s, what):
        deadline = time.monotonic() + timeout_s
        while not condition():
            if time.monotonic() > deadline:
                fail("timed out waiting for " + what)
            time.sleep(0.1)

    def key(self, name):
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], env=self.env, check=True)
        time.sleep(SETTLE_S)

    def stop(self):
        # speech-dispatcher, spawned by an Orca outside a namespace of its own, leaves its own
        # session; it says where its pid is.
        pid_file = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid",
                                "speech-dispatcher.pid")
        try:
            if self.kill_speech_dispatcher:
                with open(pid_file) as pid:
                    self.extra_pids.append(int(pid.read().strip()))
        except (OSError, ValueError):
            pass
        self.kill_speech_dispatcher = False
        for pid in self.extra_pids:
            try:
                os.kill(pid, signal.SIGTERM)
            except (ProcessLookupError, PermissionError):
                pass
        for process in reversed(self.groups):
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except (ProcessLookupError, PermissionError):
                pass
        for process in reversed(self.groups):
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait()
        for lock in self.held:
            lock.close()
        self.held = []


def game_folder(folder, program):
    """A portable copy of the game, so that its save at close stays out of the build."""
    game = os.path.join(folder, "game")
    os.makedirs(game)
    shutil.copy2(program, game)
    source = os.path.dirname(os.path.abspath(program))
    for part in ("cg", "dat", "i18n"):
        if part == "i18n" and not os.path.isdir(os.path.join(source, part)):
            continue
        shutil.copytree(os.path.join(source, part), os.path.join(game, part))
    return os.path.join(game, os.path.basename(program))


class Matcher:
    """Finds each expected text, in order, in the streams of what was told."""

    def __init__(self, items, streams_of_kind, timeout_s):
        self.items = items
        self.streams_of_kind = streams_of_kind
        self.timeout_s = timeout_s
        self.index = 0
        self.told = {}
        self.position = {}
        self.deadline = time.monotonic() + timeout_s

    def heard(self, stream, text):
        self.told.setdefault(stream, []).append(text)

    def done(self):
        return self.index >= len(self.items)

    def next_step(self):
        """The keys to press now; fails when an expected item is overdue."""
        keys = []
        while not self.done():
            kind, text = self.items[self.index]
            if kind == "key":
                keys.append(text)
                self.index += 1
                self.deadline = time.monotonic() + self.timeout_s
                continue
            found = {}
            for stream in self.streams_of_kind[kind]:
                joined = "\n".join(self.told.get(stream, []))
                at = joined.find(text, self.position.get(stream, 0))
                if at < 0:
                    break
                found[stream] = at + len(text)
            if len(found) < len(self.streams_of_kind[kind]):
                if time.monotonic() > self.deadline:
                    self.report_overdue(kind, text)
                break
            self.position.update(found)
            print("told %-7s %s" % (kind, text), flush=True)
            self.index += 1
            self.deadline = time.monotonic() + self.timeout_s
        return keys

    def report_overdue(self, kind, text):
        lines = ["%s %r was not told within %.0f s (item %d of %d)" %
                 (kind, text, self.timeout_s, self.index + 1, len(self.items))]
        for stream in self.streams_of_kind[kind]:
            lines.append("  last told on %s:" % stream)
            lines.extend("    " + t for t in self.told.get(stream, [])[-6:])
        fail("\n".join(lines))


def play_with_atspi(session, program, items, timeout_s):
    os.environ.update(session.env)
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
    import pyatspi

    matcher = Matcher(items, {
        "focus": ["focus"],
        "line": ["notification"],
        "route": ["notification"],
        "first": ["notification"],
        "picture": ["graphic", "notification"],
        "scene": ["graphic", "box"],
        "box": ["box"],
    }, timeout_s)
    state = {"game": None, "error": None}

    def label_texts(accessible, depth=0):
        texts = []
        if accessible is None or depth > 6:
            return texts
        try:
            if accessible.getRole() == pyatspi.ROLE_LABEL and accessible.name:
                texts.append(accessible.name)
            for child in accessible:
                texts.extend(label_texts(child, depth + 1))
        except Exception:
            pass
        return texts

    def on_event(event):
        try:
            source = event.source
            role = source.getRole()
            if event.type.startswith("object:state-changed:focused") and event.detail1:
                matcher.heard("focus", source.name)
            elif event.type.startswith("object:state-changed:showing"):
                if event.detail1 and role == pyatspi.ROLE_NOTIFICATION:
                    matcher.heard("notification", source.name)
            elif event.type.startswith("object:property-change:accessible-name"):
                if role == pyatspi.ROLE_IMAGE and source.name:
                    matcher.heard("graphic", source.name)
            elif event.type.startswith("window:activate"):
                if role in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
                    matcher.heard("box", "\n".join([source.name] + label_texts(source)))
        except Exception as error:  # a source gone before it was read
            print("event %s: %s" % (event.type, error), file=sys.stderr)

    for event_type in ("object:state-changed:focused", "object:state-changed:showing",
                       "object:property-change:accessible-name", "window:activate"):
        pyatspi.Registry.registerEventListener(on_event, event_type)

    def tick():
        try:
            if state["game"] is None:
                state["game"] = start_game(session, program)
                matcher.deadline = time.monotonic() + timeout_s
            for key in matcher.next_step():
                session.key(key)
            if matcher.done():
                pyatspi.Registry.stop()
                return False
            if state["game"].poll() is not None and not matcher.done():
                matcher.report_overdue(*matcher.items[matcher.index])
        except SystemExit as exit_error:
            state["error"] = exit_error
            pyatspi.Registry.stop()
            return False
        return True

    GLib.timeout_add(20, tick)
    pyatspi.Registry.start()
    if state["error"] is not None:
        raise state["error"]
    return state["game"]


def start_game(session, program):
    session.env.update({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_QPA_PLATFORM": "xcb",
                        "SORVANE_AUDIO": "null"})
    return session.start([program] + session.game_arguments, "game.log")


# "SPEECH OUTPUT: 'text'" followed by the voice's settings ({...} or voice=...), if any.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?=\s*(?:\{|voice=|$))")


SKIPPED = 77  # ctest's SKIP_RETURN_CODE for this test


def orca_command(session, argv):
    """Orca refuses to start while another Orca of the same user runs, on any display. Where
    this user may make a PID namespace (root, as in CI), each run's Orca gets one of its own and
    sees no other; its namespace, speech-dispatcher included, ends with it. Elsewhere the runs
    of this test on the machine take turns, and the test is skipped when Orca stays taken."""
    probe = subprocess.run(["unshare", "--pid", "--fork", "--mount-proc", "true"],
                           capture_output=True)
    if probe.returncode == 0:
        return ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"] + argv
    lock = open(os.path.join(tempfile.gettempdir(), "sorvane-a11y-orca.lock"), "w")
    session.held.append(lock)
    deadline = time.monotonic() + 60
    while True:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            if subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                              capture_output=True).returncode != 0:
                break
            fcntl.flock(lock, fcntl.LOCK_UN)
        except BlockingIOError:
            pass
        if time.monotonic() > deadline:
            print("SKIPPED: another Orca of this user kept running; Orca runs once per user",
                  flush=True)
            session.stop()
            sys.exit(SKIPPED)
        time.sleep(0.5)
    session.kill_speech_dispatcher = True
    return argv


def play_with_orca(session, program, items, timeout_s):
    config = os.path.join(session.env["XDG_CONFIG_HOME"], "speech-dispatcher")
    os.makedirs(config)
    with open(os.path.join(config, "speechd.conf"), "w") as conf:
        # No sound card: the dummy module takes every message and says nothing.
        conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
    # Orca writes its debug log through a buffer of several kilobytes, which would hold back
    # what it spoke last until it ends; to a terminal Python writes line by line, so the log
    # goes to a pseudo-terminal read here as Orca writes it (and kept in orca-debug.log).
    master, slave = os.openpty()
    session.start(orca_command(session, ["orca", "--debug-file=/dev/stdout"]), "orca.log",
                  stdout=slave)
    os.close(slave)
    # Read without pause: Orca blocks on a full terminal, and a blocked Orca holds up every key
    # on its way to the game (the accessibility bus waits for Orca to pass it on).
    rows = queue.Queue()

    def drain():
        with open(os.path.join(session.folder, "orca-debug.log"), "wb") as kept:
            pending = b""
            while True:
                try:
                    chunk = os.read(master, 65536)
                except OSError:  # Orca has ended
                    break
                if not chunk:
                    break
                kept.write(chunk)
                kept.flush()
                pending += chunk
                *complete, pending = pending.split(b"\n")
                for row in complete:
                    rows.put(row.decode("utf-8", "replace").rstrip("\r"))

    threading.Thread(target=drain, daemon=True).start()
    keys_handled = [0]

    def read_speech():
        spoken = []
        while True:
            try:
                text = rows.get_nowait()
            except queue.Empty:
                break
            if "type=ATSPI_KEY_RELEASED_EVENT" in text:
                keys_handled[0] += 1
            match = SPEECH.search(text)
            if match:
                spoken.append(match.group(1))
        return spoken

    def press(key):
        # As a player does: the next key once Orca has taken the last one. Keys sent faster than
        # Orca handles them reach it after the window they opened, and it then takes a box that
        # opened under a key for a window already presented (and reads only its button).
        handled = keys_handled[0]
        session.key(key)
        deadline = time.monotonic() + 5
        while keys_handled[0] <= handled and time.monotonic() < deadline:
            for text in read_speech():
                matcher.heard("speech", text)
            time.sleep(0.02)

    kinds = ("focus", "line", "route", "first", "picture", "scene", "box")
    matcher = Matcher(items, {kind: ["speech"] for kind in kinds}, timeout_s)
    started = []

    def orca_ready():
        started.extend(read_speech())
        return any("Screen reader on" in text for text in started)

    session.wait_until(orca_ready, 60, "Orca to start")
    game = start_game(session, program)
    matcher.deadline = time.monotonic() + timeout_s
    try:
        while not matcher.done():
            for text in read_speech():
                matcher.heard("speech", text)
            for key in matcher.next_step():
                press(key)
            if game.poll() is not None and not matcher.done():
                time.sleep(1)
                for text in read_speech():
                    matcher.heard("speech", text)
                matcher.next_step()
                if not matcher.done():
                    matcher.report_overdue(*matcher.items[matcher.index])
            time.sleep(0.02)
    finally:
        read_speech()
    return game


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--mode", choices=("atspi", "orca"), required=True)
    parser.add_argument("--game", required=True, help="the built program, beside cg/ and dat/")
    parser.add_argument("--script", required=True, help="the expected_speech program")
    parser.add_argument("--language", help="the language the game and the script are read in")
    parser.add_argument("--item-timeout", type=float, default=20.0)
    parser.add_argument("--run-timeout", type=int, default=210)
    parser.add_argument("--keep", action="store_true", help="keep the logs' folder")
    args = parser.parse_args()

    game_arguments = ["--language=" + args.language] if args.language else []
    catalogs = os.path.join(os.path.dirname(os.path.abspath(args.game)), "i18n")
    items = read_script(args.script,
                        ["--catalogs", catalogs] + game_arguments if args.language else [])
    # A run ended from outside (ctest's timeout, Ctrl+C) still ends what it started.
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, lambda number, frame: fail("ended by signal %d" % number))
    # Each item has its own time; the whole run ends before ctest's limit of 240 s.
    signal.signal(signal.SIGALRM, lambda number, frame: fail("the run took over %d s" %
                                                             args.run_timeout))
    signal.alarm(args.run_timeout)
    folder = tempfile.mkdtemp(prefix="sorvane-a11y-")
    session = Session(folder)
    session.game_arguments = game_arguments
    ok = False
    try:
        program = game_folder(folder, args.game)
        session.start_x()
        session.start_buses()
        if args.mode == "atspi":
            game = play_with_atspi(session, program, items, args.item_timeout)
        else:
            game = play_with_orca(session, program, items, args.item_timeout)
        # The last box answered, the game ends by itself.
        try:
            code = game.wait(60)
        except subprocess.TimeoutExpired:
            fail("the game did not end after its last box")
        if code != 0:
            fail("the game ended with status %d" % code)
        ok = True
        print("PASS: %d items told in order" % sum(k != "key" for k, _ in items))
    finally:
        signal.alarm(0)
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(number, signal.SIG_IGN)
        session.stop()
        if ok and not args.keep:
            shutil.rmtree(folder, ignore_errors=True)
        else:
            print("logs kept in " + folder, file=sys.stderr)


if __name__ == "__main__":
    main()
