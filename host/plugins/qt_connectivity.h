#pragma once

#include "platform/connectivity.h"

namespace host {

// Connectivity from Qt's network information backend when the system has one, otherwise from the
// network interfaces that are up.
class QtConnectivity : public platform::Connectivity {
public:
    QCoro::Task<platform::ConnectivityStatus> checkConnectivity() override;
};

} // namespace host
