#!/usr/bin/env python3
"""Writes the small seed inputs of the fuzz targets into fuzz/corpus/<target>/.

The seeds are committed, so running the fuzzers needs no Python; run this again only to change
them. fuzz/run adds the game's own data files (dat/*.dat, dat/*.wav) as further seeds.
"""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent


def write(target, name, data):
    folder = HERE / target
    folder.mkdir(exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode("latin-1"))


def chunk(four_cc, body):
    pad = b"\0" if len(body) % 2 else b""
    return four_cc + struct.pack("<I", len(body)) + body + pad


def fmt_body(channels, rate, bits, tag=1, extra=b""):
    align = channels * bits // 8
    return struct.pack("<HHIIHH", tag, channels, rate, rate * align, align, bits) + extra


def wave(*chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def ramp(count, step=7):
    return bytes((i * step) & 0xFF for i in range(count))


# my.dat: 17 lines of numbers and one name line, in the forms the reader accepts and refuses.
record_lines = ["1", "2", "name", "20", "3", "50", "60", "7", "8", "9", "10", "11", "12",
                "30", "5", "30", "5"]
write("fuzz_record_lines", "full_record", "\r\n".join(record_lines) + "\r\n")
write("fuzz_record_lines", "signs_and_hex", "-1\r\n+2\r\n\x83A\x83\x8b\r\n$7FFFFFFF\r\n-2147483648\r\n")
write("fuzz_record_lines", "blank_lines_shift", "1\r\n\r\n\r\n  \t2\r\nname\r\n3 trailing text\r\n")
write("fuzz_record_lines", "lf_only", "1\n2\nname\n3\n")
write("fuzz_record_lines", "end_mark", "1\r\n2\r\nname\x1a3\r\n4\r\n")
write("fuzz_record_lines", "bad_token", "1\r\n2\r\nname\r\n12abc\r\n")
write("fuzz_record_lines", "overflow", "2147483648\r\n")
write("fuzz_record_lines", "long_token", "1" * 40 + "\r\n")
write("fuzz_record_lines", "cr_only", "1\r2\rname\r3\r")

# WAVEMIX.INI.
write("fuzz_profile", "sections",
      "; mixer settings\r\n[default]\r\nRemix=2\r\nGoodWavePos=1\r\nWaveBlocks=4\r\n"
      "WaveBlockLen=1027\r\nSamplesPerSec=22\r\n[general]\r\nWaveOutDevice=-1\r\n"
      "[not compatible]\r\nNull Output=0\r\n[Null Output]\r\nWaveBlockLen=600\r\n")
write("fuzz_profile", "odd_lines",
      "Stray=3\n[general\nWaveOutDevice=2\n[GENERAL]\n  waveoutdevice = +7 khz\n# note\n"
      "[default]\nWaveBlocks=99999999999\nRemix=-99999999999\nSamplesPerSec=\n")

# WAVE images: each session conversion path, and the chunk layouts the loader must walk.
write("fuzz_wave_load", "mono8_11025", wave(chunk(b"fmt ", fmt_body(1, 11025, 8)), chunk(b"data", ramp(33))))
write("fuzz_wave_load", "stereo16_44100", wave(chunk(b"fmt ", fmt_body(2, 44100, 16)), chunk(b"data", ramp(64, 13))))
write("fuzz_wave_load", "stereo8_22050_odd", wave(chunk(b"fmt ", fmt_body(2, 22050, 8)), chunk(b"data", ramp(21))))
write("fuzz_wave_load", "mono16_8000", wave(chunk(b"fmt ", fmt_body(1, 8000, 16)), chunk(b"data", ramp(40, 29))))
write("fuzz_wave_load", "mono8_48000_fmt18",
      wave(chunk(b"fmt ", fmt_body(1, 48000, 8, extra=b"\0\0")), chunk(b"LIST", b"INFOxyz"),
           chunk(b"data", ramp(25))))
write("fuzz_wave_load", "data_before_fmt", wave(chunk(b"data", ramp(8)), chunk(b"fmt ", fmt_body(1, 11025, 8))))
write("fuzz_wave_load", "not_pcm", wave(chunk(b"fmt ", fmt_body(1, 11025, 8, tag=3)), chunk(b"data", ramp(8))))
write("fuzz_wave_load", "bits24", wave(chunk(b"fmt ", fmt_body(1, 11025, 24)), chunk(b"data", ramp(9))))
write("fuzz_wave_load", "junk_then_wave",
      chunk(b"JUNK", b"abc") + wave(chunk(b"fmt ", fmt_body(2, 11025, 8)), chunk(b"data", ramp(10))))
