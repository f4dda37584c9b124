// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// An INI file held as its lines of bytes, so that changing one key rewrites
// that one line and leaves every other byte of a hand-kept file alone.
//
// Layout as read here:
// - lines end at LF, CR LF or a lone CR, which each line keeps as it was;
// - "[name]" (blanks around it allowed, anything after "]" ignored) opens a
//   section; only the first section of a name counts;
// - "key=value" inside a section is a key; the first line of a key counts;
// - a line whose first non-blank character is ";" or "#" is a comment; lines
//   without "=", and keys before the first section, belong to no key;
// - section and key names match without regard to letter case.

#include "text/translation.h"
#include "settings/textencoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Shown as translatedText("Files", kReadsOtherwiseReason).
inline constexpr const char16_t *kReadsOtherwiseReason =
    OHMIX_TR16("Files", "書き込むと他の値の読み方が変わってしまいます");

class IniDocument
{
public:
    IniDocument() = default;
    explicit IniDocument(const QByteArray &bytes);

    // Reads the whole file; a file that cannot be read gives an empty
    // document, which reads every key as missing.
    static IniDocument load(const QString &path);

    // Reads the whole file when it is a regular file of a settings file's
    // size; nullopt with the reason otherwise (missing, a FIFO or a device,
    // too large, unreadable).
    static std::optional<IniDocument> read(const QString &path, QString *reason);

    QByteArray bytes() const;
    TextEncoding encoding() const { return m_encoding; }
    // A file starting with a UTF-16 or UTF-32 byte order mark: readable as
    // nothing, and not to be written over with 8-bit lines.
    bool isForeignUnicode() const { return m_foreignUnicode; }

    // The value as the file holds it: blanks trimmed, one pair of enclosing
    // double quotes removed, cut at a NUL. nullopt when section or key is
    // missing.
    std::optional<QString> value(const QString &section, const QString &key, qsizetype byteLimit = -1) const;

    // What the profile reader of the settings file hands over: the value cut
    // to 254 bytes; "" for a missing key and for the stored text "not found".
    QString profileString(const QString &section, const QString &key) const;

    // The key names of a section, in file order, with their file spelling.
    QStringList keys(const QString &section) const;

    // Sets the line of `key` to "key= value" (keeping the key's spelling and
    // whatever stands before the "="), or adds the line at the end of the
    // section's keys, or adds the section at the end of the file. Fails,
    // changing nothing, when the value cannot be stored as one line in the
    // file's encoding, or when the new bytes would not read back like the
    // document: the encoding is decided for the whole file, so a write that
    // removes the only bytes that made a file CP932 would change how every
    // other value reads (kReadsOtherwiseReason).
    bool setValue(const QString &section, const QString &key, const QString &value, QString *reason);

    // True when both documents hold the same lines, sections and keys with
    // the same values as read.
    bool readsLike(const IniDocument &other) const;

private:
    enum class Kind { Other, Section, Key };
    struct Line
    {
        QByteArray text; // without its line end
        QByteArray eol;  // "\r\n", "\n", "\r", or "" for a last line without one
        Kind kind = Kind::Other;
        QString name;          // section or key name, decoded
        qsizetype equals = -1; // position of "=" in text for a key line
    };

    bool applyValue(const QString &section, const QString &key, const QString &value, QString *reason);
    void classify(Line &line, qsizetype skip) const;
    qsizetype findSection(const QString &section) const;
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(qsizetype header, const QString &key) const;
    QByteArray defaultEol() const;

    std::vector<Line> m_lines;
    TextEncoding m_encoding = TextEncoding::Utf8;
    bool m_foreignUnicode = false;
};
