// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/windowplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

// The frame around the client area: the window's own once it has one,
// before that the main window's (the same window manager draws both).
QMargins frameMargins(const QWidget *window, const QWidget *like)
{
    for (const QWidget *w : {window, like}) {
        if (w && w->isVisible()) {
            const QRect frame = w->frameGeometry();
            const QRect client = w->geometry();
            // Differences of like edges give the border widths: a client left of 108 in a frame
            // left of 100 is a margin of 8.
            return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom()};
        }
    }
    // With neither window shown the margins are zero, and the frame is taken to be as large as the
    // client area.
    return {};
}

// `frame` moved inside `area`; where it is larger, its top left corner
// stays inside.
QRect inside(QRect frame, const QRect &area)
{
    // QRect::right() is left + width - 1, hence the + 1. In an area from 0 to 1919 a frame 800
    // wide may start at 1120 at most. One 2000 wide would give -80; the max raises that to 0,
    // which also keeps clamp's bounds in order.
    frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
    frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    return frame;
}

// The shared area in pixels, multiplied in 64 bits; frames that merely touch share nothing and
// give 0.
qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// The client size fitted into the area with the frame around it.
QSize fitted(QSize client, const QMargins &margins, const QRect &area)
{
    const QSize room = area.size().shrunkBy(margins);
    // Margins larger than the area leave no room, so the size is held at 1 by 1 or more.
    return client.boundedTo(room).expandedTo(QSize(1, 1));
}

// Falls back from the screen at the point to the window's own, then to the primary one. An empty
// result means there is no screen; callers test for it and leave the place as it is.
QRect availableArea(const QWidget *window, const QPoint &at)
{
    const QScreen *screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

QString placeText(const QWidget *window)
{
    const QPoint corner = window->pos();
    const QSize size = window->size();
    return QStringLiteral("%1,%2,%3,%4").arg(corner.x()).arg(corner.y()).arg(size.width()).arg(size.height());
}

bool restorePlace(QWidget *window, const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    if (v[2] <= 0 || v[3] <= 0)
        return false;
    // The middle of the stored place picks the screen, so a corner slightly off an edge does not:
    // 100,50,800,600 asks for the screen at 500,350.
    const QRect area = availableArea(window, QPoint(v[0] + v[2] / 2, v[1] + v[3] / 2));
    if (area.isEmpty())
        return false;
    const QMargins margins = frameMargins(window, window->parentWidget());
    const QSize client = fitted({v[2], v[3]}, margins, area);
    // The size is fitted before the frame is moved. With margins 8,31,8,8 and an area of 1920 by
    // 1040 at 0,0, "1800,900,800,600" has a frame of 816 by 639 and lands at 1104,401.
    const QRect frame = inside(QRect(QPoint(v[0], v[1]), client.grownBy(margins)), area);
    window->resize(client);
    window->move(frame.topLeft());
    return true;
}

void keepOnScreen(QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect area = availableArea(window, frame.center());
    // Only the position changes here, never the size.
    if (area.isEmpty() || area.contains(frame))
        return;
    window->move(inside(frame, area).topLeft());
}

void placeBeside(QWidget *window, const QWidget *main, std::span<QWidget *const> others)
{
    // A window that has not chosen its size takes the one its layout asks
    // for, as its first showing would give it.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QRect mainFrame = main->frameGeometry();
    const QRect area = availableArea(window, mainFrame.center());
    if (area.isEmpty())
        return;
    const QMargins margins = frameMargins(window, main);
    const QSize client = fitted(window->size(), margins, area);
    const QSize size = client.grownBy(margins);
    // The order is the preference among equals, as the comparison below keeps the earlier one.
    const QRect candidates[] = {
        QRect(QPoint(mainFrame.right() + 1, mainFrame.top()), size),
        QRect(QPoint(mainFrame.left() - size.width(), mainFrame.top()), size),
        QRect(QPoint(mainFrame.left(), mainFrame.bottom() + 1), size),
        QRect(QPoint(mainFrame.left(), mainFrame.top() - size.height()), size),
    };
    QRect best;
    qint64 least = std::numeric_limits<qint64>::max();
    for (const QRect &candidate : candidates) {
        // Moving a candidate inside the area can push it back over the main window, so that
        // overlap counts too.
        const QRect frame = inside(candidate, area);
        qint64 covered = overlap(frame, mainFrame);
        for (const QWidget *other : others) {
            // The list may hold null entries, hidden windows and the window being placed; none of
            // them counts.
            if (other && other != window && other->isVisible())
                covered += overlap(frame, other->frameGeometry());
        }
        if (covered < least) {
            least = covered;
            best = frame;
        }
    }
    window->resize(client);
    window->move(best.topLeft());
}
