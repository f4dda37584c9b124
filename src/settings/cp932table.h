// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The program's own code page 932 table, generated at build time from the
// build host's iconv (data/cp932/makecp932table.cpp), so that every build
// reads and writes the same bytes, Windows' included, whose Qt has no CP932
// converter. Only settings/textencoding.cpp looks into it.

#include <cstddef>

struct Cp932Pair
{
    char16_t character;
    unsigned short bytes; // one byte, or lead byte << 8 | trail byte
};

namespace cp932table {

// 0xFFFF marks a byte or pair that is no character (U+FFFF is none in the
// code page either).
inline constexpr char16_t kNoCharacter = 0xFFFF;
inline constexpr unsigned kFirstTrail = 0x40;
inline constexpr unsigned kTrailCount = 0xFC - 0x40 + 1;

// The character of each byte that is not a lead byte.
extern const char16_t kSingleByte[256];
// The character of each pair: the lead bytes 0x81-0x9F, then 0xE0-0xFC,
// each with the trail bytes 0x40-0xFC.
extern const char16_t kDoubleByte[];
// The characters that have bytes reading back as themselves, in order.
extern const Cp932Pair kEncoding[];
extern const std::size_t kEncodingSize;

} // namespace cp932table
