#pragma once

#include "main/constants.h"

#include <QList>
#include <QString>

// What a route expects as its one navigation argument.
enum class RouteArgument {
    None,          // anything passed is ignored
    QuestionCount, // required: a map with the one integer key questions_count
    Record,        // required: a value of the record type named in Route::recordType
    OptionalRecord // that record type, or nothing
};

struct Route {
    Route(const char* path, const char* screen, RouteArgument argument = RouteArgument::None,
          const char* recordType = "")
        : path(QString::fromLatin1(path)), screen(QString::fromLatin1(screen)), argument(argument),
          recordType(QString::fromLatin1(recordType)) {}

    QString path;
    QString screen; // the screen's class name, as the rest of the code calls it
    RouteArgument argument = RouteArgument::None;
    QString recordType;
    bool inShell = false; // desktop only: shown beside the first column
    // The screen's QML file, relative to the module's qml/ folder; empty while the screen does
    // not exist yet (the tables fill it in from MRoute::screenFile).
    QString file;
};

// The two route tables and the rule that picks one at start.
class MRoute {
public:
    static QList<Route> desktopRoutes();
    static QList<Route> mobileRoutes();

    // The width the table is chosen by: the shell navigator's window when one is mounted,
    // otherwise the device width.
    static qreal startWidth();
    // A wide width, or one that is not a number, is the desktop table.
    static bool isDesktopWidth(qreal width) { return Constants::isWide(width); }

    // The QML file (relative to the module's qml/ folder) of a screen, or an empty text while
    // that screen does not exist yet; such routes show the unknown-path page.
    static QString screenFile(const QString& screen);
    static QString unknownRouteFile() { return QStringLiteral("routes/UnknownRoute.qml"); }
    static QString shellFile() { return QStringLiteral("routes/ShellPage.qml"); }
};
