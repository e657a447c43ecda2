#!/usr/bin/env python3
"""The dialogue's bound line, states^switches, digit for digit.

Each board is run in the dialogue with its targets from an image of zeros,
and the line after the prompt must be the power that Python's decimal
module works out, which shares nothing with the program's squares by
transforms. The boards reach from a few thousand digits to eight million,
counted on the dialogue's thread and beside it, with two states and more,
past 16,384 a side, and about the lengths where the squares change
transforms. Exits non-zero on the first fault.
"""
import decimal
import os
import subprocess
import sys
import tempfile

PROGRAM = sys.argv[1]
ENV = {"PATH": os.environ.get("PATH", ""), "LC_ALL": "C"}

BOARDS = [
    ("lights-out:1x4096", 1, 4096, 2),
    ("lights-out:1024x1024", 1024, 1024, 2),
    ("lights-out-torus:3000x2048", 3000, 2048, 2),
    ("lights-out:65536x300", 65536, 300, 2),
    ("lights-out:4096x4096:states=3", 4096, 4096, 3),
    ("lights-out:16384x17:states=251", 16384, 17, 251),
    ("lights-out:1000x1000:states=7", 1000, 1000, 7),
    ("lights-out:4096x160:states=255", 4096, 160, 255),
    # Squares on both sides of the places where the last one's coefficients
    # fill a transform, pass it by a few and wrap in one of half the size,
    # and pass it by half, where the wrap is no longer worth it: 131,042 and
    # 131,076 limbs of nine digits about 2^17, 196,608 about 1.5 * 2^17.
    ("lights-out:1024x3826", 1024, 3826, 2),
    ("lights-out:1024x3827", 1024, 3827, 2),
    ("lights-out:1024x5740", 1024, 5740, 2),
    ("lights-out:1024x5741", 1024, 5741, 2),
]


def power(base, exponent):
    digits = int(exponent * decimal.Decimal(base).log10()) + 10
    context = decimal.Context(prec=digits, Emax=decimal.MAX_EMAX)
    return str(context.power(decimal.Decimal(base), exponent))


def zeros_image(path, rows, columns, states):
    with open(path, "wb") as image:
        if states == 2:
            image.write(b"P4\n%d %d\n" % (columns, rows))
            image.write(bytes((columns + 7) // 8 * rows))
        else:
            image.write(b"P5\n%d %d\n%d\n" % (columns, rows, states - 1))
            image.write(bytes(columns * rows))


def main():
    with tempfile.TemporaryDirectory() as folder:
        targets = os.path.join(folder, "targets.pgm")
        answer = os.path.join(folder, "answer.pgm")
        for name, rows, columns, states in BOARDS:
            zeros_image(targets, rows, columns, states)
            result = subprocess.run([PROGRAM, "--puzzle", name, "--targets-image", targets, "--answer-image", answer],
                                    capture_output=True, env=ENV, check=False)
            if result.returncode != 0:
                sys.exit(f"{name}: exit status {result.returncode}; {result.stderr.decode()[:300]}")
            lines = result.stdout.split(b"\n")
            if len(lines) < 2:
                sys.exit(f"{name}: no bound line in {result.stdout[:200]!r}")
            expected = power(states, rows * columns)
            bound = lines[1].decode()
            if bound != expected:
                first = next((i for i, (a, b) in enumerate(zip(bound, expected)) if a != b), min(len(bound), len(expected)))
                sys.exit(f"{name}: bound line of {len(bound)} digits, expected {len(expected)}; first difference at "
                         f"digit {first}")
            print(f"{name}: {len(bound)} digits agree")


main()
