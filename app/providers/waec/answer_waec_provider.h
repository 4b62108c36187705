/*
 * Binds the shared answer provider to the WAEC track and offers it to QML as a singleton.
 */
#pragma once

#include "providers/answer_provider.h"

class AnswerWAECProvider : public AnswerProvider {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(AnswerWAECProvider)

public:
    explicit AnswerWAECProvider(QObject* parent) : AnswerProvider(Track::waec(), parent) {}
};
