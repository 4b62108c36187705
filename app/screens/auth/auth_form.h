#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class Navigator;
class SnackBar;
class UserProvider;

// What every sign-in, registration and password form shares: the values as typed, the field
// errors of the last check, and the busy flag that disables the main button and changes its
// label while a request runs. A form lives as long as its screen; an answer that arrives after
// the screen closed changes nothing.
class AuthForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AuthForm is the base of the form types")
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY busyChanged)

public:
    QVariantMap errors() const;
    bool busy() const { return m_busy; }
    QString buttonText() const { return m_busy ? m_busyText : m_idleText; }
    QVariantMap values() const { return m_values; }

    // A field edited after a check loses its error: the student sees at once that it is mended.
    Q_INVOKABLE void setValue(const QString& field, const QString& text);
    // What a field holds when the screen opens (an e-mail carried from the screen before).
    Q_INVOKABLE QString initialValue(const QString& field) const {
        return m_initial.value(field).toString();
    }
    // Checks the fields and, when they pass, sends the form. Ignored while busy.
    Q_INVOKABLE void submit();
    // The coroutine behind submit(), for callers that wait for the whole submission.
    QCoro::Task<> submitTask();

signals:
    void errorsChanged();
    void busyChanged();

protected:
    AuthForm(const QString& form, const QString& idleText, const QString& busyText,
             QObject* parent);

    // The request of the form; runs after the fields passed and the 200 ms pause.
    virtual QCoro::Task<> send(QPointer<AuthForm> self) = 0;
    // Clears anything the form shows besides the rule errors, before a check.
    virtual void clearConflicts() {}
    // Clears a conflict shown under `field`; true when there was one.
    virtual bool clearConflictOn(const QString& field) {
        Q_UNUSED(field);
        return false;
    }
    virtual QVariantMap conflictErrors() const { return {}; }
    // Fills `field` when the screen opens with the e-mail the screen before carried to `form`.
    void takeCarriedEmail(const QString& field);

    QVariantMap saved() const;
    void setBusy(bool busy);
    static Navigator* navigator();
    static SnackBar* snackBar();
    static UserProvider* users();

private:
    QString m_form;
    QString m_idleText;
    QString m_busyText;
    QVariantMap m_values;
    QVariantMap m_initial;
    QVariantMap m_ruleErrors;
    bool m_busy = false;
};

// "Login": signs in, then (online) signs in again and goes to "/" when someone is signed in.
class LoginForm : public AuthForm {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LoginForm(QObject* parent = nullptr);
    // "Forgot Password?": the e-mail typed so far goes along to the next screen.
    Q_INVOKABLE void forgotPassword();

protected:
    QCoro::Task<> send(QPointer<AuthForm> self) override;
};

// "Sign Up": user name and e-mail conflicts are asked first and shown under their fields.
class RegistrationForm : public AuthForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool usernameTaken READ usernameTaken NOTIFY errorsChanged)
    Q_PROPERTY(bool emailTaken READ emailTaken NOTIFY errorsChanged)
public:
    explicit RegistrationForm(QObject* parent = nullptr);
    bool usernameTaken() const { return m_usernameTaken; }
    bool emailTaken() const { return m_emailTaken; }

protected:
    QCoro::Task<> send(QPointer<AuthForm> self) override;
    void clearConflicts() override;
    bool clearConflictOn(const QString& field) override;
    QVariantMap conflictErrors() const override;

private:
    bool m_usernameTaken = false;
    bool m_emailTaken = false;
    QString m_conflictMessage;
};

// "Forgot Password": asks the service to e-mail a reset code.
class ForgotPasswordForm : public AuthForm {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ForgotPasswordForm(QObject* parent = nullptr);

protected:
    QCoro::Task<> send(QPointer<AuthForm> self) override;
};

// "Reset Password": the e-mailed code and a new password. A reset that worked ends on Login
// with the account's e-mail filled in.
class ResetPasswordForm : public AuthForm {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ResetPasswordForm(QObject* parent = nullptr);

protected:
    QCoro::Task<> send(QPointer<AuthForm> self) override;

private:
    QString m_email; // the address the code was sent to
};

// "Update Password": the signed-in user's current and new password.
class UpdatePasswordForm : public AuthForm {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit UpdatePasswordForm(QObject* parent = nullptr);

protected:
    QCoro::Task<> send(QPointer<AuthForm> self) override;
};
