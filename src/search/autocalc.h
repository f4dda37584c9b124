#pragma once

// The whole job behind the AutoCalc button: confirmation, normalisation and
// checks, candidate list, targets, combination search, report, clean-up.

#include "search/searchhost.h"
#include "search/searchjob.h"
#include "settings/catalogue.h"

// Runs one job to its end. Every way out after the inputs are locked passes
// through the one clean-up (pointer normal, inputs unlocked, break cleared).
void autoCalc(const SearchJob &job, const Catalogue &catalogue, SearchHost &host);
