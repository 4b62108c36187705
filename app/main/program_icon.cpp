#include "main/program_icon.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

const QString kLogo = QStringLiteral(":/qt/qml/Studyquill/assets/logo_green.svg");

// Draws the logo at a size only when the windowing system asks for it: the program starts
// without rendering bitmaps nobody shows (no window icon off screen or on Wayland), and a size
// asked for twice is drawn once.
class LogoIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        QSvgRenderer(kLogo).render(painter, rect);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        for (const QPixmap& drawn : std::as_const(m_drawn)) {
            if (drawn.size() == size)
                return drawn;
        }
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(kLogo).render(&painter);
        painter.end();
        m_drawn.append(pixmap);
        return pixmap;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : {16, 24, 32, 48, 64, 128, 256})
            sizes.append(QSize(side, side));
        return sizes;
    }

    QIconEngine* clone() const override { return new LogoIconEngine(*this); }
    QString key() const override { return QStringLiteral("StudyquillLogo"); }

private:
    QList<QPixmap> m_drawn;
};

} // namespace

QIcon programIcon() {
    if (!QFile::exists(kLogo))
        return QIcon();
    return QIcon(new LogoIconEngine);
}

void useProgramIcon() {
    QGuiApplication::setWindowIcon(programIcon());
}
