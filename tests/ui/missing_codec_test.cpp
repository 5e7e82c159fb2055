// A system that cannot convert code page 932: the program says so once and
// ends, instead of showing empty names and reading every field as 0.
//
// The converter is taken away for this whole process before anything converts:
// GCONV_PATH names a folder whose module list sends code page 932 to a module
// that does not exist, so opening the converter fails as on a system without it.

#include "app/startup.h"
#include "core/text/sjis_codec.h"
#include "ui_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>

class MissingCodecTest : public QObject {
    Q_OBJECT
  private slots:
    void startUpSaysSoOnceAndEndsWithStatusOne() {
        QVERIFY(!korvale::Cp932ConversionAvailable());
        // A good data file in the current folder: the converter is the only fault.
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(KORVALE_FIXTURES "/korvale.dat"), dir.filePath("korvale.dat")));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        int status = -1;
        // Only a start that goes on anyway gets into the loop: end it so that the failure shows.
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        rescue.start(20000);
        {
            MessageBoxCatcher boxes;
            status = RunKorvale(*qApp);
            QCOMPARE(boxes.seen().size(), std::size_t{1});
            const SeenBox& box = boxes.seen().front();
            QCOMPARE(box.text, QString::fromUtf8(korvale::NoCodePageMessage));
            QCOMPARE(box.caption, ErrorCaption);
            QCOMPARE(box.icon, QMessageBox::Critical);
        }
        QDir::setCurrent(previous);
        QCOMPARE(status, 1);
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
};

int main(int argc, char** argv) {
    QTemporaryDir modules;
    QFile list(modules.filePath("gconv-modules"));
    if (!modules.isValid() || !list.open(QIODevice::WriteOnly) ||
        list.write("module\tCP932//\tINTERNAL\tKORVALE-NO-SUCH-MODULE\t1\n"
                   "module\tINTERNAL\tCP932//\tKORVALE-NO-SUCH-MODULE\t1\n") < 0)
        return 2;
    list.close();
    ::setenv("GCONV_PATH", QFile::encodeName(modules.path()).constData(), 1);
    QApplication app(argc, argv);
    MissingCodecTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "missing_codec_test.moc"
