# Cross-building for 64-bit Windows on Debian with MinGW-w64, the POSIX threads flavour that
# Qt needs (g++-mingw-w64-x86-64-posix). scripts/windows.sh passes this file, the Qt and GMP
# built for Windows in CMAKE_PREFIX_PATH, and Wine to run what was built.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# The libraries built for Windows (Qt, GMP) come in CMAKE_FIND_ROOT_PATH too.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# No link time in the headers of what is linked, and no image base that the linker would
# make from the path it writes to, so that two builds give the same bytes wherever they
# are made. Windows moves every image anyway (ASLR).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp -Wl,--disable-auto-image-base")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp -Wl,--disable-auto-image-base")
# GCC for Windows keeps the stack aligned to 16 bytes only, yet spills AVX and AVX-512
# registers with aligned moves, which fault on an address that is not a multiple of 32 or
# 64: the assembler writes every aligned vector move as an unaligned one, which is as fast
# on aligned data.
set(CMAKE_C_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
