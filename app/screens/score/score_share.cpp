#include "screens/score/score_share.h"

#include "helpers/database/database_helper.h"
#include "helpers/logging.h"
#include "main/platform_services.h"
#include "platform/share.h"
#include "screens/score/score_card.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>

namespace {

const QColor kDarkGreen(0xFF185016);
constexpr int kMargin = 30;
constexpr int kGap = 8;
constexpr int kMinRadius = 40;
constexpr QSize kBadge(61, 20);

QFont semiBold(int pixelSize) {
    QFont font(QStringLiteral("Poppins"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::DemiBold);
    return font;
}

// The rectangle a wrapped, centred text needs within the content width.
QRect textBlock(const QFont& font, const QString& text, int width) {
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 1000),
                                           Qt::AlignHCenter | Qt::TextWordWrap, text);
}

} // namespace

namespace ScoreShare {

QImage render(const Track& track, const Score& session, const QString& userName) {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1.0);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    QLinearGradient ground(0, 0, 0, kSide);
    ground.setColorAt(0, Qt::white);
    ground.setColorAt(1, QColor(0xFFE0E0E0));
    painter.fillRect(image.rect(), ground);

    const int width = kSide - 2 * kMargin;
    const QFont text = semiBold(14);
    const QFont small = semiBold(10);
    const QString title = ScoreCard::imageTitle(track, session);
    const QString circle = ScoreCard::circleText(track, session);
    const QString words = ScoreCard::imageText(track, session, userName);
    const QString available = QStringLiteral("Available on\n") + ScoreCard::websiteAddress();

    const QRect titleBox = textBlock(text, title, width);
    const QRect circleTextBox = textBlock(text, circle, width);
    const int radius =
        std::max(kMinRadius, (std::max(circleTextBox.width(), circleTextBox.height()) + 12) / 2);
    const QRect wordsBox = textBlock(text, words, width);
    const QRect availableBox = textBlock(small, available, width - 2 * kBadge.width() - 2 * kGap);
    const int rowHeight = std::max(availableBox.height(), kBadge.height());
    const int total = titleBox.height() + 2 * radius + wordsBox.height() + rowHeight + 3 * kGap;
    int y = std::max(kMargin, (kSide - total) / 2);

    painter.setPen(kDarkGreen);
    painter.setFont(text);
    painter.drawText(QRect(kMargin, y, width, titleBox.height()),
                     Qt::AlignHCenter | Qt::TextWordWrap, title);
    y += titleBox.height() + kGap;

    painter.setPen(Qt::NoPen);
    painter.setBrush(kDarkGreen);
    const QPoint centre(kSide / 2, y + radius);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::white);
    painter.drawText(QRect(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                     Qt::AlignCenter | Qt::TextWordWrap, circle);
    y += 2 * radius + kGap;

    painter.setPen(kDarkGreen);
    painter.drawText(QRect(kMargin, y, width, wordsBox.height()),
                     Qt::AlignHCenter | Qt::TextWordWrap, words);
    y += wordsBox.height() + kGap;

    const int rowWidth = availableBox.width() + 2 * (kGap + kBadge.width());
    int x = (kSide - rowWidth) / 2;
    painter.setFont(small);
    painter.drawText(QRect(x, y, availableBox.width(), rowHeight), Qt::AlignCenter, available);
    x += availableBox.width() + kGap;
    const QDir assets(QStringLiteral(":/qt/qml/Studyquill/assets"));
    for (const char* badge : {"android-download.png", "ios-download.jpg"}) {
        const QImage picture(assets.filePath(QLatin1String(badge)));
        if (!picture.isNull())
            painter.drawImage(QRect(QPoint(x, y + (rowHeight - kBadge.height()) / 2), kBadge),
                              picture);
        x += kBadge.width() + kGap;
    }
    painter.end();
    return image;
}

QString filePath() {
    return QFileInfo(DBHelper::databasePath()).dir().filePath(QStringLiteral("image.png"));
}

QCoro::Task<bool> share(const Track& track, Score session, QString userName) {
    const QImage picture = render(track, session, userName);
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        Log::debug(QStringLiteral("cannot write ") + path, QStringLiteral("ScoreItem - share"));
        co_return false;
    }
    auto* sharing = PlatformServices::get<platform::Share>();
    if (!sharing)
        co_return false;
    // Named first: GCC 12 cannot take a braced list inside a coroutine's co_await.
    const QStringList files{path};
    const QString subject = ScoreCard::shareSubject(track, session);
    const QString text = ScoreCard::shareText(track, session, userName);
    co_return co_await sharing->share(files, subject, text);
}

} // namespace ScoreShare
