// Tests of the host's Windows layer, run under Wine by CTest: `--group NAME` runs one group.
// With STUDYQUILL_WIN32_CHILD set, the program is instead the host itself over the stub engine
// (see child_host.cpp), started by the entry tests.
#include "check.h"

#include <cstdlib>
#include <cstring>

namespace check {
int runAll(const char* onlyGroup);
}
int runChildHost(const char* mode);

int main(int argc, char** argv) {
    if (const char* mode = std::getenv("STUDYQUILL_WIN32_CHILD"))
        return runChildHost(mode);
    const char* group = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--group") == 0)
            group = argv[i + 1];
    }
    return check::runAll(group);
}
