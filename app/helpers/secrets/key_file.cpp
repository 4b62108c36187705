/*
 * Reads, creates and deletes a file that holds nothing but raw key bytes. readOrCreate() tries
 * read() first, and only when there is no file does it make the folder, draw random bytes and move
 * them into place through a draft. An existing file that cannot be used raises SealingError and is
 * not replaced, since a new key could not open what the old one sealed.
 */
#include "helpers/secrets/key_file.h"

#include "helpers/secrets/sealing_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sodium.h>

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

void makeFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isDir())
        return;
    // Only the last folder gets the owner-only mode; parents made here take the default one. A
    // failed mkdir is accepted if the folder exists afterwards, as when another process made it
    // first.
    QDir().mkpath(info.absolutePath());
    if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
        !QFileInfo(folder).isDir())
        throw SealingError("cannot create the folder " + folder.toStdString());
}

} // namespace

namespace KeyFile {

std::optional<QByteArray> read(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    // A copy restored from a backup may have lost its mode; the key must stay the user's alone.
    if (file.permissions() & kOthers)
        file.setPermissions(kOwnerOnly);
    if (!file.open(QIODevice::ReadOnly))
        throw SealingError("cannot read the key file " + path.toStdString() + ": " +
                           file.errorString().toStdString());
    const QByteArray key = file.readAll();
    // The size is checked against libsodium's constant, so readOrCreate() must be given that same
    // keySize or its file is refused on the next read.
    if (key.size() != crypto_secretbox_KEYBYTES)
        throw SealingError("the key file " + path.toStdString() + " is damaged");
    return key;
}

QByteArray readOrCreate(const QString& path, int keySize) {
    if (auto existing = read(path))
        return *existing;
    makeFolder(QFileInfo(path).absolutePath());
    if (sodium_init() < 0)
        throw SealingError("libsodium cannot be initialised");
    QByteArray key(keySize, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));

    // Written whole under a private name, then moved into place without replacing: when another
    // process made the file meanwhile, its key wins and this one is dropped.
    const QString draft = path + QStringLiteral(".new-%1").arg(QCoreApplication::applicationPid());
    QFile file(draft);
    // Flushing here brings out write errors, such as a full disk, before the rename makes the key
    // visible to others.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly) ||
        file.write(key) != key.size() || !file.flush())
        throw SealingError("cannot write the key file " + draft.toStdString() + ": " +
                           file.errorString().toStdString());
    file.close();
    if (!QFile::rename(draft, path)) {
        QFile::remove(draft);
        // Finding no file here means the rename failed for some reason other than a competing
        // process.
        if (auto winner = read(path))
            return *winner;
        throw SealingError("cannot create the key file " + path.toStdString());
    }
    return key;
}

void remove(const QString& path) {
    QFile::remove(path);
}

} // namespace KeyFile
