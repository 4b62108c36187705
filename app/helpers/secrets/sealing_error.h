#pragma once

#include <stdexcept>

// The sealing key cannot be had, or a sealed value cannot be opened (another key, damaged text).
class SealingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
