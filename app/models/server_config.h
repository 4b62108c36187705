#pragma once

// The server configuration row (configs, id 1).
class ServerConfig {
public:
    // Inserts the default row ({"force_update": "1"}) when there is none. Failures are logged
    // under "ServerConfig - insert" and otherwise ignored.
    static void insert();
};
