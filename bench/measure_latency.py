#!/usr/bin/env python3
"""Call-to-sound latency and CPU while sounding, of this mixer and of SDL2_mixer, in one run.

Starts each sound server a desktop runs, in turn, at its defaults with a null sink of its own (no
sound card needed): PulseAudio (signed 16-bit stereo at 44.1 kHz), then PipeWire with WirePlumber
and pipewire-pulse on a session bus of its own, with the sink `pactl load-module module-null-sink`
makes (float stereo at 48 kHz). It reaches each server the way a desktop program does (SDL2_mixer
through its default driver; this mixer both straight to the server, SORVANE_AUDIO=pulse, and
through ALSA's pulse PCM) and runs `sorvane_latency` once per setting, taking turns:
  - latency, on PipeWire: clicks at random moments, each found in the recording of the sink's
    monitor, which shows what the sink plays when it plays it; the median and 95th percentile of
    onset minus call, per mixer, setting and scenario. PulseAudio's null sink renders ahead and
    its monitor delivers what it rendered before it is due (and keeps what the sink took back
    when a stream started), so a recording of it dates sounds before they were asked for (a
    median of −2.2 ms; its pipe sink, read from its FIFO and dated by its configured latency,
    down to −10 ms medians and −18 ms clicks): no latency is measured there;
  - cpu: an endless loop played for a while; CPU time per second of sound and wake-ups (context
    switches of all threads) per second;
  - game: the whole game (`sorvane_probe`, offscreen) clicked once a second after "NEW GAME",
    each click releasing a line and playing its cue, over each output and over the null driver
    (the same game with no sound output); CPU time and wake-ups per second, every thread.
A row that fails (a click whose onset is not found) is tried once more and then written as missed;
the run goes on. Writes the figures as JSON.
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from measure_programs import LineReader, context_switches, cpu_nanoseconds, end_process

# This mixer's settings (WAVEMIX.INI text) and SDL2_mixer's chunk sizes. The defaults hold
# 3 blocks of 2048 bytes ahead: 6144 samples at 11025 Hz (557 ms). SDL2_mixer keeps a chunk queued
# besides the one it mixes, so 4096 samples (371 ms a chunk) is the chunk whose worst case matches
# ours, and 6144 samples buffers as much as we do at any moment; 1024 samples (93 ms) is a chunk
# size SDL2_mixer programs commonly choose, and two blocks of 512 bytes buffer as much here.
OURS = {
    "defaults": "",
    "Remix=2": "Remix=2",
    "GoodWavePos=1": "GoodWavePos=1",
    "2 × 512 bytes": "WaveBlocks=2\nWaveBlockLen=512",
}
SDL = {"4096 samples": "sdl:4096", "6144 samples": "sdl:6144", "1024 samples": "sdl:1024"}
# This mixer's outputs: straight to the server (the default on a desktop), and through ALSA's
# pulse plug-in as before.
OUTPUTS = ("pulse", "alsa:pulse")

# (mixer kind, setting, scenario, output). On a quiet mixer no play is remixed and the play
# position is not needed, so Remix and GoodWavePos change nothing there; over a sound,
# SDL2_mixer has one way to play (Mix_PlayChannel), measured once.
LATENCY_RUNS = []
for _output in OUTPUTS:
    LATENCY_RUNS += [
        ("ours", "defaults", "quiet", _output),
        ("ours", "2 × 512 bytes", "quiet", _output),
        ("ours", "defaults", "over-sound-now", _output),
        ("ours", "Remix=2", "over-sound-now", _output),
        ("ours", "GoodWavePos=1", "over-sound-now", _output),
        ("ours", "defaults", "over-sound", _output),
        ("ours", "2 × 512 bytes", "over-sound", _output),
    ]
LATENCY_RUNS += [
    ("sdl", "4096 samples", "quiet", None),
    ("sdl", "6144 samples", "quiet", None),
    ("sdl", "1024 samples", "quiet", None),
    ("sdl", "4096 samples", "over-sound", None),
    ("sdl", "6144 samples", "over-sound", None),
    ("sdl", "1024 samples", "over-sound", None),
]
CPU_RUNS = [("ours", "defaults", "pulse"), ("ours", "defaults", "alsa:pulse"),
            ("ours", "2 × 512 bytes", "pulse"), ("ours", "2 × 512 bytes", "alsa:pulse"),
            ("sdl", "4096 samples", None), ("sdl", "6144 samples", None),
            ("sdl", "1024 samples", None)]


# The whole game's outputs: the null driver (no sound output at all) beside the two above.
GAME_OUTPUTS = ("null",) + OUTPUTS
GAME_START_TIMEOUT_S = 30


SERVERS = ("pulseaudio", "pipewire")
# Where a recording shows what the sink plays when it plays it.
LATENCY_SERVERS = ("pipewire",)


class SoundServer:
    """A sound server with one null sink `sink`, in a runtime folder of its own; ended by its
    pids."""

    def __init__(self, kind):
        self.kind = kind
        self.processes = []

    def _start(self, argv):
        self.processes.append(subprocess.Popen(argv, env=self.env, stdout=self.log,
                                               stderr=self.log))

    def __enter__(self):
        self.folder = tempfile.mkdtemp(prefix="sorvane-sound-")
        os.chmod(self.folder, 0o700)
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.folder, SORVANE_AUDIO="alsa:pulse",
                        XDG_CONFIG_HOME=os.path.join(self.folder, "config"))
        self.env.pop("PULSE_SERVER", None)
        self.log = open(os.path.join(self.folder, "server.log"), "w")
        if self.kind == "pulseaudio":
            self._start(["pulseaudio", "--daemonize=no", "--exit-idle-time=-1",
                         "--disallow-exit", "-n", "--load=module-null-sink sink_name=sink",
                         "--load=module-native-protocol-unix"])
        else:
            bus = os.path.join(self.folder, "bus")
            self.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={bus}"
            self._start(["dbus-daemon", "--session", "--nofork", f"--address=unix:path={bus}"])
            for _ in range(100):
                if os.path.exists(bus):
                    break
                time.sleep(0.02)
            for program in ("pipewire", "wireplumber", "pipewire-pulse"):
                self._start([program])
        deadline = time.monotonic() + 20
        loaded = self.kind == "pulseaudio"
        while True:
            socket_there = os.path.exists(os.path.join(self.folder, "pulse", "native"))
            if socket_there and not loaded:
                loaded = subprocess.run(["pactl", "load-module", "module-null-sink",
                                         "sink_name=sink"], env=self.env,
                                        capture_output=True).returncode == 0
            ready = subprocess.run(["pactl", "list", "short", "sinks"], env=self.env,
                                   capture_output=True, text=True)
            if ready.returncode == 0 and "sink" in ready.stdout and loaded:
                subprocess.run(["pactl", "set-default-sink", "sink"], env=self.env,
                               capture_output=True)
                return self
            if any(p.poll() is not None for p in self.processes) or time.monotonic() > deadline:
                self.__exit__()
                raise RuntimeError(f"{self.kind} did not start")
            time.sleep(0.2)

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            end_process(process)
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)


def run_program(program, args, env, ini, timeout, output=None):
    run_env = dict(env, LATENCY_WAVEMIX_INI=ini)
    if output:
        run_env["SORVANE_AUDIO"] = output
    done = subprocess.run([program] + args, env=run_env, capture_output=True, text=True,
                          timeout=timeout)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(args)}: {done.stderr.strip()}")
    return json.loads(done.stdout.strip().splitlines()[-1])


def measured_or_missed(run):
    """One row: measured, or tried again once, and then reported as missed, never ending the run
    (a click whose onset is not found in the recording, a program that fails)."""
    for attempt in (1, 2):
        try:
            return run()
        except (RuntimeError, subprocess.SubprocessError) as error:
            reason = str(error).splitlines()[-1] if str(error) else type(error).__name__
            print(f"    attempt {attempt} missed: {reason}", flush=True)
    return {"missed": reason}


def measured_row(label, run, describe, **fields):
    """measured_or_missed(run) with `fields` added, printed as `label` and what `describe` says
    of it (or that it was missed)."""
    row = measured_or_missed(run)
    row.update(fields)
    print(f"  {label}: {'missed' if 'missed' in row else describe(row)}", flush=True)
    return row


def measure_game(probe, env, output, seconds):
    """The game offscreen over `output`, clicked once a second from its first waiting line on:
    CPU time (ms) and context switches per second over `seconds`, every thread."""
    run_env = dict(env, QT_QPA_PLATFORM="offscreen", SORVANE_AUDIO=output,
                   SORVANE_PRESS_NEW_GAME="1", SORVANE_CLICK_EVERY_MS="1000")
    run_env.pop("DISPLAY", None)
    process = subprocess.Popen([probe], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               env=run_env)
    try:
        LineReader(process.stdout).wait_for("line-waits", GAME_START_TIMEOUT_S)
        time.sleep(1.5)  # the first clicks' cues load; then a click a second, as measured
        switches_start = context_switches(process.pid)
        cpu_start, wall_start = cpu_nanoseconds(process.pid), time.monotonic_ns()
        time.sleep(seconds)
        cpu_end, wall_end = cpu_nanoseconds(process.pid), time.monotonic_ns()
        switches_end = context_switches(process.pid)
        if process.poll() is not None:
            raise RuntimeError("the game ended while measured")
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    wall_s = (wall_end - wall_start) / 1e9
    return {"seconds": wall_s, "cpu_ms_per_s": (cpu_end - cpu_start) / 1e6 / wall_s,
            "wakeups_per_s": (switches_end - switches_start) / wall_s}


def mixer_of(kind, setting):
    return ("ours", OURS[setting]) if kind == "ours" else (SDL[setting], "")


def measure_on(server, program, probe, args, results):
    """Every row of the run on one server, each marked with the server's name."""
    name = server.kind
    for seed, (kind, setting, scenario, output) in enumerate(LATENCY_RUNS, start=1):
        if name not in LATENCY_SERVERS:
            break
        mixer, ini = mixer_of(kind, setting)
        where = f" over {output}" if output else ""
        results["latency"].append(measured_row(
            f"{kind} {setting}{where}, {scenario}",
            lambda: run_program(program, ["latency", mixer, scenario, str(args.clicks),
                                          str(seed)], server.env, ini,
                                timeout=args.clicks * 2 + 60, output=output),
            lambda row: f"median {row['median_ms']:.1f} ms, 95th percentile "
                        f"{row['p95_ms']:.1f} ms ({row['setting']})",
            kind=kind, name=setting, scenario=scenario, output=output, server=name))
    for kind, setting, output in CPU_RUNS:
        mixer, ini = mixer_of(kind, setting)
        where = f" over {output}" if output else ""
        results["cpu"].append(measured_row(
            f"{kind} {setting}{where}, looping",
            lambda: run_program(program, ["cpu", mixer, str(args.cpu_seconds)], server.env,
                                ini, timeout=args.cpu_seconds + 60, output=output),
            lambda row: f"{row['cpu_ms_per_s']:.2f} ms of CPU per second of sound, "
                        f"{row['wakeups_per_s']:.1f} wake-ups a second",
            kind=kind, name=setting, output=output, server=name))
    for output in GAME_OUTPUTS:
        results["game"].append(measured_row(
            f"the game over {output}, a click a second",
            lambda: measure_game(probe, server.env, output, args.game_seconds),
            lambda row: f"{row['cpu_ms_per_s']:.2f} ms of CPU and "
                        f"{row['wakeups_per_s']:.1f} wake-ups a second",
            output=output, server=name))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="build folder with sorvane_latency")
    parser.add_argument("--out", required=True, help="JSON file to write")
    parser.add_argument("--clicks", type=int, default=50)
    parser.add_argument("--cpu-seconds", type=float, default=30.0)
    parser.add_argument("--game-seconds", type=float, default=20.0)
    parser.add_argument("--servers", default=",".join(SERVERS),
                        help="the servers to measure on, in turn (pulseaudio,pipewire)")
    args = parser.parse_args()

    program = os.path.join(args.build, "sorvane_latency")
    probe = os.path.join(args.build, "sorvane_probe")
    results = {"clicks": args.clicks, "cpu_seconds": args.cpu_seconds,
               "game_seconds": args.game_seconds, "latency": [], "cpu": [], "game": []}
    for server_kind in args.servers.split(","):
        print(f"= {server_kind}", flush=True)
        with SoundServer(server_kind) as server:
            measure_on(server, program, probe, args, results)
    with open(args.out, "w") as f:
        json.dump(results, f, indent=2)


if __name__ == "__main__":
    try:
        main()
    except (RuntimeError, subprocess.SubprocessError) as error:
        sys.exit(f"measure_latency: {error}")
