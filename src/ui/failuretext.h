#pragma once

#include <QDir>
#include <QString>

// The reason of a failed settings write names the file it was writing first
// ("path: why"). A box that names the settings file on a line of its own
// shows only the why, so that the path stands there once (and the draft of
// a first start, `written`, is never shown as if it were the file).
inline QString writeFailureReason(const QString &reason, const QString &written)
{
    const QString prefix = QDir::toNativeSeparators(written) + QStringLiteral(": ");
    return reason.startsWith(prefix) ? reason.mid(prefix.size()) : reason;
}
