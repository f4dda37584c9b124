// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The program's version, from the CMake project version, and the credit text
// that the window caption and the report footer carry.

inline constexpr int kVersionMajor = OHMIX_VERSION_MAJOR;
inline constexpr int kVersionMinor = OHMIX_VERSION_MINOR;
inline constexpr int kVersionRevision = OHMIX_VERSION_PATCH;
inline constexpr const char16_t *kCreditText = u"  (c) Ohmix developers";
