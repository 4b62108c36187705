#pragma once

#include "models/option.h"
#include "models/track.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The option holders of the WAEC and post-UTME tracks keep no state of their own: they give the
// screens the stored options of a question.
class OptionHolder : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    // The options stored for a question of the track; empty when none are.
    QList<Option> getByQuestionId(qint64 questionId) const;
    Q_INVOKABLE QVariant optionsOf(qint64 questionId) const;

protected:
    OptionHolder(const Track& track, QObject* parent) : QObject(parent), m_track(track) {}

private:
    const Track& m_track;
};
