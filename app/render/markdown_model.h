#pragma once

#include "render/markdown_blocks.h"
#include "screens/list_model.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

// The blocks of one markdown text for QML, rebuilt when the text or its look changes: "text"
// rows carry Qt rich text (inline formulas as images), "formula" rows a display formula's image
// address, its LaTeX and the words a screen reader speaks for it.
class MarkdownModel : public ListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString markdown READ markdown WRITE setMarkdown NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY changed)

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        HtmlRole,
        FormulaSourceRole,
        LatexRole,
        SpeechRole,
    };
    Q_ENUM(Role)

    explicit MarkdownModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_blocks.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;

    QString markdown() const { return m_markdown; }
    void setMarkdown(const QString& markdown);
    QColor color() const { return m_look.colour; }
    void setColor(const QColor& color);
    int pixelSize() const { return m_look.pixelSize; }
    void setPixelSize(int size);

    const QList<MarkdownBlock>& blocks() const { return m_blocks; }

signals:
    void changed();

private:
    void rebuild();

    QString m_markdown;
    MarkdownLook m_look;
    QList<MarkdownBlock> m_blocks;
};
