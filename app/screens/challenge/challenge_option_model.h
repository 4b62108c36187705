#pragma once

#include "screens/list_model.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A two-stop vertical gradient of an option frame.
struct OptionColours {
    QColor top;
    QColor bottom;
    bool operator==(const OptionColours&) const = default;

    static OptionColours idle();
    static OptionColours picked(); // also the bright phase of the flash
    static OptionColours correct();
    static OptionColours wrong();
};

// One option button of the game: "A. " and the option text, the option's id, its colours.
struct ChallengeOption {
    QString label;
    qint64 optionId = 0;
    OptionColours colours = OptionColours::idle();
    bool operator==(const ChallengeOption&) const = default;
};

// The option buttons of the question shown, in position order (A to D).
class ChallengeOptionModel : public ListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The options belong to a challenge round")

public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        OptionIdRole,
        PositionRole,
        TopColorRole,
        BottomColorRole,
        // The round that owns the options, so that a delegate can pick.
        RoundRole,
    };
    Q_ENUM(Role)

    using ListModel::ListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_options.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;

    const QList<ChallengeOption>& options() const { return m_options; }
    void setOptions(QList<ChallengeOption> options) { replaceRows(m_options, std::move(options)); }
    // Colours of one position; nothing is announced when they are already so.
    void setColours(int position, const OptionColours& colours);
    void setAllColours(const OptionColours& colours);

private:
    QList<ChallengeOption> m_options;
};
