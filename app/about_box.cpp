#include "app/about_box.h"

#include "ui/control_rows.h"
#include "ui/fonts.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int PictureWidth = 320;
constexpr int PictureHeight = 220;

// Eight colour ramps of sixteen shades each, from dark to light: every colour
// the picture may use. Quantising to a fixed palette keeps the picture the
// same on every machine, whatever the font rendering adds at the edges.
QVector<QRgb> AboutPalette() {
    const QColor ramps[] = {
        QColor(40, 90, 200),   // sky
        QColor(20, 40, 120),   // night blue
        QColor(70, 160, 70),   // meadow
        QColor(150, 190, 60),  // young grass
        QColor(240, 190, 40),  // sun gold
        QColor(220, 90, 50),   // ember
        QColor(140, 100, 60),  // earth
        QColor(128, 128, 140), // stone grey
    };
    constexpr int shades = AboutPictureColours / 8;
    QVector<QRgb> palette;
    for (const QColor& base : ramps)
        for (int i = 0; i < shades; ++i) {
            // First half: black up to the base colour; second half: towards white.
            const double t = static_cast<double>(i) / (shades - 1);
            auto mix = [t](int c) {
                return t < 0.5 ? static_cast<int>(c * (0.25 + 1.5 * t))
                               : static_cast<int>(c + (255 - c) * (t - 0.5) * 1.9);
            };
            palette.push_back(qRgb(std::min(255, mix(base.red())), std::min(255, mix(base.green())),
                                   std::min(255, mix(base.blue()))));
        }
    return palette;
}

void PaintScene(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, 120);
    sky.setColorAt(0, QColor(20, 40, 120));
    sky.setColorAt(1, QColor(170, 210, 250));
    p.fillRect(0, 0, PictureWidth, 120, sky);

    QRadialGradient glow(262, 34, 40);
    glow.setColorAt(0, QColor(255, 240, 160));
    glow.setColorAt(0.45, QColor(250, 200, 60));
    glow.setColorAt(1, QColor(250, 200, 60, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(262, 34), 40, 40);

    // Far mountains, then two hills.
    p.setBrush(QColor(110, 120, 160));
    p.drawPolygon(QPolygonF({{0, 104},
                             {40, 70},
                             {78, 92},
                             {126, 58},
                             {170, 96},
                             {214, 66},
                             {262, 100},
                             {300, 78},
                             {320, 90},
                             {320, 120},
                             {0, 120}}));
    p.setBrush(QColor(90, 170, 80));
    p.drawEllipse(QRectF(-60, 96, 260, 80));
    p.setBrush(QColor(130, 190, 70));
    p.drawEllipse(QRectF(150, 100, 240, 70));
    p.fillRect(0, 124, PictureWidth, PictureHeight - 124, QColor(80, 160, 70));

    // A small round creature on the left hill, watching the sunrise.
    p.setBrush(QColor(235, 120, 70));
    p.drawEllipse(QRectF(30, 92, 30, 24));
    p.drawPolygon(QPolygonF({{34, 98}, {32, 84}, {42, 94}}));
    p.drawPolygon(QPolygonF({{56, 98}, {58, 84}, {48, 94}}));
    p.setBrush(QColor(40, 30, 30));
    p.drawEllipse(QPointF(40, 102), 2.2, 2.6);
    p.drawEllipse(QPointF(50, 102), 2.2, 2.6);

    // The title, white with a dark outline.
    QFont title = PGothicFont(40, true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    QPainterPath word;
    word.addText(0, 0, title, QStringLiteral("KORVALE"));
    const QRectF box = word.boundingRect();
    word.translate(PictureWidth / 2.0 - box.center().x(), 62 - box.center().y());
    p.setPen(QPen(QColor(20, 40, 120), 3));
    p.setBrush(QColor(255, 250, 235));
    p.drawPath(word);

    // A pale panel behind the box's text lines, so they read on any colour.
    p.setPen(QPen(QColor(140, 100, 60), 2));
    p.setBrush(QColor(250, 240, 200));
    p.drawRoundedRect(QRectF(44, 124, 232, 92), 10, 10);
}

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, int w, bool blue) {
    auto* label = new QLabel(parent);
    TakeRow(label, name);
    const QString text = label->text();
    const QFont font = PGothicFont(16, true);
    label->setFont(font);
    // The places were laid out for the original face; where the substitute is
    // wider, the label grows about its centre, as a self-sizing label would,
    // instead of cutting the text off.
    const QFontMetrics metrics(font);
    const int needed = std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width());
    if (needed > w) {
        x -= (needed - w + 1) / 2;
        w = needed;
    }
    label->setGeometry(x, y, w, 16);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    if (blue) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::blue);
        label->setPalette(palette);
    }
    return label;
}

} // namespace

QImage MakeAboutPicture() {
    QImage canvas(PictureWidth, PictureHeight, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        PaintScene(painter);
    }
    return canvas.convertToFormat(QImage::Format_Indexed8, AboutPalette(),
                                  Qt::ThresholdDither | Qt::AvoidDither | Qt::ColorOnly);
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    TakeRow(this, "aboutBox");
    // System menu and close button only; kept above other windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    resize(PictureWidth, PictureHeight);
    // Centred on the screen, not over the main window it belongs to: placed
    // before it is shown, so that Qt does not centre it over its parent.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    pictureLabel_ = new QLabel(this);
    pictureLabel_->setObjectName("pictureLabel");
    pictureLabel_->setGeometry(0, 0, PictureWidth, PictureHeight);
    pictureLabel_->setPixmap(QPixmap::fromImage(MakeAboutPicture()));

    editionLabel_ = MakeLabel(this, "editionLabel", 61, 128, 199, false);
    titleLabel_ = MakeLabel(this, "titleLabel", 68, 144, 185, false);
    versionLabel_ = MakeLabel(this, "versionLabel", 116, 158, 89, false);
    copyrightLabel_ = MakeLabel(this, "copyrightLabel", 60, 184, 200, true);
    creditLabel_ = MakeLabel(this, "creditLabel", 85, 200, 151, true);
}
