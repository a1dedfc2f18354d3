#!/usr/bin/env python3
"""Turns one run of the benchmarks and the whole-program measurements into docs/performance.md
(tables, and every goal with its ratio) and the data and script of docs/performance.png.

Benchmark figures are medians of the repetitions, per CPU time; throughputs are bytes per second
(output bytes for mixing, input bytes for loading and conversion).
"""

import argparse
import json
import os
import platform
import subprocess

SOURCES = (1, 2, 4, 8)
BLOCK_BYTES = (512, 2048, 4096)
CONVERSIONS = (
    ("16-bit stereo 44100 Hz → 8-bit mono 11025 Hz", "BM_LoadStereo16At44100IntoMono11025",
     "BM_SdlConvertStereo16At44100ToMono11025", 5.0),
    ("8-bit mono 11025 Hz → 22050 Hz", "BM_LoadMono8At11025Into22050",
     "BM_SdlConvertMono8At11025To22050", 20.0),
    ("8-bit mono 11025 Hz → 44100 Hz", "BM_LoadMono8At11025Into44100",
     "BM_SdlConvertMono8At11025To44100", None),
)


def load_benchmarks(paths):
    """Median of each benchmark's repetitions (or its one run), by run name."""
    medians, singles, context = {}, {}, None
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        context = context or data.get("context", {})
        for b in data["benchmarks"]:
            name = b.get("run_name", b["name"])
            if b.get("run_type") == "aggregate":
                if b.get("aggregate_name") == "median":
                    medians[name] = b
            else:
                singles.setdefault(name, b)
    for name, b in singles.items():
        medians.setdefault(name, b)
    return medians, context


def seconds(b):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b.get("time_unit", "ns")]
    return b["cpu_time"] * scale


def rate(b):
    return b["bytes_per_second"]


def gbps(value):
    return f"{value / 1e9:.2f}" if value >= 1e8 else f"{value / 1e9:.3f}"


def fmt_ratio(value):
    return f"{value:.0f}×" if value >= 100 else f"{value:.1f}×" if value >= 2 else f"{value:.2f}×"


class Goals:
    """Each goal: what is measured, its ratio, the bound, and whether it is met. The margin is
    how far the goal is met (above 1) or missed (below 1), whichever way the bound points."""

    def __init__(self):
        self.rows = []

    def at_least(self, name, ratio, bound, detail):
        self.rows.append((name, ratio, f"≥ {fmt_ratio(bound)}", ratio >= bound, ratio / bound,
                          detail))

    def at_most(self, name, ratio, bound, detail):
        self.rows.append((name, ratio, f"≤ {fmt_ratio(bound)}", ratio <= bound, bound / ratio,
                          detail))

    def at_most_absolute(self, name, value, bound, unit, detail):
        self.rows.append((name, None, f"≤ {bound:g}{unit}", value <= bound, bound / value,
                          detail))


def mixing_section(b, goals, out):
    out.append("### Mixing\n")
    out.append("Output throughput in GB/s of a block mixed from 1, 2, 4 and 8 sounding channels: "
               "the session's `MixBlock` (the whole block, runs found and mixed), its kernel "
               "`MixSamples`, SDL2's `SDL_MixAudioFormat` with `AUDIO_U8` at full volume over "
               "the same sources (silence, then one call per source), and `memcpy` of the same "
               "bytes: in the first-level cache on every pass (*in cache*), and block after block "
               "along a 64 KiB wave, as `MixBlock` reads its sources in this benchmark "
               "(*along a wave*).\n")
    out.append("| Block | Channels | `MixBlock` | `MixSamples` | SDL2 | `memcpy` in cache | "
               "`memcpy` along a wave | `MixBlock` ÷ SDL2 | `MixBlock` ÷ `memcpy` in cache |")
    out.append("|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for block in BLOCK_BYTES:
        copy = rate(b[f"BM_Memcpy/{block}"])
        along = rate(b[f"BM_MemcpyAlongWave/{block}"])
        for n in SOURCES:
            mix = rate(b[f"BM_MixBlock/{n}/{block}"])
            kernel = rate(b[f"BM_MixSamples/{n}/{block}"])
            sdl = rate(b[f"BM_SdlMixAudioFormatU8/{n}/{block}"])
            out.append(f"| {block} B | {n} | {gbps(mix)} | {gbps(kernel)} | {gbps(sdl)} | "
                       f"{gbps(copy)} | {gbps(along)} | {fmt_ratio(mix / sdl)} | "
                       f"{fmt_ratio(mix / copy)} |")
            if n == 1:
                goals.at_least(f"One channel, {block}-byte block: `MixBlock` ÷ `memcpy` in cache",
                               mix / copy, 0.5, f"{gbps(mix)} vs {gbps(copy)} GB/s")
                goals.at_least(f"One channel, {block}-byte block: `MixBlock` ÷ `memcpy` along "
                               f"a wave", mix / along, 0.5, f"{gbps(mix)} vs {gbps(along)} GB/s")
            if n == 8:
                goals.at_least(f"Eight channels, {block}-byte block: `MixBlock` ÷ SDL2",
                               mix / sdl, 30.0, f"{gbps(mix)} vs {gbps(sdl)} GB/s")
    out.append("")


def conversion_section(b, goals, out):
    out.append("### Loading and conversion\n")
    out.append("Ten seconds of sound loaded from a WAVE image in memory with `WaveMixLoadWave` "
               "into a session of the target format (parsing, allocation and every conversion "
               "step), beside SDL2's `SDL_BuildAudioCVT` + `SDL_ConvertAudio` of the same bytes "
               "(copied into SDL's work buffer first, as a load copies them). GB/s of input.\n")
    out.append("| Conversion | `WaveMixLoadWave` | SDL2 | Ratio | Goal |")
    out.append("|---|---:|---:|---:|---:|")
    for label, ours, peer, bound in CONVERSIONS:
        mine, theirs = rate(b[ours]), rate(b[peer])
        ratio = mine / theirs
        out.append(f"| {label} | {gbps(mine)} | {gbps(theirs)} | {fmt_ratio(ratio)} | "
                   f"{'≥ ' + fmt_ratio(bound) if bound else '—'} |")
        if bound:
            goals.at_least(f"Load {label} ÷ SDL2", ratio, bound,
                           f"{gbps(mine)} vs {gbps(theirs)} GB/s")
    out.append("")


def frame_section(b, goals, out):
    out.append("### One frame\n")
    out.append("CPU time of one frame of the game window (headless), beside a bare `memcpy` of "
               "the 300 × 500 32-bit background; on a screen of twice the usual density "
               "(`QT_SCALE_FACTOR=2`) the panel's bitmap has 600 × 1000 pixels, its effects are "
               "drawn at that resolution and the picture is scaled up once, when it changes, "
               "so those frames are set beside a copy of 600 × 1000.\n")
    copy = seconds(b["BM_BackgroundCopy"])
    dense_copy = seconds(b["BM_BackgroundCopyDense"])
    full_copy = seconds(b["BM_BackgroundCopyFullScreen4K"])
    out.append("| Work | Time | ÷ background copy |")
    out.append("|---|---:|---:|")
    rows = (("Background copy (`memcpy`, 600 000 bytes)", "BM_BackgroundCopy", copy),
            ("`RedrawScene`, no effects", "BM_RedrawSceneNoEffects", copy),
            ("`RedrawScene`, all 50 effect slots live", "BM_RedrawSceneFiftyEffects", copy),
            ("`RefreshStatus` (status text, clamps, redraw)", "BM_RefreshStatus", copy),
            ("Twice the density: background copy (`memcpy`, 2 400 000 bytes)",
             "BM_BackgroundCopyDense", dense_copy),
            ("Twice the density: `RedrawScene`, all 50 effect slots live",
             "BM_RedrawSceneFiftyEffectsDense", dense_copy),
            ("Twice the density: `RedrawScene` after a new picture (scaled up once)",
             "BM_RedrawSceneNewPictureDense/process_time", dense_copy),
            ("Full screen 3840 × 2160: background copy (`memcpy`, 1283 × 2139 × 4 bytes)",
             "BM_BackgroundCopyFullScreen4K", full_copy),
            ("Full screen 3840 × 2160: `RedrawScene`, all 50 effect slots live",
             "BM_RedrawSceneFiftyEffectsFullScreen4K", full_copy),
            ("Full screen 3840 × 2160: `RedrawScene` after a new picture (scaled up once)",
             "BM_RedrawSceneNewPictureFullScreen4K/process_time", full_copy))
    for label, name, yardstick in rows:
        t = seconds(b[name])
        out.append(f"| {label} | {t * 1e6:.1f} µs | {fmt_ratio(t / yardstick)} |")
    fifty = seconds(b["BM_RedrawSceneFiftyEffects"])
    goals.at_most("`RedrawScene` with 50 live effects ÷ background copy", fifty / copy, 5.0,
                  f"{fifty * 1e6:.0f} vs {copy * 1e6:.1f} µs")
    dense = seconds(b["BM_RedrawSceneFiftyEffectsDense"])
    goals.at_most("`RedrawScene` with 50 live effects, twice the density ÷ its background copy",
                  dense / dense_copy, 5.0, f"{dense * 1e6:.0f} vs {dense_copy * 1e6:.1f} µs")
    full = seconds(b["BM_RedrawSceneFiftyEffectsFullScreen4K"])
    goals.at_most("`RedrawScene` with 50 live effects, full screen 3840 × 2160 ÷ its background copy",
                  full / full_copy, 5.0, f"{full * 1e6:.0f} vs {full_copy * 1e6:.1f} µs")
    out.append("")


def programs_section(p, goals, out):
    out.append("### The whole program\n")
    out.append(f"The game beside a bare Qt 6 window of the same client size (608 × 505) with the "
               f"same 50 ms timer repainting a 300 × 500 picture on every other tick, in the same "
               f"run, taking turns; medians of {p['runs']} runs each ({p['start_ups']} starts "
               f"for the start-up figures). CPU: share of one core over "
               f"{p['wait_seconds']:g} s while the first line waits for a click (the bare window: "
               f"while it waits); first frame: from the start of the process to the first painted "
               f"window, and the CPU time used by then (which the load of the machine does not "
               f"stretch); memory: peak resident set of the run (`/usr/bin/time -v`).\n")
    out.append("The last two columns show the same bare window with one line of Japanese text "
               "in the game's face: showing text at all loads fontconfig, FreeType and the IPA "
               "fonts, which a window of pictures alone never does.\n")
    out.append("| Measure | Platform | Game | Bare window | Ratio | Goal | "
               "Bare window with text | Game ÷ it |")
    out.append("|---|---|---:|---:|---:|---:|---:|---:|")
    measures = (("CPU while a line waits", "cpu_percent", "{:.2f}%", 3.0),
                ("Start to first frame", "first_frame_ms", "{:.0f} ms", 1.5),
                ("CPU time to first frame", "first_frame_cpu_ms", "{:.0f} ms", None),
                ("Peak resident memory", "peak_rss_mib", "{:.1f} MiB", 1.5))
    for label, key, form, bound in measures:
        for plat, plat_label in (("offscreen", "offscreen"), ("xvfb", "Xvfb + openbox")):
            game, bare = p[plat]["game"][key], p[plat]["bare"][key]
            text = p[plat]["bare_text"][key]
            ratio = game / bare
            out.append(f"| {label} | {plat_label} | {form.format(game)} | {form.format(bare)} | "
                       f"{fmt_ratio(ratio)} | {'≤ ' + fmt_ratio(bound) if bound else '—'} | "
                       f"{form.format(text)} | {fmt_ratio(game / text)} |")
            if bound:
                goals.at_most(f"{label} ({plat_label}) ÷ bare window", ratio, bound,
                              f"{form.format(game)} vs {form.format(bare)}")
            if key == "cpu_percent":
                goals.at_most_absolute(f"CPU while a line waits ({plat_label})", game, 1.0, "%",
                                       f"{game:.2f}% of one core")
    out.append("")


SCENARIOS = (
    ("quiet", "quiet mixer, flags 0"),
    ("over-sound-now", "over a sound, start now"),
    ("over-sound", "over a sound, flags 0"),
)
# Latencies under the timeline's resolution count as this much in ratios.
RESOLUTION_MS = 5.0


def setting_of(r):
    where = f", `{r['output']}`" if r.get("output") else ""
    return f"{r['name']}{where}" + (f" ({r['setting']})" if "setting" in r else "")


SERVER_NAMES = {"pulseaudio": "PulseAudio", "pipewire": "PipeWire"}


def server_of(r):
    return SERVER_NAMES.get(r.get("server", "pulseaudio"), r.get("server", ""))


def latency_section(lat, goals, out):
    out.append("### Sound: from the call to the sound\n")
    out.append(f"Each row: {lat['clicks']} clicks (30 ms of 1 kHz) made at random moments 0.6 to "
               f"1.2 s apart, through PipeWire (0.3.65, with WirePlumber and pipewire-pulse, at "
               f"its default graph: the null sink `pactl load-module module-null-sink` makes, "
               f"float stereo at 48 kHz) that `bench/run` starts itself; the program records the "
               f"sink's monitor (libpulse-simple) and finds each click's onset in it, on the "
               f"same clock as its calls. Latency: onset minus call. PipeWire's null sink "
               f"renders in step with its clock and does not take back what it rendered, so "
               f"its monitor shows what the sink plays when it plays it, and no figure can come "
               f"before the call. PulseAudio's null sink renders ahead and its monitor delivers "
               f"sound before it is due (and keeps what the sink took back when a stream "
               f"started): recorded there, clicks were dated before they were asked for (a "
               f"median of −2.2 ms; its pipe sink, read from its FIFO and dated by its "
               f"configured latency, down to −10 ms medians), so no latency is measured on "
               f"PulseAudio; its CPU and wake-ups are, below. This mixer plays straight to the "
               f"server (`SORVANE_AUDIO=pulse`, the default where a server answers) and through "
               f"ALSA's `pulse` PCM (`SORVANE_AUDIO=alsa:pulse`), SDL2_mixer through its own "
               f"default driver, all 8-bit mono at 11025 Hz (this mixer's output hands the "
               f"server signed 16-bit). Scenarios: *quiet mixer* — nothing "
               f"else sounds and the click is played as the game plays its cues (flags 0); *over "
               f"a sound* — a quiet tone loops endlessly on another channel and the click is "
               f"played to *start now* (`MIX_CLEAR_QUEUE` + `MIX_START_NOW`) or queued with "
               f"flags 0 (SDL2_mixer has one way, `Mix_PlayChannel`, measured once over the "
               f"sound and shown in both). Buffered: this mixer's blocks ahead "
               f"(`WaveBlocks` × `WaveBlockLen`), SDL2_mixer's chunk. The timeline is known to "
               f"within about {RESOLUTION_MS:g} ms (one read of the monitor), so figures of a "
               f"few milliseconds mean *at once*; the sound server's "
               f"own output stage (a real card's buffer) comes on top for every row alike. A "
               f"row whose clicks were not all found is tried once more, then shown as missed. "
               f"The goals compare this mixer's defaults (557 ms ahead) with SDL2_mixer "
               f"buffering as much (6144 samples), and hold its clicks on a quiet mixer and "
               f"started now under 10 ms.\n")
    out.append("| Scenario | Server | Mixer | Setting | Median | 95th percentile | Min | Max |")
    out.append("|---|---|---|---|---:|---:|---:|---:|")
    rows = {(r["kind"], r["name"], r["scenario"], r.get("output")): r for r in lat["latency"]}
    for scenario, label in SCENARIOS:
        for r in lat["latency"]:
            if r["scenario"] != scenario and not (
                    r["kind"] == "sdl" and scenario == "over-sound-now"
                    and r["scenario"] == "over-sound"):
                continue
            mixer = "this mixer" if r["kind"] == "ours" else "SDL2_mixer"
            if "missed" in r:
                out.append(f"| {label} | {server_of(r)} | {mixer} | {setting_of(r)} | "
                           f"missed: {r['missed']} | | | |")
                continue
            out.append(f"| {label} | {server_of(r)} | {mixer} | {setting_of(r)} | "
                       f"{r['median_ms']:.1f} ms | {r['p95_ms']:.1f} ms | {r['min_ms']:.1f} ms | "
                       f"{r['max_ms']:.1f} ms |")
    out.append("")
    short = {"quiet": "quiet mixer", "over-sound-now": "over a sound, start now",
             "over-sound": "over a sound, flags 0"}
    for output in ("pulse", "alsa:pulse"):
        for scenario in ("quiet", "over-sound-now", "over-sound"):
            ours = rows.get(("ours", "defaults", scenario, output))
            peer_scenario = "over-sound" if scenario == "over-sound-now" else scenario
            sdl = rows.get(("sdl", "6144 samples", peer_scenario, None))
            if not ours or "missed" in ours:
                continue
            if scenario != "over-sound":
                goals.at_most_absolute(f"Click, {short[scenario]}, PipeWire, `{output}`: "
                                       f"median latency",
                                       max(ours["median_ms"], 0.1), 10, " ms",
                                       f"{ours['median_ms']:.1f} ms")
            if not sdl or "missed" in sdl:
                continue
            for key, bound, what in (("median_ms", 0.5, "median"),
                                     ("p95_ms", 0.75, "95th pct.")):
                mine = max(ours[key], RESOLUTION_MS)
                goals.at_most(f"Click, {short[scenario]}, PipeWire, `{output}`: {what} latency ÷ "
                              f"SDL2_mixer", mine / sdl[key], bound,
                              f"{ours[key]:.1f} vs {sdl[key]:.0f} ms")

    out.append("### Sound: CPU while sounding\n")
    out.append(f"An endless loop played for {lat['cpu_seconds']:g} s through each server "
               f"(PulseAudio 16.1 at its defaults with a null sink, s16le stereo 44.1 kHz; "
               f"PipeWire as above), this mixer and SDL2_mixer on the same server: "
               f"CPU time of the whole process (every thread, `getrusage`) per second of sound, "
               f"and its context switches per second (voluntary and not, every thread): the "
               f"wake-ups it costs; the busiest threads beside. The goals compare this mixer's "
               f"defaults with SDL2_mixer at 4096 samples (whose worst case buffers as much: "
               f"≤ 0.85×) and at 6144 samples (≤ 1×).\n")
    out.append("| Server | Mixer | Setting | CPU per second of sound | Wake-ups per second | "
               "Of them pre-empted | By thread (wake-ups per second) |")
    out.append("|---|---|---|---:|---:|---:|---|")
    cpu = {(r.get("server", "pulseaudio"), r["kind"], r["name"], r.get("output")): r
           for r in lat["cpu"]}
    for r in lat["cpu"]:
        mixer = "this mixer" if r["kind"] == "ours" else "SDL2_mixer"
        if "missed" in r:
            out.append(f"| {server_of(r)} | {mixer} | {setting_of(r)} | missed: {r['missed']} "
                       f"| | | |")
            continue
        threads = sorted(r.get("threads", []), key=lambda t: -t["wakeups_per_s"])
        by_thread = ", ".join(
            f"{t['thread']} {t['wakeups_per_s']:.0f}"
            + (f" (nice {t['nice']})" if t.get("nice") else "")
            for t in threads[:4] if t["wakeups_per_s"] >= 0.5)
        preempted = (f"{r['wakeups_per_s'] - r['voluntary_per_s']:.1f}"
                     if "voluntary_per_s" in r else "")
        out.append(f"| {server_of(r)} | {mixer} | {setting_of(r)} | {r['cpu_ms_per_s']:.2f} ms | "
                   f"{r['wakeups_per_s']:.1f} | {preempted} | {by_thread} |")
    out.append("")
    out.append("A pre-empted switch is the thread taken off its processor while it runs, mostly by "
               "the sound server (nice −11), which each write wakes on the writer's own processor; "
               "the rest are the thread going to sleep of its own accord. SDL2_mixer raises its "
               "audio thread to nice −20 where it may (as root, or through rtkit on a desktop), so "
               "the server does not pre-empt it; this mixer writes from the user-interface thread "
               "at the program's own priority.\n")
    # The goals are the default output's where a server answers; the ALSA path's rows stand
    # beside them for comparison.
    for server, output in ((s, "pulse") for s in SERVER_NAMES):
        ours = cpu.get((server, "ours", "defaults", output))
        for peer, bound in (("4096 samples", 0.85), ("6144 samples", 1.0)):
            sdl = cpu.get((server, "sdl", peer, None))
            if not ours or not sdl or "missed" in ours or "missed" in sdl:
                continue
            where = f"{SERVER_NAMES[server]}, `{output}`"
            goals.at_most(f"Sounding, {where}: CPU per second ÷ SDL2_mixer at {peer}",
                          ours["cpu_ms_per_s"] / sdl["cpu_ms_per_s"], bound,
                          f"{ours['cpu_ms_per_s']:.2f} vs {sdl['cpu_ms_per_s']:.2f} ms")
            goals.at_most(f"Sounding, {where}: wake-ups per second ÷ SDL2_mixer at {peer}",
                          ours["wakeups_per_s"] / sdl["wakeups_per_s"], bound,
                          f"{ours['wakeups_per_s']:.1f} vs {sdl['wakeups_per_s']:.1f}")
    game_section(lat, out)


def game_section(lat, out):
    game = lat.get("game", [])
    if not game:
        return
    out.append("### Sound: the whole game, a click a second\n")
    out.append(f"The game itself (`sorvane_probe`, offscreen) through each server, clicked once "
               f"a second after \"NEW GAME\", for {lat['game_seconds']:g} s: each click releases "
               f"a line and plays its cue. CPU time of the whole process and its context switches "
               f"per second, every thread. Over the `null` driver the same game has no sound "
               f"output (its blocks come back on the clock), so the difference is what the output "
               f"costs.\n")
    out.append("| Server | Output | CPU per second | Wake-ups per second |")
    out.append("|---|---|---:|---:|")
    for r in game:
        if "missed" in r:
            out.append(f"| {server_of(r)} | `{r['output']}` | missed: {r['missed']} | |")
            continue
        out.append(f"| {server_of(r)} | `{r['output']}` | {r['cpu_ms_per_s']:.2f} ms | "
                   f"{r['wakeups_per_s']:.1f} |")
    out.append("")


def accessible_wait_section(p, goals, out):
    a11y = p.get("xvfb_a11y")
    if not a11y:
        return
    out.append("### Waiting for a click with a screen reader's bus\n")
    out.append(f"Under Xvfb with openbox, with the accessibility bridge on "
               f"(`QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1`, the AT-SPI bus on a private session "
               f"bus), as a screen-reader user runs the game: CPU share of one core over "
               f"{p['wait_seconds']:g} s while the first line waits, medians of {p['runs']} "
               f"runs, beside the bare window (its timer redrawing the picture ten times a "
               f"second) and the bare window showing a still picture (its timer ticking, nothing "
               f"redrawn); and the wake-ups of those seconds (context switches of every "
               f"thread), which a busy machine does not blur as it does a share of a few tenths "
               f"of a percent.\n")
    out.append("| Measure | Game | Bare window | Bare window, still picture | Game ÷ still |")
    out.append("|---|---:|---:|---:|---:|")
    game, bare, still = (a11y[k]["cpu_percent"] for k in ("game", "bare", "bare_still"))
    out.append(f"| CPU | {game:.2f}% | {bare:.2f}% | {still:.2f}% | "
               f"{fmt_ratio(game / still)} |")
    if all("wakeups_per_second" in a11y[k] for k in ("game", "bare", "bare_still")):
        w_game, w_bare, w_still = (a11y[k]["wakeups_per_second"]
                                   for k in ("game", "bare", "bare_still"))
        out.append(f"| Wake-ups per second | {w_game:.1f} | {w_bare:.1f} | {w_still:.1f} | "
                   f"{fmt_ratio(w_game / w_still)} |")
    out.append("")
    goals.at_most_absolute("CPU while a line waits (accessibility on)", game, 0.3, "%",
                           f"{game:.2f}% of one core")
    goals.at_most("CPU while a line waits (accessibility on) ÷ still window",
                  game / still, 1.0, f"{game:.2f}% vs {still:.2f}%")


def goals_section(goals, out):
    out.append("### Goals\n")
    out.append("| Goal | Measured | Bound | Met |")
    out.append("|---|---:|---:|:---:|")
    for name, ratio, bound, met, _margin, detail in goals.rows:
        measured = f"{fmt_ratio(ratio)} ({detail})" if ratio is not None else detail
        out.append(f"| {name} | {measured} | {bound} | {'yes' if met else '**no**'} |")
    out.append("")


def write_chart(b, goals, data_dir, png):
    """Two panels: mixing throughput by channel count (2048-byte blocks), and how far each goal
    is met (its margin: above 1 met, below 1 missed)."""
    mix_data = os.path.join(data_dir, "chart_mixing.dat")
    with open(mix_data, "w") as f:
        for n in SOURCES:
            f.write(f"{n} {rate(b[f'BM_MixBlock/{n}/2048']) / 1e9} "
                    f"{rate(b[f'BM_MixSamples/{n}/2048']) / 1e9} "
                    f"{rate(b[f'BM_SdlMixAudioFormatU8/{n}/2048']) / 1e9} "
                    f"{rate(b['BM_Memcpy/2048']) / 1e9}\n")
    goal_data = os.path.join(data_dir, "chart_goals.dat")
    with open(goal_data, "w") as f:
        for i, (name, ratio, bound, met, margin, _detail) in enumerate(goals.rows):
            label = (name.replace("`", "").replace("÷", "/").replace("→", "->")
                     .replace("≥", ">=").replace("≤", "<="))
            shown = (fmt_ratio(ratio) if ratio is not None else _detail).replace("×", "x")
            shown = shown.replace(" of one core", "")
            f.write(f'{i} {margin} "{label} {bound.replace("≥", ">=").replace("≤", "<=").replace("×", "x")}" '
                    f'"{shown}" {1 if met else 0}\n')
    count = len(goals.rows)
    script = f"""
set terminal pngcairo noenhanced size 1100,{420 + 26 * count} font "sans,10"
set output "{png}"
set multiplot
set size 1,0.42
set origin 0,0.58
set lmargin at screen 0.08
set rmargin at screen 0.72
set title "Mixing a 2048-byte block (GB/s of output, log scale)"
set style data histogram
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set logscale y
set yrange [0.01:*]
set grid ytics
set key outside right top
set xlabel "sounding channels"
plot "{mix_data}" using 2:xtic(1) title "MixBlock", '' using 3 title "MixSamples", \\
     '' using 4 title "SDL2 (SDL_MixAudioFormat)", '' using 5 title "memcpy"
unset xlabel
unset logscale y
set size 1,0.58
set origin 0,0
set lmargin at screen 0.45
set rmargin at screen 0.97
set title "Goals: margin = measured ratio / bound (>= 1 met, log scale); labels: measured ratio"
set logscale x
set xrange [0.05:100]
set yrange [-0.5:{count - 0.5}]
set ytics scale 0 font "sans,9"
unset key
set style fill solid 0.8 border -1
set grid xtics noytics
set arrow from 1, graph 0 to 1, graph 1 nohead lw 2 lc rgb "black"
set xtics ("0.1" 0.1, "0.3" 0.3, "1" 1, "3" 3, "10" 10, "30" 30, "100" 100)
plot "{goal_data}" using 2:1:($2 < 1 ? $2 : 1):($2 < 1 ? 1 : $2):($1 - 0.35):($1 + 0.35):($5 > 0 ? 0x2e8b57 : 0xc0392b):ytic(3) \\
     with boxxyerror lc rgb variable, \\
     '' using (($2 < 1 ? 1 : $2) * 1.08):1:4 with labels left font "sans,9"
unset multiplot
"""
    script_path = os.path.join(data_dir, "chart.gp")
    with open(script_path, "w") as f:
        f.write(script)
    subprocess.run(["gnuplot", script_path], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--benchmarks", nargs="+", required=True, help="Google Benchmark JSON")
    parser.add_argument("--programs", required=True, help="JSON of measure_programs.py")
    parser.add_argument("--latency", help="JSON of measure_latency.py")
    parser.add_argument("--markdown", required=True)
    parser.add_argument("--png", required=True)
    parser.add_argument("--work", required=True, help="folder for the chart's data")
    args = parser.parse_args()

    b, context = load_benchmarks(args.benchmarks)
    with open(args.programs) as f:
        programs = json.load(f)

    goals = Goals()
    body = []
    mixing_section(b, goals, body)
    conversion_section(b, goals, body)
    frame_section(b, goals, body)
    programs_section(programs, goals, body)
    accessible_wait_section(programs, goals, body)
    if args.latency:
        with open(args.latency) as f:
            latency_section(json.load(f), goals, body)
    summary = []
    goals_section(goals, summary)

    cpu = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            cpu = next(line.split(":", 1)[1].strip() for line in f if line.startswith("model name"))
    except (OSError, StopIteration):
        pass
    head = [
        "# Performance\n",
        f"Written by `bench/run` on {context.get('date', '')[:10]}: {cpu}, "
        f"{context.get('num_cpus', '?')} cores, {platform.system()} {platform.release()}; "
        f"load average {', '.join(f'{x:.1f}' for x in context.get('load_avg', [])) or '?'} "
        f"when the benchmarks began; "
        f"release build (`-O3`, x86-64 baseline). Each figure stands beside its yardstick "
        f"measured in the same run; benchmark figures are medians of the repetitions, in CPU "
        f"time.\n",
        "![Mixing throughput and the goals](performance.png)\n",
    ]
    with open(args.markdown, "w") as f:
        f.write("\n".join(head + summary + body))
    write_chart(b, goals, args.work, args.png)


if __name__ == "__main__":
    main()
