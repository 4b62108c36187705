#pragma once

#include "banks.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

class Store;

// Whole banks of one subject (a download) are large and never change while the service runs:
// each is serialised and gzip-compressed once, then served from memory. Students pay for
// data by the megabyte, so the compressed form goes to every client that accepts it.
class BankCache {
public:
    struct Bank {
        std::string json;
        std::string gzip;
        std::int64_t questions = 0;
    };

    explicit BankCache(Store& store) : m_store(store) {}

    // The subject's objective (or theory) bank of the track, built on first use.
    std::shared_ptr<const Bank> bank(banks::Track track, bool theory, std::int64_t subjectId);

    // Per subject with questions in the track: the number of questions, the compressed size of
    // what a download fetches (for WAEC the objective and the theory bank together) and the size
    // of its JSON once inflated (what a client counts as it reads).
    json_io::Answer sizes(banks::Track track);

private:
    using Key = std::tuple<banks::Track, bool, std::int64_t>;

    Store& m_store;
    std::mutex m_mutex;
    std::map<Key, std::shared_ptr<const Bank>> m_banks;
};

// `text` compressed in the gzip format (RFC 1952); throws std::runtime_error when zlib fails.
std::string gzipCompress(const std::string& text);
