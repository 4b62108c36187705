#pragma once

#include "seed_papers.h"

#include <string>
#include <vector>

// The rules over the whole seed that no single paper can check: exactly one right option of
// four distinct ones, no stem twice within a track, one file per paper, full paper sizes and
// the key spread over A-D. Returns one line per fault.
std::vector<std::string> reviewPapers(const std::vector<SeedPaper>& papers);
