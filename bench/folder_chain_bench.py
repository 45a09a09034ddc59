#!/usr/bin/env python3
"""Wall time of a chain of operations over a folder of photos: the example
process_folder.py on a process pool of two and of one, and on two threads in
one process, against quorrelshop-batch run once per file by xargs -P 2, all
in the same run, turn about. Prints the median of the runs for each, wall
and processor time, and the ratios of wall times. The results of all of
them are compared first.

    folder_chain_bench.py --batch PATH --module-dir DIR --examples DIR
                          [--pictures 200] [--width 2000] [--height 1500] [--runs 3]
"""
import argparse
import hashlib
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import numpy as np

STEPS = ["weighted-grey=0.3,0.3,0.4", "contrast=1.3,-20", "smooth=3,1,2,1,2,4,2,1,2,1"]
DISTINCT_PHOTOS = 10


def photo_like(width, height, seed):
    """Smooth colour gradients with fine noise, as a photo has them."""
    rng = np.random.default_rng(seed)
    y, x = np.mgrid[0:height, 0:width].astype(np.float32)
    phase = rng.uniform(0, 6, size=3)
    channels = [128 + 100 * np.sin(x / (150 + 40 * c) + phase[c]) * np.cos(y / (190 + 30 * c)) for c in range(3)]
    noise = rng.normal(0, 6, size=(height, width, 3))
    return np.clip(np.stack(channels, axis=-1) + noise, 0, 255).astype(np.uint8)


def make_photos(folder, count, width, height, quorrel):
    """count JPEG files, copies of a few distinct photos."""
    folder.mkdir()
    distinct = []
    for seed in range(min(count, DISTINCT_PHOTOS)):
        bmp, jpeg = folder / f"source{seed}.bmp", folder / f"source{seed}.jpeg"
        quorrel.write(bmp, photo_like(width, height, seed))
        subprocess.run(["cjpeg", "-quality", "90", "-outfile", str(jpeg), str(bmp)], check=True)
        bmp.unlink()
        distinct.append(jpeg)
    for n in range(count):
        shutil.copy(distinct[n % len(distinct)], folder / f"photo{n:04}.jpg")
    for jpeg in distinct:
        jpeg.unlink()


def example_command(arguments, photos, out, workers):
    return [sys.executable, str(Path(arguments.examples, "process_folder.py")), str(photos), str(out), *STEPS,
            "--workers", str(workers), "--suffix", ".bmp"]


def run_example(arguments, photos, out, workers):
    subprocess.run(example_command(arguments, photos, out, workers), check=True)


def run_xargs(arguments, photos, out):
    lines = "".join(f"{p} {out / (p.stem + '.bmp')} {' '.join(STEPS)}\n" for p in sorted(photos.iterdir()))
    out.mkdir()
    subprocess.run(["xargs", "-P", "2", "-L", "1", arguments.batch], input=lines, text=True, check=True)


def run_threads(photos, out, process_folder):
    out.mkdir()
    steps = [process_folder.parse_step(step) for step in STEPS]
    jobs = process_folder.jobs_of(photos, out, steps, ".bmp")
    with ThreadPoolExecutor(max_workers=2) as pool:
        failures = [source for source, reason in pool.map(process_folder.process_picture, jobs) if reason]
    if failures:
        raise RuntimeError(f"failed: {failures}")


def processor_seconds():
    """User and system time of this process and of its children so far,
    which a shared machine's other work changes far less than wall time."""
    own, children = resource.getrusage(resource.RUSAGE_SELF), resource.getrusage(resource.RUSAGE_CHILDREN)
    return own.ru_utime + own.ru_stime + children.ru_utime + children.ru_stime


def digests(folder):
    return {path.name: hashlib.sha256(path.read_bytes()).digest() for path in folder.iterdir()}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--batch", required=True)
    parser.add_argument("--module-dir", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--pictures", type=int, default=200)
    parser.add_argument("--width", type=int, default=2000)
    parser.add_argument("--height", type=int, default=1500)
    parser.add_argument("--runs", type=int, default=3)
    arguments = parser.parse_args()
    sys.path[:0] = [arguments.module_dir, arguments.examples]
    os.environ["PYTHONPATH"] = os.pathsep.join([arguments.module_dir, os.environ.get("PYTHONPATH", "")])
    import process_folder
    import quorrel

    # In memory where there is room for it, so that the disk's write-back
    # does not time the outputs.
    work = Path(tempfile.mkdtemp(dir="/dev/shm" if os.path.isdir("/dev/shm") else None))
    try:
        photos = work / "photos"
        make_photos(photos, arguments.pictures, arguments.width, arguments.height, quorrel)
        contenders = {
            "example, process pool of 2": lambda out: run_example(arguments, photos, out, 2),
            "quorrelshop-batch per file, xargs -P 2": lambda out: run_xargs(arguments, photos, out),
            "example, process pool of 1": lambda out: run_example(arguments, photos, out, 1),
            "2 threads in one process": lambda out: run_threads(photos, out, process_folder),
        }
        seconds = {name: [] for name in contenders}
        cpu_seconds = {name: [] for name in contenders}
        first_results = None
        for run in range(arguments.runs):
            for name, contender in contenders.items():
                out = work / "out"
                cpu_before = processor_seconds()
                start = time.perf_counter()
                contender(out)
                seconds[name].append(time.perf_counter() - start)
                cpu_seconds[name].append(processor_seconds() - cpu_before)
                if run == 0:
                    results = digests(out)
                    first_results = first_results or results
                    if results != first_results:
                        raise RuntimeError(f"{name}: results differ from the first contender's")
                shutil.rmtree(out)
        print(f"{arguments.pictures} photos of {arguments.width} x {arguments.height}, chain: {' '.join(STEPS)}; "
              f"{os.cpu_count()} cores; median of {arguments.runs} runs")
        median = {name: statistics.median(times) for name, times in seconds.items()}
        for name, value in median.items():
            print(f"  {name:42} {value:7.2f} s, {statistics.median(cpu_seconds[name]):6.2f} CPU s"
                  f"   (runs: {', '.join(f'{t:.2f}' for t in seconds[name])})")
        pool2, pool1 = median["example, process pool of 2"], median["example, process pool of 1"]
        print(f"  pool of 2 / xargs -P 2 batch:  {pool2 / median['quorrelshop-batch per file, xargs -P 2']:.2f}")
        print(f"  pool of 1 / pool of 2:         {pool1 / pool2:.2f}")
        print(f"  2 threads / pool of 2:         {median['2 threads in one process'] / pool2:.2f}")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
