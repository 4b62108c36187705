#pragma once

#include "bank_seed.h"

#include <nlohmann/json.hpp>
#include <vector>

// Turns one question template of the seed into questions, for every year it names.
//
// "kind": "table" — one question per row and year; `text`, `answer` and `explanation` name the
// row's cells as [[0]], [[1]], ...; the three wrong options are the row's own `wrong` patterns or
// else answers of other rows.
// "kind": "numeric" — `count` questions per year; `vars` draws whole numbers from ranges,
// `let` derives more values in order, `answer` and the three `wrong` are arithmetic
// expressions over them (+ - * / ^, parentheses, sqrt, abs), written between `prefix` and
// `unit`; [[name]] and [[answer]] are replaced in `text` and `explanation`. Draws for which a
// `require` expression is not positive are redrawn. Draws that give equal or unwanted options are
// redrawn. `papers` repeats a template for several tracks, years or faculty groups, each paper
// overriding keys of the template. Everything is deterministic, so every start of the service
// serves the same banks.
std::vector<SeedQuestion> expandTemplate(const nlohmann::json& questionTemplate);

// The value of an arithmetic expression over named values; throws std::runtime_error on a
// syntax error or an unknown name.
double evaluateExpression(const std::string& expression,
                          const std::vector<std::pair<std::string, double>>& values);
