#pragma once

#include "main/my_app.h"
#include "routes/m_route.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The router's state: which route table is in use, the root stack and, on the desktop, the
// stacks of the shell pages (the dashboard's first column beside a nested navigator), and the
// dialogs open above them. The QML stack views only mirror it: every change is announced by a
// signal that carries page descriptions (maps with "id", "path", "url", "argument",
// "takesArgument", "error" and, for a shell page, "shellId" and "entries"). A screen whose route
// takes an argument declares `required property <type> argument`; the stack views set it.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(Navigator)
    Q_PROPERTY(bool desktop READ isDesktop NOTIFY tableChosen)
    Q_PROPERTY(QString location READ location NOTIFY changed)
    Q_PROPERTY(int depth READ depth NOTIFY changed)
    Q_PROPERTY(bool sideBarPage READ isSideBarPage NOTIFY changed)
    Q_PROPERTY(QStringList dialogs READ dialogs NOTIFY dialogsChanged)
    Q_PROPERTY(bool loadingOpen READ isLoadingOpen NOTIFY dialogsChanged)
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY dialogsChanged)

public:
    explicit Navigator(QObject* parent);

    // Chooses the route table by `width` the first time; later calls keep the first choice.
    void start(qreal width);
    // Uses these routes instead of a table of MRoute (tests, the self-test's probes), with the
    // desktop shell or the flat mobile stack; only before the first start.
    void startWith(const QList<Route>& routes, bool desktop);
    bool isDesktop();

    // Path of the screen on top ("/" at start).
    QString location();
    // Screens on the stack, shell entries included; dialogs are not counted.
    int depth();
    // The page on top has the first column beside it in a wide window: a shell page or "/".
    bool isSideBarPage();
    QStringList dialogs() const { return m_dialogs; }
    bool isOpen(const QString& dialog) const { return m_dialogs.contains(dialog); }
    bool isLoadingOpen() const { return isOpen(QStringLiteral("loading")); }
    QString loadingText() const { return m_loadingText; }

    Q_INVOKABLE void push(const QString& path, const QVariant& extra = {});
    Q_INVOKABLE void go(const QString& path, const QVariant& extra = {});
    // Closes the top dialog, else the top screen; the last screen stays.
    Q_INVOKABLE void pop();

    // Dialogs are routes above the screens: pop() closes the top one, go() closes them all.
    Q_INVOKABLE void openDialog(const QString& name);
    Q_INVOKABLE void showLoading(const QString& text);

    // The current stack as page descriptions, bottom first (what a new root view starts with).
    Q_INVOKABLE QVariantList pages();

    // Why `extra` does not fit `route`, or an empty text when it does.
    static QString argumentError(const Route& route, const QVariant& extra);

signals:
    void tableChosen();
    void changed();
    void dialogsChanged();
    void rootPushed(const QVariantMap& page);
    void rootPopped();
    void rootReplaced(const QVariantList& pages);
    void shellPushed(int shellId, const QVariantMap& entry);
    void shellPopped(int shellId);

private:
    struct Entry {
        int id = 0;
        QString path;
        QString file; // relative to qml/
        QVariant argument;
        bool takesArgument = false; // the screen declares `argument`
        QString error;              // set for the unknown-path page
    };
    struct Page {
        Entry entry;     // the page itself (a plain screen, or the shell page)
        int shellId = 0; // non-zero for a shell page
        QList<Entry> shell;
    };

    void ensureStarted();
    Entry resolve(const QString& path, const QVariant& extra, const Route** matched);
    Page pageFor(const QString& path, const QVariant& extra);
    QVariantMap describe(const Entry& entry) const;
    QVariantMap describe(const Page& page) const;

    bool m_started = false;
    bool m_desktop = true;
    QList<Route> m_routes;
    QList<Page> m_root;
    QStringList m_dialogs;
    QString m_loadingText;
    int m_nextId = 1;
};
