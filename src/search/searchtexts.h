#pragma once

// The fixed texts of a search that more than one of its phases shows.

#include <QString>

namespace SearchTexts {

// lblMsg after a stop request, wherever the job stopped.
inline const QString kStopped = QStringLiteral("処理中断");
// lblMsg while the pairs run; the progress line adds its counts below it.
inline const QString kSearching = QStringLiteral("各抵抗の組み合わせを計算しています");

} // namespace SearchTexts
