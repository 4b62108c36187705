/*
 * Gives QML the stored options of post-UTME questions by binding the shared option holder to that
 * track.
 */
#pragma once

#include "main/my_app.h"
#include "providers/option_holder.h"

class OptionPUTMEProvider : public OptionHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(OptionPUTMEProvider)

public:
    explicit OptionPUTMEProvider(QObject* parent) : OptionHolder(Track::putme(), parent) {}
};
