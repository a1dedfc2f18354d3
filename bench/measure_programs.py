#!/usr/bin/env python3
"""Whole-program measurements of the game beside a bare Qt window, in one run.

For each platform (Qt's offscreen platform, a real X server: Xvfb with openbox, and the same
with the accessibility bridge on a private session bus, as a screen-reader user runs it) and each
program (the game as `sorvane_probe`, `bare_window`, and `bare_window` showing one line of text),
a run starts the program under
`/usr/bin/time -v` and takes:
  - the time from the start of the process to its first painted frame (the program prints
    CLOCK_MONOTONIC at its first paint; this script takes the same clock just before starting it),
    and the CPU time the process had used by then;
  - the CPU share of one core over 10 s while it waits: for the game, while the first line waits
    for a click after "NEW GAME" was pressed (by a click through xdotool under X, by the program's
    own observer offscreen); the bare window waits from its first frame on. CPU time is the sum of
    every thread's time on the CPU (/proc/PID/task/*/schedstat, in nanoseconds), beside the
    wake-ups of those 10 s (every thread's context switches, /proc/PID/task/*/status), which
    unlike a share of a few tenths of a percent do not vary with the load of the machine;
  - the peak resident memory of the whole run (`/usr/bin/time -v`, maximum resident set size).
The programs take turns; each is run several times, and started alone a few more times for the
start-up figures. The medians are written as JSON.
"""

import argparse
import json
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

FIRST_FRAME_TIMEOUT_S = 30
# The game's "NEW GAME" button, in the window's client coordinates (its centre).
NEW_GAME_CENTRE = (12 + 113 // 2, 460 + 29 // 2)


def cpu_nanoseconds(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended between the listing and the read
    return total


def context_switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches:",
                                        "nonvoluntary_ctxt_switches:")):
                        total += int(line.split(":")[1])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def child_of(pid):
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        try:
            with open(f"/proc/{pid}/task/{pid}/children") as f:
                children = f.read().split()
            if children:
                return int(children[0])
        except FileNotFoundError:
            break
        time.sleep(0.005)
    raise RuntimeError("the measured program did not start")



def end_process(process, timeout=10):
    """Ends a process this script started (SIGTERM, then SIGKILL after `timeout` seconds)."""
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()

class LineReader:
    """Reads the program's output lines with a deadline."""

    def __init__(self, stream):
        self.stream = stream
        self.buffer = b""

    def wait_for(self, prefix, timeout_s):
        deadline = time.monotonic() + timeout_s
        while True:
            while b"\n" in self.buffer:
                line, self.buffer = self.buffer.split(b"\n", 1)
                text = line.decode(errors="replace")
                if text.startswith(prefix):
                    return text
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise RuntimeError(f"no '{prefix}' within {timeout_s} s")
            ready, _, _ = select.select([self.stream], [], [], remaining)
            if ready:
                chunk = os.read(self.stream.fileno(), 4096)
                if not chunk:
                    raise RuntimeError(f"the program ended before '{prefix}'")
                self.buffer += chunk


def press_new_game_with_xdotool(pid, env):
    found = subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
        env=env, capture_output=True, text=True, timeout=20, check=True)
    window = found.stdout.split()[-1]
    x, y = NEW_GAME_CENTRE
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"],
                   env=env, check=True, timeout=10)


def measure_start_up(program, extra_env, env):
    """A start alone: the time and CPU time to the first frame."""
    run_env = dict(env, SORVANE_REPORT_FIRST_FRAME="1", SORVANE_AUDIO="null", **extra_env)
    started_ns = time.monotonic_ns()
    process = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               env=run_env)
    try:
        first_frame = LineReader(process.stdout).wait_for("first-frame-ns=",
                                                          FIRST_FRAME_TIMEOUT_S)
        cpu_ms = cpu_nanoseconds(process.pid) / 1e6
    finally:
        process.kill()
        process.wait()
    return {"first_frame_ms": (int(first_frame.split("=")[1]) - started_ns) / 1e6,
            "first_frame_cpu_ms": cpu_ms}


def measure_once(program, is_game, extra_env, env, under_x, wait_s):
    run_env = dict(env, SORVANE_REPORT_FIRST_FRAME="1", SORVANE_AUDIO="null", **extra_env)
    if is_game and not under_x:
        run_env["SORVANE_PRESS_NEW_GAME"] = "1"
    with tempfile.NamedTemporaryFile(prefix="sorvane-time-", suffix=".txt") as time_file, \
            tempfile.TemporaryFile() as errors:
        started_ns = time.monotonic_ns()
        timer = subprocess.Popen(["/usr/bin/time", "-v", "-o", time_file.name, program],
                                 stdout=subprocess.PIPE, stderr=errors, env=run_env)
        pid = None
        try:
            pid = child_of(timer.pid)
            lines = LineReader(timer.stdout)
            first_frame = lines.wait_for("first-frame-ns=", FIRST_FRAME_TIMEOUT_S)
            first_frame_ms = (int(first_frame.split("=")[1]) - started_ns) / 1e6
            # The program does nothing more until it is driven: its CPU time so far is what its
            # start-up took, whatever else the machine was doing.
            first_frame_cpu_ms = cpu_nanoseconds(pid) / 1e6
            if is_game:
                if under_x:
                    press_new_game_with_xdotool(pid, run_env)
                lines.wait_for("line-waits", FIRST_FRAME_TIMEOUT_S)
            time.sleep(1.0)  # let the first frames after the press settle
            switches_start = context_switches(pid)
            cpu_start, wall_start = cpu_nanoseconds(pid), time.monotonic_ns()
            time.sleep(wait_s)
            cpu_end, wall_end = cpu_nanoseconds(pid), time.monotonic_ns()
            switches_end = context_switches(pid)
            os.kill(pid, signal.SIGTERM)
            timer.wait(timeout=20)
        except Exception:
            # The program first: killing `time` alone would leave it running.
            if pid is not None:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            timer.kill()
            timer.wait()
            errors.seek(0)
            sys.stderr.write(errors.read().decode(errors="replace"))
            raise
        peak_kib = None
        with open(time_file.name) as f:
            for line in f:
                if "Maximum resident set size" in line:
                    peak_kib = int(line.split(":")[1])
    return {
        "first_frame_ms": first_frame_ms,
        "first_frame_cpu_ms": first_frame_cpu_ms,
        "cpu_percent": 100.0 * (cpu_end - cpu_start) / (wall_end - wall_start),
        "wakeups_per_second": (switches_end - switches_start) * 1e9 / (wall_end - wall_start),
        "peak_rss_mib": peak_kib / 1024.0,
    }


class XServer:
    """Xvfb on a free display, with openbox managing its windows; `extra_env` is added to the
    environment of the programs run on it."""

    def __init__(self, extra_env=None):
        self.extra_env = extra_env or {}

    def __enter__(self):
        self.start()
        return self

    def alive(self):
        return self.server.poll() is None and self.manager.poll() is None

    def restart(self):
        self.__exit__()
        self.start()

    def start(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        # Xvfb writes the display number and then a newline once it is ready; closing the pipe
        # before the newline has arrived would make it fail.
        display = b""
        while not display.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], 20)
            chunk = os.read(read_end, 64) if ready else b""
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            display += chunk
        os.close(read_end)
        display = display.decode().strip()
        self.env = dict(os.environ, DISPLAY=":" + display, QT_QPA_PLATFORM="xcb",
                        **self.extra_env)
        self.manager = subprocess.Popen(["openbox"], env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)

    def __exit__(self, *exc):
        for process in (self.manager, self.server):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()


class AccessibilityBus:
    """A private session bus with the accessibility bus on it, as a screen reader's desktop has;
    programs given `env` expose their widgets to it (QT_LINUX_ACCESSIBILITY_ALWAYS_ON)."""

    def __enter__(self):
        self.session = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        address = self.session.stdout.readline().decode().strip()
        if not address:
            self.session.kill()
            raise RuntimeError("the session bus did not start")
        self.env = {"DBUS_SESSION_BUS_ADDRESS": address,
                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        self.launcher = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
            env=dict(os.environ, **self.env), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        return self

    def __exit__(self, *exc):
        for process in (self.launcher, self.session):
            end_process(process)


def retried(measure, server):
    """A measurement, once more if the X server died under it (on a shared machine, another
    program may end every Xvfb it finds)."""
    for attempt in range(3):
        try:
            return measure(server.env if server else None)
        except (RuntimeError, OSError, subprocess.SubprocessError):
            if server is None or server.alive() or attempt == 2:
                raise
            print("  (the X server ended; starting a new one)", flush=True)
            server.restart()


def measure_platform(programs, env, under_x, runs, start_ups, wait_s, server=None):
    """The programs take turns, so that whatever else loads the machine weighs on each alike.
    Start-up figures are medians over the full runs and the starts alone together."""
    samples = {name: [] for name in programs}
    starts = {name: [] for name in programs}
    for run in range(runs):
        for name, (path, is_game, extra_env) in programs.items():
            sample = retried(lambda x_env: measure_once(path, is_game, extra_env, x_env or env,
                                                        under_x, wait_s), server)
            print(f"  {name} run {run + 1}: first frame {sample['first_frame_ms']:.1f} ms "
                  f"({sample['first_frame_cpu_ms']:.1f} ms of CPU), "
                  f"CPU {sample['cpu_percent']:.3f}%, peak {sample['peak_rss_mib']:.1f} MiB",
                  flush=True)
            samples[name].append(sample)
            starts[name].append(sample)
    for _ in range(start_ups):
        for name, (path, _is_game, extra_env) in programs.items():
            starts[name].append(retried(
                lambda x_env: measure_start_up(path, extra_env, x_env or env), server))
    results = {}
    for name in programs:
        results[name] = {key: statistics.median(s[key] for s in samples[name])
                         for key in ("cpu_percent", "wakeups_per_second", "peak_rss_mib")}
        for key in ("first_frame_ms", "first_frame_cpu_ms"):
            results[name][key] = statistics.median(s[key] for s in starts[name])
        results[name]["runs"] = samples[name]
        results[name]["start_ups"] = len(starts[name])
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="build folder with the programs")
    parser.add_argument("--out", required=True, help="JSON file to write")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--start-ups", type=int, default=10,
                        help="starts alone per program, for the start-up figures")
    parser.add_argument("--wait-seconds", type=float, default=10.0)
    args = parser.parse_args()

    programs = {
        "game": (os.path.join(args.build, "sorvane_probe"), True, {}),
        "bare": (os.path.join(args.build, "bare_window"), False, {}),
        "bare_text": (os.path.join(args.build, "bare_window"), False, {"BARE_WINDOW_TEXT": "1"}),
    }
    results = {"wait_seconds": args.wait_seconds, "runs": args.runs,
               "start_ups": args.runs + args.start_ups}
    print("Offscreen:", flush=True)
    offscreen_env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    offscreen_env.pop("DISPLAY", None)
    results["offscreen"] = measure_platform(programs, offscreen_env, False, args.runs,
                                            args.start_ups, args.wait_seconds)
    print("Xvfb:", flush=True)
    with XServer() as server:
        results["xvfb"] = measure_platform(programs, server.env, True, args.runs,
                                           args.start_ups, args.wait_seconds, server)
    # While a line waits, as a screen-reader user runs the game: beside the bare window, and the
    # bare window showing a still picture (its timer ticking, nothing redrawn).
    print("Xvfb with the accessibility bridge:", flush=True)
    still = {"game": programs["game"], "bare": programs["bare"],
             "bare_still": (programs["bare"][0], False, {"BARE_WINDOW_STILL": "1"})}
    with AccessibilityBus() as bus, XServer(bus.env) as server:
        results["xvfb_a11y"] = measure_platform(still, server.env, True, args.runs, 0,
                                                args.wait_seconds, server)
    with open(args.out, "w") as f:
        json.dump(results, f, indent=2)


if __name__ == "__main__":
    main()
