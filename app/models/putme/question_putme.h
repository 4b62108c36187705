#pragma once

// The post-UTME question and option records are the shared ones; the post-UTME rows carry
// faculty_group_id and institution_id (Track::putme()).
#include "models/option.h"
#include "models/question.h"

using QuestionPUTME = Question;
using OptionPUTME = Option;
