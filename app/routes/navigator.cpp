/*
 * Keeps a list of root pages, in which a desktop shell page carries a second list of screens, and
 * turns paths into entries of these lists. A request goes through resolve(), which finds the route
 * and checks its argument, and pageFor(), which wraps shell routes in a shell page; push(), go()
 * and pop() then update the lists and announce the step before emitting changed(). Once started,
 * the root list and each shell's list hold at least one item, which the calls to last() rely on.
 */
#include "routes/navigator.h"

#include "helpers/logging.h"

#include <QMetaType>
#include <QSignalBlocker>

namespace {

const QString kLoadingDialog = QStringLiteral("loading");

bool isWholeNumber(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    case QMetaType::Double: {
        // Numbers from QML arrive as doubles when they are large; whole ones count as integers.
        const double number = value.toDouble();
        // The cast drops the fraction, so 40.0 comes back equal, while 40.5 comes back as 40 and
        // fails.
        return number == static_cast<double>(static_cast<qint64>(number));
    }
    default:
        return false;
    }
}

// A record of that type as its default constructor makes it, or nothing for an unknown type.
QVariant emptyRecord(const QString& type) {
    const QMetaType metaType = QMetaType::fromName(type.toLatin1());
    return metaType.isValid() ? QVariant(metaType) : QVariant();
}

} // namespace

Navigator::Navigator(QObject* parent) : QObject(parent) {}

void Navigator::start(qreal width) {
    const bool desktop = MRoute::isDesktopWidth(width);
    startWith(desktop ? MRoute::desktopRoutes() : MRoute::mobileRoutes(), desktop);
}

void Navigator::startWith(const QList<Route>& routes, bool desktop) {
    if (m_started)
        return;
    m_started = true;
    m_desktop = desktop;
    m_routes = routes;
    // resolve() searches m_routes, so the routes have to be stored before the first page is built.
    m_root = {pageFor(QStringLiteral("/"), {})};
    emit tableChosen();
    emit changed();
}

void Navigator::ensureStarted() {
    // Started by the first read of a property: every read passes here, so nobody saw the state
    // before, and a change signal now would only tell the binding being evaluated to run again.
    if (m_started)
        return;
    // The blocker lasts only for this function, so a push() or go() that comes as the first call
    // still sends its own signals afterwards.
    const QSignalBlocker quiet(this);
    start(MRoute::startWidth());
}

bool Navigator::isDesktop() {
    ensureStarted();
    return m_desktop;
}

QString Navigator::location() {
    ensureStarted();
    const Page& top = m_root.last();
    return top.shellId ? top.shell.last().path : top.entry.path;
}

bool Navigator::isSideBarPage() {
    ensureStarted();
    const Page& top = m_root.last();
    return top.shellId != 0 || top.entry.path == QLatin1String("/");
}

// On the desktop, "/" followed by pushes of "/settings" and "/utme" gives two root pages, the
// second a shell with two entries, so the result is 1 + 2 = 3.
int Navigator::depth() {
    ensureStarted();
    int screens = 0;
    for (const Page& page : std::as_const(m_root))
        screens += page.shellId ? int(page.shell.size()) : 1;
    return screens;
}

QString Navigator::argumentError(const Route& route, const QVariant& extra) {
    switch (route.argument) {
    case RouteArgument::None:
        return {};
    case RouteArgument::QuestionCount: {
        if (extra.metaType().id() != QMetaType::QVariantMap)
            return QStringLiteral("%1 needs a map with questions_count").arg(route.path);
        const QVariantMap map = extra.toMap();
        // One entry under another key is refused too: value() then returns an invalid variant,
        // which is not a whole number.
        if (map.size() != 1 || !isWholeNumber(map.value(QStringLiteral("questions_count"))))
            return QStringLiteral("%1 needs a map with the one integer key questions_count")
                .arg(route.path);
        return {};
    }
    case RouteArgument::OptionalRecord:
        if (!extra.isValid() || extra.isNull())
            return {};
        [[fallthrough]];
    case RouteArgument::Record:
        // An invalid variant has no type name, so a required record that was not passed ends in
        // this message as well.
        if (QLatin1String(extra.metaType().name()) != route.recordType)
            return QStringLiteral("%1 needs a %2").arg(route.path, route.recordType);
        return {};
    }
    return {};
}

// Returns an entry in every case: an unknown path, a wrong argument or an empty file gives one
// that shows the unknown-path page, while its path stays the one asked for. `matched` points into
// m_routes and is null only for an unknown path, so pageFor() still puts a known shell route with
// an error inside a shell.
Navigator::Entry Navigator::resolve(const QString& path, const QVariant& extra,
                                    const Route** matched) {
    Entry entry;
    entry.id = m_nextId++;
    entry.path = path;
    entry.argument = extra;
    *matched = nullptr;
    for (const Route& route : std::as_const(m_routes)) {
        if (route.path == path) {
            *matched = &route;
            break;
        }
    }
    if (!*matched) {
        entry.error = QStringLiteral("No screen is at %1.").arg(path);
    } else if (const QString wrong = argumentError(**matched, extra); !wrong.isEmpty()) {
        entry.error = wrong;
        Log::debug(wrong, QStringLiteral("Navigator - build"));
    } else {
        entry.file = (*matched)->file;
        if (entry.file.isEmpty())
            entry.error = QStringLiteral("This screen is not available in this version yet.");
        entry.takesArgument = (*matched)->argument != RouteArgument::None;
        // No record for a form that takes one: the form opens empty.
        if ((*matched)->argument == RouteArgument::OptionalRecord &&
            (!extra.isValid() || extra.isNull()))
            entry.argument = emptyRecord((*matched)->recordType);
    }
    if (!entry.error.isEmpty())
        entry.file = MRoute::unknownRouteFile();
    return entry;
}

Navigator::Page Navigator::pageFor(const QString& path, const QVariant& extra) {
    const Route* route = nullptr;
    Page page;
    Entry entry = resolve(path, extra, &route);
    if (route && route->inShell) {
        // Drawn from the same counter as the entries, which starts at 1, because a shellId of 0
        // marks a plain page.
        page.shellId = m_nextId++;
        page.entry.id = page.shellId;
        page.entry.path = QStringLiteral("home");
        page.entry.file = MRoute::shellFile();
        page.shell = {entry};
    } else {
        page.entry = entry;
    }
    return page;
}

void Navigator::push(const QString& path, const QVariant& extra) {
    ensureStarted();
    Page page = pageFor(path, extra);
    // A shell route pushed while a shell page is on top goes onto that shell's own stack.
    if (page.shellId && m_root.last().shellId) {
        // Only the entry is kept; the shell page that pageFor() built around it is dropped
        // together with its id, so ids can have gaps.
        Page& top = m_root.last();
        top.shell << page.shell.first();
        emit shellPushed(top.shellId, describe(top.shell.last()));
    } else {
        m_root << page;
        emit rootPushed(describe(page));
    }
    emit changed();
}

void Navigator::go(const QString& path, const QVariant& extra) {
    ensureStarted();
    if (!m_dialogs.isEmpty()) {
        m_dialogs.clear();
        m_loadingText.clear();
        emit dialogsChanged();
    }
    m_root = {pageFor(path, extra)};
    emit rootReplaced(pages());
    emit changed();
}

void Navigator::pop() {
    ensureStarted();
    if (!m_dialogs.isEmpty()) {
        // takeLast() runs first, so contains() sees the dialogs that remain: with two loading
        // dialogs open, closing one keeps the text for the other.
        if (m_dialogs.takeLast() == kLoadingDialog && !m_dialogs.contains(kLoadingDialog))
            m_loadingText.clear();
        emit dialogsChanged();
        return;
    }
    Page& top = m_root.last();
    // The last entry of a shell is not taken out alone; the whole shell page leaves the root
    // instead, so location() finds an entry in every shell.
    if (top.shellId && top.shell.size() > 1) {
        top.shell.removeLast();
        emit shellPopped(top.shellId);
    } else if (m_root.size() > 1) {
        m_root.removeLast();
        emit rootPopped();
    } else {
        return;
    }
    emit changed();
}

void Navigator::openDialog(const QString& name) {
    m_dialogs << name;
    emit dialogsChanged();
}

void Navigator::showLoading(const QString& text) {
    m_loadingText = text;
    openDialog(kLoadingDialog);
}

// An entry with an error reports takesArgument as false even if its route has an argument, because
// its url is that of the unknown-path page and not of the screen that declares one.
QVariantMap Navigator::describe(const Entry& entry) const {
    return {{QStringLiteral("id"), entry.id},
            {QStringLiteral("path"), entry.path},
            {QStringLiteral("url"), QStringLiteral("qrc:/qt/qml/Studyquill/qml/") + entry.file},
            {QStringLiteral("argument"), entry.argument},
            {QStringLiteral("takesArgument"), entry.error.isEmpty() && entry.takesArgument},
            {QStringLiteral("error"), entry.error}};
}

QVariantMap Navigator::describe(const Page& page) const {
    QVariantMap map = describe(page.entry);
    map.insert(QStringLiteral("shellId"), page.shellId);
    QVariantList entries;
    for (const Entry& entry : page.shell)
        entries << describe(entry);
    map.insert(QStringLiteral("entries"), entries);
    return map;
}

QVariantList Navigator::pages() {
    ensureStarted();
    QVariantList list;
    for (const Page& page : std::as_const(m_root))
        list << describe(page);
    return list;
}
