"""Arrays of every kind: the wrong element type, shape or size is refused
with a Chinese sentence saying what was expected; views with any strides,
read-only and foreign arrays give the pixels of their contiguous copy; the
arrays given are never written and the arrays returned are new."""
import numpy as np
import pytest
import quorrel
from conftest import varied_picture

SHAPE_EXPECTED = "数组的形状必须是(高, 宽, 3)，而不是"
TYPE_EXPECTED = "数组的元素类型必须是uint8（红、绿、蓝各一个字节），而不是"

BAD_ARRAYS = [
    (np.zeros((4, 5, 3), dtype=np.float64), TypeError, TYPE_EXPECTED + "float64。"),
    (np.zeros((4, 5, 3), dtype=np.int8), TypeError, TYPE_EXPECTED + "int8。"),
    (np.zeros((4, 5, 3), dtype=np.uint16), TypeError, TYPE_EXPECTED + "uint16。"),
    (np.zeros((4, 5, 3), dtype=bool), TypeError, TYPE_EXPECTED + "bool。"),
    (np.zeros((4, 5, 3), dtype=object), TypeError, TYPE_EXPECTED + "object。"),
    ([[[1, 2, 3]]], TypeError, TYPE_EXPECTED + "int64。"),
    ("picture", TypeError, TYPE_EXPECTED + "<U7。"),
    (np.zeros((4, 5), dtype=np.uint8), ValueError, SHAPE_EXPECTED + "(4, 5)。"),
    (np.zeros((4, 5, 4), dtype=np.uint8), ValueError, SHAPE_EXPECTED + "(4, 5, 4)。"),
    (np.zeros((4, 5, 3, 1), dtype=np.uint8), ValueError, SHAPE_EXPECTED + "(4, 5, 3, 1)。"),
    (np.zeros((3, 4, 5), dtype=np.uint8), ValueError, SHAPE_EXPECTED + "(3, 4, 5)。"),
    (np.zeros(3, dtype=np.uint8), ValueError, SHAPE_EXPECTED + "(3,)。"),
    (np.uint8(7), ValueError, SHAPE_EXPECTED + "()。"),
    (np.zeros((0, 5, 3), dtype=np.uint8), ValueError, "图像声明的尺寸5 × 0像素无效。"),
    (np.zeros((4, 0, 3), dtype=np.uint8), ValueError, "图像声明的尺寸0 × 4像素无效。"),
    # Larger than the program opens, refused before anything is allocated:
    # the view repeats one pixel.
    (np.broadcast_to(np.zeros((1, 1, 3), dtype=np.uint8), (16001, 16000, 3)), ValueError,
     "图像太大：16000 × 16001像素，最多只能打开256百万像素的图像。"),
]


@pytest.mark.parametrize("array,error_type,message", BAD_ARRAYS)
def test_a_wrong_array_is_refused_saying_what_was_expected(tmp_path, array, error_type, message):
    calls = [quorrel.invert, quorrel.Picture, lambda a: quorrel.write(tmp_path / "out.bmp", a)]
    for call in calls:
        with pytest.raises(error_type) as error:
            call(array)
        assert str(error.value) == message
    assert not (tmp_path / "out.bmp").exists()


def test_what_numpy_takes_for_no_array_is_refused():
    with pytest.raises(TypeError) as error:
        quorrel.invert([[1, 2], [3]])
    assert str(error.value) == "需要一个形状为(高, 宽, 3)、元素类型为uint8的NumPy数组，而不是list。"
    # Of anything else NumPy makes an array of one object.
    with pytest.raises(TypeError) as error:
        quorrel.invert(None)
    assert str(error.value) == TYPE_EXPECTED + "object。"


def views():
    """Views of a larger picture, with the picture each one shows."""
    base = varied_picture(40, 30, seed=3)
    yield "rows and columns skipped", base[1::2, 3::3]
    yield "reversed rows and columns", base[::-1, ::-1]
    yield "blue, green, red", base[:, :, ::-1]
    yield "transposed", base.transpose(1, 0, 2)
    yield "column-major", np.asfortranarray(base)
    yield "channels apart", np.ascontiguousarray(base.transpose(2, 0, 1)).transpose(1, 2, 0)
    yield "a window inside", base[5:20, 7:31]
    yield "one column", base[:, 4:5]
    yield "one row", base[9:10]
    yield "a repeated pixel", np.broadcast_to(base[2:3, 2:3], (6, 9, 3))
    read_only = base.copy()
    read_only.flags.writeable = False
    yield "read-only", read_only
    # Bytes not aligned to anything, in a buffer of Python's.
    raw = bytearray(1 + base.size)
    unaligned = np.frombuffer(raw, dtype=np.uint8, offset=1).reshape(base.shape)
    unaligned[:] = base
    yield "unaligned, in a bytearray", unaligned
    yield "a memoryview", memoryview(base.copy())
    yield "nested lists of uint8", np.asarray(base[:3, :4].tolist(), dtype=np.uint8)


@pytest.mark.parametrize("label,view", list(views()))
def test_every_layout_gives_the_pixels_of_its_contiguous_copy(tmp_path, label, view):
    contiguous = np.ascontiguousarray(view)
    before = contiguous.copy()
    np.testing.assert_array_equal(quorrel.emboss(view, 3, 100), quorrel.emboss(contiguous, 3, 100))
    np.testing.assert_array_equal(quorrel.Picture(view).pixels, contiguous)
    quorrel.write(tmp_path / "view.png", view)
    np.testing.assert_array_equal(quorrel.read(tmp_path / "view.png"), contiguous)
    np.testing.assert_array_equal(np.asarray(view), before)


def test_a_result_is_a_new_writable_contiguous_array(tmp_path, picture):
    quorrel.write(tmp_path / "in.png", picture)
    chained = quorrel.Picture(picture)
    results = [quorrel.invert(picture), chained.pixels, chained.pixels, quorrel.read(tmp_path / "in.png")]
    for n, result in enumerate(results):
        assert result.dtype == np.uint8
        assert result.shape == picture.shape
        assert result.flags.c_contiguous and result.flags.writeable
        assert not any(np.shares_memory(result, other) for other in [picture] + results[n + 1:])
    # Each lives on by itself after the others and the picture are gone.
    kept = results.pop()
    del results, chained
    np.testing.assert_array_equal(kept, picture)
