# Precompiled headers: the Qt and GoogleTest headers that nearly every source
# of a group of targets parses are compiled once per build, for the first
# target of the group, and reused by the others, which share its compile
# options. Configuring with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds
# without them, which shows a source that lacks an include of its own.

# Qt's widget headers, for the window layers and everything above them.
set(QUORREL_WIDGET_HEADERS
  <algorithm> <functional> <memory> <vector>
  <QDialog> <QFormLayout> <QFrame> <QGridLayout> <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit>
  <QMdiArea> <QMdiSubWindow> <QMouseEvent> <QPainter> <QPixmap> <QPushButton> <QRadioButton>
  <QSlider> <QString> <QToolButton> <QVBoxLayout> <QWidget>
)

# quorrel_precompiled_headers(HEADERS header... TARGETS first other...)
function(quorrel_precompiled_headers)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "HEADERS;TARGETS")
  list(POP_FRONT arg_TARGETS first)
  target_precompile_headers(${first} PRIVATE ${arg_HEADERS})
  foreach(target IN LISTS arg_TARGETS)
    target_precompile_headers(${target} REUSE_FROM ${first})
  endforeach()
endfunction()
