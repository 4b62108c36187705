#include "providers/bank_download.h"

#include <algorithm>

double DownloadProgress::fraction() const {
    const auto part = [](qint64 done, qint64 total) {
        return total > 0 ? std::clamp(double(done) / double(total), 0.0, 1.0) : 0.0;
    };
    // The size known beforehand covers both answers of a WAEC bank; an announced length only
    // the one in flight.
    const qint64 bytes = bytesExpected.load() > 0 ? bytesExpected.load() : bytesTotal.load();
    return 0.5 * part(bytesReceived.load(), bytes) +
           0.5 * part(rowsStored.load(), rowsTotal.load());
}
