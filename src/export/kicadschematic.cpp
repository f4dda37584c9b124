// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "export/kicadschematic.h"

#include <QUuid>

#include <algorithm>
#include <map>

namespace {

// Positions are counted in steps of KiCad's 1.27 mm (50 mil) grid and
// written in millimetres from whole hundredths, so that no coordinate drifts
// off the grid by a rounding.
QString mm(int grid)
{
    // One grid step is 127 hundredths of a millimetre, so 30 steps are 3810 hundredths, written as
    // 38.1.
    const int hundredths = grid * 127;
    const int whole = hundredths / 100;
    // The remainder takes the sign of the dividend in C++; the sign is already in the whole part,
    // so the decimals are written without it.
    const int rest = std::abs(hundredths % 100);
    QString text = QString::number(whole);
    if (grid < 0 && whole == 0)
        text.prepend(u'-');
    if (rest != 0) {
        text += u'.' + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
        // rest is not zero here, so a nonzero digit ends the loop before it reaches the decimal
        // point.
        while (text.endsWith(u'0'))
            text.chop(1);
    }
    return text;
}

QString at(int x, int y, int angle = 0)
{
    return QStringLiteral("(at %1 %2 %3)").arg(mm(x), mm(y)).arg(angle);
}

// Writes a text as an S-expression string. Quotes and backslashes are escaped so that they cannot
// end the string early, and a line break becomes the two characters \n. Carriage returns are
// dropped, so CR LF gives one break.
QString quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c != u'\r')
            out += c;
    }
    return out + u'"';
}

constexpr const char *kHidden = "(effects (font (size 1.27 1.27)) hide)";
constexpr const char *kStroke = "(stroke (width 0) (type default) (color 0 0 0 0))";

// The resistor of the Device library, as its own file would hold it: a
// 2.032 by 5.08 mm body and two passive pins of 1.27 mm, pin 1 at the top.
constexpr const char *kDeviceR =
    "  (lib_symbols\n"
    "    (symbol \"Device:R\" (pin_numbers hide) (pin_names (offset 0)) (in_bom yes) (on_board yes)\n"
    "      (property \"Reference\" \"R\" (id 0) (at 2.032 0 90) (effects (font (size 1.27 1.27))))\n"
    "      (property \"Value\" \"R\" (id 1) (at 0 0 90) (effects (font (size 1.27 1.27))))\n"
    "      (property \"Footprint\" \"\" (id 2) (at -1.778 0 90) (effects (font (size 1.27 1.27)) hide))\n"
    "      (property \"Datasheet\" \"~\" (id 3) (at 0 0 0) (effects (font (size 1.27 1.27)) hide))\n"
    "      (property \"ki_keywords\" \"R res resistor\" (id 4) (at 0 0 0) (effects (font (size 1.27 1.27)) hide))\n"
    "      (property \"ki_description\" \"Resistor\" (id 5) (at 0 0 0) (effects (font (size 1.27 1.27)) hide))\n"
    "      (symbol \"R_0_1\"\n"
    "        (rectangle (start -1.016 -2.54) (end 1.016 2.54)\n"
    "          (stroke (width 0.254) (type default) (color 0 0 0 0))\n"
    "          (fill (type none))\n"
    "        )\n"
    "      )\n"
    "      (symbol \"R_1_1\"\n"
    "        (pin passive line (at 0 3.81 270) (length 1.27)\n"
    "          (name \"~\" (effects (font (size 1.27 1.27))))\n"
    "          (number \"1\" (effects (font (size 1.27 1.27))))\n"
    "        )\n"
    "        (pin passive line (at 0 -3.81 90) (length 1.27)\n"
    "          (name \"~\" (effects (font (size 1.27 1.27))))\n"
    "          (number \"2\" (effects (font (size 1.27 1.27))))\n"
    "        )\n"
    "      )\n"
    "    )\n"
    "  )\n";

// The layout, in grid steps.
constexpr int kLabelX = 30; // the rails' left end, where their labels stand
// Twelve steps right of the labels, so that a rail has a clear stretch before the first part joins
// it.
constexpr int kFirstPartX = 42;
constexpr int kPartPitch = 12; // 15.24 mm between parts: room for the texts on their left
constexpr int kTopRailY = 30;
constexpr int kRailPitch = 4;
constexpr int kPinOffset = 3; // Device:R's pins, 3.81 mm from its centre
constexpr int kAsideX = 4;    // pin 2's way round beside its part

// A place on the sheet in grid steps, with y growing downwards; mm() converts it only when it is
// written.
struct Point
{
    int x = 0;
    int y = 0;
};

// The ISO sheets KiCad offers, landscape, in millimetres: the drawing takes
// the smallest that holds it with the frame's margin on the right and the
// title block's height below it (a long chain of sections outgrows A4).
struct Paper
{
    const char *name;
    int width;
    int height;
};
// Must stay in ascending order, since paperFor takes the first sheet that fits.
constexpr Paper kPapers[] = {{"A4", 297, 210}, {"A3", 420, 297}, {"A2", 594, 420}, {"A1", 841, 594}, {"A0", 1189, 841}};
constexpr int kFrameMarginMm = 12;
constexpr int kTitleBlockMm = 45;

// Takes the drawing's right and bottom edges in grid steps. Width alone allows 14 parts on A4:
// their edge at 214 steps needs 283.78 mm with the margin, while 15 parts reach 226 steps, need
// 299.02 mm and move to A3. A drawing too large for every sheet gets the last one, A0.
const char *paperFor(int rightGrid, int bottomGrid)
{
    const double right = rightGrid * 1.27 + kFrameMarginMm;
    const double bottom = bottomGrid * 1.27 + kTitleBlockMm;
    for (const Paper &p : kPapers) {
        if (right <= p.width && bottom <= p.height)
            return p.name;
    }
    return kPapers[std::size(kPapers) - 1].name;
}

// Draws one board. wire() appends to m_body while write() collects symbols and labels in texts of
// its own, and the pieces are put together at the end. The UUID counter and m_body carry over
// between calls, so a Writer serves for a single write(). It keeps a reference to the board, which
// must outlive it.
class Writer
{
public:
    explicit Writer(const BoardParts &board) : m_board(board) { m_seed = board.title + board.comments.join(u'\n'); }

    QByteArray write(bool wholeFile);

private:
    // A version 5 UUID is a hash of the namespace and a name, here the seed (title and comments)
    // and a running number. The number keeps the items of one drawing apart. An added, removed or
    // moved call shifts the ids of the items after it.
    QString uuid()
    {
        // Part of every hash: another value here would change every UUID in the output.
        static const QUuid ns(QStringLiteral("{5c3c2f36-0b8e-4f0e-9a55-7d3f3c1e0a41}"));
        return QUuid::createUuidV5(ns, QStringLiteral("%1/%2").arg(m_seed).arg(m_next++))
            .toString(QUuid::WithoutBraces);
    }
    // A wire without length is left out before uuid() is called, so it uses up no number.
    void wire(Point a, Point b)
    {
        if (a.x == b.x && a.y == b.y)
            return;
        m_body += QStringLiteral("  (wire (pts (xy %1 %2) (xy %3 %4)) %5 (uuid %6))\n")
                      .arg(mm(a.x), mm(a.y), mm(b.x), mm(b.y), QLatin1StringView(kStroke), uuid());
    }

    const BoardParts &m_board;
    QString m_seed;
    int m_next = 0;
    QString m_body;
};

QByteArray Writer::write(bool wholeFile)
{
    const std::vector<QString> &nets = m_board.nets;
    // Ground is recognised by its label. Without such a net the index is -1, which matches no
    // part's net and is skipped when the rails are drawn.
    const int ground = [&] {
        for (std::size_t i = 0; i < nets.size(); ++i) {
            if (netLabel(nets[i]) == QStringLiteral("GND"))
                return int(i);
        }
        return -1;
    }();
    // Rails top down in net order, ground at the bottom.
    std::map<int, int> railY;
    int rails = 0;
    std::vector<bool> used(nets.size(), false);
    for (const BoardPart &part : m_board.parts) {
        used[std::size_t(part.a)] = true;
        used[std::size_t(part.b)] = true;
    }
    // Only nets that a part touches take a rail, so the unused ports of an unbalanced pad leave no
    // gaps.
    for (std::size_t i = 0; i < nets.size(); ++i) {
        if (int(i) != ground && used[i])
            railY[int(i)] = kTopRailY + kRailPitch * rails++;
    }
    // With two rails besides ground they lie at 30 and 34, the part centres at 42, the pins at 39
    // and 45, the way round at 47 and ground at 50.
    const int partY = kTopRailY + kRailPitch * rails + 4;
    const int asideY = partY + kPinOffset + 2;
    // Three steps below the way round, so that its horizontal piece does not run along the ground
    // rail. The entry is set even when ground is -1, because the sheet size is worked out from it.
    railY[ground] = asideY + 3;

    // Where each part meets each rail.
    std::map<int, std::vector<Point>> joins;
    QString symbols;
    QString instances;
    for (std::size_t j = 0; j < m_board.parts.size(); ++j) {
        const BoardPart &part = m_board.parts[j];
        int top = part.a;
        int bottom = part.b;
        // Ground lies below the parts and the other rails above, so a part listed from ground
        // upwards is turned over to bring pin 1 to the upper rail. A resistor has no polarity, so
        // the circuit stays the same.
        if (top == ground && bottom != ground)
            std::swap(top, bottom);
        const int x = kFirstPartX + kPartPitch * int(j);
        const Point pin1{x, partY - kPinOffset};
        const Point pin2{x, partY + kPinOffset};
        // On its way up this wire may cross other rails. KiCad does not connect wires that merely
        // cross, so only the rail where the wire ends is joined.
        wire(pin1, {x, railY[top]});
        joins[top].push_back({x, railY[top]});
        if (bottom == ground) {
            wire(pin2, {x, railY[ground]});
            joins[ground].push_back({x, railY[ground]});
        } else {
            // Pin 2 faces down but its rail is above: the wire goes two steps down, four to the
            // right, clear of the body, and up. It therefore meets the rail at x + 4, not at x,
            // and the join is recorded there.
            wire(pin2, {x, asideY});
            wire({x, asideY}, {x + kAsideX, asideY});
            wire({x + kAsideX, asideY}, {x + kAsideX, railY[bottom]});
            joins[bottom].push_back({x + kAsideX, railY[bottom]});
        }

        // Used twice, as the symbol's own UUID and in its path under symbol_instances. KiCad
        // matches the two to find the reference, so they must be the same.
        const QString id = uuid();
        const PartDetails &d = m_board.details;
        // Builds one field of the symbol. Each number may occur once per symbol; KiCad 6 reserves
        // 0 to 3 for Reference, Value, Footprint and Datasheet, so the added Tolerance and Power
        // follow as 4 and 5.
        const auto property = [&](const char *name, const QString &value, int number, const QString &place,
                                  bool shown) {
            return QStringLiteral("    (property \"%1\" %2 (id %3) %4 %5)\n")
                .arg(QLatin1StringView(name), quoted(value))
                .arg(number)
                .arg(place, shown ? QStringLiteral("(effects (font (size 1.27 1.27)) (justify right))")
                                  : QLatin1StringView(kHidden));
        };
        symbols += QStringLiteral(
                       "  (symbol (lib_id \"Device:R\") %1 (unit 1)\n    (in_bom yes) (on_board yes)\n    (uuid %2)\n")
                       .arg(at(x, partY), id);
        // Reference and value stand two steps left of the centre, one step above and one below it.
        // They are justified right, so longer texts grow away from the body.
        symbols += property("Reference", part.reference, 0, at(x - 2, partY - 1), true);
        symbols += property("Value", part.value, 1, at(x - 2, partY + 1), true);
        symbols += property("Footprint", d.footprint, 2, at(x, partY), false);
        symbols += property("Datasheet", QStringLiteral("~"), 3, at(x, partY), false);
        symbols += property("Tolerance", d.tolerance, 4, at(x, partY), false);
        symbols += property("Power", d.power, 5, at(x, partY), false);
        symbols += QStringLiteral("    (pin \"1\" (uuid %1))\n    (pin \"2\" (uuid %2))\n  )\n").arg(uuid(), uuid());
        instances +=
            QStringLiteral("    (path \"/%1\"\n      (reference %2) (unit 1) (value %3) (footprint %4)\n    )\n")
                .arg(id, quoted(part.reference), quoted(part.value), quoted(d.footprint));
    }

    // The rails, their labels and the junctions on them.
    QString labels;
    // The map is ordered by net index, so rails and labels come out in the same order on each run,
    // which the numbered UUIDs rely on.
    for (const auto &[net, y] : railY) {
        if (net < 0)
            continue;
        const std::vector<Point> &points = joins[net];
        if (points.empty())
            continue; // a port this form does not use (ground of a balanced pad)
        // A rail runs from the labels to its rightmost join and no further, so no loose end sticks
        // out past the last part.
        int right = kLabelX;
        for (const Point &p : points)
            right = std::max(right, p.x);
        wire({kLabelX, y}, {right, y});
        // At the right end the rail and the part's wire meet end to end and need no junction. With
        // joins at 46 and 66 the rail runs from 30 to 66, and only 46 gets one.
        for (const Point &p : points) {
            if (p.x < right)
                m_body +=
                    QStringLiteral("  (junction (at %1 %2) (diameter 0) (color 0 0 0 0))\n").arg(mm(p.x), mm(p.y));
        }
        const QString name = netLabel(nets[std::size_t(net)]);
        if (m_board.ports[std::size_t(net)]) {
            // The shape is only the label's outline and electrical hint; ports other than these
            // three, such as a balanced form's second line, become bidirectional.
            const QString shape = name == QStringLiteral("GND")   ? QStringLiteral("passive")
                                  : name == QStringLiteral("IN")  ? QStringLiteral("input")
                                  : name == QStringLiteral("OUT") ? QStringLiteral("output")
                                                                  : QStringLiteral("bidirectional");
            labels += QStringLiteral("  (global_label %1 (shape %2) %3 (fields_autoplaced)\n    (effects (font (size "
                                     "1.27 1.27)) (justify right))\n    (uuid %4)\n  )\n")
                          .arg(quoted(name), shape, at(kLabelX, y, 180), uuid());
        } else {
            // One step in from the rail's left end, because a local label names a wire only if its
            // anchor lies on it.
            labels += QStringLiteral("  (label %1 %2\n    (effects (font (size 1.27 1.27)) (justify left bottom))\n    "
                                     "(uuid %3)\n  )\n")
                          .arg(quoted(name), at(kLabelX + 1, y), uuid());
        }
    }

    // Built after the items, since the sheet size needs the ground rail's final place. The sheet's
    // own UUID is thus the last one drawn, and the items have the same UUIDs in the file and on
    // the clipboard.
    QString head =
        QStringLiteral("(kicad_sch (version 20211123) (generator ohmix)\n\n  (uuid %1)\n\n  (paper \"%2\")\n\n")
            .arg(uuid(), QLatin1StringView(paperFor(kFirstPartX + kPartPitch * int(m_board.parts.size()) + kAsideX,
                                                    railY[ground] + 1)));
    head += QStringLiteral("  (title_block\n    (title %1)\n").arg(quoted(m_board.title));
    // KiCad's title block has nine comment fields. Further comments are not written, though they
    // still count towards the UUID seed.
    for (qsizetype i = 0; i < std::min<qsizetype>(m_board.comments.size(), 9); ++i)
        head += QStringLiteral("    (comment %1 %2)\n").arg(i + 1).arg(quoted(m_board.comments[i]));
    head += QStringLiteral("  )\n\n");
    // The clipboard form leaves out the header, title block and instance tables, which belong to a
    // whole file.
    if (!wholeFile)
        return (QLatin1StringView(kDeviceR) + u'\n' + m_body + u'\n' + labels + u'\n' + symbols).toUtf8();
    QString file = head + QLatin1StringView(kDeviceR) + u'\n' + m_body + u'\n' + labels + u'\n' + symbols +
                   QStringLiteral("\n  (sheet_instances\n    (path \"/\" (page \"1\"))\n  )\n\n  (symbol_instances\n") +
                   instances + QStringLiteral("  )\n)\n");
    return file.toUtf8();
}

} // namespace

QByteArray kicadSchematic(const BoardParts &board)
{
    // A new Writer starts counting at 0, so repeated calls for the same board give the same bytes.
    return Writer(board).write(true);
}

QByteArray kicadClipboard(const BoardParts &board)
{
    return Writer(board).write(false);
}
