// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The yardstick of the window's start-up: a bare Qt Widgets window of a
// given size, shown at once.

#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(argc > 2 ? std::atoi(argv[1]) : 411, argc > 2 ? std::atoi(argv[2]) : 601);
    window.show();
    return app.exec();
}
