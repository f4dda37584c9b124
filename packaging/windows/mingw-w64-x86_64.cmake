# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers

# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix
# thread model, which std::thread and Qt's threads need). Both Qt for
# Windows and the program are built with this file; Qt's build remembers its
# absolute path, so it stays where it is.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(OHMIX_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${OHMIX_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OHMIX_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${OHMIX_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${OHMIX_MINGW_TRIPLET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${OHMIX_MINGW_TRIPLET}-ranlib CACHE FILEPATH "")

# Libraries, headers and CMake packages come from the MinGW root (and from
# Qt for Windows, which the caller appends); programs that run during the
# build (rsvg-convert, lrelease, Qt's host tools) come from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${OHMIX_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
