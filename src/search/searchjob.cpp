// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "search/searchjob.h"

#include "fields/mainfields.h"

namespace {

QString valueOf(const MainFieldValues &fields, const char *key)
{
    for (const SettingKey &k : kSettingKeys) {
        if (QLatin1StringView(k.key) == QLatin1StringView(key))
            return fields.fieldValue(k);
    }
    return {};
}

} // namespace

SearchJob searchJobOf(const MainFieldValues &fields)
{
    const auto value = [&fields](const char *key) { return valueOf(fields, key); };
    SearchJob job;
    job.attType = fields.curType();
    job.ztgtText = value("ZTGT");
    job.zinText = value("ZIN");
    job.zoutText = value("ZOUT");
    job.r2Text = value("R2");
    job.r3Text = value("R3");
    job.dbTolText = value("DIFFPER");
    job.zTolText = value("ZPER");
    job.stepMode = value("STEPTYPE") == QLatin1StringView("1") ? StepMode::DirectList : StepMode::ConstantInterval;
    job.fromText = value("FROM");
    job.toText = value("TO");
    job.stepText = value("STEP");
    job.targetListText = value("TARGETDBS");
    job.minResText = value("MINRES");
    job.maxResText = value("MAXRES");
    job.seriesName = value("RESNAME");
    static constexpr const char *kAddText[] = {"ADDRES", "ADDRES2", "ADDRES3", "ADDRES4"};
    static constexpr const char *kAddUse[] = {"USEADDRES", "USEADDRES2", "USEADDRES3", "USEADDRES4"};
    for (std::size_t i = 0; i < 4; ++i) {
        job.addUse[i] = value(kAddUse[i]) == QLatin1StringView("1");
        job.addText[i] = value(kAddText[i]);
    }
    job.combine.series = value("COMBINESERIES") == QLatin1StringView("1");
    job.combine.parallel = value("COMBINEPARALLEL") == QLatin1StringView("1");
    return job;
}
