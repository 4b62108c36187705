#pragma once

#include <cstdint>
#include <string>

// Current UTC time as "yyyy-MM-dd HH:mm:ss", the form every answer uses for date-times.
std::string utcTimestamp();

// Seconds since the Unix epoch, for expiry arithmetic.
std::int64_t unixSeconds();
