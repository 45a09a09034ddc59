"""quorrel.histogram: the red, green and blue rows are plain counts of the
channels, and all four rows are what quorrelshop-batch --histogram prints
for the same picture, after the same steps, with and without a selection."""
import numpy as np
import pytest
import quorrel

from conftest import batch_selection, run_batch, varied_picture


def batch_histogram(path, *steps, select=None):
    result = run_batch(*batch_selection(select), "--histogram", path, *steps)
    assert result.returncode == 0, result.stderr
    lines = result.stdout.splitlines()
    assert lines[0] == "level,grey,red,green,blue"
    rows = np.array([[int(n) for n in line.split(",")] for line in lines[1:]], dtype=np.uint64)
    assert rows[:, 0].tolist() == list(range(256))
    return rows[:, 1:].T


@pytest.mark.parametrize("select", [None, (3, 2, 30, 18), (-4, 10, 50, 40)])
def test_the_colour_rows_are_plain_counts_and_agree_with_the_command_line(tmp_path, picture, select):
    counts = quorrel.histogram(picture, select=select)
    assert counts.shape == (4, 256) and counts.dtype == np.uint64
    part = picture
    if select:
        left, top, right, bottom = select
        part = picture[max(top, 0):bottom + 1, max(left, 0):right + 1]
    for row, channel in ((1, 0), (2, 1), (3, 2)):
        assert counts[row].tolist() == np.bincount(part[..., channel].ravel(), minlength=256).tolist()
    assert int(counts[0].sum()) == part.shape[0] * part.shape[1]

    path = tmp_path / "in.png"
    quorrel.write(path, picture)
    assert (batch_histogram(path, select=select) == counts).all()


def test_after_steps_the_command_line_counts_the_last_picture(tmp_path, picture):
    path = tmp_path / "in.png"
    quorrel.write(path, picture)
    stepped = quorrel.binarise(quorrel.contrast(picture, 1.5, -20))
    assert (batch_histogram(path, "contrast=1.5,-20", "binarise") == quorrel.histogram(stepped)).all()
    # Black and white only: every grey is 0 or 255.
    grey = quorrel.histogram(stepped)[0]
    assert int(grey[0] + grey[255]) == picture.shape[0] * picture.shape[1]


def test_greys_keep_their_level_and_views_are_read_as_they_are():
    levels = np.arange(256, dtype=np.uint8)
    grey_picture = np.repeat(levels[None, :, None], 3, axis=2)
    counts = quorrel.histogram(grey_picture)
    assert (counts == 1).all()
    reversed_view = varied_picture(20, 10)[::-1, ::-2]
    assert (quorrel.histogram(reversed_view) == quorrel.histogram(np.ascontiguousarray(reversed_view))).all()


def test_refusals():
    with pytest.raises(TypeError):
        quorrel.histogram(np.zeros((4, 4, 3), dtype=np.float32))
    with pytest.raises(ValueError):
        quorrel.histogram(np.zeros((4, 4, 3), dtype=np.uint8), select=(1, 2, 3))
