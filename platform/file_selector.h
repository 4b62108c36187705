#pragma once

#include "platform/plugin.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace platform {

// Lets the user choose a picture; answers the chosen file's path, or an empty text when cancelled.
class FileSelector : public Plugin {
public:
    static constexpr const char* kName = "file_selection";
    virtual QCoro::Task<QString> pickImage(int quality, int maxHeight) = 0;
};

} // namespace platform
