/*
 * Declares a page whose labels, buttons and list are created in the constructor and then updated
 * in place by the slots. The slots are public, so other code can trigger the same actions as the
 * buttons.
 */
#pragma once
// The base-point page: defeat counts of the selected species and a defeat list's totals.

#include <QWidget>

class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class TMain;

class KisoPage : public QWidget {
    Q_OBJECT
  public:
    KisoPage(TMain& main, QWidget* parent);
    void UpdateKisoCounts();

  public slots:
    void BtnKisoADDClick();
    void BtnKisoDeleteClick();
    void BtnKisoClearClick();
    void BtnKisoSUMClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LBSUMKisoKeyDown(QKeyEvent* event);
    // A width of 0 sizes the label to its text.
    QLabel* addLabel(const QString& name, int x, int y, int w, int h, const QString& caption,
                     bool bold = false);
    QPushButton* addButton(const char* name, int y, const char* caption, const char* hint);

    // Held by reference, so the main window has to outlive the page's use of it.
    TMain& main_;
    // Suffix 1 marks the plain defeat count, 2 the count after full doping and 3 the total of the
    // list.
    QLabel* LbSKHP1;
    QLabel* LbSKAT1;
    QLabel* LbSKDF1;
    QLabel* LbSKSP1;
    QLabel* LbSKAG1;
    QLabel* LbSKHP2;
    QLabel* LbSKAT2;
    QLabel* LbSKDF2;
    QLabel* LbSKSP2;
    QLabel* LbSKAG2;
    QLabel* LbSKHP3;
    QLabel* LbSKAT3;
    QLabel* LbSKDF3;
    QLabel* LbSKSP3;
    QLabel* LbSKAG3;
    QPushButton* BtnKisoSUM;
    QPushButton* BtnKisoADD;
    QPushButton* BtnKisoDelete;
    QPushButton* BtnKisoClear;
    QListWidget* LBSUMKiso;
};
