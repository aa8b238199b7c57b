#!/usr/bin/python3
"""Generates the game's sounds into assets/Audio/: synthesised, mono, at synth.RATE
(the game resamples on load). Clips shorter than WAV_BELOW seconds are 16-bit WAV, since
Vorbis headers alone outweigh them and their clicks keep their edge; the rest are
Ogg Vorbis through Debian's oggenc (vorbis-tools), with a serial number taken from
the name so that the bytes never change.

    /usr/bin/python3 tools/sfxgen/sfxgen.py            # rewrite the sounds
    /usr/bin/python3 tools/sfxgen/sfxgen.py --check    # exit 1 if the committed ones differ
"""
import argparse
import filecmp
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import contentfiles  # noqa: E402
from sounds import SOUNDS  # noqa: E402
from synth import RATE  # noqa: E402

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                       "assets"))
FOLDER = "Audio"
WAV_BELOW = 0.1
VORBIS_QUALITY = "4"


def write_wav(file, samples):
    pcm = b"".join(struct.pack("<h", max(-32767, min(32767, round(s * 32767)))) for s in samples)
    with wave.open(file, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm)


def write_ogg(file, samples, name):
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, name + ".wav")
        write_wav(source, samples)
        serial = str(zlib.crc32(name.encode()) & 0x7FFFFFFF)
        subprocess.run(["oggenc", "-Q", "-q", VORBIS_QUALITY, "--serial", serial, "-o", file,
                        source], check=True)


def generate(root):
    folder = os.path.join(root, FOLDER)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, make in SOUNDS.items():
        samples = make()
        if len(samples) < WAV_BELOW * RATE:
            write_wav(os.path.join(folder, name + ".wav"), samples)
        else:
            write_ogg(os.path.join(folder, name + ".ogg"), samples, name)


def listing(root):
    folder = os.path.join(root, FOLDER)
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def check():
    with tempfile.TemporaryDirectory() as scratch:
        generate(scratch)
        fresh, committed = listing(scratch), listing(ASSETS)
        differ = sorted(set(fresh) ^ set(committed))
        differ += [n for n in fresh if n in committed and not filecmp.cmp(
            os.path.join(scratch, FOLDER, n), os.path.join(ASSETS, FOLDER, n), shallow=False)]
    for name in sorted(differ):
        print(os.path.join("assets", FOLDER, name))
    return 1 if differ else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="exit 1 and list the files that differ from a fresh run")
    args = parser.parse_args()
    if shutil.which("oggenc") is None:
        print("sfxgen needs oggenc: apt-get install vorbis-tools", file=sys.stderr)
        return 2
    if args.check:
        return check()
    generate(ASSETS)
    contentfiles.update(ASSETS)
    return 0


if __name__ == "__main__":
    sys.exit(main())
