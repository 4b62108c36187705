#include "helpers/threads/background_priority.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace BackgroundPriority {

void lowerCallingThread() {
#ifdef Q_OS_LINUX
    // On Linux the nice value belongs to the thread named by its id, not to the process.
    const id_t self = id_t(gettid());
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, self);
    if (errno == 0)
        setpriority(PRIO_PROCESS, self, qMin(current + kLinuxNiceness, 19));
#endif
}

} // namespace BackgroundPriority
