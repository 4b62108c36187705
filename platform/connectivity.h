#pragma once

#include "platform/plugin.h"

#include <qcoro/qcorotask.h>

namespace platform {

enum class ConnectivityStatus { None, Ethernet, Wifi, Mobile, Other };

// Tells whether any network is up. It says nothing about whether the service answers.
class Connectivity : public Plugin {
public:
    static constexpr const char* kName = "connectivity_state";
    virtual QCoro::Task<ConnectivityStatus> checkConnectivity() = 0;
};

} // namespace platform
