#include "settings/inifile.h"

#include "settings/inidocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

IniWriteResult failure(const QString &file, const QString &why)
{
    return {false, QDir::toNativeSeparators(file) + QStringLiteral(": ") + why};
}

} // namespace

QString GetIniString(const QString &section, const QString &key, const QString &file)
{
    if (file.isEmpty())
        return {};
    return IniDocument::load(file).profileString(section, key);
}

IniWriteResult PutIniString(const QString &section, const QString &key, const QString &value, const QString &file)
{
    if (file.isEmpty())
        return {};

    // A file that exists but cannot be read must not be replaced by one that
    // holds this key alone: that would lose everything else in it.
    QByteArray before;
    const QFileInfo info(file);
    if (info.exists()) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return failure(file, in.errorString());
        before = in.readAll();
        if (in.error() != QFileDevice::NoError)
            return failure(file, in.errorString());
    }

    IniDocument doc(before);
    QString reason;
    if (!doc.setValue(section, key, value, &reason))
        return failure(file, reason);
    const QByteArray after = doc.bytes();
    if (info.exists() && after == before)
        return {};

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return failure(file, out.errorString());
    if (out.write(after) != after.size()) {
        const QString why = out.errorString();
        out.cancelWriting();
        return failure(file, why);
    }
    if (!out.commit())
        return failure(file, out.errorString());
    return {};
}
