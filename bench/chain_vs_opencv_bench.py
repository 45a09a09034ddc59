#!/usr/bin/env python3
"""Pictures a second through the folder example's chain (JPEG in, max-grey,
contrast=1.5,-20, smooth=3,1,2,1,2,4,2,1,2,1, BMP out) against the nearest
chain written with OpenCV in Python (cv2.imread, cvtColor to grey and back,
convertTo with alpha 1.5 and beta -20, filter2D with the same 3 x 3 weights
over their sum, cv2.imwrite to BMP), one process on one worker each, the
same photos, turn about. Prints the median pictures a second of each, their
ratio, and the processor time per photo.

    chain_vs_opencv_bench.py --module-dir DIR --examples DIR
                             [--pictures 24] [--width 4000] [--height 3000] [--runs 3]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from folder_chain_bench import make_photos, processor_seconds

STEPS = ["max-grey", "contrast=1.5,-20", "smooth=3,1,2,1,2,4,2,1,2,1"]

OPENCV_CHAIN = """
import sys
from pathlib import Path
import cv2
import numpy as np
cv2.setNumThreads(1)
weights = np.array([[1, 2, 1], [2, 4, 2], [1, 2, 1]], np.float32) / 16
source, target = Path(sys.argv[1]), Path(sys.argv[2])
target.mkdir()
for photo in sorted(source.iterdir()):
    picture = cv2.imread(str(photo))
    grey = cv2.cvtColor(cv2.cvtColor(picture, cv2.COLOR_BGR2GRAY), cv2.COLOR_GRAY2BGR)
    contrast = cv2.convertScaleAbs(grey, alpha=1.5, beta=-20)
    smooth = cv2.filter2D(contrast, -1, weights)
    cv2.imwrite(str(target / (photo.stem + ".bmp")), smooth)
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--module-dir", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--pictures", type=int, default=24)
    parser.add_argument("--width", type=int, default=4000)
    parser.add_argument("--height", type=int, default=3000)
    parser.add_argument("--runs", type=int, default=3)
    arguments = parser.parse_args()
    sys.path[:0] = [arguments.module_dir]
    os.environ["PYTHONPATH"] = os.pathsep.join([arguments.module_dir, os.environ.get("PYTHONPATH", "")])
    import quorrel

    work = Path(tempfile.mkdtemp(dir="/dev/shm" if os.path.isdir("/dev/shm") else None))
    try:
        photos = work / "photos"
        make_photos(photos, arguments.pictures, arguments.width, arguments.height, quorrel)
        example = [sys.executable, str(Path(arguments.examples, "process_folder.py")), str(photos), str(work / "out"),
                   *STEPS, "--workers", "1", "--suffix", ".bmp"]
        contenders = {
            "folder example, one worker": example,
            "OpenCV in Python, one thread": [sys.executable, "-c", OPENCV_CHAIN, str(photos), str(work / "out")],
        }
        rates = {name: [] for name in contenders}
        cpu = {name: [] for name in contenders}
        for _ in range(arguments.runs):
            for name, command in contenders.items():
                cpu_before = processor_seconds()
                start = time.perf_counter()
                subprocess.run(command, check=True)
                rates[name].append(arguments.pictures / (time.perf_counter() - start))
                cpu[name].append((processor_seconds() - cpu_before) / arguments.pictures)
                shutil.rmtree(work / "out")
        print(f"{arguments.pictures} photos of {arguments.width} x {arguments.height}, chain: {' '.join(STEPS)}; "
              f"median of {arguments.runs} runs")
        for name in contenders:
            print(f"{name:32} {statistics.median(rates[name]):6.2f} pictures/s"
                  f"  {statistics.median(cpu[name]) * 1000:7.1f} ms CPU per photo")
        ours, theirs = (statistics.median(rates[name]) for name in contenders)
        print(f"x_opencv (pictures a second, ours over OpenCV's): {ours / theirs:.2f}")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
