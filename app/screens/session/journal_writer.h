#pragma once

#include <functional>

class SqliteConnection;

// The session journal's writes while a session is sat, off the UI thread: a commit waits for the
// disk, often longer than a frame. Writes run one at a time, in the order they were handed over,
// on one thread with a connection of their own to the database file of the moment they were
// handed over (write-ahead log, full syncing: a commit is on the disk once it returns, and the
// UI connection keeps reading meanwhile). Whatever reads or clears the journal on the UI
// connection waits for the writes handed over before it (flush()).
class JournalWriter {
public:
    // Queues `write`; what it throws is its own to catch.
    static void post(std::function<void(SqliteConnection&)> write);
    // Returns once every write queued so far has ended.
    static void flush();
};
