/*
 * Keeps the found words in a vector but shows the views only the first published_ of them.
 * append() just grows the vector, publish() announces the backlog as a single insertion, and
 * clear() empties both through a model reset.
 */
#include "ui/search/kotai_result_model.h"

int KotaiResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : published_;
}

QString KotaiResultModel::rowText(int row) const {
    static constexpr char hex[] = "0123456789ABCDEF";
    const unsigned w = words_[static_cast<std::size_t>(row)];
    // For 0x0A3F the four digits are 0, A, 3 and F. The first needs no mask as long as a word fits
    // in 16 bits.
    const QChar text[4] = {QLatin1Char(hex[w >> 12]), QLatin1Char(hex[(w >> 8) & 15]),
                           QLatin1Char(hex[(w >> 4) & 15]), QLatin1Char(hex[w & 15])};
    return QString(text, 4);
}

QVariant KotaiResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= published_ || index.column() != 0)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return rowText(index.row());
    return {};
}

void KotaiResultModel::publish() {
    const int total = static_cast<int>(words_.size());
    if (total == published_)
        return;
    // With 10 rows published and 13 stored this inserts rows 10 to 12. published_ has to change
    // between the begin and end calls, because rowCount() reports it.
    beginInsertRows(QModelIndex(), published_, total - 1);
    published_ = total;
    endInsertRows();
}

void KotaiResultModel::clear() {
    beginResetModel();
    words_.clear();
    published_ = 0;
    endResetModel();
}
