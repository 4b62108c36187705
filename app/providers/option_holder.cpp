/*
 * Looks up a question's stored options in the holder's own track, as records for C++ and as a list
 * of gadgets for QML.
 */
#include "providers/option_holder.h"

#include "providers/qml_results.h"

QList<Option> OptionHolder::getByQuestionId(qint64 questionId) const {
    return Option::getByQuestionId(m_track, questionId);
}

QVariant OptionHolder::optionsOf(qint64 questionId) const {
    return toQml(getByQuestionId(questionId));
}
