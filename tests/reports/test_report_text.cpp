// The reports window's reading of a text file, without a window: line ends, long lines, Latin-1.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/reports/reporttextreader.h"

using namespace vireloom;

namespace {

// QVERIFY returns from the enclosing function when it fails, so this helper has to return void.
// The bytes are written without translation.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestReportText : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;

    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

private slots:
    // Qt Test pairs this with linePieces by name and runs that once per row. The column names must
    // match the QFETCH variables.
    void linePieces_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringLiteral("a\r\nb\r\n");
        // A last line without a line end gains one.
        QTest::newRow("CR LF") << QByteArray("a\r\nb") << QStringLiteral("a\r\nb\r\n");
        QTest::newRow("stray CRs at both ends") << QByteArray("\r\ra\r\r\n") << QStringLiteral("a\r\n");
        QTest::newRow("empty line stays") << QByteArray("a\n\nb\n") << QStringLiteral("a\r\n\r\nb\r\n");
        // Long lines are cut into pieces of 1023 characters: 1023 + 1023 + 454 = 2500.
        QTest::newRow("2500 characters")
            << QByteArray(2500, 'x') + "\n"
            << QString(1023, u'x') + QStringLiteral("\r\n") + QString(1023, u'x') + QStringLiteral("\r\n") + QString(454, u'x')
                   + QStringLiteral("\r\n");
        // The literal is split because "c" would otherwise be read as another hex digit of the
        // escape.
        QTest::newRow("Latin-1 bytes") << QByteArray("Gew\xe4" "chshaus\n") << QStringLiteral("Gew\u00e4chshaus\r\n");
    }
    void linePieces()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        // Each row overwrites the same file.
        writeFile(path("lines.txt"), file);
        QString read;
        QVERIFY(ReportTextReader::read(path("lines.txt"), read));
        QCOMPARE(read, text);
    }
};

QTEST_GUILESS_MAIN(TestReportText)
#include "test_report_text.moc"
