#!/usr/bin/env python3
"""Review aid: wave_sheet.py <runtime folder> <out.png>

Plots every generated sound on one PNG: the whole file (the range of the samples in each column),
its first 20 ms, and for the loops the join where the end runs into the start again (10 ms either
side, the join marked). Needs python3, fontconfig and ImageMagick's montage."""
import os
import struct
import subprocess
import sys
import tempfile
import wave

LOOPS = {"moleelec.wav", "numbsound.wav", "elecloop.wav"}
W, H = 600, 120


def samples(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 1, path
        rate = w.getframerate()
        data = w.readframes(w.getnframes())
    return rate, list(struct.unpack("<%dh" % (len(data) // 2), data))


def plot(values, path, mark=None):
    """Writes a PPM: the sample range of each column in blue, the zero line grey, a red mark."""
    img = [[(255, 255, 255)] * W for _ in range(H)]
    for x in range(W):
        img[H // 2][x] = (190, 190, 190)
    n = len(values)
    for x in range(W):
        a, b = x * n // W, max(x * n // W + 1, (x + 1) * n // W)
        part = values[a:b] or [0]
        lo, hi = min(part), max(part)
        y0 = int((1 - hi / 32768) * (H - 1) / 2)
        y1 = int((1 - lo / 32768) * (H - 1) / 2)
        for y in range(min(y0, y1), max(y0, y1) + 1):
            img[y][x] = (30, 60, 200)
    if mark is not None:
        mx = mark * W // max(n, 1)
        for y in range(H):
            img[y][min(mx, W - 1)] = (220, 30, 30)
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (W, H))
        f.write(bytes(c for row in img for px in row for c in px))


def main():
    root, out = sys.argv[1], sys.argv[2]
    files = sorted(os.path.join(root, "Data", f) for f in os.listdir(os.path.join(root, "Data")) if f.endswith(".wav"))
    files.append(os.path.join(root, "elecloop.wav"))
    tmp = tempfile.mkdtemp()
    cells = []
    for path in files:
        name = os.path.basename(path)
        rate, s = samples(path)
        ms = rate // 1000
        views = [("whole %.2f s" % (len(s) / rate), s, None), ("first 20 ms", s[: 20 * ms], None)]
        if name in LOOPS:
            views.append(("loop join +-10 ms", s[-10 * ms:] + s[: 10 * ms], 10 * ms))
        for i, (what, values, mark) in enumerate(views):
            p = os.path.join(tmp, "%s_%d.ppm" % (name, i))
            plot(values, p, mark)
            cells += ["-label", "%s: %s (first %d, last %d)" % (name, what, s[0], s[-1]), p]
        for _ in range(3 - len(views)):
            cells += ["-label", "", "xc:white[%dx%d]" % (W, H)]
    font = subprocess.run(["fc-match", "-f", "%{file}", "sans"], capture_output=True, text=True).stdout
    subprocess.run(["montage", *(["-font", font] if font else []), *cells, "-tile", "3x", "-geometry", "+4+4", "-pointsize", "12", out], check=True)
    print("wave sheet:", out)


if __name__ == "__main__":
    main()
