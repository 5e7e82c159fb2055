/*
 * Declares a page that holds the input fields for one observation, the view of matching results
 * and a progress bar. Its two slots start the check and pass a chosen result on.
 */
#pragma once
// The parameter check page: which individual values fit one observation.

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class KotaiResultView;
class TMain;

class CheckPage : public QWidget {
    Q_OBJECT
  public:
    CheckPage(TMain& main, QWidget* parent);

  public slots:
    void BtnCheckClick();
    void LBoxChkDblClick();

  private:
    QLabel* addLabel(const char* name, int x, int y, const char* caption);
    QLineEdit* addEdit(const char* name, int x, int y, const char* text, const char* hint);

    // Source of the selected species and receiver of the chosen result; it must outlive the page's
    // use of it.
    TMain& main_;
    QLineEdit* EdLV;
    QCheckBox* CBFlush;
    QPushButton* BtnCheck;
    QLineEdit* EdHP;
    QLineEdit* EdAT;
    QLineEdit* EdDF;
    QLineEdit* EdSA;
    QLineEdit* EdSD;
    QLineEdit* EdAG;
    KotaiResultView* LBoxChk;
    QProgressBar* PBar;
};
