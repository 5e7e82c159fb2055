/*
 * Builds fonts for two Japanese families and registers the faces Qt should use where those
 * families are not installed. Substitutes are tried in list order, so the generic face comes last.
 */
#include "app/fonts.h"

#include <QStringList>

static const QString Gothic = QStringLiteral("ＭＳ ゴシック");
static const QString PGothic = QStringLiteral("ＭＳ Ｐゴシック");

void InstallFontSubstitutes() {
    const QStringList gothicFaces = {QStringLiteral("IPAGothic"), QStringLiteral("Monospace")};
    const QStringList pGothicFaces = {QStringLiteral("IPAPGothic"), QStringLiteral("Sans Serif")};
    QFont::insertSubstitutions(Gothic, gothicFaces);
    QFont::insertSubstitutions(PGothic, pGothicFaces);
}

static QFont MakeFont(const QString& family, int pixelSize, bool bold, bool fixedPitch) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setFixedPitch(fixedPitch);
    // The hint guides Qt's choice when neither the family nor a substitute is found.
    font.setStyleHint(fixedPitch ? QFont::Monospace : QFont::SansSerif);
    return font;
}

QFont GothicFont(int pixelSize, bool bold) { return MakeFont(Gothic, pixelSize, bold, true); }
QFont PGothicFont(int pixelSize, bool bold) { return MakeFont(PGothic, pixelSize, bold, false); }
