// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "settings/fileio.h"

#include "text/translation.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <QDir>
#include <io.h>
#include <string>
#include <windows.h>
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
    // The reads go straight into the bytes kept, sized for the size the
    // system reports and one byte more, so that a file as large as that is
    // read without a copy or a second allocation.
    QByteArray bytes;
    constexpr qint64 kPiece = 64 * 1024;
    qint64 used = 0;
    bytes.resize(qsizetype(std::clamp<qint64>(file.size() + 1, 1, maxBytes + 1)));
    for (;;) {
        if (used == bytes.size()) {
            if (used > maxBytes)
                break;
            bytes.resize(qsizetype(std::min(used + kPiece, maxBytes + 1)));
        }
        const qint64 n = file.read(bytes.data() + used, bytes.size() - used);
        if (n < 0 || file.error() != QFileDevice::NoError) {
            fail(reason, file.errorString());
            return std::nullopt;
        }
        if (n == 0)
            break;
        used += n;
    }
    bytes.resize(qsizetype(used));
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
    FileDraft draft(path);
    return draft.open(reason) && draft.write(bytes, reason) && draft.commit(reason);
}

namespace {

// The file a path names once its symbolic links are followed; a dangling
// link names the file it would point to, so that writing creates it.
QString followLinks(const QString &path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    // As many links as the system follows before it gives up.
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        current = info.symLinkTarget();
    }
    return current;
}

QString draftName(const QString &finalPath)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = finalPath + QLatin1Char('.');
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return name;
}

#ifdef Q_OS_WIN
// The reason of a failed Windows call: the common ones as the words that
// reasonText() knows, any other in the system's words.
QString windowsReason(DWORD code)
{
    switch (code) {
    case ERROR_ACCESS_DENIED:
        return QStringLiteral("Permission denied");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return QStringLiteral("No space left on device");
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return QStringLiteral("No such file or directory");
    case ERROR_WRITE_PROTECT:
        return QStringLiteral("Read-only file system");
    default:
        return qt_error_string(int(code));
    }
}
#endif

// Flushes what the system holds of the file to the disk: a rename made
// before the data is on the disk can leave an empty file after a power loss.
bool syncToDisk(QFile &file, QString *reason)
{
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0) {
        const int code = errno;
        // A filesystem that cannot sync (a pipe-backed or special mount)
        // has written the data as far as it can.
        if (code != EINVAL && code != ENOTSUP)
            return fail(reason, QString::fromLocal8Bit(std::strerror(code)));
    }
#elif defined(Q_OS_WIN)
    const int fd = file.handle();
    const HANDLE handle = fd < 0 ? INVALID_HANDLE_VALUE : HANDLE(_get_osfhandle(fd));
    if (handle != INVALID_HANDLE_VALUE && !FlushFileBuffers(handle)) {
        const DWORD code = GetLastError();
        // As on Unix: what cannot be flushed has gone as far as it can.
        if (code != ERROR_INVALID_HANDLE && code != ERROR_INVALID_FUNCTION)
            return fail(reason, windowsReason(code));
    }
#else
    Q_UNUSED(file);
    Q_UNUSED(reason);
#endif
    return true;
}

} // namespace

bool renameOver(const QString &from, const QString &to, QString *reason)
{
#ifdef Q_OS_UNIX
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        const int code = errno;
        return fail(reason, QString::fromLocal8Bit(std::strerror(code)));
    }
    return true;
#elif defined(Q_OS_WIN)
    // Qt's rename refuses to replace a file; this call replaces it in one
    // step, and returns once the move is on the disk.
    const std::wstring source = QDir::toNativeSeparators(from).toStdWString();
    const std::wstring target = QDir::toNativeSeparators(to).toStdWString();
    if (!MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail(reason, windowsReason(GetLastError()));
    return true;
#else
    QFile file(from);
    if (QFile::exists(to) && !QFile::remove(to))
        return fail(reason, QStringLiteral("Permission denied"));
    if (!file.rename(to))
        return fail(reason, file.errorString());
    return true;
#endif
}

FileDraft::FileDraft(const QString &target) : m_target(target) {}

FileDraft::~FileDraft()
{
    cancel();
}

bool FileDraft::open(QString *reason)
{
    m_finalPath = followLinks(m_target);
    QFileInfo target(m_finalPath);
    if (target.exists()) {
        if (target.isDir())
            return fail(reason, QStringLiteral("Is a directory"));
        if (!target.isFile())
            return fail(reason, kNotRegular);
        // A file its owner made read-only stays so, although its folder
        // would let a new file take its name.
        if (!target.isWritable())
            return fail(reason, QStringLiteral("Permission denied"));
    }
    // A fresh name that nothing else uses: two writers of one target each
    // write their own draft, and the one that commits last wins whole.
    for (int attempt = 0; attempt < 100 && !m_file.isOpen(); ++attempt) {
        m_file.setFileName(draftName(m_finalPath));
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        // The name of someone else's draft is left to its writer.
        const QString why = m_file.errorString();
        const bool taken = QFileInfo::exists(m_file.fileName()) || QFileInfo(m_file.fileName()).isSymLink();
        m_file.setFileName(QString());
        if (!taken || attempt == 99)
            return fail(reason, why);
    }
    if (target.exists())
        m_file.setPermissions(target.permissions());
    return true;
}

bool FileDraft::write(QByteArrayView bytes, QString *reason)
{
    if (!m_file.isOpen())
        return fail(reason, kShortWrite);
    if (!writeAll(m_file, bytes, reason)) {
        cancel();
        return false;
    }
    return true;
}

bool FileDraft::commit(QString *reason)
{
    if (!m_file.isOpen())
        return fail(reason, kShortWrite);
    QString why;
    if (!m_file.flush())
        why = reasonText(m_file.errorString());
    if (why.isEmpty())
        syncToDisk(m_file, &why);
    if (why.isEmpty()) {
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            why = reasonText(m_file.errorString());
    }
    if (why.isEmpty() && renameOver(m_file.fileName(), m_finalPath, &why)) {
        m_file.setFileName(QString());
        return true;
    }
    cancel();
    if (reason)
        *reason = why;
    return false;
}

void FileDraft::cancel()
{
    if (m_file.fileName().isEmpty())
        return;
    m_file.close();
    QFile::remove(m_file.fileName());
    m_file.setFileName(QString());
}
