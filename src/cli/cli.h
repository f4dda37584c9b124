#pragma once

// ohmix-cli from its arguments to its exit status: the command, its options,
// the help texts.

#include <QStringList>

int runCli(const QStringList &arguments);
