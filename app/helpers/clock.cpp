/*
 * Reads the time through one shared function that setSource replaces; while that is empty, the
 * system clock answers.
 */
#include "helpers/clock.h"

namespace {
std::function<QDateTime()>& source() {
    static std::function<QDateTime()> current;
    return current;
}
} // namespace

QDateTime Clock::now() {
    return source() ? source()() : QDateTime::currentDateTime();
}

void Clock::setSource(std::function<QDateTime()> replacement) {
    source() = std::move(replacement);
}
