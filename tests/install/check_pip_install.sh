#!/usr/bin/env bash
# Installs the Python module as its users do, from a copy of the source tree
# into a fresh virtual environment that sees Debian's packages, with nothing
# downloaded, and uses it from outside the tree.
# Usage: check_pip_install.sh SOURCE_DIR PYTHON
set -euo pipefail
source=$(cd "$1" && pwd)
python=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

mkdir "$work/source"
tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$work/source" -xf -
"$python" -m venv --system-site-packages "$work/env"
(cd "$work/source" && PIP_NO_INDEX=1 "$work/env/bin/pip" install --no-build-isolation --quiet .) \
  || fail "pip install"

cd "$work"
"$work/env/bin/python" - <<'PYTHON' || fail "the module installed by pip"
import numpy as np
import quorrel

assert quorrel.__file__.startswith(__import__("sys").prefix), quorrel.__file__
picture = np.zeros((30, 40, 3), dtype=np.uint8)
picture[:, 20:] = (200, 120, 40)
quorrel.write("photo.png", picture)
relief = quorrel.emboss(quorrel.max_grey(quorrel.read("photo.png")), direction=3, select=(5, 5, 34, 24))
assert relief.shape == picture.shape and (relief[0, 30] == 200).all() and (relief[10, 10] == 128).all()
PYTHON
echo "installed with pip into a virtual environment and used"
