#pragma once

#include "platform/host_context.h"
#include "routes/m_route.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <qcoro/qcorotask.h>

// `studyquill --self-test`: builds every screen of both route tables, in the light and the dark
// theme, the way start-up builds the first one, in a throwaway profile with no service, against
// the fake plug-ins the host registers for it. Any QML warning fails it.
class SelfTest {
public:
    static constexpr const char* kOption = "--self-test";
    static bool requested(const QStringList& arguments);

    struct Table {
        QString name;
        QList<Route> routes;
        bool desktop = true;
        QSize size;
    };
    // The desktop table at 1280 × 720 and the mobile table at 400 × 800.
    static QList<Table> routeTables();
    // An argument of the kind the route checks: the map of the question routes, or a record of
    // the route's type made empty (nothing when that type does not exist yet).
    static QVariant sampleArgument(const Route& route);

    // Opens StartScreen at the table's size with its routes and goes to every route in turn (with
    // an argument of the kind the route takes), then opens the dialogs, once per theme. Answers
    // the warnings given meanwhile, each after the path that was shown. Needs the settings rows,
    // the plug-ins and the configuration in place.
    static QCoro::Task<QStringList> visit(Table table);

    // The whole self-test: the throwaway profile, both tables, a report on the standard output
    // (or the warnings on the standard error); answers the exit code, 0 when nothing warned.
    static QCoro::Task<int> run(platform::HostContext host);
};
