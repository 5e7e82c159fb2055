#pragma once
// The window's two Japanese faces, designed as "ＭＳ ゴシック" (fixed pitch)
// and "ＭＳ Ｐゴシック" (proportional): here the IPA Gothic faces.

#include <QFont>

// Maps the classic names onto the IPA faces, for any text that still asks for them.
void InstallFontSubstitutes();
QFont GothicFont(int pixelSize, bool bold = false);  // ＭＳ ゴシック: IPA Gothic
QFont PGothicFont(int pixelSize, bool bold = false); // ＭＳ Ｐゴシック: IPA P Gothic
