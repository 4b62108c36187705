#pragma once

#include "helpers/database/sqlite_connection.h"
#include "helpers/json/ordered_json.h"

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>
#include <span>

// One account. Every field may be null (an invalid QVariant). Two forms: the service's JSON
// (`id`) and the local `users` row (`sid`, password sealed). Integers are held as qint64, texts
// as QString.
class User {
    Q_GADGET
    QML_VALUE_TYPE(user)
    Q_PROPERTY(QVariant id MEMBER m_id)
    Q_PROPERTY(QVariant username MEMBER m_username)
    Q_PROPERTY(QVariant name MEMBER m_name)
    Q_PROPERTY(QVariant email MEMBER m_email)
    Q_PROPERTY(QVariant status MEMBER m_status)
    Q_PROPERTY(QVariant subject_id_one MEMBER m_subjectIdOne)
    Q_PROPERTY(QVariant subject_id_two MEMBER m_subjectIdTwo)
    Q_PROPERTY(QVariant subject_id_three MEMBER m_subjectIdThree)
    Q_PROPERTY(QVariant can_review MEMBER m_canReview)
    Q_PROPERTY(QVariant sub_waec_one MEMBER m_subWaecOne)
    Q_PROPERTY(QVariant sub_waec_two MEMBER m_subWaecTwo)
    Q_PROPERTY(QVariant sub_waec_three MEMBER m_subWaecThree)
    Q_PROPERTY(QVariant sub_waec_four MEMBER m_subWaecFour)
    Q_PROPERTY(QVariant sub_waec_five MEMBER m_subWaecFive)
    Q_PROPERTY(QVariant sub_waec_six MEMBER m_subWaecSix)
    Q_PROPERTY(QVariant sub_waec_seven MEMBER m_subWaecSeven)
    Q_PROPERTY(QVariant sub_waec_eight MEMBER m_subWaecEight)
    Q_PROPERTY(QVariant fcm_token MEMBER m_fcmToken)
    Q_PROPERTY(QVariant created_at MEMBER m_createdAt)
    Q_PROPERTY(QVariant updated_at MEMBER m_updatedAt)
    // The password never reaches QML.

public:
    static constexpr int kUtmeSlots = 3;
    static constexpr int kWaecSlots = 8;

    // Service form: the 21 keys in order, `id` first and `updated_at` last. Throws
    // std::invalid_argument when a key holds a value of the wrong type.
    static User fromJson(const QJsonObject& json);
    OrderedJson toJson() const;
    // Local row: `sid` instead of `id`, the password sealed (SealedText; the key must be loaded).
    // A password that cannot be opened is left null, so it matches nothing.
    static User localFromJson(const Row& row);
    Row localToJson() const;

    std::optional<qint64> id() const;
    QString username() const { return m_username.toString(); }
    QString name() const { return m_name.toString(); }
    QString email() const { return m_email.toString(); }
    std::optional<qint64> status() const;
    QString password() const { return m_password.toString(); }
    bool hasPassword() const { return m_password.isValid() && !m_password.isNull(); }
    void setPassword(const QString& password) { m_password = password; }
    void setName(const QString& name) { m_name = name; }
    void setUsername(const QString& username) { m_username = username; }
    void setEmail(const QString& email) { m_email = email; }

    // UTME slots 1 to 3 and WAEC slots 1 to 8; a slot outside the range reads null and is not
    // written (the answer says whether it was).
    QVariant utmeSubject(int slot) const { return subject(false, slot); }
    bool setUtmeSubject(int slot, const QVariant& id) { return setSubject(false, slot, id); }
    QVariant waecSubject(int slot) const { return subject(true, slot); }
    bool setWaecSubject(int slot, const QVariant& id) { return setSubject(true, slot, id); }

    // Only for the device report; never stored and not part of either form.
    QString platform() const { return m_platform; }
    QString version() const { return m_version; }
    void setDevice(const QString& platform, const QString& version) {
        m_platform = platform;
        m_version = version;
    }

    bool operator==(const User& other) const = default;

    // Local store (`users` and the `tokens` rows). The asynchronous ones load the sealing key
    // first; all throw DatabaseError or SealingError to the caller.
    static QCoro::Task<QString> getAuthToken(); // null when none is stored
    static QCoro::Task<qint64> addAuthToken(QString token);
    static int deleteToken();
    static QString getLoginStatus(); // null when nobody is signed in
    static qint64 addLoginStatus(const QString& value);
    static int deleteLoginStatus();
    static QCoro::Task<std::optional<User>> getUser();
    static QCoro::Task<std::optional<User>> login(QString email, QString password);
    static QCoro::Task<qint64> insert(User user);
    static QCoro::Task<int> update(User user);
    // `delete` of the record: removes every users row.
    static int remove();

private:
    QVariant m_id;
    QVariant m_username;
    QVariant m_name;
    QVariant m_email;
    QVariant m_status;
    QVariant m_subjectIdOne;
    QVariant m_subjectIdTwo;
    QVariant m_subjectIdThree;
    QVariant m_canReview;
    QVariant m_subWaecOne;
    QVariant m_subWaecTwo;
    QVariant m_subWaecThree;
    QVariant m_subWaecFour;
    QVariant m_subWaecFive;
    QVariant m_subWaecSix;
    QVariant m_subWaecSeven;
    QVariant m_subWaecEight;
    QVariant m_fcmToken;
    QVariant m_password;
    QVariant m_createdAt;
    QVariant m_updatedAt;
    QString m_platform;
    QString m_version;

    struct Field;
    static const QList<Field>& fields();
    static std::span<QVariant User::*const> subjectSlots(bool waec);
    QVariant subject(bool waec, int slot) const;
    bool setSubject(bool waec, int slot, const QVariant& subjectId);
};
