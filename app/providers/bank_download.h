#pragma once

#include "models/bank_rows.h"

#include <QString>
#include <atomic>
#include <memory>

// How far one download has come, written by the network (bytes, UI thread) and by the bulk
// writer (rows, its own thread) and read by the tile's progress bar.
struct DownloadProgress {
    // Bytes as they travel: a whole bank compressed (it is inflated once it is all there).
    std::atomic<qint64> bytesReceived{0};
    std::atomic<qint64> bytesTotal{0};    // announced by the answers, 0 while unknown
    std::atomic<qint64> bytesExpected{0}; // the size known beforehand, 0 if not
    std::atomic<qint64> rowsStored{0};
    std::atomic<qint64> rowsTotal{0};

    // 0 to 1: the first half follows the bytes of the answer, the second the rows stored.
    double fraction() const;
};

using SharedProgress = std::shared_ptr<DownloadProgress>;

// A subject's bank as fetched for a download, or why there is none: a failed fetch and an empty
// bank are both failures, so neither ever gets a download marker.
struct BankFetch {
    BankRows::Bank bank;
    QString failure; // empty when the bank can be stored

    bool ok() const { return failure.isEmpty(); }
};
