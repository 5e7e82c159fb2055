#pragma once
// What the hosted page, kept by the browser for use without network, says
// about its own files: a new version that is ready to be taken, and, when it
// cannot be opened offline, which of its files are missing (UTF-8).

namespace korvale {

// The notice shown once a new version has arrived and waits for this page.
inline constexpr const char* NewVersionText = "新しいバージョンがあります。";
inline constexpr const char* TakeNewVersionText = "更新する";
inline constexpr const char* NotNowText = "あとで";

// The page shown instead of KORVALE when a file it needs is not kept and
// the network cannot be reached.
inline constexpr const char* NotOpenedCaption = "KORVALE を開けません";
inline constexpr const char* FilesMissingText = "この端末に保存されているはずの次のファイルが見つかりません。";
inline constexpr const char* NetworkOnceText =
    "ネットワークにつないでから一度開いてください。ファイルが保存し直され、その後はネットワークなしで使えます。";
// The page itself (its address ./), as the list of missing files names it.
inline constexpr const char* PageItselfText = "ページ本体";
inline constexpr const char* OpenAgainText = "もう一度開く";
// One file asked for while the page runs: the file's name comes first.
inline constexpr const char* FileNotReadText = " を読みこめませんでした。ネットワークにつないでから、もう一度開いてください。";

} // namespace korvale
