#pragma once

#include <QByteArray>
#include <optional>

// Answers that travel gzip-compressed and are inflated by us, on a worker thread, rather than by
// the network manager, which inflates on the thread that reads the reply: for a whole bank that
// is the UI thread, held up for as long as a large chunk takes.
namespace GzipBody {

// Whether `body` is a gzip stream (its magic bytes; JSON never starts with them).
bool isGzip(const QByteArray& body);
// The inflated bytes; nothing when the stream is broken or inflates past `limit` bytes (then
// `tooLarge` is set).
std::optional<QByteArray> inflate(const QByteArray& body, qint64 limit, bool* tooLarge = nullptr);

} // namespace GzipBody
