#pragma once

#include "screens/in_place_list_model.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <algorithm>

// The lists of the session screen. Each belongs to a SessionController, which fills them.

// One tab per fetched subject, in the order the subjects were fetched.
class SubjectTabModel : public ListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The subject tabs belong to a session")

public:
    struct Tab {
        QString label; // "Mathematics (2024)"
        int questionCount = 0;
        bool operator==(const Tab&) const = default;
    };
    enum Role { LabelRole = Qt::UserRole + 1, QuestionCountRole, EmptyRole };
    Q_ENUM(Role)

    using ListModel::ListModel;
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_tabs.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    void setTabs(QList<Tab> tabs) { replaceRows(m_tabs, std::move(tabs)); }

private:
    QList<Tab> m_tabs;
};

// The palette of one subject: a numbered box per question, green once it has a choice.
class PaletteModel : public InPlaceListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The palette belongs to a session")

public:
    struct Box {
        bool answered = false;
        bool current = false;
        bool operator==(const Box&) const = default;
    };
    enum Role { NumberRole = Qt::UserRole + 1, AnsweredRole, CurrentRole };
    Q_ENUM(Role)

    using InPlaceListModel::InPlaceListModel;
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_boxes.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    void setBoxes(QList<Box> boxes) { updateRows(m_boxes, std::move(boxes)); }
    void setBox(int row, Box box) { setRow(m_boxes, row, box); }
    Box box(int row) const { return row >= 0 && row < m_boxes.size() ? m_boxes.at(row) : Box{}; }

private:
    QList<Box> m_boxes;
};

// The option tiles of the question shown, lettered A, B, C, ….
class OptionTileModel : public InPlaceListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The option tiles belong to a session")

public:
    struct Tile {
        QString text;
        bool chosen = false;
        bool operator==(const Tile&) const = default;
    };
    enum Role { LetterRole = Qt::UserRole + 1, OptionTextRole, ChosenRole };
    Q_ENUM(Role)

    using InPlaceListModel::InPlaceListModel;
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_tiles.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    void setTiles(QList<Tile> tiles) { updateRows(m_tiles, std::move(tiles)); }
    // Only the tiles whose state changes are updated.
    void choose(int row);

private:
    QList<Tile> m_tiles;
};

// The table of the confirmation dialog: one row per subject with questions, in tab order.
class SubmitSummaryModel : public ListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The summary belongs to a session")

public:
    struct Line {
        QString subject; // "Mathematics (40)": the name and the number of questions
        int answered = 0;
        int notAnswered = 0;
        bool operator==(const Line&) const = default;
    };
    enum Role { SubjectRole = Qt::UserRole + 1, AnsweredRole, NotAnsweredRole };
    Q_ENUM(Role)

    using ListModel::ListModel;
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_lines.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    void setLines(QList<Line> lines) { replaceRows(m_lines, std::move(lines)); }
    const QList<Line>& lines() const { return m_lines; }

private:
    QList<Line> m_lines;
};
