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
    // The width of the wide layout's first column (the side bar).
    Q_PROPERTY(int firstColumnWidth READ firstColumnWidth CONSTANT)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)

public:
    using QObject::QObject;

    static qreal physicalWidth();
    static qreal physicalHeight();
    static qreal devicePixelRatio();
    static qreal deviceWidth() { return physicalWidth() / devicePixelRatio(); }
    static qreal deviceHeight() { return physicalHeight() / devicePixelRatio(); }
    static int wideLayoutWidth() { return 801; }
    // The one wide/narrow rule: 801 logical pixels or more, or a width that is not a number.
    Q_INVOKABLE static bool isWide(qreal width) { return !(width < wideLayoutWidth()); }
    static int firstColumnWidth() { return 300; }

    static QString platformName() { return QStringLiteral("Windows"); }
    // Written once, in the top CMakeLists.txt.
    static QString appVersion() { return QStringLiteral(STUDYQUILL_VERSION); }
    static int buildCount() { return STUDYQUILL_BUILD_COUNT; }
};
