/*
 * Recognises gzip data and unpacks it in memory up to a size limit.
 */
#include "services/network/gzip_body.h"

#include <zlib.h>

namespace GzipBody {

bool isGzip(const QByteArray& body) {
    // char may be signed, so 0x8b would read as negative without the quint8 cast.
    return body.size() >= 2 && quint8(body[0]) == 0x1f && quint8(body[1]) == 0x8b;
}

std::optional<QByteArray> inflate(const QByteArray& body, qint64 limit, bool* tooLarge) {
    z_stream stream{};
    // 15 window bits plus 16: a gzip header and trailer.
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return std::nullopt;
    QByteArray out;
    // Banks inflate to about twenty times their size; grown from there as needed.
    out.resize(std::min<qint64>(limit + 1, std::max<qint64>(body.size() * 8, 64 * 1024)));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.constData()));
    stream.avail_in = uInt(body.size());
    int result = Z_OK;
    while (result == Z_OK) {
        if (qint64(stream.total_out) >= out.size()) {
            // The buffer may grow to limit + 1, one byte more than allowed. With limit 100, an
            // output of 100 bytes still ends normally, while 101 or more fill the buffer and show
            // up as too large.
            if (out.size() > limit)
                break;
            out.resize(std::min<qint64>(limit + 1, out.size() * 2));
        }
        // resize may move the buffer, so the write position is worked out anew from total_out on
        // each pass.
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out = uInt(out.size() - qint64(stream.total_out));
        result = ::inflate(&stream, Z_NO_FLUSH);
    }
    const qint64 size = qint64(stream.total_out);
    inflateEnd(&stream);
    if (tooLarge)
        *tooLarge = size > limit;
    // A cut-off stream does not reach Z_STREAM_END: zlib reports Z_BUF_ERROR, which ends the loop.
    if (result != Z_STREAM_END || size > limit)
        return std::nullopt;
    out.resize(size);
    return out;
}

} // namespace GzipBody
