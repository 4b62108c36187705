#pragma once

#include "render/formula_renderer.h"

#include <QQuickAsyncImageProvider>
#include <memory>
#include <optional>

// Serves formula images to QML as image://formula/<size>/<weight>/<colour>/<scale>/<latex>, the
// LaTeX in URL-safe Base64 so that no character of it can change the address.
class FormulaImageProvider : public QQuickAsyncImageProvider {
public:
    static constexpr const char* kId = "formula";

    explicit FormulaImageProvider(std::shared_ptr<FormulaRenderer> renderer);

    QQuickImageResponse* requestImageResponse(const QString& id,
                                              const QSize& requestedSize) override;

    static QString source(const FormulaRequest& request);
    // Nothing for an address this provider did not make.
    static std::optional<FormulaRequest> parse(const QString& id);

    FormulaRenderer* renderer() const { return m_renderer.get(); }

private:
    std::shared_ptr<FormulaRenderer> m_renderer;
};
