/*
 * Ends a refused start with exit code 1, with or without a message box. refuseStartup decides
 * through refusalNeedsBox; either way the exit happens inside the event loop, so the caller must
 * still run it.
 */
#include "host/startup_refusal.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace host {

bool refusalNeedsBox(bool errorStreamIsTerminal, const QString& platformName, bool unattended) {
    if (errorStreamIsTerminal || unattended)
        return false;
    return platformName != QLatin1String("offscreen") && platformName != QLatin1String("minimal");
}

bool errorStreamIsTerminal() {
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

QMessageBox* showRefusal(const QString& reason) {
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Studyquill"),
                                QStringLiteral("Studyquill cannot start."), QMessageBox::Close);
    box->setInformativeText(reason);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Leaving through exit(1) rather than quit() is what makes the loop return 1.
    QObject::connect(box, &QMessageBox::finished, qApp, [] { QCoreApplication::exit(1); });
    // open() returns at once, so the box needs the caller's event loop to be usable; it deletes
    // itself when closed.
    box->open();
    return box;
}

void refuseStartup(const QString& reason, bool unattended) {
    if (refusalNeedsBox(errorStreamIsTerminal(), QGuiApplication::platformName(), unattended)) {
        showRefusal(reason);
        return;
    }
    // exit() only takes effect once the event loop runs, so queue it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
}

} // namespace host
