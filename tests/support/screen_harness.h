#pragma once

#include "routes/m_route.h"
#include "support/test_profile.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

class FormulaImageProvider;
class MyApp;
class Navigator;

// One application frame offscreen, as start-up builds it: a throwaway profile with the fake
// platform, the settings rows, the real QML module in a fresh engine with a new MyApp, the
// route table chosen by `width`, and StartScreen in a window of that size. Any QML warning
// (a message that points into a .qml file) while it lives fails the running test.
class UiHarness {
public:
    explicit UiHarness(int width = 1280, int height = 720, int theme = 0);
    ~UiHarness();
    UiHarness(const UiHarness&) = delete;
    UiHarness& operator=(const UiHarness&) = delete;

    // Routes to use instead of the table `width` chooses; before prepare() or load().
    void useRoutes(const QList<Route>& routes, bool desktop);
    // Builds the frame. Separate from the constructor so a test can prepare the store first.
    bool load();
    // The settings rows, the engine and MyApp without any window, so that a test can sign in
    // before a page is built; load() and loadPage() do it when it has not been done.
    void prepare();
    // One page of the QML module (a qrc URL) alone in a view of the harness's size instead of the
    // frame, with the formula image provider start-up adds.
    bool loadPage(const QString& url);
    // Closes the frame and builds it again from the stored settings, as a new start would.
    bool restart();
    QString error() const { return m_error; }

    TestProfile& profile() { return m_profile; }
    QQmlEngine& engine() { return *m_engine; }
    QQuickWindow* window() const { return m_window; }
    MyApp* app() const { return m_app; }
    Navigator* navigator() const;

    // The first visible item with this objectName (depth-first), or nullptr.
    QQuickItem* find(const QString& objectName) const;
    // Every visible item with this objectName, depth-first.
    QList<QQuickItem*> findAll(const QString& objectName) const;
    // Every typeset formula and question picture shown has its image (Image.Ready).
    bool imagesReady() const;
    // "LaTeX: message" for each formula shown that was drawn as an error (MathJax's red message
    // or the typesetter's fallback) instead of being typeset; empty when all were typeset.
    QStringList formulaErrors() const;
    // Every visible item in the window, depth-first.
    QList<QQuickItem*> visibleItems() const;
    // Lets pending bindings, stack changes and drawing happen.
    void settle(int rounds = 3) const;
    // Clicks the middle of an item.
    bool click(const QString& objectName) const;
    // Gives an item the focus and types text into it.
    bool type(const QString& objectName, const QString& text) const;
    // Registers the bundled typeface once per process.
    static void registerFonts();

private:
    void closeWindow();
    // The `formula` image provider start-up adds (question pages typeset their formulas).
    void addFormulaProvider();

    TestProfile m_profile;
    std::unique_ptr<QQmlEngine> m_engine;
    MyApp* m_app = nullptr;
    QQuickWindow* m_window = nullptr;
    FormulaImageProvider* m_formulaProvider = nullptr; // owned by the engine
    int m_width;
    int m_height;
    int m_theme;
    std::optional<std::pair<QList<Route>, bool>> m_routes;
    QString m_error;
};
