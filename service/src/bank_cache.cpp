/*
 * Builds the JSON of one subject's bank from the store, compresses it with zlib and keeps both
 * forms in memory for later requests. The store is read and the text compressed without holding
 * the mutex, which guards only the map, so a slow build does not keep that lock from requests for
 * banks already cached. Measuring sizes goes through the same cache, so it builds whatever it has
 * to measure.
 */
#include "bank_cache.h"

#include "store.h"

#include <stdexcept>
#include <vector>
#include <zlib.h>

std::string gzipCompress(const std::string& text) {
    z_stream stream{};
    // 15 window bits plus 16: a gzip header and trailer instead of zlib's.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("gzip: cannot start");
    // deflateBound gives the largest size the output can need, so the single Z_FINISH call below
    // has room to end the stream; the string is then cut to the bytes written.
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // Tested only after deflateEnd, so zlib's state is released on failure too.
    if (result != Z_STREAM_END)
        throw std::runtime_error("gzip: cannot compress");
    return out;
}

std::shared_ptr<const BankCache::Bank> BankCache::bank(banks::Track track, bool theory,
                                                       std::int64_t subjectId) {
    const Key key{track, theory, subjectId};
    {
        std::lock_guard lock(m_mutex);
        if (const auto found = m_banks.find(key); found != m_banks.end())
            return found->second;
    }
    banks::QuestionFilter filter{track, theory};
    filter.subjectId = subjectId;
    const json_io::Answer list =
        m_store.access([&filter](Connection& db) { return banks::questions(db, filter); });
    auto built = std::make_shared<Bank>();
    // Invalid UTF-8 in stored text becomes the replacement character; the default handler would
    // throw and make the whole bank unavailable.
    built->json = list.dump(-1, ' ', false, json_io::Answer::error_handler_t::replace);
    built->gzip = gzipCompress(built->json);
    built->questions = static_cast<std::int64_t>(list.size());
    // Two first requests may both build it; the first one stored is kept.
    std::lock_guard lock(m_mutex);
    return m_banks.emplace(key, std::move(built)).first->second;
}

json_io::Answer BankCache::sizes(banks::Track track) {
    const json_io::Answer subjects =
        m_store.access([track](Connection& db) { return banks::subjectsWithYears(db, track); });
    json_io::Answer list = json_io::Answer::array();
    for (const auto& subject : subjects) {
        const std::int64_t id = subject.at("id").get<std::int64_t>();
        // The first call builds and compresses a bank for each listed subject, which later
        // downloads then reuse.
        const auto objective = bank(track, false, id);
        std::int64_t questions = objective->questions;
        auto bytes = static_cast<std::int64_t>(objective->gzip.size());
        auto jsonBytes = static_cast<std::int64_t>(objective->json.size());
        if (track == banks::Track::Waec) {
            const auto theory = bank(track, true, id);
            questions += theory->questions;
            bytes += static_cast<std::int64_t>(theory->gzip.size());
            jsonBytes += static_cast<std::int64_t>(theory->json.size());
        }
        list.push_back(json_io::Answer{{"subject_id", id},
                                       {"questions", questions},
                                       {"bytes", bytes},
                                       {"json_bytes", jsonBytes}});
    }
    return list;
}
