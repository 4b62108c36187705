// UtilsHelper::getID: the identifier of a session scored on this device.
#include "helpers/utils_helper.h"

#include <uuid/uuid.h>

QString UtilsHelper::getID() {
    uuid_t id;
    // Version 1: time and node based, so identifiers made on one machine sort by time.
    uuid_generate_time(id);
    char text[37];
    uuid_unparse_lower(id, text);
    return QString::fromLatin1(text);
}
