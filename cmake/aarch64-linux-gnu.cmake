# Cross-compiling the libraries below the window layers for 64-bit Arm with
# Debian's g++-aarch64-linux-gnu (scripts/check-portable). Only static
# libraries are built, so nothing is linked against Arm libraries: the Qt,
# libjpeg and libpng headers of the build machine serve, searched after the
# target's own system headers.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(host_multiarch ${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu)
set(CMAKE_CXX_FLAGS_INIT "-idirafter /usr/include -idirafter /usr/include/${host_multiarch}")
set(CMAKE_PREFIX_PATH /usr/lib/${host_multiarch}/cmake)
set(CMAKE_LIBRARY_PATH /usr/lib/${host_multiarch})
# Qt's tools (moc, rcc) are the build machine's.
set(QT_HOST_PATH /usr)
