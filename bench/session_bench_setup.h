#pragma once

// The computer-based test the session benchmarks open: signed in with a seed account of the
// reference service, Use of English 2024 (60 questions), Mathematics, Physics and Chemistry 2024
// (40 each) through the UTME question holder, "/question" in mode "utme".
#include "support/session_screen_fixture.h"

#include <QTest>

namespace session_bench {

inline SessionController* openTest(UiHarness& ui) {
    if (!session_screen::signedInFrame(ui) ||
        !session_screen::openSession(ui, QStringLiteral("utme"),
                                     {{8, 2024}, {2, 2024}, {3, 2024}, {12, 2024}},
                                     QStringLiteral("utme")))
        return nullptr;
    return session_screen::sessionOf(ui);
}

// Waits until every formula and picture of the page shown is drawn.
inline bool waitForPage(UiHarness& ui) {
    return QTest::qWaitFor(
        [&] {
            ui.settle(1);
            return ui.imagesReady();
        },
        60000);
}

} // namespace session_bench
