"""Picture files: every file of the corpus opens as the program opens it or
raises OSError with the program's message; writing takes the format the
name's extension says, BMP without one, byte for byte what the command line
writes."""
import os
from pathlib import Path

import numpy as np
import pytest
import quorrel
from conftest import CORPUS, run_batch

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
JPEG_SIGNATURE = b"\xff\xd8\xff"


def corpus_outcomes():
    for line in Path(CORPUS, "outcomes.tsv").read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            yield line.split("\t")


@pytest.mark.parametrize("outcome", list(corpus_outcomes()), ids=lambda outcome: outcome[0])
def test_every_corpus_file_has_its_outcome(tmp_path, outcome):
    path = Path(CORPUS, outcome[0])
    if outcome[1] == "opens":
        width, height, comparison = int(outcome[2]), int(outcome[3]), outcome[4]
        pixels = quorrel.read(path)
        assert pixels.shape == (height, width, 3)
        reference = quorrel.read(Path(CORPUS, "reference", outcome[0] + ".png")).astype(int)
        tolerance = 0 if comparison == "exact" else int(comparison.split(":")[1])
        assert np.abs(pixels.astype(int) - reference).max() <= tolerance
        return
    with pytest.raises(OSError) as error:
        quorrel.read(path)
    assert outcome[2] in str(error.value).lower()
    result = run_batch(path, tmp_path / "out.bmp")
    assert result.returncode == 1
    assert str(error.value) + "\n" == result.stderr


@pytest.mark.parametrize("name,signature", [("out.png", PNG_SIGNATURE), ("OUT.PNG", PNG_SIGNATURE),
                                            ("out.bmp", b"BM"), ("out.jpg", JPEG_SIGNATURE),
                                            ("out.JPEG", JPEG_SIGNATURE), ("out", b"BM")])
def test_the_format_follows_the_name_and_is_the_command_lines(tmp_path, picture, name, signature):
    source = tmp_path / "in.bmp"
    quorrel.write(source, picture)
    written, expected = tmp_path / "module" / name, tmp_path / "batch" / name
    written.parent.mkdir()
    expected.parent.mkdir()
    quorrel.write(written, picture)
    assert run_batch(source, expected).returncode == 0
    assert written.read_bytes().startswith(signature)
    assert written.read_bytes() == expected.read_bytes()
    if signature != JPEG_SIGNATURE:
        np.testing.assert_array_equal(quorrel.read(written), picture)


def test_quality_and_level_are_the_command_lines_and_a_name_of_no_written_format_is_refused(tmp_path, picture):
    source = tmp_path / "in.bmp"
    quorrel.write(source, picture)
    for name, options, command_line in [("q30.jpg", {"quality": 30}, ["--quality", "30"]),
                                        ("l9.png", {"level": 9}, ["--png-level", "9"]),
                                        ("l0.png", {"level": 0}, ["--png-level", "0"])]:
        quorrel.write(tmp_path / name, picture, **options)
        assert run_batch(*command_line, source, tmp_path / ("batch-" + name)).returncode == 0
        assert (tmp_path / name).read_bytes() == (tmp_path / ("batch-" + name)).read_bytes()
    assert (tmp_path / "l9.png").stat().st_size < (tmp_path / "l0.png").stat().st_size
    for options, message in [({"quality": 0}, "quality 必须是1到100的整数，而不是0。"),
                             ({"level": 10}, "level 必须是0到9的整数，而不是10。")]:
        with pytest.raises(ValueError) as error:
            quorrel.write(tmp_path / "refused.png", picture, **options)
        assert str(error.value) == message
    with pytest.raises(OSError) as error:
        quorrel.write(tmp_path / "out.gif", picture)
    assert str(error.value) + "\n" == run_batch(source, tmp_path / "out.gif").stderr
    assert not (tmp_path / "out.gif").exists() and not (tmp_path / "refused.png").exists()


def test_a_path_may_be_text_bytes_or_a_path_object(tmp_path, picture):
    path = tmp_path / "图像.png"
    for written in (str(path), os.fsencode(path), path):
        path.unlink(missing_ok=True)
        quorrel.write(written, picture)
        for read in (str(path), os.fsencode(path), path):
            np.testing.assert_array_equal(quorrel.read(read), picture)


def test_a_file_that_cannot_be_read_or_written_gives_the_programs_message(tmp_path, picture):
    source = tmp_path / "in.bmp"
    quorrel.write(source, picture)
    for reading in (tmp_path / "missing.bmp", tmp_path):
        with pytest.raises(OSError) as error:
            quorrel.read(reading)
        assert str(error.value) + "\n" == run_batch(reading, tmp_path / "out.bmp").stderr
    unwritable = tmp_path / "no" / "such" / "folder" / "out.bmp"
    with pytest.raises(OSError) as error:
        quorrel.write(unwritable, picture)
    assert str(error.value).startswith("无法创建文件“")
    assert str(error.value) + "\n" == run_batch(source, unwritable).stderr


def test_a_refused_array_leaves_the_file_as_it_was(tmp_path, picture):
    kept = tmp_path / "kept.png"
    quorrel.write(kept, picture)
    before = kept.read_bytes()
    with pytest.raises(ValueError):
        quorrel.write(kept, picture[:, :, :2])
    assert kept.read_bytes() == before
    assert os.listdir(tmp_path) == ["kept.png"]


def test_a_picture_reads_and_writes_files_as_the_functions_do(tmp_path, picture):
    source = tmp_path / "in.png"
    quorrel.write(source, picture)
    read = quorrel.Picture.read(source)
    np.testing.assert_array_equal(read.pixels, quorrel.read(source))
    assert read.history == quorrel.Picture(picture).history
    read.apply("invert")
    for name, options in [("out.jpg", {"quality": 70}), ("out.png", {"level": 9}), ("out.bmp", {})]:
        read.write(tmp_path / ("picture-" + name), **options)
        quorrel.write(tmp_path / ("array-" + name), read.pixels, **options)
        assert (tmp_path / ("picture-" + name)).read_bytes() == (tmp_path / ("array-" + name)).read_bytes()
    with pytest.raises(OSError) as error:
        quorrel.Picture.read(tmp_path / "missing.png")
    with pytest.raises(OSError) as same:
        quorrel.read(tmp_path / "missing.png")
    assert str(error.value) == str(same.value)
