// The whole-bank download operations of the UTME and WAEC question holders.
#include "helpers/database/bulk_writer.h"
#include "helpers/database/database_helper.h"
#include "helpers/logging.h"
#include "models/user.h"
#include "providers/question_provider.h"
#include "providers/signed_in.h"
#include "services/network/connection_helper.h"

#include <QPointer>

namespace {

// Bytes of the lists fetched one after the other, counted as one transfer.
TransferProgress countBytes(SharedProgress progress) {
    const qint64 before = progress->bytesReceived.load();
    const qint64 totalBefore = progress->bytesTotal.load();
    return [progress, before, totalBefore](qint64 received, qint64 total) {
        progress->bytesReceived = before + received;
        progress->bytesTotal = totalBefore + std::max(total, received);
    };
}

} // namespace

QCoro::Task<BankFetch> QuestionProvider::fetchBankTask(Subject subject, SharedProgress progress) {
    const Track& track = m_track;
    const QString failureName = logName("getBySubjectId");
    BankFetch fetched;
    fetched.bank.subject = subject;
    try {
        const QString token = requireToken(co_await User::getAuthToken());
        // Arguments are named, never temporaries: GCC 12 mishandles temporaries in a co_await.
        const qint64 subjectId = subject.id();
        TransferProgress objectiveBytes = countBytes(progress);
        fetched.bank.objective =
            co_await QuestionApi::getBySubjectId(track, subjectId, token, objectiveBytes);
        if (&track == &Track::waec()) {
            TransferProgress theoryBytes = countBytes(progress);
            fetched.bank.theory =
                co_await QuestionApi::getTheoryQuestionsBySubjectID(subjectId, token, theoryBytes);
        }
        if (fetched.bank.objective.isEmpty() && fetched.bank.theory.isEmpty())
            fetched.failure =
                QStringLiteral("The service has no %1 questions yet")
                    .arg(subject.name().isEmpty() ? QStringLiteral("such") : subject.name());
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), failureName);
        fetched.failure = QString::fromUtf8(error.what());
    }
    // Whatever the counts said, the transfer is over: the bytes half of the bar is full.
    progress->bytesExpected = std::max<qint64>(progress->bytesReceived.load(), 1);
    co_return fetched;
}

QCoro::Task<bool> QuestionProvider::storeBankTask(BankFetch fetched, SharedProgress progress) {
    QPointer<QuestionProvider> self(this);
    const Track& track = m_track;
    const QString failureName = logName("insertAllQuestionAndOptions");
    const qint64 subjectId = fetched.bank.subject.id();
    try {
        if (!fetched.ok())
            throw std::invalid_argument(fetched.failure.toStdString());
        DBHelper::database(); // the file and its tables exist before the writer opens it
        progress->rowsTotal = BankRows::rowCount(fetched.bank);
        SharedProgress counter = progress; // (GCC 12 miscompiles lambdas capturing parameters)
        // The writer job holds the only reference, so tens of thousands of rows are freed on
        // its thread, not on the UI thread when this coroutine ends.
        std::function<bool(SqliteConnection&)> write =
            [&track, bank = std::make_shared<const BankRows::Bank>(std::move(fetched.bank)),
             counter](SqliteConnection& db) {
                BankRows::store(db, track, *bank, counter->rowsStored);
                return true;
            };
        co_await BulkWriter::run<bool>(std::move(write));
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), failureName);
        co_return false;
    }
    if (self)
        emit self->bankStored(subjectId);
    co_return true;
}

QCoro::Task<QHash<qint64, BankSize>> QuestionProvider::getBankSizesTask() {
    const Track& track = m_track;
    // Named before the first suspension: the holder may be gone when the reply comes.
    const QString failureName = logName("getBankSizes");
    QHash<qint64, BankSize> sizes;
    try {
        if (!co_await ConnectionHelper::hasConnection())
            co_return sizes;
        const QString token = requireToken(co_await User::getAuthToken());
        const QList<BankSize> list = co_await QuestionApi::getBankSizes(track, token);
        for (const BankSize& size : list)
            sizes.insert(size.subjectId, size);
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), failureName);
    }
    co_return sizes;
}
