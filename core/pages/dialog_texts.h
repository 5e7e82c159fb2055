#pragma once
// What the message boxes and the windows of both faces say around their
// contents: captions and the buttons that close them (UTF-8).

namespace korvale {

// A warning or an error: the caption of its box.
inline constexpr const char* ErrorCaption = "KORVALE エラー";
// A question asked before rows are replaced or followed.
inline constexpr const char* QuestionCaption = "KORVALE";
inline constexpr const char* OkText = "OK";
inline constexpr const char* CancelText = "キャンセル";
inline constexpr const char* CloseText = "閉じる";
inline constexpr const char* HelpButtonText = "ヘルプ";

} // namespace korvale
