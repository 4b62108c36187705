#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace ImageDownload {

// Fetches `path` from the service over HTTPS (no authentication) and writes whatever body comes
// back to a new file in the temporary folder, named by the time in milliseconds and the path's
// extension. Answers that file, or an empty text for an empty path; throws ServiceError when
// nothing was received.
QCoro::Task<QString> urlToImage(const QString& path);

// The extension of `path` (the piece between its first and second dot), cut down to letters and
// digits so it can never add a separator to the file name; "img" when nothing usable is left.
QString extensionOf(const QString& path);

} // namespace ImageDownload
