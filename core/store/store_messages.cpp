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

std::string StoreUnavailableMessage(const std::string& path, const std::string& reason) {
    return "手持ちのケルナドのファイル " + path + " を使えないため、変更は保存されません（" + reason + "）";
}

std::string StoreWriteFailedMessage(const std::string& reason) {
    return "手持ちのケルナドを保存できませんでした（" + reason + "）。変更は取り消しました";
}

} // namespace korvale
