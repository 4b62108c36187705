#pragma once

#include "models/answer.h"
#include "models/score.h"

// Post-UTME answers and scores are the shared records over the post-UTME tables
// (Track::putme()); a post-UTME score carries the institution instead of the year.
using AnswerPUTME = Answer;
using ScorePUTME = Score;
