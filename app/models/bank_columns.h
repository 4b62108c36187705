#pragma once

#include "models/option.h"
#include "models/question.h"
#include "models/track.h"

class LocalColumns;

// The local rows of the bank records, column by column: the one description that
// localToJson's Row and the bulk inserts of a bank (RowInserter) are both built from.
namespace BankColumns {

void question(const Question& question, Track::Shape shape, LocalColumns& columns);
void option(const Option& option, LocalColumns& columns);

} // namespace BankColumns
