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


# Translation catalogs as lrelease compiles them: the signature, then tagged blocks (a tag byte and
# a 32-bit big-endian length): the language, the hash table, the messages, the plural rules.
# fuzz/run adds the game's own built catalogs.
def elf_hash(text):
    h = 0
    for c in text:
        h = ((h << 4) + c) & 0xFFFFFFFF
        high = h & 0xF0000000
        if high:
            h ^= high >> 24
        h &= ~high & 0xFFFFFFFF
    return h or 1


def tagged(tag, body):
    """A block of the file or a field of a message: its tag, its length and its bytes."""
    return bytes([tag]) + struct.pack(">I", len(body)) + body


def catalog(messages, contexts=b""):
    """messages: (context, source, translation, comment) as str; the hash table sorted by hash."""
    body = b""
    entries = []
    for context, source, translation, comment in messages:
        entries.append((elf_hash(source.encode() + comment.encode()), len(body)))
        body += (tagged(3, translation.encode("utf-16-be")) + tagged(8, comment.encode())
                 + tagged(6, source.encode()) + tagged(7, context.encode()) + b"\x01")
    hashes = b"".join(struct.pack(">II", h, o) for h, o in sorted(entries))
    signature = bytes.fromhex("3cb86418caef9c95cd211cbf60a1bddd")
    return (signature + tagged(0xA7, b"en") + (tagged(0x2F, contexts) if contexts else b"")
            + tagged(0x42, hashes) + tagged(0x69, body) + tagged(0x88, b"\x01\x01"))


write("fuzz_catalog", "two_messages",
      catalog([("Name", "ソルヴァネ", "Sorvane", ""), ("story", "あるく", "Walk", "")]))
write("fuzz_catalog", "same_hash_and_comment",
      catalog([("Status", "名前", "Name", ""), ("Status", "名前", "Named", "a record's name"),
               ("game::TForm1", "%1 歩", "%1 steps", "")]))
# A contexts table of two entries: one chain holding two names, one empty.
write("fuzz_catalog", "with_contexts",
      catalog([("Name", "ソルヴァネ", "Sorvane", "")],
              contexts=struct.pack(">HHH", 2, 1, 0) + b"\0\0" + b"\x04Name\x05story\0"))


# Pictures: the first byte chooses the kind (0: a ".bmp", 1: a ".jpg"), the rest is the file.
def bmp(width, height, bpp, rows, compression=0, palette=b"", masks=b"", top_down=False,
        info_size=40):
    """A bitmap with a BITMAPINFOHEADER (or a longer one); `rows` are the pixel bytes as stored."""
    pixels_at = 14 + info_size + len(masks) + len(palette)
    info = struct.pack("<IiiHHIIiiII", info_size, width, -height if top_down else height, 1, bpp,
                       compression, len(rows), 2835, 2835, len(palette) // 4, 0)
    info += masks[:max(0, info_size - 40)] if info_size > 40 else b""
    info = info.ljust(info_size, b"\0")
    extra_masks = masks if info_size == 40 else b""
    pixels_at = 14 + info_size + len(extra_masks) + len(palette)
    header = b"BM" + struct.pack("<IHHI", pixels_at + len(rows), 0, 0, pixels_at)
    return header + info + extra_masks + palette + rows


def packed_rows(width, height, bpp, value):
    """Rows of `height` lines, each `width` pixels of `bpp` bits from value(x, y), padded to 4."""
    data = b""
    for y in range(height):
        bits = 0
        count = 0
        for x in range(width):
            bits = (bits << bpp) | (value(x, y) & ((1 << bpp) - 1))
            count += bpp
        pad_bits = (-count) % 32
        bits <<= pad_bits
        data += bits.to_bytes((count + pad_bits) // 8, "big")
    return data


def palette(count):
    return b"".join(bytes(((i * 37) & 0xFF, (i * 91) & 0xFF, (i * 53) & 0xFF, 0)) for i in range(count))


def picture_seed(name, kind, data):
    write("fuzz_picture", name, bytes([kind]) + data)


W, H = 5, 3
picture_seed("bmp1", 0, bmp(W, H, 1, packed_rows(W, H, 1, lambda x, y: x ^ y), palette=palette(2)))
picture_seed("bmp4", 0, bmp(W, H, 4, packed_rows(W, H, 4, lambda x, y: x + 5 * y), palette=palette(16)))
picture_seed("bmp8", 0, bmp(W, H, 8, packed_rows(W, H, 8, lambda x, y: x * 40 + y), palette=palette(256)))
picture_seed("bmp8_rle", 0, bmp(W, H, 8, bytes([3, 7, 0, 3, 1, 2, 3, 0, 0, 0, 5, 9, 0, 0, 2, 4, 0, 1]),
                                compression=1, palette=palette(16)))
picture_seed("bmp4_rle", 0, bmp(W, H, 4, bytes([5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 0, 4, 0x77, 0, 1]),
                                compression=2, palette=palette(16)))
picture_seed("bmp16_555", 0, bmp(W, H, 16, packed_rows(W, H, 16, lambda x, y: (x * 6151 + y * 997) & 0x7FFF)))
picture_seed("bmp16_565_bitfields", 0,
             bmp(W, H, 16, packed_rows(W, H, 16, lambda x, y: x * 4099 + y * 331), compression=3,
                 masks=struct.pack("<III", 0xF800, 0x07E0, 0x001F)))
picture_seed("bmp24", 0, bmp(W, H, 24, packed_rows(W, H, 24, lambda x, y: x * 0x102030 + y * 0x405)))
picture_seed("bmp24_top_down", 0,
             bmp(W, H, 24, packed_rows(W, H, 24, lambda x, y: x * 0x30201 + y), top_down=True))
picture_seed("bmp32", 0, bmp(W, H, 32, packed_rows(W, H, 32, lambda x, y: x * 0x1020304 + y)))
picture_seed("bmp32_bitfields", 0,
             bmp(W, H, 32, packed_rows(W, H, 32, lambda x, y: x * 0x10203 + y), compression=3,
                 masks=struct.pack("<III", 0xFF0000, 0xFF00, 0xFF)))
picture_seed("bmp32_alpha_v5", 0,
             bmp(W, H, 32, packed_rows(W, H, 32, lambda x, y: (x * 50) << 24 | y * 0x10101), compression=3,
                 masks=struct.pack("<IIII", 0xFF0000, 0xFF00, 0xFF, 0xFF000000), info_size=124))
picture_seed("bmp24_core_header", 0,
             b"BM" + struct.pack("<IHHI", 26 + 12 * 2, 0, 0, 26) + struct.pack("<IHHHH", 12, 2, 2, 1, 24)
             + bytes(range(6)) + b"\0\0" + bytes(range(6, 12)) + b"\0\0")

# JPEG pictures of every kind the decoder meets, made once with ImageMagick from a small test card.
import shutil
import subprocess
import tempfile

convert = shutil.which("convert-im6.q16") or shutil.which("convert")
jpeg_kinds = {
    "jpeg_baseline_420": ["-sampling-factor", "2x2"],
    "jpeg_baseline_422": ["-sampling-factor", "2x1"],
    "jpeg_baseline_444": ["-sampling-factor", "1x1"],
    "jpeg_progressive": ["-interlace", "Plane"],
    "jpeg_grey": ["-colorspace", "Gray"],
    "jpeg_cmyk": ["-colorspace", "CMYK"],
    "jpeg_restart_intervals": ["-define", "jpeg:restart-interval=1"],
    "jpeg_arithmetic": ["-define", "jpeg:arithmetic-coding=true"],
    "jpeg_optimised_tables": ["-define", "jpeg:optimize-coding=true"],
}
if convert:
    with tempfile.TemporaryDirectory() as scratch:
        for name, options in jpeg_kinds.items():
            out = pathlib.Path(scratch) / (name + ".jpg")
            subprocess.run([convert, "-size", "19x13", "plasma:fractal", "-seed", "1", "-strip",
                            "-quality", "75", *options, str(out)], check=True)
            picture_seed(name, 1, out.read_bytes())
else:
    print("make_seeds.py: no ImageMagick convert, JPEG seeds of fuzz_picture left as they are")
