// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// A packages file, and the SI value texts of frequencies and parasitics.
//
// Input: the bytes of a packages file (a fixture is an input as it is).
// Properties: a file is read whole or refused whole; a refusal names a line
// the file has (or none) and a reason, and keeps no package; a file read
// gives packages with a name each, names unique, a rating and a voltage
// above 0, parasitics of 0 or more, all finite, the zero-power temperature
// above the knee; the derated power is the rating up to the knee, 0 from the
// zero-power temperature on, and never rises with the temperature. Every
// field of every line, read as an SI value text, is finite where it reads,
// and reads the same with its unit's letters after it.

#include "fuzzsupport.h"

#include "network/packages.h"
#include "value/sivalue.h"

#include <cmath>
#include <cstdint>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PackageFileRead read = parsePackages(bytes);
    const qsizetype lines = bytes.count('\n') + 1;
    if (!read.reason.isEmpty()) {
        FUZZ_CHECK(read.packages.empty(), read.reason);
        FUZZ_CHECK(read.line >= 0 && read.line <= lines, QString::number(read.line));
    } else {
        FUZZ_CHECK(read.line == 0, QString::number(read.line));
        std::set<QString> names;
        for (const Package &p : read.packages) {
            FUZZ_CHECK(!p.name.isEmpty(), QString());
            FUZZ_CHECK(names.insert(p.name).second, shown(p.name));
            FUZZ_CHECK(std::isfinite(p.ratedW) && p.ratedW > 0, shown(p.name));
            FUZZ_CHECK(std::isfinite(p.limitV) && p.limitV > 0, shown(p.name));
            FUZZ_CHECK(std::isfinite(p.eslH) && p.eslH >= 0 && std::isfinite(p.epcF) && p.epcF >= 0, shown(p.name));
            FUZZ_CHECK(std::isfinite(p.kneeC) && std::isfinite(p.zeroC) && p.zeroC > p.kneeC, shown(p.name));
            FUZZ_CHECK(deratedPower(p, p.kneeC) == p.ratedW, shown(p.name));
            FUZZ_CHECK(deratedPower(p, p.zeroC) == 0, shown(p.name));
            double last = p.ratedW;
            for (int k = 0; k <= 16; ++k) {
                const double ambient = p.kneeC - 10 + (p.zeroC - p.kneeC + 20) * k / 16;
                const double allowed = deratedPower(p, ambient);
                FUZZ_CHECK(allowed >= 0 && allowed <= last, QString::number(ambient));
                last = allowed;
            }
        }
    }
    for (const QByteArray &line : bytes.split('\n')) {
        for (const QByteArray &field : line.split(',')) {
            const QString text = QString::fromUtf8(field);
            const std::optional<double> value = readSiValue(text);
            if (value) {
                FUZZ_CHECK(std::isfinite(*value), shown(text));
                const std::optional<double> withUnit = readSiValue(text + QStringLiteral("Hz"), QStringLiteral("Hz"));
                FUZZ_CHECK(withUnit && *withUnit == *value, shown(text));
            }
        }
    }
    return 0;
}
