/*
 * Carries out the platform requests for pictures, screens, sharing, links and the wake lock
 * through direct Qt calls. None of the coroutines awaits anything, so their work, the file dialog
 * included, is done within the call and holds up the calling thread. Only the wake lock keeps
 * state between calls.
 */
#include "host/plugins/desktop_plugins.h"

#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace host {

QCoro::Task<QString> QtFileSelector::pickImage(int quality, int maxHeight) {
    const QString chosen = QFileDialog::getOpenFileName(
        nullptr, QStringLiteral("Choose a picture"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStringLiteral("Pictures (*.png *.jpg *.jpeg *.gif *.webp)"));
    // Only a quality from 1 to 99 asks for a copy. At 0 or 100 the chosen path is returned as it
    // is and maxHeight is not applied; a cancelled dialog gives an empty path.
    if (chosen.isEmpty() || quality <= 0 || quality >= 100)
        co_return chosen;
    // Compressed (and made no taller than asked) into a copy, as a phone's picker does; a file
    // that is no picture is handed on as it is, for the form to refuse.
    QImageReader reader(chosen);
    // Turns the picture as its stored orientation says before the height is measured; otherwise a
    // sideways portrait photo would be measured along the wrong side.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        co_return chosen;
    // Pictures are only shrunk, with their proportions kept: 4000 x 3000 with maxHeight 600
    // becomes 800 x 600.
    if (maxHeight > 0 && image.height() > maxHeight)
        image = image.scaledToHeight(maxHeight, Qt::SmoothTransformation);
    const QString copy =
        QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
            .filePath(QStringLiteral("studyquill-%1.jpg").arg(QDateTime::currentMSecsSinceEpoch()));
    // JPEG holds no transparency, hence the conversion to RGB32. If the copy cannot be written,
    // the original path is returned.
    co_return image.convertToFormat(QImage::Format_RGB32).save(copy, "JPEG", quality) ? copy
                                                                                      : chosen;
}

QRect QtScreenGeometry::primaryScreenArea() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the result is a null rectangle.
    return screen ? screen->geometry() : QRect();
}

qreal QtScreenGeometry::devicePixelRatio() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QCoro::Task<bool> DesktopShare::share(const QStringList& files, const QString& subject,
                                      const QString& text) {
    QDir target(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!target.mkpath(QStringLiteral("Studyquill")) || !target.cd(QStringLiteral("Studyquill")))
        co_return false;
    for (const QString& file : files) {
        const QString copy = target.filePath(QFileInfo(file).fileName());
        // QFile::copy() does not overwrite, so a copy left by an earlier share must go first.
        QFile::remove(copy);
        // One failed copy ends the share before the clipboard is touched; copies already made stay
        // in the folder.
        if (!QFile::copy(file, copy))
            co_return false;
    }
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(subject.isEmpty() ? text : subject + QLatin1Char('\n') + text);
    co_return QDesktopServices::openUrl(QUrl::fromLocalFile(target.path()));
}

QCoro::Task<bool> QtUrlLauncher::launch(const QUrl& url) {
    co_return QDesktopServices::openUrl(url);
}

void DesktopWakeLock::setEnabled(bool enabled) {
    m_enabled = enabled;
#ifdef Q_OS_WIN
    // ES_CONTINUOUS makes the request last until this thread's next such call; passed alone, it
    // ends the request.
    SetThreadExecutionState(enabled ? (ES_CONTINUOUS | ES_DISPLAY_REQUIRED) : ES_CONTINUOUS);
#endif
}

} // namespace host
