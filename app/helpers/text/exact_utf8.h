#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// UTF-8 that gives every QString back exactly. An initial U+FEFF is a character like any other
// (not a byte-order mark to drop), and a lone surrogate is written as its own three bytes, as
// WTF-8 does, instead of becoming "?". Well-formed text gives the standard UTF-8 bytes.
namespace ExactUtf8 {

QByteArray encode(const QString& text);
// The same bytes into `out`, which keeps its capacity from call to call.
void encodeInto(QByteArray& out, QStringView text);
// Empty when the bytes are not UTF-8 (three-byte surrogates accepted).
std::optional<QString> decode(QByteArrayView bytes);

} // namespace ExactUtf8
