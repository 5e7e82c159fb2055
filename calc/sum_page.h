#pragma once
// The parameter calculation page: level, individual values and base points in,
// HP individual value, base levels and the six parameters out.

#include "calc/value_preset.h"

#include <QWidget>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QPushButton;
class TMain;
class UpDown;

class SumPage : public QWidget {
    Q_OBJECT
  public:
    SumPage(TMain& main, QWidget* parent);

    void CalcParameters();
    // Takes the selected result row of a search list into the individual-value
    // fields and recalculates; the active page stays as it is.
    void ApplyKotaiResult(QAbstractItemView* list);
    // Writes a preset's values without checking them and recalculates.
    void SetPresetValues(korvale::ValuePreset preset);

  public slots:
    void BitBtn1Click();
    void mnKMaxClick();
    void mnKMinClick();
    void mnPMaxClick();
    void mnPMinClick();
    void mnPDMaxClick();
    void mnAllMaxClick();
    void mnAllMinClick();
    void mnKOnlyClick();

  private:
    QLineEdit* addEdit(const char* name, int x, int y, int w, const char* text, int maxLength,
                       const char* hint);
    QLabel* addLabel(const char* name, int x, int y, int w, int h, const char* caption, bool centred);

    TMain& main_;
    QLineEdit* EdLevel;
    UpDown* UpDown1;
    QPushButton* BitBtn1;
    QLineEdit* EdAT_Kotai;
    QLineEdit* EdDF_Kotai;
    QLineEdit* EdSP_Kotai;
    QLineEdit* EdAG_Kotai;
    QLineEdit* EdHP_Kiso;
    QLineEdit* EdAT_Kiso;
    QLineEdit* EdDF_Kiso;
    QLineEdit* EdSP_Kiso;
    QLineEdit* EdAG_Kiso;
    QLabel* LbHP_Kotai;
    QLabel* LbHP_Kiso;
    QLabel* LbAT_Kiso;
    QLabel* LbDF_Kiso;
    QLabel* LbSP_Kiso;
    QLabel* LbAG_Kiso;
    QLabel* LbHPSum;
    QLabel* LbATSum;
    QLabel* LbDFSum;
    QLabel* LbSASum;
    QLabel* LbSDSum;
    QLabel* LbAGSum;
};
