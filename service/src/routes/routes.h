#pragma once

#include <cstdint>
#include <filesystem>

class Server;

// One registration function per endpoint area; main calls each once before serving.
void registerAccountRoutes(Server& server);
void registerPasswordRoutes(Server& server);
void registerNoticeRoutes(Server& server);
void registerLogRoutes(Server& server);
void registerBankRoutes(Server& server);
void registerPutmeRoutes(Server& server);
void registerAnswerRoutes(Server& server);
void registerScoreRoutes(Server& server);
void registerChallengeRoutes(Server& server);
// Question pictures of the three tracks, read from one folder per track under `imagesDir`.
void registerImageRoutes(Server& server, const std::filesystem::path& imagesDir);
// Study notes and literature summaries (public).
void registerReadingRoutes(Server& server);
// Posts, comments, reports, blocks and the forum's pictures (kept under the data folder).
void registerForumRoutes(Server& server, std::int64_t moderatorId);
