// What a person sees, measured in pixels: frames clear of the controls they
// hold, every digit of a total, a heading that breaks between its words, and
// no sliver of a column that does not fit.
#include "ui_support.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The first row, from the top, where the column `x` of the group box leaves
// the background colour: the frame's top line.
int FrameTop(QGroupBox* box, int x) {
    const QImage image = box->grab().toImage();
    const QColor background = box->palette().color(QPalette::Window);
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) != background)
            return y;
    return -1;
}

void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, widget->height() / 2));
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT
  private slots:
    void groupFramesPassAboveTheFirstRow() {
        auto main = MakeMainWindow();
        for (const char* name : {"sortGroup", "graph"}) {
            auto* box = Control<QGroupBox>(*main, name);
            int firstRow = box->height();
            for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                firstRow = std::min(firstRow, child->y());
            // A column right of every caption and row, left of the frame's right edge.
            const int top = FrameTop(box, box->width() - 4);
            QVERIFY2(
                top >= 0 && top < firstRow,
                qPrintable(
                    QStringLiteral("%1: frame at %2, first row at %3").arg(name).arg(top).arg(firstRow)));
        }
    }

    void sortCirclesDoNotOverlap() {
        auto main = MakeMainWindow();
        QRadioButton* first = qobject_cast<QRadioButton*>(main->sortButtons()->button(0));
        QRadioButton* second = qobject_cast<QRadioButton*>(main->sortButtons()->button(1));
        QStyleOptionButton option;
        option.initFrom(first);
        const QRect circle = first->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, first);
        const QRect a = circle.translated(first->pos());
        const QRect b = circle.translated(second->pos());
        QVERIFY2(!a.intersects(b), qPrintable(QStringLiteral("circles %1 px tall, rows %2 px apart")
                                                  .arg(circle.height())
                                                  .arg(second->y() - first->y())));
    }

    // 800 defeats of a species with base HP 255: 204000, six digits.
    void plannerTotalsShowEveryDigit() {
        auto main = MakeMainWindow();
        main->pageTabs()->setCurrentIndex(3);
        SelectSpecies(*main, 4); // 005 オオキナ, HP 255
        auto* add = Control<QPushButton>(*main, "addDefeatButton");
        for (int i = 0; i < 800; ++i)
            Click(add);
        auto* sum = Control<QPushButton>(*main, "sumDefeatsButton");
        Click(sum);
        auto* total = Control<QLabel>(*main, "hpKisoTotalLabel");
        QCOMPARE(total->text(), QStringLiteral("204000"));
        QVERIFY(QFontMetrics(total->font()).horizontalAdvance(total->text()) <=
                total->contentsRect().width());
        QVERIFY(total->geometry().right() < sum->x());
        QVERIFY(total->geometry().left() > Control<QLabel>(*main, "hpDefeatCountLabel")->geometry().right());
    }

    void dopingHeadingBreaksBetweenItsWords() {
        auto main = MakeMainWindow();
        auto* heading = Control<QLabel>(*main, "dopingHeading");
        const QString text = heading->text();
        QCOMPARE(text, RowText("dopingHeading"));
        const QFontMetrics metrics(heading->font());
        const int width = heading->contentsRect().width();
        // The first line holds the word before 回数, and no more of it.
        QVERIFY(metrics.horizontalAdvance(text.chopped(2)) <= width);
        QVERIFY(metrics.horizontalAdvance(text.chopped(1)) > width);
        QVERIFY(heading->height() >= 2 * metrics.height() - 2);
    }

    // Every word matches at level 1 for a species of small base stats: the
    // list fills all six columns and scrolls on.
    void resultListShowsNoSliverOfASeventhColumn() {
        auto main = MakeMainWindow();
        main->pageTabs()->setCurrentIndex(1);
        SelectSpecies(*main, 3); // 004 チイサナ, every base stat 20
        const std::pair<const char*, const char*> fields[] = {
            {"checkLevelEdit", "1"},   {"checkHpEdit", "11"},           {"checkAttackEdit", "5"},
            {"checkDefenseEdit", "5"}, {"checkSpecialAttackEdit", "5"}, {"checkSpecialDefenseEdit", "5"},
            {"checkSpeedEdit", "5"}};
        for (const auto& [name, text] : fields)
            Control<QLineEdit>(*main, name)->setText(QString::fromLatin1(text));
        Click(Control<QPushButton>(*main, "startCheckButton"));
        auto* list = Control<QAbstractItemView>(*main, "checkResultList");
        QCOMPARE(list->model()->rowCount(), 65536);

        QWidget* rows = list->viewport();
        const QImage image = rows->grab().toImage();
        const int columnsEnd = rows->width() / 6 * 6;
        const QColor base = list->palette().color(QPalette::Base);
        for (int x = columnsEnd; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                QVERIFY2(image.pixelColor(x, y) == base,
                         qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
    }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
