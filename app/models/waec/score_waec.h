#pragma once

#include "models/answer.h"
#include "models/score.h"

// WAEC answers and scores are the UTME records over the WAEC tables (Track::waec()).
using AnswerWAEC = Answer;
using ScoreWAEC = Score;
