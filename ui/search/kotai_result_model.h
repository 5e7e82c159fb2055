#pragma once
// The rows of a result list: the words a search found, published to the views
// in batches so that a search of 65536 words repaints a few hundred times.

#include "core/search/individual_search.h"

#include <QAbstractListModel>
#include <vector>

// The words of a result list; each row reads as the word's "%04X" text.
class KotaiResultModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Appends a row; views learn of the rows appended since the last
    // publish() when it runs (the search publishes before each repaint).
    void append(korvale::KotaiWord word) { words_.push_back(word); }
    void publish();
    void clear();
    QString rowText(int row) const;
    korvale::KotaiWord word(int row) const { return words_[static_cast<std::size_t>(row)]; }

  private:
    std::vector<korvale::KotaiWord> words_;
    int published_ = 0;
};
