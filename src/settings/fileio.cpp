// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "settings/fileio.h"

#include "text/translation.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

bool fail(QString *reason, const QString &why)
{
    if (reason)
        *reason = reasonText(why);
    return false;
}

constexpr TrText kNotRegular = OHMIX_TR("Files", "通常のファイルではありません");
constexpr TrText kShortWrite = OHMIX_TR("Files", "書き込みが途中で止まりました");

QString tooLarge(qint64 maxBytes)
{
    return QCoreApplication::translate("Files", "ファイルが大きすぎます (上限 %1 バイト)").arg(maxBytes);
}

struct KnownReason
{
    int code;
    const char *english; // the text Qt gives for the code on any locale
    const char16_t *japanese; // the program's text, in the interface language as shown
};

const std::array kKnownReasons = {
    KnownReason{ENOSPC, "No space left on device", OHMIX_TR16("Files", "ディスクの空き容量がありません")},
    KnownReason{EACCES, "Permission denied", OHMIX_TR16("Files", "アクセスが許可されていません")},
    KnownReason{EPERM, "Operation not permitted", OHMIX_TR16("Files", "アクセスが許可されていません")},
    KnownReason{EROFS, "Read-only file system", OHMIX_TR16("Files", "読み取り専用のファイルシステムです")},
    KnownReason{ENOENT, "No such file or directory", OHMIX_TR16("Files", "ファイルまたはフォルダが見つかりません")},
    KnownReason{EISDIR, "Is a directory", OHMIX_TR16("Files", "ファイルではなくフォルダです")},
#ifdef EDQUOT
    KnownReason{EDQUOT, "Disk quota exceeded", OHMIX_TR16("Files", "ディスクの使用量の上限を超えました")},
#endif
    KnownReason{EIO, "Input/output error", OHMIX_TR16("Files", "入出力エラーが発生しました")},
    KnownReason{EFBIG, "File too large", OHMIX_TR16("Files", "ファイルが大きすぎます")},
};

} // namespace

QString reasonText(const QString &systemReason)
{
    for (const KnownReason &known : kKnownReasons) {
        // The system may speak the user's language already; both its words
        // and the English ones name the same failure.
        // Qt passes a few of its reasons through the program's translations
        // (the toolkit's own Japanese texts are installed at start-up).
        if (systemReason == QLatin1StringView(known.english) ||
            systemReason == QString::fromLocal8Bit(std::strerror(known.code)) ||
            systemReason == QCoreApplication::translate("QIODevice", known.english))
            return translatedText("Files", known.japanese);
    }
    return systemReason;
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes, QString *reason)
{
    QFile file;
#ifdef Q_OS_UNIX
    // Opened without waiting: a FIFO opened for reading would wait for a
    // writer forever. The kind of file is then asked of what was opened,
    // so it cannot change between the look and the read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        fail(reason, QString::fromLocal8Bit(std::strerror(code)));
        return std::nullopt;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fail(reason, kNotRegular);
        return std::nullopt;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fail(reason, file.errorString());
        return std::nullopt;
    }
#else
    file.setFileName(path);
    if (!QFileInfo(path).isFile()) {
        fail(reason, QFileInfo::exists(path) ? kNotRegular.text() : QStringLiteral("No such file or directory"));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        fail(reason, file.errorString());
        return std::nullopt;
    }
#endif
    // One byte past the limit tells a file at the limit from a larger one,
    // also when the size the system reports is not the size read.
    // In pieces rather than one buffer of the limit's size: a settings file
    // is a few kilobytes, and the limit is far above it.
    QByteArray bytes;
    constexpr qint64 kPiece = 64 * 1024;
    while (bytes.size() <= maxBytes) {
        const QByteArray piece = file.read(std::min(kPiece, maxBytes + 1 - bytes.size()));
        if (file.error() != QFileDevice::NoError) {
            fail(reason, file.errorString());
            return std::nullopt;
        }
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (bytes.size() > maxBytes) {
        fail(reason, tooLarge(maxBytes));
        return std::nullopt;
    }
    return bytes;
}

bool writeAll(QIODevice &device, QByteArrayView bytes, QString *reason)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A write that took only part of the bytes says nothing of why; the
        // next one for the rest fails with the system's reason.
        const qint64 n = device.write(bytes.data() + done, bytes.size() - done);
        if (n < 0)
            return fail(reason, device.errorString());
        if (n == 0)
            return fail(reason, kShortWrite);
        done += qsizetype(n);
    }
    return true;
}

bool replaceFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile out(path);
    // Unbuffered: a buffered write only fills memory, and the error of the
    // final flush would not stop the draft from replacing the file.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(reason, out.errorString());
    if (!writeAll(out, bytes, reason)) {
        out.cancelWriting();
        return false;
    }
    if (!out.flush()) {
        const QString why = out.errorString();
        out.cancelWriting();
        return fail(reason, why);
    }
    if (!out.commit())
        return fail(reason, out.errorString());
    return true;
}
