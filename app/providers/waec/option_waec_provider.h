/*
 * Fixes the option holder's track to WAEC and offers the result to QML as a singleton.
 */
#pragma once

#include "main/my_app.h"
#include "providers/option_holder.h"

class OptionWAECProvider : public OptionHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(OptionWAECProvider)

public:
    explicit OptionWAECProvider(QObject* parent) : OptionHolder(Track::waec(), parent) {}
};
