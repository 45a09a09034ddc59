#!/usr/bin/env python3
"""用法：process_folder.py 输入文件夹 输出文件夹 步骤... [--workers N] [--scheduler 地址] [--suffix .png]

对输入文件夹中的每个图像文件（.bmp、.jpg、.jpeg、.png）依次执行各个步骤，
把结果写成输出文件夹中同名的文件，扩展名为 --suffix（默认 .png）。
步骤的写法与 quorrelshop-batch 相同，例如 max-grey contrast=1.5,-20 undo。

  --workers N         本机上同时处理的进程数（默认每个处理器核心一个）
  --scheduler 地址     交给这个 Dask 集群的工作进程处理，例如 tcp://192.0.2.10:8786；
                      local 表示在本机启动一个集群。每个工作进程都必须能读到输入文件夹、
                      写到输出文件夹（共享的文件系统），并装有 quorrel 模块。

只有文件名和结果的消息在进程之间传递，图像只在处理它的进程里，所以集群能处理
任何一台机器都放不下的图像数量。无法处理的文件列在标准错误上，其余文件照常处理。
退出状态：0 全部完成；1 有文件无法处理；2 用法错误或参数被拒绝。
"""
import contextlib
import inspect
import logging
import os
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import numpy as np
import quorrel

PICTURE_SUFFIXES = {".bmp", ".jpg", ".jpeg", ".png", ".tif", ".tiff", ".webp", ".gif"}


class UsageError(Exception):
    pass


def parse_number(text):
    try:
        return int(text)
    except ValueError:
        try:
            return float(text)
        except ValueError:
            raise UsageError(f"参数“{text}”不是数") from None


def parse_step(text):
    """A step as quorrelshop-batch writes it, as the name and parameters of
    Picture.apply; a template (its width, then its cells row by row) becomes
    its rows. "undo" and "redo" stay names alone."""
    name, _, texts = text.partition("=")
    if name in ("undo", "redo"):
        return name, []
    if name.replace("_", "-") not in quorrel.OPERATIONS:
        raise UsageError(f"未知的操作“{name}”")
    function = getattr(quorrel, name.replace("-", "_"))
    values = [parse_number(t) for t in texts.split(",")] if texts else []
    parameters = list(inspect.signature(function).parameters.values())[1:]
    if values and isinstance(parameters[0].default, tuple):
        width = values[0]
        values = [tuple(tuple(values[1 + row * width:1 + (row + 1) * width]) for row in range(width))]
    return name, values


def apply_chain(picture, steps):
    """The steps on a picture with its history."""
    for name, values in steps:
        if name in ("undo", "redo"):
            getattr(picture, name)()
        else:
            picture.apply(name, *values)


def process_picture(job):
    """One picture: read, the chain, written. Gives the source and, when it
    could not be done, the reason."""
    source, target, steps = job
    try:
        # Read into a picture and written from it: the pixels never pass
        # through an array.
        picture = quorrel.Picture.read(source)
        apply_chain(picture, steps)
        picture.write(target)
        return source, None
    except (OSError, MemoryError) as error:
        return source, str(error)


def jobs_of(in_folder, out_folder, steps, suffix):
    for source in sorted(Path(in_folder).iterdir()):
        if source.suffix.lower() in PICTURE_SUFFIXES and source.is_file():
            yield str(source), str(Path(out_folder, source.stem + suffix)), steps


def run_on_pool(jobs, workers):
    """On the cores of this machine, a process to a core."""
    with ProcessPoolExecutor(max_workers=workers) as pool:
        yield from pool.map(process_picture, jobs, chunksize=4)


def run_on_dask(jobs, address, workers):
    """On the workers of a Dask cluster, or of one started on this machine
    with that many workers for address "local". Only paths and messages
    travel."""
    from dask.distributed import Client, LocalCluster, as_completed

    with contextlib.ExitStack() as stack:
        if address == "local":
            # Only errors of the cluster itself are shown: a worker slow to
            # stop on a busy machine is no concern of the user's.
            address = stack.enter_context(LocalCluster(n_workers=workers, threads_per_worker=1,
                                                       dashboard_address=None, silence_logs=logging.ERROR))
        client = stack.enter_context(Client(address))
        for future in as_completed(client.map(process_picture, list(jobs), pure=False)):
            yield future.result()


def parse_arguments(arguments):
    options = {"--workers": str(os.cpu_count()), "--scheduler": None, "--suffix": ".png"}
    positional = []
    words = iter(arguments)
    for word in words:
        if word in options:
            options[word] = next(words, None)
            if options[word] is None:
                raise UsageError(f"{word} 需要一个值")
        elif word.startswith("--"):
            raise UsageError(f"未知的选项 {word}")
        else:
            positional.append(word)
    if len(positional) < 2:
        raise UsageError("需要输入文件夹和输出文件夹")
    workers = parse_number(options["--workers"])
    if not isinstance(workers, int) or workers < 1:
        raise UsageError("--workers 需要一个正整数")
    return positional[0], positional[1], [parse_step(s) for s in positional[2:]], workers, options


def main(arguments):
    if "--help" in arguments:
        print(__doc__)
        return 0
    try:
        in_folder, out_folder, steps, workers, options = parse_arguments(arguments)
        # Refused parameters are found on one pixel, before any file is touched.
        apply_chain(quorrel.Picture(np.zeros((1, 1, 3), dtype=np.uint8)), steps)
    except (UsageError, TypeError, ValueError) as error:
        print(f"{error}", file=sys.stderr)
        return 2
    os.makedirs(out_folder, exist_ok=True)
    jobs = jobs_of(in_folder, out_folder, steps, options["--suffix"])
    if options["--scheduler"]:
        results = run_on_dask(jobs, options["--scheduler"], workers)
    else:
        results = run_on_pool(jobs, workers)
    failed = 0
    for source, reason in results:
        if reason:
            failed += 1
            print(f"无法处理“{source}”：{reason}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
