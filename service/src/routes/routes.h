#pragma once

class Server;

// One registration function per endpoint area; main calls each once before serving.
void registerAccountRoutes(Server &server);
void registerPasswordRoutes(Server &server);
void registerNoticeRoutes(Server &server);
void registerLogRoutes(Server &server);
