// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// ohmix-cli from its arguments to its exit status: the command, its options,
// the help texts.

#include <QStringList>

int runCli(const QStringList &arguments);
