#include "models/bank_rows.h"

#include "helpers/database/database_error.h"
#include "models/download.h"

namespace {

// "INSERT INTO t (a, b) VALUES (?, ?) ON CONFLICT(sid) DO NOTHING" for rows shaped like `row`.
// Only a sid already stored is skipped; any other refusal fails the whole bank.
QString insertKeepingStored(const QString& table, const Row& row) {
    const QStringList columns = row.keys();
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(sid) DO NOTHING")
        .arg(table, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
}

// Every row of one table; the statement is prepared once (the connection caches it).
class TableWriter {
public:
    TableWriter(SqliteConnection& db, QString table, std::atomic<qint64>& stored)
        : m_db(db), m_table(std::move(table)), m_stored(stored) {}

    void write(const Row& row) {
        if (m_sql.isEmpty())
            m_sql = insertKeepingStored(m_table, row);
        m_db.write(m_sql, row.values());
        m_stored.fetch_add(1, std::memory_order_relaxed);
    }

private:
    SqliteConnection& m_db;
    QString m_table;
    QString m_sql;
    std::atomic<qint64>& m_stored;
};

} // namespace

namespace BankRows {

qint64 rowCount(const Bank& bank) {
    qint64 rows = bank.objective.size() + bank.theory.size();
    for (const Question& question : bank.objective)
        rows += question.options().size();
    return rows;
}

void store(SqliteConnection& db, const Track& track, const Bank& bank,
           std::atomic<qint64>& stored) {
    db.transaction([&] {
        db.write(QStringLiteral("INSERT INTO subjects (sid, name) VALUES (?, ?) "
                                "ON CONFLICT(sid) DO NOTHING"),
                 {bank.subject.id(), bank.subject.name()});
        TableWriter questions(db, track.questionsTable, stored);
        TableWriter options(db, track.optionsTable, stored);
        for (const Question& question : bank.objective) {
            questions.write(question.localToJson(track.questionShape));
            for (const Option& option : question.options())
                options.write(option.localToJson());
        }
        TableWriter theory(db, QStringLiteral("waec_theory_questions"), stored);
        for (const Question& question : bank.theory)
            theory.write(question.localToJson(Track::Shape::Theory));
    });
}

Row markDownloaded(SqliteConnection& db, qint64 subjectId, const QString& examType) {
    Download::insert(db, subjectId, examType);
    const std::optional<Row> earliest = Download::getBySubjectId(db, examType, subjectId);
    if (!earliest)
        throw DatabaseError(QStringLiteral("the download marker was not stored"));
    return *earliest;
}

} // namespace BankRows
