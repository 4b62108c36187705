#pragma once

#include <QHash>
#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <functional>
#include <type_traits>

class QQmlEngine;

// The root application object: creates each state holder on first use, in one place, and keeps it
// until the root goes away. QML reaches the holders as singletons through `holder<T>()`.
class MyApp : public QObject {
    Q_OBJECT
public:
    explicit MyApp(int theme, QObject* parent = nullptr);
    ~MyApp() override;

    static MyApp* instance();
    // Whether the root exists: code that also runs without one (plain tests) asks first.
    static bool exists();
    int theme() const { return m_theme; }

    template <class Holder> Holder* holder() {
        return static_cast<Holder*>(holderFor(Holder::staticMetaObject));
    }

private:
    using Factory = std::function<QObject*()>;
    template <class Holder> void registerHolder(Factory factory) {
        // Qt 6.4 builds a default-constructible singleton itself instead of calling create(),
        // which would give QML a second copy of the holder.
        static_assert(!std::is_default_constructible_v<Holder>,
                      "a root holder's constructor must take its parent without a default");
        m_factories.insert(Holder::staticMetaObject.className(), std::move(factory));
    }
    QObject* holderFor(const QMetaObject& type);

    int m_theme;
    QHash<QByteArray, Factory> m_factories;
    QHash<QByteArray, QObject*> m_holders;
};

// The root's holder of that class, for code outside QML (screens' logic).
template <class Holder> Holder* rootHolder() {
    return MyApp::instance()->holder<Holder>();
}

// Lets QML build a root-owned state holder as a singleton: `STUDYQUILL_ROOT_HOLDER(ThemeProvider)`
// inside the class declaration, next to QML_SINGLETON.
#define STUDYQUILL_ROOT_HOLDER(Class)                                                              \
public:                                                                                            \
    static Class* create(QQmlEngine*, QJSEngine*) {                                                \
        return MyApp::instance()->holder<Class>();                                                 \
    }                                                                                              \
                                                                                                   \
private:
