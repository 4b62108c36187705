#pragma once

#include <filesystem>

// Makes sure a certificate and its private key exist at the given paths. When either is
// missing a new self-signed certificate for 127.0.0.1 and localhost is written (the key
// readable by the owner only); tests and the application trust that file directly.
void ensureSelfSignedCertificate(const std::filesystem::path& certificateFile,
                                 const std::filesystem::path& keyFile);
