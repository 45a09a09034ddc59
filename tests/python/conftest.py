"""What the module's tests share: the command-line program to compare with,
the picture corpus, and small varied pictures."""
import inspect
import os
import subprocess

import numpy as np
import pytest
import quorrel

BATCH = os.environ["QUORREL_BATCH"]
CORPUS = os.environ["QUORREL_CORPUS"]


def run_batch(*arguments):
    """quorrelshop-batch with the arguments; its exit status, output and
    errors as text."""
    return subprocess.run([BATCH, *map(str, arguments)], capture_output=True, text=True, timeout=60)


def varied_picture(width, height, seed=1):
    """A picture whose neighbouring pixels differ in every channel, with
    dark and bright parts, so that each operation changes it."""
    rng = np.random.default_rng(seed)
    y, x = np.mgrid[0:height, 0:width]
    ramp = np.stack([x * 255 // max(width - 1, 1), y * 255 // max(height - 1, 1), (x + y) * 7 % 256], axis=-1)
    noise = rng.integers(-40, 41, size=(height, width, 3))
    return np.clip(ramp + noise, 0, 255).astype(np.uint8)


def function_of(name):
    """The module's function of an operation named as the command line
    names it."""
    return getattr(quorrel, name.replace("-", "_"))


def parameter_defaults(name):
    """The defaults of an operation's parameters, from its signature."""
    return [p.default for p in inspect.signature(function_of(name)).parameters.values()
            if p.kind == p.POSITIONAL_OR_KEYWORD]


def field_texts(value):
    """A parameter's value as the command line writes it: a number as
    Python writes it, a template as its width and its cells row by row."""
    if isinstance(value, (tuple, list)):
        return [str(len(value))] + [str(cell) for row in value for cell in row]
    return [repr(value)]


def batch_step(name, params):
    """One step of the command line: name=P1,P2,... or the bare name."""
    texts = [text for value in params for text in field_texts(value)]
    return f"{name}={','.join(texts)}" if texts else name


def batch_selection(select):
    return ["--select", ",".join(map(str, select))] if select else []


@pytest.fixture
def picture():
    return varied_picture(37, 23)
