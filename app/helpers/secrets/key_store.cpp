#include "helpers/secrets/key_store.h"

#include "helpers/logging.h"
#include "helpers/secrets/key_file.h"
#include "helpers/secrets/keyring.h"
#include "helpers/secrets/sealing_error.h"

#include <QDir>
#include <QObject>
#include <QStandardPaths>
#include <qcoro/qcorosignal.h>
#include <sodium.h>

namespace {

// Lets callers that arrive while a load runs wait for its end.
class LoadState : public QObject {
    Q_OBJECT
public:
    QByteArray key;
    bool loading = false;
signals:
    void settled();
};

LoadState& state() {
    static LoadState* instance = new LoadState;
    return *instance;
}

QString forcedStore() {
    return qEnvironmentVariable("STUDYQUILL_KEY_STORE").toLower();
}

// The keyring's key. A key file left from a time without a keyring is moved into the keyring,
// so what it sealed stays readable.
QCoro::Task<QByteArray> keyFromKeyring() {
    if (auto stored = co_await Keyring::read()) {
        if (stored->size() != KeyStore::kKeySize)
            throw SealingError("the keyring holds a damaged key");
        co_return *stored;
    }
    const QString path = KeyStore::keyFilePath();
    QByteArray key = KeyFile::read(path).value_or(QByteArray());
    if (key.isEmpty()) {
        key.resize(KeyStore::kKeySize);
        randombytes_buf(key.data(), size_t(key.size()));
    }
    co_await Keyring::write(key);
    KeyFile::remove(path);
    co_return key;
}

QCoro::Task<QByteArray> loadKey() {
    if (sodium_init() < 0)
        throw SealingError("libsodium cannot be initialised");
    const QString forced = forcedStore();
    if (forced != QLatin1String("file") &&
        (forced == QLatin1String("keychain") || co_await Keyring::answers())) {
        try {
            co_return co_await keyFromKeyring();
        } catch (const SealingError& error) {
            if (forced == QLatin1String("keychain"))
                throw;
            // Values sealed under the keyring's key cannot be opened with the file's; the user
            // then signs in again, which is better than not starting.
            Log::debug(QString::fromUtf8(error.what()) + QStringLiteral("; using the key file"),
                       QStringLiteral("KeyStore - ensureLoaded"));
        }
    }
    co_return KeyFile::readOrCreate(KeyStore::keyFilePath(), KeyStore::kKeySize);
}

} // namespace

QCoro::Task<> KeyStore::ensureLoaded() {
    LoadState& current = state();
    while (current.loading)
        co_await qCoro(&current, &LoadState::settled);
    if (!current.key.isEmpty())
        co_return;
    current.loading = true;
    try {
        current.key = co_await loadKey();
    } catch (...) {
        current.loading = false;
        emit current.settled();
        throw;
    }
    current.loading = false;
    emit current.settled();
}

QByteArray KeyStore::key() {
    return state().key;
}

QString KeyStore::keyFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("local-data.key"));
}

void KeyStore::forget() {
    QByteArray& key = state().key;
    if (!key.isEmpty())
        sodium_memzero(key.data(), size_t(key.size()));
    key.clear();
}

#include "key_store.moc"
