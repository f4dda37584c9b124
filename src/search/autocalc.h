#pragma once

// The whole job behind the AutoCalc button: confirmation, normalisation and
// checks, candidate list, targets, combination search, report, clean-up.

#include "search/searchhost.h"
#include "search/searchjob.h"
#include "search/searchtypes.h"
#include "settings/catalogue.h"

#include <cstdint>

// Runs one job to its end. Every way out after the inputs are locked passes
// through the one clean-up (pointer normal, inputs unlocked, break cleared).
// A search that would file more than `maxFilings` pairs ends with the
// out-of-memory message, before any question and without touching
// result.txt; tests lower the bound to a few filings.
void autoCalc(const SearchJob &job, const Catalogue &catalogue, SearchHost &host,
              std::int64_t maxFilings = kMaxFilings);
