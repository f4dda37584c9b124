// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "search/searchjob.h"

#include "fields/mainfields.h"
#include "settings/catalogue.h"

// Copies the window's fields into a SearchJob by value, so later edits of the fields don't reach
// the job. Texts go in as they stand, with no parsing or range check here. initialSearchJob takes
// the same path over freshly made fields.
SearchJob searchJobOf(const MainFieldValues &fields)
{
    const auto value = [&fields](Setting key) { return fields.fieldValue(settingKey(key)); };
    SearchJob job;
    job.attType = fields.curType();
    // Only the exact text "1" gives Balanced; "0", "01" or an empty text gives Single.
    job.form = value(Setting::BALANCED) == QLatin1StringView("1") ? PadForm::Balanced : PadForm::Single;
    job.ztgtText = value(Setting::ZTGT);
    job.zinText = value(Setting::ZIN);
    job.zoutText = value(Setting::ZOUT);
    job.r2Text = value(Setting::R2);
    job.r3Text = value(Setting::R3);
    job.dbTolText = value(Setting::DIFFPER);
    job.zTolText = value(Setting::ZPER);
    job.stepMode =
        value(Setting::STEPTYPE) == QLatin1StringView("1") ? StepMode::DirectList : StepMode::ConstantInterval;
    job.fromText = value(Setting::FROM);
    job.toText = value(Setting::TO);
    job.stepText = value(Setting::STEP);
    job.targetListText = value(Setting::TARGETDBS);
    job.minResText = value(Setting::MINRES);
    job.maxResText = value(Setting::MAXRES);
    job.seriesName = value(Setting::RESNAME);
    // Paired by index with kAddUse: entry i of both describes the same add list, so reorder them
    // together.
    static constexpr Setting kAddText[] = {Setting::ADDRES, Setting::ADDRES2, Setting::ADDRES3, Setting::ADDRES4};
    static constexpr Setting kAddUse[] = {Setting::USEADDRES, Setting::USEADDRES2, Setting::USEADDRES3,
                                          Setting::USEADDRES4};
    for (std::size_t i = 0; i < 4; ++i) {
        job.addUse[i] = value(kAddUse[i]) == QLatin1StringView("1");
        // Copied even when the box is off, so a reader must check addUse[i] first.
        job.addText[i] = value(kAddText[i]);
    }
    job.combine.series = value(Setting::COMBINESERIES) == QLatin1StringView("1");
    job.combine.parallel = value(Setting::COMBINEPARALLEL) == QLatin1StringView("1");
    return job;
}

SearchJob initialSearchJob(AttType type)
{
    MainFields fields;
    // Must come before searchJobOf, which reads the fields just once.
    fields.selectSeries(QString::fromUtf16(kDefaultSeriesName));
    SearchJob job = searchJobOf(fields);
    // Set last, since searchJobOf has filled attType from curType.
    job.attType = type;
    return job;
}
