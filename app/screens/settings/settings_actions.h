#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// The account actions of the settings screen: reset of the local data and deletion of the
// account. One per screen; an answer that arrives after the screen closed changes nothing.
class SettingsActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool deleteDialogOpen READ deleteDialogOpen NOTIFY deleteDialogOpenChanged)
    Q_PROPERTY(bool resetDialogOpen READ resetDialogOpen NOTIFY resetDialogOpenChanged)

public:
    explicit SettingsActions(QObject* parent = nullptr);

    // Signs out and goes to "/".
    Q_INVOKABLE void logout();
    // The restore button asks first: a dialog says what goes and that the account stays.
    Q_INVOKABLE void askToReset();
    Q_INVOKABLE void resetDialogClosed();
    bool resetDialogOpen() const;
    // Confirmed: closes the question, empties the local data, then signs out and goes to "/".
    Q_INVOKABLE void resetLocalData();
    QCoro::Task<> resetLocalDataTask();
    // Opens the deletion dialog; closing it (Escape, a click outside) pops it.
    Q_INVOKABLE void askToDelete();
    Q_INVOKABLE void dialogClosed();
    bool deleteDialogOpen() const;
    // Deletes the account when `password` is the signed-in account's password; an empty or
    // wrong one sends nothing and asks for the password.
    Q_INVOKABLE void deleteAccount(const QString& password);
    QCoro::Task<> deleteAccountTask(QString password);

signals:
    void deleteDialogOpenChanged();
    void resetDialogOpenChanged();

private:
    void closeIfOnTop(const QString& dialog);
};
