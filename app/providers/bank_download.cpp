#include "providers/bank_download.h"

#include <algorithm>

double DownloadProgress::fraction() const {
    const auto part = [](qint64 done, qint64 total) {
        return total > 0 ? std::clamp(double(done) / double(total), 0.0, 1.0) : 0.0;
    };
    return 0.5 * part(bytesReceived.load(), bytesTotal.load()) +
           0.5 * part(rowsStored.load(), rowsTotal.load());
}
