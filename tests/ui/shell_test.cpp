#include "app/main_window.h"
#include "ui_support.h"

#include <QListWidget>
#include <QTest>

class ShellTest : public QObject {
    Q_OBJECT
  private slots:
    void startsWithSpeciesInFileOrder() {
        auto main = MakeMainWindow();
        QVERIFY(main->loaded());
        QCOMPARE(main->windowTitle(), QStringLiteral("ケルナド パラメータ計算プログラム"));
        QCOMPARE(main->centralWidget()->size(), QSize(491, 364));
        QListWidget* list = main->speciesList();
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->item(0)->text(), QStringLiteral("001 テスト"));
        QCOMPARE(list->item(4)->text(), QStringLiteral("005 オオキナ"));
        QCOMPARE(main->selectedSpeciesRow(), -1);
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
