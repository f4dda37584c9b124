// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/topologypictures.h"

#include "ui/frmmainlayout.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <array>
#include <span>

namespace {

// Drawing coordinates are pixels at 96 dpi inside the picture. The picture
// stands at 8, 8 pixels in the window, so a field placed at (left, top) twips
// covers the picture from ((left - 120) / 15, (top - 120) / 15), 65 x 18.
constexpr int kLineY = 65;   // the row of the series fields (top 960 twips)
constexpr int kShuntY = 113; // the row of the shunt fields (top 1680 twips)
constexpr int kBridgeY = 25; // the bridge of the bridged-T (top 360 twips)
constexpr int kGroundY = 150;

struct Segment
{
    int x1, y1, x2, y2;
};

// Where a resistor's name stands: beside the field that covers its body.
enum class NameAt { Above, Right, Left };

struct Resistor
{
    const char *name;
    int cx, cy; // centre of the body (and of the field laid over it)
    bool vertical;
    NameAt nameAt;
};

constexpr Segment kLWires[] = {{0, kLineY, 380, kLineY}, {177, kLineY, 177, kGroundY}};
constexpr Resistor kLResistors[] = {{"R1", 136, kLineY, false, NameAt::Above},
                                    {"R2", 177, kShuntY, true, NameAt::Right}};
constexpr int kLGrounds[] = {177};

constexpr Segment kPiWires[] = {{0, kLineY, 380, kLineY}, {112, kLineY, 112, kGroundY}, {241, kLineY, 241, kGroundY}};
constexpr Resistor kPiResistors[] = {{"R1", 177, kLineY, false, NameAt::Above},
                                     {"R2", 112, kShuntY, true, NameAt::Right},
                                     {"R3", 241, kShuntY, true, NameAt::Right}};
constexpr int kPiGrounds[] = {112, 241};

constexpr Segment kTWires[] = {{0, kLineY, 380, kLineY}, {177, kLineY, 177, kGroundY}};
constexpr Resistor kTResistors[] = {{"R1", 129, kLineY, false, NameAt::Above},
                                    {"R2", 233, kLineY, false, NameAt::Above},
                                    {"R3", 177, kShuntY, true, NameAt::Right}};
constexpr int kTGrounds[] = {177};

constexpr Segment kBtWires[] = {{0, kLineY, 380, kLineY},
                                {88, kLineY, 88, kBridgeY},
                                {88, kBridgeY, 266, kBridgeY},
                                {266, kBridgeY, 266, kLineY},
                                {177, kLineY, 177, kGroundY}};
constexpr Resistor kBtResistors[] = {{"R1", 177, kBridgeY, false, NameAt::Left},
                                     {"R2", 137, kLineY, false, NameAt::Above},
                                     {"R3", 217, kLineY, false, NameAt::Above},
                                     {"R4", 177, kShuntY, true, NameAt::Right}};
constexpr int kBtGrounds[] = {177};

struct Junctions
{
    std::array<QPoint, 3> points;
    std::size_t count;
};

const std::array<Junctions, 4> &junctionTable()
{
    static const std::array<Junctions, 4> table{{
        {{QPoint(177, kLineY)}, 1},
        {{QPoint(112, kLineY), QPoint(241, kLineY)}, 2},
        {{QPoint(177, kLineY)}, 1},
        {{QPoint(88, kLineY), QPoint(266, kLineY), QPoint(177, kLineY)}, 3},
    }};
    return table;
}

struct PictureData
{
    const char16_t *title;
    std::span<const Segment> wires;
    std::span<const Resistor> resistors;
    std::span<const int> grounds;
};

constexpr std::array<const char16_t *, 4> kBalancedTitles{u"U", u"O", u"H", u"BridgeH"};

// The second line of a balanced pad, below the shunts and clear of the
// check box the window puts over the picture's right-hand side, and a
// point of the first line mirrored into it: the bridge above the first
// line goes below the second.
constexpr int kSecondY = 160;
constexpr int mirrored(int y)
{
    return y == kLineY ? kSecondY : kSecondY + 26;
}

constexpr std::array<PictureData, 4> kPictures{{
    {u"L", kLWires, kLResistors, kLGrounds},
    {u"π", kPiWires, kPiResistors, kPiGrounds},
    {u"T", kTWires, kTResistors, kTGrounds},
    {u"BridgeT", kBtWires, kBtResistors, kBtGrounds},
}};

constexpr int kBodyLength = 40;
constexpr int kBodyWidth = 12;

void drawGround(QPainter &p, int x)
{
    // A bar across the branch with short strokes below it: the hatched earth.
    p.drawLine(x - 12, kGroundY, x + 12, kGroundY);
    for (int i = 0; i < 5; ++i) {
        const int x0 = x - 10 + i * 5;
        p.drawLine(x0 + 4, kGroundY, x0 - 1, kGroundY + 6);
    }
}

// Notes `text`, drawn in `box` with `align` in the painter's font, and the
// rectangle round its glyphs, where the caller asks for them.
void note(QList<PictureText> *texts, QPainter &p, const QRectF &box, int align, const QString &text)
{
    if (!texts)
        return;
    const QRectF line = p.boundingRect(box, align, text);
    const QFontMetricsF metrics(p.font(), p.device());
    texts->append({text, metrics.tightBoundingRect(text).translated(line.left(), line.top() + metrics.ascent())});
}

// A name on the left of its field, where the one line would run into the
// title: on two lines with the resistor's wire between them, the position's
// name above it, the line mark ("(各線)") below it in the room between the
// wire's far end and the field, smaller as far as it stays legible.
void drawStackedName(QPainter &p, const Resistor &r, const QFont &nameFont, const QString &name, int wireLeft,
                     QList<PictureText> *texts)
{
    const qsizetype space = name.indexOf(u' ');
    const QString position = name.left(space);
    const QString mark = name.mid(space + 1);
    constexpr int kAlign = Qt::AlignRight | Qt::AlignVCenter;
    p.setFont(nameFont);
    const QRect nameBox(r.cx - 126, r.cy - 14, 90, 12);
    p.drawText(nameBox, kAlign, position);
    note(texts, p, nameBox, kAlign, position);

    const QRect markBox(wireLeft + 2, r.cy + 2, r.cx - 34 - (wireLeft + 2), 12);
    QFont fitted = nameFont;
    while (fitted.pixelSize() > 8 && QFontMetricsF(fitted).horizontalAdvance(mark) > markBox.width())
        fitted.setPixelSize(fitted.pixelSize() - 1);
    p.setFont(fitted);
    p.drawText(markBox, kAlign, mark);
    note(texts, p, markBox, kAlign, mark);
}

// Closer to the title than this, a name would read as part of it.
constexpr int kTitleGap = 10;

// `clearOf` is the title's ink, which a name on the left of its field keeps
// clear of (drawStackedName); `wireLeft` the far end of the resistor's wire
// on that side.
void drawResistor(QPainter &p, const Resistor &r, const QFont &nameFont, bool eachLine, const QRectF &clearOf,
                  int wireLeft, QList<PictureText> *texts)
{
    const QRect body = r.vertical ? QRect(r.cx - kBodyWidth / 2, r.cy - kBodyLength / 2, kBodyWidth, kBodyLength)
                                  : QRect(r.cx - kBodyLength / 2, r.cy - kBodyWidth / 2, kBodyLength, kBodyWidth);
    p.fillRect(body, QColor(kPictureBackground));
    p.drawRect(body);

    // The field laid over the body is 65 x 18 pixels; the name stands just
    // outside it.
    p.setFont(nameFont);
    // A position split between the lines: its field holds each line's part.
    const QString name = eachLine ? eachLineName(QString::fromLatin1(r.name)) : QString::fromLatin1(r.name);
    QRect box;
    int align = Qt::AlignVCenter;
    switch (r.nameAt) {
    case NameAt::Above:
        box = eachLine ? QRect(r.cx - 45, r.cy - 24, 90, 14) : QRect(r.cx - 20, r.cy - 24, 40, 14);
        align |= Qt::AlignHCenter;
        break;
    case NameAt::Right:
        box = QRect(r.cx + 36, r.cy - 8, 24, 16);
        align |= Qt::AlignLeft;
        break;
    case NameAt::Left:
        box = eachLine ? QRect(r.cx - 126, r.cy - 8, 90, 16) : QRect(r.cx - 60, r.cy - 8, 24, 16);
        align |= Qt::AlignRight;
        if (name.indexOf(u' ') > 0 &&
            QRectF(p.boundingRect(box, align, name)).intersects(clearOf.adjusted(0, 0, kTitleGap, 0))) {
            drawStackedName(p, r, nameFont, name, wireLeft, texts);
            return;
        }
        break;
    }
    // A wire passing behind the name is cut out around it; on the left of a
    // field the cut reaches the field, so that no stub of wire is left
    // between the name and the field.
    QRectF ink = p.boundingRect(box, align, name).adjusted(-2, 0, 2, 0);
    if (r.nameAt == NameAt::Left)
        ink.setRight(r.cx - 32);
    p.fillRect(ink, QColor(kPictureBackground));
    p.drawText(box, align, name);
    note(texts, p, box, align, name);
}

// The drawing, in pixels at 96 dpi on `p`; `texts`, where given, gets
// every text drawn and its ink.
void drawPicture(QPainter &p, AttType type, PadForm form, const QFont &font, QList<PictureText> *texts)
{
    const bool balanced = form == PadForm::Balanced;
    const int index = static_cast<int>(type);
    const PictureData &data = kPictures.at(index);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));

    QFont titleFont = font;
    titleFont.setPixelSize(16); // 12 points at 96 dpi; the painter scales it
    titleFont.setBold(true);
    p.setFont(titleFont);
    const QRect titleBox(6, 14, 120, 22);
    const QString title = QString::fromUtf16(balanced ? kBalancedTitles.at(std::size_t(index)) : data.title);
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, title);
    const QRectF titleInk = p.boundingRect(titleBox, Qt::AlignLeft | Qt::AlignVCenter, title);
    note(texts, p, titleBox, Qt::AlignLeft | Qt::AlignVCenter, title);

    for (const Segment &s : data.wires) {
        // The second line repeats the first and its bridge; a shunt's wire
        // reaches down to it.
        const bool shunt = s.x1 == s.x2 && s.y2 == kGroundY;
        p.drawLine(s.x1, s.y1, s.x2, balanced && shunt ? kSecondY : s.y2);
        if (balanced && !shunt)
            p.drawLine(s.x1, mirrored(s.y1), s.x2, mirrored(s.y2));
    }
    if (!balanced) {
        for (const int x : data.grounds)
            drawGround(p, x);
    }

    QFont nameFont = font;
    nameFont.setPixelSize(12); // 9 points at 96 dpi
    for (const Resistor &r : data.resistors) {
        QFont fitted = nameFont;
        if (balanced && !r.vertical)
            fitted.setPixelSize(type == AttType::BridgedT ? 10 : 11);
        // The far left end of the wire the resistor sits on.
        int wireLeft = r.cx;
        for (const Segment &s : data.wires) {
            if (!r.vertical && s.y1 == r.cy && s.y2 == r.cy && s.x1 <= r.cx && r.cx <= s.x2)
                wireLeft = std::min(wireLeft, s.x1);
        }
        drawResistor(p, r, balanced && !r.vertical ? fitted : nameFont, balanced && !r.vertical, titleInk, wireLeft,
                     texts);
        if (balanced && !r.vertical) {
            // The second line's part has no field over it: its name below.
            Resistor second = r;
            second.cy = mirrored(r.cy);
            second.nameAt = NameAt::Above;
            const QRect body(second.cx - kBodyLength / 2, second.cy - kBodyWidth / 2, kBodyLength, kBodyWidth);
            p.fillRect(body, QColor(kPictureBackground));
            p.drawRect(body);
            p.setFont(nameFont);
            const QRect box = r.nameAt == NameAt::Left ? QRect(second.cx - 46, second.cy - 7, 24, 14)
                                                       : QRect(second.cx - 20, second.cy + 6, 40, 14);
            p.fillRect(p.boundingRect(box, Qt::AlignHCenter | Qt::AlignVCenter, QString::fromLatin1(r.name))
                           .adjusted(-2, 0, 2, 0),
                       QColor(kPictureBackground));
            p.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, QString::fromLatin1(r.name));
            note(texts, p, box, Qt::AlignHCenter | Qt::AlignVCenter, QString::fromLatin1(r.name));
        }
    }

    const Junctions &dots = junctionTable().at(index);
    p.setBrush(Qt::black);
    for (std::size_t i = 0; i < dots.count; ++i) {
        p.drawEllipse(QPointF(dots.points[i]), 2.5, 2.5);
        if (balanced)
            p.drawEllipse(QPointF(dots.points[i].x(), mirrored(dots.points[i].y())), 2.5, 2.5);
    }
}

} // namespace

QString eachLineName(const QString &text)
{
    return QCoreApplication::translate("TopologyPicture", "%1 (各線)").arg(text);
}

QPixmap topologyPicture(AttType type, qreal scale, const QFont &font)
{
    return topologyPicture(type, PadForm::Single, scale, font);
}

QPixmap topologyPicture(AttType type, PadForm form, qreal scale, const QFont &font)
{
    QPixmap pixmap(qRound(frmMainLayout::kPictureWidth * scale), qRound(frmMainLayout::kPictureHeight * scale));
    pixmap.fill(QColor(kPictureBackground));
    QPainter p(&pixmap);
    p.scale(scale, scale);
    drawPicture(p, type, form, font, nullptr);
    return pixmap;
}

QList<PictureText> pictureTexts(AttType type, PadForm form, const QFont &font)
{
    QPixmap scratch(frmMainLayout::kPictureWidth, frmMainLayout::kPictureHeight);
    QPainter p(&scratch);
    QList<PictureText> texts;
    drawPicture(p, type, form, font, &texts);
    return texts;
}

QString positionName(AttType type, PadForm form, int position)
{
    const QString name = QStringLiteral("R%1").arg(position + 1);
    return lineCount(type, form, position) > 1 ? eachLineName(name) : name;
}

QPixmap topologyPicture(AttType type, qreal scale, const QFont &font, const QString &zin, const QString &zout,
                        const std::array<QString, 4> &resistors)
{
    return topologyPicture(type, PadForm::Single, scale, font, zin, zout, resistors);
}

QPixmap topologyPicture(AttType type, PadForm form, qreal scale, const QFont &font, const QString &zin,
                        const QString &zout, const std::array<QString, 4> &resistors)
{
    QPixmap pixmap = topologyPicture(type, form, scale, font);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    QFont valueFont = font;
    valueFont.setPixelSize(12);
    p.setFont(valueFont);

    // The fields' places per topology, from the window's layout table; the
    // picture stands at 120, 120 twips, 15 twips to the pixel.
    const auto &layout = frmMainLayout::kTypeLayout[std::size_t(type)];
    const std::pair<PadField, QString> fields[] = {{PadField::Zin, zin},         {PadField::Zout, zout},
                                                   {PadField::R1, resistors[0]}, {PadField::R2, resistors[1]},
                                                   {PadField::R3, resistors[2]}, {PadField::R4, resistors[3]}};
    const int count = topology(type).resistorCount;
    for (const auto &[field, text] : fields) {
        const frmMainLayout::FieldLayout &place = layout[std::size_t(field)];
        const int resistor = int(field) - int(PadField::R1);
        if (place.shown != frmMainLayout::Shown::At || resistor >= count)
            continue;
        const QRectF box((place.left - 120) / 15.0, (place.top - 120) / 15.0, 975 / 15.0, 270 / 15.0);
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.setBrush(place.lightBlue ? QColor(192, 255, 255) : QColor(Qt::white));
        p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(Qt::black);
        // A longer text (two parts, "470Ω//15KΩ") in a smaller size, as far
        // as it stays legible; past that cut with "…" (the window showing
        // the picture gives the whole text as its tooltip).
        const QRectF room = box.adjusted(3, 0, -3, 0);
        QFont fitted = valueFont;
        while (fitted.pixelSize() > 8 && QFontMetricsF(fitted).horizontalAdvance(text) > room.width())
            fitted.setPixelSize(fitted.pixelSize() - 1);
        p.setFont(fitted);
        p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(fitted).elidedText(text, Qt::ElideRight, room.width()));
        p.setFont(valueFont);
    }
    return pixmap;
}
