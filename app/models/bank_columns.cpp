/*
 * Lists, column by column, how a question and an option of the bank are written to their local
 * tables. Question text, option text and option description go through scrambled(), so a reader
 * must unscramble them; the other texts are stored as they are, nearly all passed through
 * orEmpty() first.
 */
#include "models/bank_columns.h"

#include "helpers/database/local_columns.h"
#include "models/stored_fields.h"

using StoredFields::orEmpty;

namespace BankColumns {

void question(const Question& question, Track::Shape shape, LocalColumns& columns) {
    columns.integer("sid", question.id());
    columns.integer("year", question.year());
    columns.integer("subject_id", question.subject().id());
    columns.scrambled("text", question.text());
    columns.text("q_table", question.qTable());
    columns.text("topic", orEmpty(question.topic()));
    columns.text("article", orEmpty(question.article()));
    columns.text("image", orEmpty(question.image()));
    columns.text("created_at", orEmpty(question.createdAt()));
    columns.text("updated_at", orEmpty(question.updatedAt()));
    // These columns are added only for the shapes named here; for any other shape the common
    // columns above are the whole row.
    if (shape == Track::Shape::Theory) {
        columns.text("answer", orEmpty(question.answer()));
        columns.text("answer_image", orEmpty(question.answerImage()));
    } else if (shape == Track::Shape::Grouped) {
        columns.integer("faculty_group_id", question.facultyGroupId());
        columns.integer("institution_id", question.institutionId());
    }
}

void option(const Option& option, LocalColumns& columns) {
    columns.integer("sid", option.id());
    columns.integer("question_id", option.questionId());
    columns.scrambled("text", option.text());
    // Stored as 1 or 0; Answer::countScore() compares is_correct with 1.
    columns.integer("is_correct", option.isCorrect() ? 1 : 0);
    columns.scrambled("description", option.description());
    columns.text("created_at", orEmpty(option.createdAt()));
    columns.text("updated_at", orEmpty(option.updatedAt()));
}

} // namespace BankColumns
