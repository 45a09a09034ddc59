"""Refused parameters raise ValueError with the dialog's own message, as the
command line prints it; calls that do not fit an operation's parameters
raise TypeError or ValueError with a Chinese sentence naming what was
expected."""
import numpy as np
import pytest
import quorrel
from conftest import batch_step, run_batch

# Values that the dialogs refuse, or that are no number of the kind asked.
REFUSED = [
    ("contrast", (10.5, 0)),
    ("contrast", (0, 0)),
    ("contrast", (1.0, 256)),
    ("contrast", (float("nan"), 0)),
    ("contrast", (1e39, 0)),
    ("weighted-grey", (0.5, 0.5, 0.5)),
    ("brightness", (300,)),
    ("brightness", (2 ** 40,)),
    ("roberts", (201,)),
    ("roberts", (10.5,)),
    ("laplacian", (3,)),
    ("emboss", (9, 128)),
    ("emboss", (1, 256)),
    ("diffusion", (2,)),
    ("diffusion", (21,)),
    ("mosaic", (6,)),
    ("smooth", (((1, 1, 1), (1, 11, 1), (1, 1, 1)),)),
    ("smooth", (((1, 1, 1, 1), (1, 1, 1, 1), (1, 1, 1, 1), (1, 1, 1, -11)),)),
    ("smooth", ((tuple([1] * 5),) * 5,)),
    ("smooth", ((),)),
]


@pytest.mark.parametrize("name,params", REFUSED)
def test_a_refused_value_gives_the_dialogs_message(tmp_path, picture, name, params):
    source, output = tmp_path / "in.bmp", tmp_path / "out.bmp"
    quorrel.write(source, picture)
    result = run_batch(source, output, batch_step(name, params))
    assert result.returncode == 2 and result.stderr
    with pytest.raises(ValueError) as function_error:
        getattr(quorrel, name.replace("-", "_"))(picture, *params)
    assert str(function_error.value) + "\n" == result.stderr
    chained = quorrel.Picture(picture)
    with pytest.raises(ValueError) as apply_error:
        chained.apply(name, *params)
    assert str(apply_error.value) == str(function_error.value)
    # Nothing was done.
    assert chained.history == ["打开"]


def test_the_messages_are_the_dialogs_own(picture):
    for call, message in [
        (lambda: quorrel.contrast(picture, 10.5), "您设的a值不正确"),
        (lambda: quorrel.emboss(picture, grey=300), "输入的灰度值错误!"),
        (lambda: quorrel.smooth(picture, [[1, 1, 1], [1, 11, 1], [1, 1, 1]]), "模板值(2,2)设置错误，太大或者太小"),
        (lambda: quorrel.roberts(picture, 1.5), "“1.5”不是有效的整数。"),
    ]:
        with pytest.raises(ValueError) as error:
            call()
        assert str(error.value) == message


# Calls that do not fit: the error's type and its message.
MISFITS = [
    (lambda a: quorrel.invert(a, 1), TypeError, "invert 不带参数，却给了1个。"),
    (lambda a: quorrel.emboss(a, 1, 2, 3), TypeError, "emboss 最多带2个参数，却给了3个。"),
    (lambda a: quorrel.emboss(a, light=1), TypeError, "emboss 没有名为“light”的参数。"),
    (lambda a: quorrel.emboss(a, 1, direction=2), TypeError, "emboss 的参数“direction”给了两次。"),
    (lambda a: quorrel.emboss(a, "1"), TypeError, "emboss 的参数“direction”必须是数，而不是str。"),
    (lambda a: quorrel.emboss(a, None), TypeError, "emboss 的参数“direction”必须是数，而不是NoneType。"),
    (lambda a: quorrel.brightness(a, True), TypeError, "brightness 的参数“b”必须是数，而不是bool。"),
    (lambda a: quorrel.invert(a, background=(0, 0, 0)), TypeError, "invert 没有名为“background”的参数。"),
    (lambda a: quorrel.smooth(a, 3), TypeError, "smooth 的参数“template”必须是逐行给出的方形数表，例如3 × 3或4 × 4。"),
    (lambda a: quorrel.smooth(a, [[1, 1, 1], [1, 1], [1, 1, 1]]), ValueError,
     "smooth 的参数“template”必须是逐行给出的方形数表，例如3 × 3或4 × 4。"),
    (lambda a: quorrel.smooth(a, ["111", "111", "111"]), ValueError,
     "smooth 的参数“template”必须是逐行给出的方形数表，例如3 × 3或4 × 4。"),
    (lambda a: quorrel.invert(a, select=(1, 2, 3)), ValueError, "select 需要四个整数 (左, 上, 右, 下)，而不是(1, 2, 3)。"),
    (lambda a: quorrel.invert(a, select=(1, 2, 3, 4.0)), TypeError,
     "select 需要四个整数 (左, 上, 右, 下)，而不是(1, 2, 3, 4.0)。"),
    (lambda a: quorrel.invert(a, select="1,2,3,4"), TypeError, "select 需要四个整数 (左, 上, 右, 下)，而不是'1,2,3,4'。"),
    (lambda a: quorrel.invert(a, select=(0, 0, 2 ** 31, 5)), ValueError,
     "select 需要四个整数 (左, 上, 右, 下)，而不是(0, 0, 2147483648, 5)。"),
    (lambda a: quorrel.invert(a, select=(0, 0, 2 ** 80, 5)), ValueError,
     "select 需要四个整数 (左, 上, 右, 下)，而不是(0, 0, 1208925819614629174706176, 5)。"),
    (lambda a: quorrel.clear(a, background=(0, 0, 256)), ValueError,
     "background 需要三个0到255的整数 (红, 绿, 蓝)，而不是(0, 0, 256)。"),
    (lambda a: quorrel.clear(a, background=0xFFFFFF), TypeError,
     "background 需要三个0到255的整数 (红, 绿, 蓝)，而不是16777215。"),
    (lambda a: quorrel.delete(a), ValueError, "delete 需要选区：select=(左, 上, 右, 下)。"),
    (lambda a: quorrel.delete(a, select=None), ValueError, "delete 需要选区：select=(左, 上, 右, 下)。"),
    (lambda a: quorrel.Picture(a).apply("sharpen"), ValueError, "未知的操作“sharpen”，quorrel.OPERATIONS 列出所有操作。"),
    (lambda a: quorrel.Picture(a).apply("flip-h", 1), TypeError, "flip-h 不带参数，却给了1个。"),
    (lambda a: quorrel.invert(), TypeError, "invert 的第一个参数必须是图像的数组。"),
]


@pytest.mark.parametrize("call,error_type,message", MISFITS)
def test_a_call_that_does_not_fit_says_what_was_expected(picture, call, error_type, message):
    with pytest.raises(error_type) as error:
        call(picture)
    assert type(error.value) is error_type
    assert str(error.value) == message


def test_names_with_hyphens_or_underscores_are_the_same_operation(picture):
    hyphens, underscores = quorrel.Picture(picture), quorrel.Picture(picture)
    hyphens.apply("flip-h")
    underscores.apply("flip_h")
    np.testing.assert_array_equal(hyphens.pixels, underscores.pixels)
    np.testing.assert_array_equal(hyphens.pixels, picture[:, ::-1])
