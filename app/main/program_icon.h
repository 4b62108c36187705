#pragma once

#include <QIcon>

// The program's icon (the green logo of the module's assets) drawn at the sizes title bars,
// task bars and switchers ask for, so it does not depend on an SVG icon-engine plug-in.
QIcon programIcon();
// Gives every window of the application that icon.
void useProgramIcon();
