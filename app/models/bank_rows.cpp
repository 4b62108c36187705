/*
 * Writes a downloaded bank row by row: store runs one transaction that puts in the subject, then
 * every objective question followed by its options, then the theory questions. BankColumns names
 * the columns, a TableWriter per table inserts them, and all three writers add to the caller's one
 * counter. The download marker is a separate call that store does not make.
 */
#include "models/bank_rows.h"

#include "helpers/database/database_error.h"
#include "helpers/database/row_inserter.h"
#include "models/bank_columns.h"
#include "models/download.h"

namespace {

// Every row of one table through one prepared insert. Only a sid already stored is skipped; any
// other refusal fails the whole bank.
class TableWriter {
public:
    TableWriter(SqliteConnection& db, const QString& table, std::atomic<qint64>& stored)
        : m_inserter(db, table, RowInserter::OnConflict::KeepStored), m_stored(stored) {}

    // `describe` hands the row's columns to the inserter.
    template <class Describe> void write(Describe describe) {
        describe(m_inserter);
        if (!m_inserter.insert())
            throw DatabaseError(m_inserter.lastError());
        // The count moves before the commit, so it tells progress and not that the rows are kept.
        // Relaxed order is enough because no other data is handed over through it.
        m_stored.fetch_add(1, std::memory_order_relaxed);
    }

private:
    RowInserter m_inserter;
    std::atomic<qint64>& m_stored;
};

} // namespace

namespace BankRows {

qint64 rowCount(const Bank& bank) {
    // The subject row is left out, as it is in the running count: 40 questions with 4 options each
    // and 5 theory questions give 45 + 160 = 205.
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
            questions.write([&](LocalColumns& columns) {
                BankColumns::question(question, track.questionShape, columns);
            });
            for (const Option& option : question.options())
                options.write([&](LocalColumns& columns) { BankColumns::option(option, columns); });
        }
        TableWriter theory(db, QStringLiteral("waec_theory_questions"), stored);
        for (const Question& question : bank.theory)
            theory.write([&](LocalColumns& columns) {
                BankColumns::question(question, Track::Shape::Theory, columns);
            });
    });
}

Row markDownloaded(SqliteConnection& db, qint64 subjectId, const QString& examType) {
    // The insert comes first, so the read below finds at least this marker; on a repeated download
    // it finds the older one.
    Download::insert(db, subjectId, examType);
    const std::optional<Row> earliest = Download::getBySubjectId(db, examType, subjectId);
    if (!earliest)
        throw DatabaseError(QStringLiteral("the download marker was not stored"));
    return *earliest;
}

} // namespace BankRows
