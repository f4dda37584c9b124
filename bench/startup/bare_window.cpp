// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The yardstick of the window's start-up: a bare Qt Widgets window of a
// given size, shown at once; with a third argument, that text on a label
// in it. A window with no text never reads the font configuration nor
// loads a font, which every window that shows Japanese does.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(argc > 2 ? std::atoi(argv[1]) : 411, argc > 2 ? std::atoi(argv[2]) : 601);
    if (argc > 3) {
        auto *label = new QLabel(QString::fromUtf8(argv[3]), &window);
        label->move(8, 8);
    }
    window.show();
    return app.exec();
}
