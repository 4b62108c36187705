#pragma once

#include "main/my_app.h"

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// Where the notice sits at the bottom of a window of a given width.
struct SnackBarGeometry {
    qreal x;
    qreal width;
    bool operator==(const SnackBarGeometry&) const = default;
};

// The notice shown at the bottom of the window (success or error). One at a time: a new one
// replaces the one shown; each stays four seconds.
class SnackBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(SnackBar)
    Q_PROPERTY(QString text READ text NOTIFY shownChanged)
    Q_PROPERTY(bool success READ success NOTIFY shownChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)

public:
    explicit SnackBar(QObject* parent);

    // At 801 logical pixels or more the notice is 320 narrower than the window: beside the
    // dashboard's first column it is indented 300 from the left; on a page without that column
    // it is centred. Narrower, it spans the width.
    static SnackBarGeometry buildSnackBar(qreal windowWidth, bool besideSideBar = true);
    Q_INVOKABLE static qreal leftFor(qreal windowWidth, bool besideSideBar) {
        return buildSnackBar(windowWidth, besideSideBar).x;
    }
    Q_INVOKABLE static qreal widthFor(qreal windowWidth, bool besideSideBar) {
        return buildSnackBar(windowWidth, besideSideBar).width;
    }
    // A failure's text as the user sees it: every "Exception: " removed, trimmed; the message of
    // a service answer {"message": ...}.
    static QString userText(const QString& failure);

    QString text() const { return m_text; }
    bool success() const { return m_success; }
    bool isShown() const { return m_shown; }

    Q_INVOKABLE void show(const QString& text, bool success);
    Q_INVOKABLE void showError(const QString& failure) { show(userText(failure), false); }
    Q_INVOKABLE void hide();

signals:
    void shownChanged();

private:
    QString m_text;
    bool m_success = false;
    bool m_shown = false;
    QTimer m_timer;
};
