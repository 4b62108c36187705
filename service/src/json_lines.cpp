/*
 * Appends each record as one compact line, holding a lock from opening to flushing so that threads
 * sharing the object cannot mix their lines.
 */
#include "json_lines.h"

#include <fstream>
#include <stdexcept>

JsonLinesFile::JsonLinesFile(std::filesystem::path file) : m_file(std::move(file)) {}

void JsonLinesFile::append(const nlohmann::ordered_json& record) {
    const std::string line =
        record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::lock_guard lock(m_mutex);
    std::ofstream out(m_file, std::ios::app | std::ios::binary);
    out << line;
    out.flush();
    if (!out)
        throw std::runtime_error("cannot append to " + m_file.string());
}
