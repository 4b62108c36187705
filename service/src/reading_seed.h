#pragma once

#include <filesystem>

class Store;

// The study notes and the novels with their chapter summaries, from the seed's reading/ folder.
// Read-only content of the service: every start replaces what is stored with the seed's, so an
// edited note reaches existing databases too. A malformed file stops the start, naming it.
void seedReading(Store& store, const std::filesystem::path& seedDir);
