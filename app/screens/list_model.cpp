/*
 * Derives the QML role names from the subclass's `Role` enum at run time, so renaming a key there
 * also renames the property its delegates must require.
 */
#include "screens/list_model.h"

#include <QMetaEnum>
#include <cctype>

QHash<int, QByteArray> ListModel::roleNames() const {
    // Read from the most derived class: the roles are the subclass's own.
    const QMetaObject* type = metaObject();
    const int found = type->indexOfEnumerator("Role");
    Q_ASSERT_X(found >= 0, "ListModel::roleNames", "a list model declares its roles as enum Role");
    QHash<int, QByteArray> names;
    if (found < 0)
        return names;
    const QMetaEnum roles = type->enumerator(found);
    for (int i = 0; i < roles.keyCount(); ++i) {
        QByteArray name(roles.key(i));
        if (name.endsWith("Role"))
            name.chop(4);
        // Only the first letter changes: `SubjectIdRole` becomes "subjectId". The cast matters
        // because tolower is undefined for negative char values.
        if (!name.isEmpty())
            name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
        names.insert(roles.value(i), name);
    }
    return names;
}
