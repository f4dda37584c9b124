// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/pad.h"

#include "network/network.h"
#include "value/valuetext.h"

std::array<double, kMaxPositions> Pad::values() const
{
    std::array<double, kMaxPositions> ohms{};
    for (int i = 0; i < count(); ++i)
        ohms[std::size_t(i)] = r[std::size_t(i)].value();
    return ohms;
}

std::array<double, kMaxPositions> Pad::equivalentValues() const
{
    std::array<double, kMaxPositions> ohms = values();
    for (int i = 0; i < count(); ++i)
        ohms[std::size_t(i)] *= lineCount(type, form, i);
    return ohms;
}

Pad padInForm(const Pad &pad, PadForm form)
{
    Pad out = pad;
    out.form = form;
    for (int i = 0; i < out.count(); ++i) {
        const int lines = lineCount(pad.type, form, i);
        for (double &ohms : out.r[std::size_t(i)].ohms)
            ohms /= lines;
    }
    return out;
}

Pad singlePartsPad(AttType type, const std::array<double, kMaxPositions> &ohms, const Terminations &ends)
{
    Pad pad;
    pad.type = type;
    pad.ends = ends;
    for (std::size_t i = 0; i < ohms.size(); ++i)
        pad.r[i] = singlePart(ohms[i]);
    return pad;
}

PadReading readPad(const PadTexts &texts)
{
    PadReading reading;
    if (static_cast<std::size_t>(texts.type) >= kTopologyCount) {
        reading.failed.push_back(PadInput::R1);
        reading.reason = translatedText("Network", kCheckValuesMessage);
        return reading;
    }
    Pad pad;
    pad.type = texts.type;
    pad.form = texts.form;
    for (int i = 0; i < pad.count(); ++i) {
        const std::optional<ResistorParts> parts = readResistorParts(texts.r[std::size_t(i)]);
        if (parts)
            pad.r[std::size_t(i)] = *parts;
        else
            reading.failed.push_back(PadInput(i));
    }
    const std::optional<double> source = ValOhm(texts.zin);
    const std::optional<double> load = ValOhm(texts.zout);
    if (!source)
        reading.failed.push_back(PadInput::Zin);
    if (!load)
        reading.failed.push_back(PadInput::Zout);
    if (!reading.failed.empty()) {
        reading.reason = translatedText("Network", kCheckValuesMessage);
        return reading;
    }
    pad.ends = {*source, *load};
    reading.pad = pad;
    return reading;
}

std::optional<PadTexts> padTexts(const Pad &pad)
{
    PadTexts texts;
    texts.type = pad.type;
    texts.form = pad.form;
    for (int i = 0; i < pad.count(); ++i) {
        const std::optional<QString> text = resistorPartsText(pad.r[std::size_t(i)]);
        if (!text)
            return std::nullopt;
        texts.r[std::size_t(i)] = *text;
    }
    texts.zin = NumberText(pad.ends.source);
    texts.zout = NumberText(pad.ends.load);
    return texts;
}
