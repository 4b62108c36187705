#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The key file used where no keyring answers: raw key bytes, mode 0600, in a folder of mode 0700.
// Created with those modes from the start, so it is never readable by others, even briefly.
namespace KeyFile {

// The stored key, or nullopt when there is no file. Throws SealingError for a damaged file.
std::optional<QByteArray> read(const QString& path);
// The stored key, or a new random one written there first.
QByteArray readOrCreate(const QString& path, int keySize);
void remove(const QString& path);

} // namespace KeyFile
