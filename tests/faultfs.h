// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Real write faults for the tests: a small filesystem that can be filled to
// its last block, and a limit on the size of the files this process writes
// (the kernel then ends a write short and fails the next one, as a disk
// that fills up under the write does).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

class SmallFilesystem
{
public:
    // A tmpfs of `bytes` mounted on a fresh folder; needs root.
    explicit SmallFilesystem(qint64 bytes)
    {
#ifdef Q_OS_LINUX
        if (::geteuid() != 0) {
            m_skipReason = "mounting a small filesystem needs root";
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
            m_skipReason = "this machine does not let a test mount a tmpfs";
            return;
        }
        m_mounted = true;
#else
        Q_UNUSED(bytes);
        m_skipReason = "a small filesystem is mounted on Linux only";
#endif
    }
    ~SmallFilesystem()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
#endif
    }
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool ready() const
    {
        return m_mounted;
    }
    const char *skipReason() const
    {
        return m_skipReason;
    }
    QString filePath(const QString &name) const
    {
        return QDir(m_dir.path()).filePath(name);
    }

    // Takes every free block, so that the next write of any new data fails.
    bool fill()
    {
        QFile filler(filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        // The last partial block too.
        while (filler.write(block.constData(), 1) == 1) {
        }
        return true;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    const char *m_skipReason = nullptr;
};

// While it lives, no file this process writes grows past `bytes`: the write
// that reaches the limit is cut short and the next fails ("File too large").
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
#ifdef Q_OS_LINUX
        m_ok = ::getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        if (!m_ok)
            return;
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of killing the process
        rlimit limit = m_old;
        limit.rlim_cur = rlim_t(bytes);
        m_ok = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
#else
        Q_UNUSED(bytes);
#endif
    }
    ~FileSizeLimit()
    {
#ifdef Q_OS_LINUX
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
#endif
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool ok() const
    {
        return m_ok;
    }

private:
    bool m_ok = false;
#ifdef Q_OS_LINUX
    rlimit m_old = {};
    void (*m_oldHandler)(int) = SIG_DFL;
#endif
};
