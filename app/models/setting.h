#pragma once

#include <QString>
#include <optional>

// The single settings row (id 1): theme and the exam track last entered.
class Setting {
public:
    // Inserts the default row when the table is empty; answers 1 when a row existed, else the new
    // row id. The default theme follows the operating system's preference at that moment.
    static qint64 setSettings();
    // The stored theme (0 light, 1 dark); 0 when there is no row.
    static int getTheme();
    static int setTheme(int theme);
    static int setType(const QString& type);
    // The extra-time multiplier of timed sessions (1: none); 1 when there is no row.
    static double getExtraTime();
    static int setExtraTime(double multiplier);
    // The text of show_review_date ("null" when empty); nullopt when there is no row.
    static std::optional<QString> getReviewDate();
    // Empties the local data except the user row, the server configuration and the theory bank,
    // and restarts every row numbering at 1.
    static void emptyDatabaseTables();
};
