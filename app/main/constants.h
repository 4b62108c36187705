#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Metrics of the first screen, taken once on first use. DEVICE_WIDTH stands in for the window
// width wherever a width is needed before any screen is laid out.
class Constants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal physicalWidth READ physicalWidth CONSTANT)
    Q_PROPERTY(qreal physicalHeight READ physicalHeight CONSTANT)
    Q_PROPERTY(qreal devicePixelRatio READ devicePixelRatio CONSTANT)
    Q_PROPERTY(qreal DEVICE_WIDTH READ deviceWidth CONSTANT)
    Q_PROPERTY(qreal DEVICE_HEIGHT READ deviceHeight CONSTANT)
    // The width from which the wide (desktop) layout is used.
    Q_PROPERTY(int wideLayoutWidth READ wideLayoutWidth CONSTANT)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)

public:
    using QObject::QObject;

    static qreal physicalWidth();
    static qreal physicalHeight();
    static qreal devicePixelRatio();
    static qreal deviceWidth() { return physicalWidth() / devicePixelRatio(); }
    static qreal deviceHeight() { return physicalHeight() / devicePixelRatio(); }
    static int wideLayoutWidth() { return 801; }

    static QString platformName() { return QStringLiteral("Windows"); }
    static QString appVersion() { return QStringLiteral("1.2.0"); }
    static int buildCount() { return 11; }
};
