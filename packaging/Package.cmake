# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers

# The Debian package, built by "cpack -G DEB" in a build folder configured
# with CMAKE_INSTALL_PREFIX=/usr (scripts/package.sh does both). Its contents
# are the install rules; its dependencies are those of the shared libraries
# the program links (dpkg-shlibdeps) and a Japanese font, without which the
# windows' texts show as boxes.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ohmix)
set(CPACK_PACKAGE_VENDOR "Ohmix developers")
set(CPACK_PACKAGE_CONTACT "${OHMIX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${OHMIX_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for resistive attenuator pads")
# The body below the summary line, which CPack puts first.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ohmix designs matched L, pi, T and bridged-T attenuator pads from an
impedance and a gain, analyses a pad built from typed resistor values,
and searches the standard E series (E3 to E192, shipped with it, or a
series of the user's own) for pairs of real resistor values that hit a
list of attenuations while keeping the impedances near a target.
.
Its user interface is in Japanese and in English; ohmix-cli does the same
from the command line, for scripts.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${OHMIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipaexfont-gothic | fonts-noto-cjk | fonts-vlgothic")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")

include(CPack)
