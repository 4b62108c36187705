/*
 * Makes the two process-wide navigator keys on first use and marks them C++-owned, so QML's
 * garbage collector leaves them alone.
 */
#include "main/navigation_service.h"

#include <QJSEngine>

NavigatorKey* NavigationService::navigatorKey() {
    static auto* key = new NavigatorKey(QStringLiteral("shell"));
    QJSEngine::setObjectOwnership(key, QJSEngine::CppOwnership);
    return key;
}

NavigatorKey* NavigationService::rootKey() {
    static auto* key = new NavigatorKey(QStringLiteral("root"));
    QJSEngine::setObjectOwnership(key, QJSEngine::CppOwnership);
    return key;
}
