#pragma once

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

// An append-only file of one JSON object per line (the outbox and the error-report log),
// written so that a reader never sees half a line.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file);
    void append(const nlohmann::ordered_json& record);

private:
    std::filesystem::path m_file;
    std::mutex m_mutex;
};
