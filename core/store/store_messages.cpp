// The store's messages: one sentence each, naming the file, so that the
// player can find it (and the file set aside) without a manual.

#include "core/store/creature_store.h"

namespace korvale {

std::string StoreSetAsideMessage(const std::string& path, const std::string& asidePath) {
    return "手持ちのケルナドのファイル " + path + " は読めなかったため、" + asidePath +
           " に移して新しく始めました";
}

std::string StoreNewerVersionMessage(const std::string& path) {
    return "手持ちのケルナドのファイル " + path +
           " は新しい版の KORVALE で書かれているため、開かずにそのままにします。変更は保存されません";
}

// SqliteCreatureStore::unavailable puts this on a new line below any earlier message, so a file
// set aside before the failure is still named. The reason lands inside the brackets, so it must
// read as a phrase.
std::string StoreUnavailableMessage(const std::string& path, const std::string& reason) {
    return "手持ちのケルナドのファイル " + path + " を使えないため、変更は保存されません（" + reason + "）";
}

// The closing words say the change was undone; in the desktop store write() makes that true by
// rolling back the whole transaction.
std::string StoreWriteFailedMessage(const std::string& reason) {
    return "手持ちのケルナドを保存できませんでした（" + reason + "）。変更は取り消しました";
}

// Names are matched exactly, case included; one that matches none falls through to the last
// return, which shows it as it came.
std::string BrowserStoreReason(const std::string& errorName) {
    if (errorName == "QuotaExceededError")
        return "ブラウザの保存領域がいっぱいです";
    if (errorName == "InvalidStateError" || errorName == "TransactionInactiveError")
        return "ブラウザの保存領域が閉じられました";
    if (errorName == "VersionError")
        return "新しい版の KORVALE が保存領域を使っています";
    if (errorName == "SecurityError" || errorName == "NotAllowedError")
        return "このブラウザではサイトのデータの保存が許されていません";
    if (errorName == "Unavailable")
        return "このブラウザにはデータを保存する場所がありません";
    return "ブラウザが保存を受けつけませんでした（" + errorName + "）";
}

std::string BrowserStoreUnavailableMessage(const std::string& reason) {
    return "手持ちのケルナドを保存できないため、ページを閉じると観察と倒すケルナドのリストは消えます（" +
           reason + "）";
}

} // namespace korvale
