"""Threads: several pictures worked on at once, each in a thread of its own,
give the pixels they give one after the other, the diffusion's random
numbers included; one picture shared by threads takes their steps one at a
time."""
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import quorrel
from conftest import varied_picture

CHAIN = [("diffusion", 5), ("emboss", 3, 100), ("diffusion", 9), ("contrast", 1.5, -20), ("diffusion", 3), ("soften",),
         ("binarise",)]


def chain_on_a_picture(pixels):
    picture = quorrel.Picture(pixels)
    thresholds = [picture.apply(*step) for step in CHAIN]
    return picture.pixels, thresholds


def chain_of_functions(pixels):
    for name, *params in CHAIN:
        pixels = getattr(quorrel, name)(pixels, *params)
    return pixels


def test_pictures_in_threads_give_the_pixels_they_give_one_after_the_other():
    pictures = [varied_picture(320, 240, seed=seed) for seed in range(12)]
    for work in (chain_on_a_picture, chain_of_functions):
        alone = [work(pixels) for pixels in pictures]
        with ThreadPoolExecutor(max_workers=4) as pool:
            together = list(pool.map(work, pictures))
        for one, other in zip(alone, together):
            np.testing.assert_equal(one, other)


def test_one_picture_shared_by_threads_takes_their_steps_one_at_a_time():
    pixels = varied_picture(211, 101)
    shared = quorrel.Picture(pixels)

    def invert_ten_times(_):
        for _ in range(10):
            shared.apply("invert")
            assert shared.history[-1] == "图像反相"

    with ThreadPoolExecutor(max_workers=8) as pool:
        list(pool.map(invert_ten_times, range(8)))
    # Eighty inversions: the picture as it was, the last nine states kept.
    np.testing.assert_array_equal(shared.pixels, pixels)
    assert shared.history == ["图像反相"] * 9 and shared.current == 8

    def undo_and_redo(_):
        for _ in range(20):
            shared.undo()
            shared.redo()

    with ThreadPoolExecutor(max_workers=4) as pool:
        list(pool.map(undo_and_redo, range(4)))
    assert len(shared.history) == 9 and 0 <= shared.current <= 8
