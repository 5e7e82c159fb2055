#pragma once
// The window's two Japanese faces. "ＭＳ ゴシック" (fixed pitch) and
// "ＭＳ Ｐゴシック" (proportional) are mapped onto the IPA Gothic faces.

#include <QFont>

void InstallFontSubstitutes();
QFont GothicFont(int pixelSize, bool bold = false);  // ＭＳ ゴシック
QFont PGothicFont(int pixelSize, bool bold = false); // ＭＳ Ｐゴシック
