#include "main/program_icon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QIcon programIcon() {
    QSvgRenderer logo(QStringLiteral(":/qt/qml/Studyquill/assets/logo_green.svg"));
    QIcon icon;
    if (!logo.isValid())
        return icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        logo.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void useProgramIcon() {
    QGuiApplication::setWindowIcon(programIcon());
}
