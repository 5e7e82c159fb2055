#pragma once
// The about box: title, edition, version and credits over a picture. Its
// version is the build's, the one `korvale --version` prints.

#include <QDialog>
#include <QImage>

class QLabel;

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent);

  private:
    QLabel* pictureLabel_;
    QLabel* editionLabel_;
    QLabel* titleLabel_;
    QLabel* versionLabel_;
    QLabel* copyrightLabel_;
    QLabel* creditLabel_;
};

// The box's 320 x 220 picture: painted in code and reduced to a palette of
// at most AboutPictureColours colours, the depth the box was designed for.
inline constexpr int AboutPictureColours = 128;
QImage MakeAboutPicture();
