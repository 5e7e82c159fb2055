#pragma once
// The about box: title, edition, version and credits over a picture.

#include <QDialog>
#include <QImage>

class QLabel;

class TFrmVersion : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmVersion(QWidget* parent);

  private:
    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
};

// The box's 320 x 220 picture: painted in code and reduced to a palette of
// at most AboutPictureColours colours, the depth the box was designed for.
inline constexpr int AboutPictureColours = 128;
QImage MakeAboutPicture();
