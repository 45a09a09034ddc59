"""Every operation of the table through the module gives quorrelshop-batch's
pixels for the same picture, to the last bit, with and without a selection,
with the dialogs' defaults and with other parameters; chains on a Picture
give what the same steps give on the command line, undo and redo included."""
import re

import numpy as np
import pytest
import quorrel
from conftest import (batch_selection, batch_step, function_of, parameter_defaults, run_batch,
                      varied_picture)

# Parameters other than the dialogs' defaults, for each operation that has any.
CHOSEN = {
    "weighted-grey": [(0.2, 0.5, 0.3), (1.5, -0.5, 0.0)],
    "contrast": [(1.5, -20), (0.1, 255), (3, 7)],
    "brightness": [(40,), (-255,)],
    "smooth": [(((1, 2, 1), (2, 4, 2), (1, 2, 1)),),
               (((1, 1, 1, 1), (1, -10, 1, 1), (1, 1, 10, 1), (1, 1, 1, 0)),)],
    "roberts": [(0,), (200,)],
    "laplacian": [(2,)],
    "emboss": [(3, 100), (8, 0)],
    "exposure": [(0,), (300,)],
    "diffusion": [(3,), (20,)],
    "mosaic": [(4,), (5,)],
}
# Inside, reaching past two edges, and one pixel.
SELECTIONS = [None, (2, 3, 20, 15), (-5, 4, 100, 10), (7, 7, 7, 7)]
BACKGROUND = (0x20, 0x40, 0x80)


def test_every_operation_with_parameters_has_chosen_ones():
    with_parameters = {name for name in quorrel.OPERATIONS if parameter_defaults(name)}
    assert with_parameters == set(CHOSEN)


def test_the_functions_are_the_command_lines_operations():
    help_text = run_batch("--help").stdout
    listed = re.findall(r"^  ([a-z][a-z0-9-]*)(?:=|（|$)", help_text, re.MULTILINE)
    assert list(quorrel.OPERATIONS) == listed
    for name in quorrel.OPERATIONS:
        assert callable(function_of(name))


def cases():
    for name in quorrel.OPERATIONS:
        for params in [()] + CHOSEN.get(name, []):
            for select in SELECTIONS:
                if name == "delete" and select is None:
                    continue
                yield name, params, select


@pytest.mark.parametrize("name,params,select", list(cases()))
def test_the_same_pixels_as_the_command_line(tmp_path, name, params, select):
    picture = varied_picture(37, 23)
    source, expected, written = tmp_path / "in.bmp", tmp_path / "batch.bmp", tmp_path / "module.bmp"
    quorrel.write(source, picture)
    # Without parameters the module takes the dialog's defaults, which its
    # signature shows and the command line is given.
    step = batch_step(name, params or parameter_defaults(name))
    extra = {}
    background = []
    if name in ("delete", "clear") and params == () and select is not None:
        extra["background"] = BACKGROUND
        background = ["--background", "%02x%02x%02x" % BACKGROUND]
    result = run_batch(*batch_selection(select), *background, source, expected, step)
    assert result.returncode == 0, result.stderr

    pixels = function_of(name)(picture, *params, select=select, **extra)
    np.testing.assert_array_equal(pixels, quorrel.read(expected))
    quorrel.write(written, pixels)
    assert written.read_bytes() == expected.read_bytes()
    # The input is left as it was.
    np.testing.assert_array_equal(picture, varied_picture(37, 23))


def test_parameters_by_name_and_by_place_are_the_same(picture):
    by_place = quorrel.emboss(picture, 3, 100)
    np.testing.assert_array_equal(quorrel.emboss(picture, grey=100, direction=3), by_place)
    np.testing.assert_array_equal(quorrel.emboss(picture, 3, grey=100), by_place)
    applied = quorrel.Picture(picture)
    applied.apply("emboss", 3, grey=100)
    np.testing.assert_array_equal(applied.pixels, by_place)
    # Numbers of NumPy's own types are numbers too.
    np.testing.assert_array_equal(quorrel.emboss(picture, np.int64(3), np.uint8(100)), by_place)
    np.testing.assert_array_equal(quorrel.contrast(picture, np.float32(1.5), -20), quorrel.contrast(picture, 1.5, -20))
    np.testing.assert_array_equal(quorrel.smooth(picture, np.ones((3, 3), dtype=int)), quorrel.smooth(picture))


def test_binarisation_gives_its_threshold_as_the_command_line_prints_it(tmp_path, picture):
    source = tmp_path / "in.bmp"
    quorrel.write(source, picture)
    for select in SELECTIONS:
        result = run_batch(*batch_selection(select), source, tmp_path / "out.bmp", "binarise")
        assert quorrel.Picture(picture).apply("binarise", select=select) == int(result.stdout.split()[1])
    assert quorrel.Picture(picture).apply("invert") is None


# Chains of steps as the command line takes them, with the history the
# Picture then has and the index of its shown state.
CHAINS = [
    (["invert", "brightness=40", "undo", "yiq-grey"], ["打开", "图像反相", "色彩系统灰化"], 2),
    (["average-grey", "invert", "undo", "undo", "redo"], ["打开", "平均值灰化", "图像反相"], 1),
    (["undo", "redo", "max-grey", "redo"], ["打开", "最大值灰化"], 1),
    # The generator goes on from one diffusion to the next; undo does not
    # take it back.
    (["diffusion=5", "diffusion=7", "undo", "diffusion=3"], ["打开", "扩散效果", "扩散效果"], 2),
    (["red", "exposure=300", "inverse-yiq", "binarise", "neon"],
     ["打开", "红色饱和化", "曝光处理", "逆色彩系统变换", "图像二值化", "霓虹处理"], 5),
    # Nine states are kept: the oldest go.
    (["invert"] * 11 + ["undo"] * 9, ["图像反相"] * 9, 0),
    (["flip-h", "rotate180", "mosaic=5", "undo", "undo", "flip-v"], ["打开", "水平翻转", "垂直翻转"], 2),
]


def run_chain(picture, steps, select=None):
    """The steps on a Picture; what undo and redo answered."""
    answers = []
    for step in steps:
        if step in ("undo", "redo"):
            answers.append(getattr(picture, step)())
            continue
        name, _, texts = step.partition("=")
        params = [float(t) if "." in t else int(t) for t in texts.split(",")] if texts else []
        picture.apply(name, *params, select=select)
    return answers


@pytest.mark.parametrize("steps,history,current", CHAINS)
@pytest.mark.parametrize("select", [None, (3, 2, 30, 18)])
def test_a_chain_on_a_picture_gives_the_command_lines_pixels(tmp_path, picture, steps, history, current, select):
    source, expected = tmp_path / "in.bmp", tmp_path / "out.bmp"
    quorrel.write(source, picture)
    result = run_batch(*batch_selection(select), source, expected, *steps)
    assert result.returncode == 0, result.stderr

    chained = quorrel.Picture(picture)
    run_chain(chained, steps, select)
    np.testing.assert_array_equal(chained.pixels, quorrel.read(expected))
    assert chained.history == history
    assert chained.current == current


def test_undo_and_redo_say_whether_they_changed_anything(picture):
    chained = quorrel.Picture(picture)
    assert run_chain(chained, ["undo", "redo"]) == [False, False]
    assert run_chain(chained, ["invert", "max-grey", "undo", "undo", "undo", "redo", "redo", "redo"]) == \
        [True, True, False, True, True, False]
    np.testing.assert_array_equal(chained.pixels, quorrel.max_grey(quorrel.invert(picture)))
    # A step after an undo drops the states that followed.
    assert run_chain(chained, ["undo", "flip-v", "redo"]) == [True, False]
    assert chained.history == ["打开", "图像反相", "垂直翻转"]


def test_a_picture_keeps_its_own_copy(picture):
    original = picture.copy()
    chained = quorrel.Picture(picture)
    picture[:] = 0
    np.testing.assert_array_equal(chained.pixels, original)
    shown = chained.pixels
    shown[:] = 7
    np.testing.assert_array_equal(chained.pixels, original)
    chained.apply("invert")
    np.testing.assert_array_equal(chained.pixels, 255 - original)


@pytest.mark.parametrize("name", ["flip-h", "flip-v", "rotate180", "clear"])
def test_operations_on_the_whole_picture_say_so_and_take_it_whatever_the_selection(name):
    function = function_of(name)
    picture = varied_picture(23, 17)
    assert "总是处理整幅图像" in function.__doc__
    assert "只处理这个矩形之内" not in function.__doc__
    assert np.array_equal(function(picture, select=(2, 3, 10, 12)), function(picture))
