#pragma once

#include "render/formula_renderer.h"
#include "render/mathjax_engine.h"

#include <QObject>

// Lives on FormulaRenderer's thread: owns the MathJax engine and turns requests into images.
class FormulaWorker : public QObject {
    Q_OBJECT
public:
    explicit FormulaWorker(const QString& bundlePath);

    // Loads the typesetter ahead of the first formula.
    void warmUp();
    QImage draw(const FormulaRequest& request);

private:
    MathJaxEngine m_engine;
    bool m_reportedFailure = false;
};
