#pragma once

#include <qcoro/qcorotask.h>

// Whether the service can be tried: a network is up and the service host resolves. It does not
// tell whether the service answers.
class ConnectionHelper {
public:
    static QCoro::Task<bool> hasConnection();
    // Number of DNS look-ups made so far (tests check that offline paths make none).
    static int dnsLookups();
};
