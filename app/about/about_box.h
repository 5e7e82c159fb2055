#pragma once
// The about box: title, edition, version and credits over a picture.

#include <QDialog>

class TFrmVersion : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmVersion(QWidget* parent);
};
