"""The example that applies a chain to every picture of a folder: on a
process pool and on a local Dask cluster it writes, for every picture,
the file quorrelshop-batch writes for the same steps, lists the files it
could not process with the program's message, and refuses a bad chain
before it touches any file."""
import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest
import quorrel
from conftest import CORPUS, run_batch, varied_picture

SCRIPT = Path(os.environ["QUORREL_EXAMPLES"], "process_folder.py")
STEPS = ["max-grey", "smooth=3,1,2,1,2,4,2,1,2,1", "diffusion=4", "contrast=1.5,-20", "invert", "undo"]


def run_script(*arguments):
    return subprocess.run([sys.executable, str(SCRIPT), *map(str, arguments)], capture_output=True, text=True,
                          timeout=300)


@pytest.fixture
def folder(tmp_path):
    """Pictures in the three formats, a damaged one and a file that is no
    picture."""
    source = tmp_path / "in"
    source.mkdir()
    for seed in range(5):
        quorrel.write(source / f"picture{seed}.{'png' if seed % 2 else 'bmp'}", varied_picture(41, 29, seed=seed))
    shutil.copy(Path(CORPUS, "jpeg", "baseline-420.jpg"), source / "photo.JPG")
    shutil.copy(Path(CORPUS, "bmp", "header-cut-short.bmp"), source / "damaged.bmp")
    (source / "notes.txt").write_text("no picture")
    return source


@pytest.mark.parametrize("where", [["--workers", "2"], ["--workers", "1"], ["--scheduler", "local", "--workers", "2"]],
                         ids=["pool of two", "pool of one", "local Dask cluster"])
def test_every_picture_gets_the_command_lines_result(tmp_path, folder, where):
    out = tmp_path / "out"
    result = run_script(folder, out, *STEPS, *where)
    assert result.returncode == 1
    damaged = run_batch(folder / "damaged.bmp", tmp_path / "x.png").stderr.strip()
    assert result.stderr == f"无法处理“{folder / 'damaged.bmp'}”：{damaged}\n"
    pictures = sorted(p for p in folder.iterdir() if p.suffix.lower() != ".txt" and p.name != "damaged.bmp")
    assert sorted(p.name for p in out.iterdir()) == sorted(p.stem + ".png" for p in pictures)
    for picture in pictures:
        expected = tmp_path / "expected.png"
        assert run_batch(picture, expected, *STEPS).returncode == 0
        assert (out / (picture.stem + ".png")).read_bytes() == expected.read_bytes(), picture.name


@pytest.mark.parametrize("steps,message", [
    (["invert", "sharpen"], "未知的操作“sharpen”\n"),
    (["contrast=20,1"], "您设的a值不正确\n"),
    (["emboss=one"], "参数“one”不是数\n"),
    (["delete"], "delete 需要选区：select=(左, 上, 右, 下)。\n"),
])
def test_a_bad_chain_is_refused_before_any_file_is_touched(tmp_path, folder, steps, message):
    result = run_script(folder, tmp_path / "out", *steps)
    assert (result.returncode, result.stderr) == (2, message)
    assert not (tmp_path / "out").exists()
