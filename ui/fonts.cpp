#include "ui/fonts.h"

#include <QStringList>

// Asked for by their real family names: a name that fontconfig does not know
// (as the classic ones) costs a fallback query for every script of every font
// before the first paint.
static const QString Gothic = QStringLiteral("IPAGothic");
static const QString PGothic = QStringLiteral("IPAPGothic");

void InstallFontSubstitutes() {
    // Text that still names a classic face gets the same IPA face.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), {Gothic, QStringLiteral("Monospace")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), {PGothic, QStringLiteral("Sans Serif")});
}

static QFont MakeFont(const QString& family, int pixelSize, bool bold, bool fixedPitch) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setFixedPitch(fixedPitch);
    // Without the IPA faces, fontconfig picks a face of the same kind.
    font.setStyleHint(fixedPitch ? QFont::Monospace : QFont::SansSerif);
    // Unhinted outlines: the autohinter would read sample glyphs of every face
    // before the first paint. Full hinting would round every advance up to a
    // pixel, and 65535 would no longer fit its field; without hinting the
    // advances stay the faces' own, as with the light hinting of the desktop.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont GothicFont(int pixelSize, bool bold) {
    return MakeFont(Gothic, pixelSize, bold, true);
}
QFont PGothicFont(int pixelSize, bool bold) {
    return MakeFont(PGothic, pixelSize, bold, false);
}
