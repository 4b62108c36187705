/*
 * Holds the state of the one notice and works out its place in the window. show sets the state and
 * starts the timer, whose timeout calls hide; both announce text, success and visibility through
 * the same signal.
 */
#include "screens/global_components/snack_bar.h"

#include "helpers/text/failure_text.h"
#include "main/constants.h"

#include <QJsonDocument>
#include <QJsonObject>

SnackBar::SnackBar(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(4000);
    connect(&m_timer, &QTimer::timeout, this, &SnackBar::hide);
}

SnackBarGeometry SnackBar::buildSnackBar(qreal windowWidth, bool besideSideBar) {
    if (!Constants::isWide(windowWidth))
        return {0, windowWidth};
    // Beside the first column, with 20 to spare on the right.
    const qreal width = windowWidth - Constants::firstColumnWidth() - 20;
    // At a window width of 1000 the notice is 680 wide: it starts at 300 beside the column, or at
    // 160 when centred.
    return {besideSideBar ? qreal(Constants::firstColumnWidth()) : (windowWidth - width) / 2,
            width};
}

QString SnackBar::userText(const QString& failure) {
    const QString text = failureText(failure);
    // A refusal of the service arrives as its answer, {"message": "..."}: show the message.
    const QJsonValue message =
        QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("message"));
    // Text that is not a JSON object yields an undefined value here, so it is returned unchanged.
    return message.isString() && !message.toString().isEmpty() ? message.toString() : text;
}

void SnackBar::show(const QString& text, bool success) {
    m_text = text;
    m_success = success;
    m_shown = true;
    // Starting a running timer restarts it, so a replacing notice gets its full time.
    m_timer.start();
    emit shownChanged();
}

void SnackBar::hide() {
    m_timer.stop();
    if (!m_shown)
        return;
    m_shown = false;
    emit shownChanged();
}
