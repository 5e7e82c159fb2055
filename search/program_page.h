#pragma once
// The program check page: a list of observations and the words that fit them all.

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class KotaiResultView;
class PageControls;
class TMain;
class UpDown;

class ProgramPage : public QWidget {
    Q_OBJECT
  public:
    ProgramPage(TMain& main, QWidget* parent);

  public slots:
    void BtnAddClick();
    void BtnDeleteClick();
    void BtnClearClick();
    void LBProgramClick();
    void BtnStartClick();
    void LBPResultDblClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* addLabel(const char* name, int x, int y, const char* caption);
    QLineEdit* addEdit(const char* name, int x, int y, int width, const char* text, int maxLength,
                       const char* hint);
    UpDown* addUpDown(const char* name, QLineEdit* buddy, int x, int y, int min, int max, int position);
    QPushButton* addButton(const char* name, int x, int y, int width, const char* caption, const char* hint);
    PageControls controls();
    int selectedProgramRow() const;

    TMain& main_;
    QLineEdit* EdPLV;
    QLineEdit* EdPHP;
    QLineEdit* EdPAT;
    QLineEdit* EdPDF;
    QLineEdit* EdPSA;
    QLineEdit* EdPSD;
    QLineEdit* EdPAG;
    QLineEdit* EdDHP;
    QLineEdit* EdDAT;
    QLineEdit* EdDDF;
    QLineEdit* EdDSP;
    QLineEdit* EdDAG;
    QPushButton* BtnAdd;
    QPushButton* BtnDelete;
    QPushButton* BtnClear;
    QPushButton* BtnStart;
    QListWidget* LBProgram;
    KotaiResultView* LBPResult;
    QProgressBar* PBarPCheck;
    // Set while a row is being removed, when the list moves its current row
    // by itself; that move is no choice of the user.
    bool removingRow_ = false;
};
