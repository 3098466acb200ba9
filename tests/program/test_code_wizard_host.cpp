// The code-wizard host as the editor starts it: it lists the templates of the code-wizard folder
// (only whole ones, only from there), runs one for a module with the program's names, shows the
// program it generates and saves it as a program file; folders it cannot trust give a message.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>


#include "VireloomCodeWizard.h"
#include "generatedprogram.h"
#include "modalanswer.h"
#include "screenshot.h"
#include "vireloomcodewizardtemplate.h"
#include "widgets/filedialog.h"
#include "widgets/messagebox.h"
#include "workfilepath.h"

using namespace vireloom;

namespace {

// The names the program would answer from its records.
class FixedNames : public CodeWizardServices {
public:
    explicit FixedNames(QWidget* window) : m_window(window) {}
    QWidget* mainWindow() override { return m_window; }
    // The entry has the form "name (address)" and must match the text that inputNames compares
    // with.
    void controllerNames(QStringList* names) override { *names = {QStringLiteral("North (127.0.0.2)")}; }
    // Any other entry gets an empty list, so a template that passes on the wrong entry loses its
    // inputs.
    void inputNames(const QString* entry, QStringList* names) override
    {
        *names = *entry == QStringLiteral("North (127.0.0.2)")
            ? QStringList{QStringLiteral("AirTemp"), QStringLiteral("AirRh")} : QStringList{};
    }
    void outputNames(const QString*, QStringList* names) override { *names = {QStringLiteral("Heater")}; }

private:
    QWidget* m_window;
};

// A code-wizard folder holding the whole template, the broken one, a file that only looks like a
// library, a library of another name, and a template in a folder below.
void fillFolder(const QDir& folder)
{
    // The folder of the built test templates is set by the build through this macro.
    const QDir built(QStringLiteral(VIRELOOM_TEST_TEMPLATES));
    QFile::copy(built.filePath(QStringLiteral("libVireloomCwTest.so")), folder.filePath(QStringLiteral("libVireloomCwTest.so")));
    QFile::copy(built.filePath(QStringLiteral("libVireloomCwBroken.so")),
                folder.filePath(QStringLiteral("libVireloomCwBroken.so")));
    // The name fits the pattern of a template, but the content cannot be loaded as a library.
    QFile garbage(folder.filePath(QStringLiteral("libVireloomCwNotes.so")));
    garbage.open(QIODevice::WriteOnly);
    garbage.write("not a library\n");
    // Closed here, so that the bytes are on disk before the host looks at the file.
    garbage.close();
    // A complete template that must be left out for its name alone.
    QFile::copy(built.filePath(QStringLiteral("libVireloomCwTest.so")), folder.filePath(QStringLiteral("libOther.so")));
    // The copy in here has a fitting name and is whole, so only its place in a subfolder rules it
    // out.
    folder.mkdir(QStringLiteral("below"));
    QFile::copy(built.filePath(QStringLiteral("libVireloomCwTest.so")),
                folder.filePath(QStringLiteral("below/libVireloomCwBelow.so")));
}

} // namespace

// The host runs a modal dialog, so the tests either arrange its answers beforehand or check cases
// that end in a message. The last two tests need no dialog and call the helper classes directly.
class TestCodeWizardHost : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        MessageBox::setTestMode(true);
        MessageBox::clearShown();
        // In test mode the file dialog takes its answer from setNextAnswer instead of waiting for
        // a user.
        FileDialog::setTestMode(true);
    }

    void cleanup()
    {
        MessageBox::setTestMode(false);
        FileDialog::setTestMode(false);
    }

    void aTemplateOfTheFolderGeneratesTheModulesProgram()
    {
        QTemporaryDir templates;
        QTemporaryDir logs;
        fillFolder(QDir(templates.path()));
        QWidget editor;
        FixedNames names(&editor);
        // Only a path so far. The Save button has to create the file.
        const QString saved = logs.filePath(QStringLiteral("north.qpf"));

        QStringList listed;
        QString program;
        bool screenshot = false;
        // Arranged before Run, which does not return until the dialog closes. The function does
        // the user's part from inside and copies what it sees into the locals, because the
        // dialog's widgets cannot be relied on afterwards.
        test::whenModalNamed(QStringLiteral("dlgCodeWizard"), [&](QDialog& host) {
            auto* list = host.findChild<QListWidget*>(QStringLiteral("templateList"));
            for (int row = 0; row < list->count(); ++row)
                listed.append(list->item(row)->text());
            host.findChild<QLineEdit*>(QStringLiteral("moduleNameEdit"))->setText(QStringLiteral("North bay"));
            // Two lines of notes, which must become two comment lines in the program.
            host.findChild<QPlainTextEdit*>(QStringLiteral("notesEdit"))->setPlainText(QStringLiteral("Night\nsetback"));
            host.findChild<QPushButton*>(QStringLiteral("runButton"))->click();
            program = host.findChild<QPlainTextEdit*>(QStringLiteral("programView"))->toPlainText();
            // The answer has to be ready before the click, since saving asks for the file name at
            // once.
            FileDialog::setNextAnswer(saved);
            host.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
            screenshot = test::saveScreenshot(host, QStringLiteral("code-wizard-host.png"));
            // Closing the dialog is what lets Run return.
            host.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
        });
        QCOMPARE(VireloomDLL_CW_Initialize(&editor, &names, templates.path(), logs.path()), 1);
        QCOMPARE(VireloomDLL_CW_Run(), 1);

        // Of the five libraries in the folder only the whole, well-named one at the top is listed,
        // under the first line of its description.
        QCOMPARE(listed, QStringList{QStringLiteral("Test greenhouse template (v0.1).")});
        // Module name and notes become comments, the counted names become the declarations, and
        // the template's own line follows. The view gives plain line feeds, while the saved file
        // below has CR LF.
        QCOMPARE(program, QStringLiteral("// North bay\n// Night\n// setback\ninput AirTemp, AirRh;\noutput Heater;\n"
                                         "Heater = AirTemp < 20;\n"));
        QVERIFY(screenshot);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("// North bay\r\n// Night\r\n"));
        // The template's work file lives beside the logs, named after the template and the module.
        QFile work(logs.filePath(QStringLiteral("libVireloomCwTest_North_bay.cwt")));
        QVERIFY(work.open(QIODevice::ReadOnly));
        // Opening the work file for appending would leave one line for each run, so a single line
        // proves a single run with flag 0.
        QCOMPARE(work.readAll(), QByteArray("run 0 for North (127.0.0.2)\n"));
        QVERIFY(MessageBox::shown().isEmpty());
        // Run forgets what Initialize gave it: a second Run without it does nothing.
        QCOMPARE(VireloomDLL_CW_Run(), 0);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void foldersItCannotTrustGiveAMessage_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        QTest::newRow("no folder set") << QString() << QStringLiteral("No code wizard folder is set.");
        QTest::newRow("a relative folder") << QStringLiteral("templates")
                                           << QStringLiteral("The code wizard folder \"templates\" is not an absolute path.");
        // The bracketed text is a marker, not a path. The folder is temporary, so its real name is
        // put into %1 only when the test runs.
        QTest::newRow("no whole template") << QStringLiteral("(broken only)")
                                           << QStringLiteral("No code wizard templates were found in %1.");
    }

    void foldersItCannotTrustGiveAMessage()
    {
        QFETCH(QString, folder);
        QFETCH(QString, message);
        QTemporaryDir broken;
        if (folder == QStringLiteral("(broken only)")) {
            const QDir built(QStringLiteral(VIRELOOM_TEST_TEMPLATES));
            // The folder exists and holds a file with a fitting name, so the message must come
            // from rejecting the template itself.
            QFile::copy(built.filePath(QStringLiteral("libVireloomCwBroken.so")),
                        QDir(broken.path()).filePath(QStringLiteral("libVireloomCwBroken.so")));
            folder = broken.path();
            message = message.arg(folder);
        }
        QWidget editor;
        FixedNames names(&editor);
        // No log folder is given, as none of these cases gets as far as running a template.
        VireloomDLL_CW_Initialize(&editor, &names, folder, QString());
        QCOMPARE(VireloomDLL_CW_Run(), 0);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().caption, QStringLiteral("Vireloom Code Wizard"));
        QCOMPARE(MessageBox::shown().first().text, message);
    }

    // The name is trimmed, then each character other than a plain letter, digit, hyphen or
    // underscore becomes an underscore. In "../../etc/passwd" the six leading characters give six
    // underscores after the separating one, so no path separator is left. A name without any
    // usable character gives no path at all.
    void theModuleNameNeverLeadsTheWorkFileAway()
    {
        const struct {
            const char* name;
            const char* file;
        } rows[] = {
            {"North bay", "/work/libVireloomCw01_North_bay.cwt"},
            {"../../etc/passwd", "/work/libVireloomCw01_______etc_passwd.cwt"},
            {"  Zone-2_a ", "/work/libVireloomCw01_Zone-2_a.cwt"},
            {"\xC3\xA9t\xC3\xA9", "/work/libVireloomCw01__t_.cwt"},
            {"///", ""},
            {"", ""},
        };
        // The library's base name comes first in the file name, which keeps the work files of
        // different templates apart.
        for (const auto& row : rows)
            QCOMPARE(WorkFilePath::For(QStringLiteral("/work"), QStringLiteral("/cw/libVireloomCw01.so"),
                                       QString::fromUtf8(row.name)),
                     QString::fromUtf8(row.file));
    }

    void whatATemplateHandsBackIsCheckedAgainstItsCounts()
    {
        // Five fixed texts followed by one input and one output, seven entries in all. The notes
        // are empty on purpose.
        const QStringList fixed = {QStringLiteral("m"), QString(), QStringLiteral("x = 1;"), QStringLiteral("r0"),
                                   QStringLiteral("r1"), QStringLiteral("in"), QStringLiteral("out")};
        // Counts of 2, 1 and 0 would need 5 + 3 = 8 entries where only 7 exist. The last row has
        // zero counts, so it fails only for its missing fifth text.
        const struct {
            const char* what;
            QStringList data;
            std::array<int, 3> counts;
            bool usable;
        } rows[] = {
            {"counts that fit", fixed, {1, 1, 0}, true},
            {"more names counted than handed back", fixed, {2, 1, 0}, false},
            {"a negative count", fixed, {-1, 1, 0}, false},
            {"fewer than the five fixed texts", fixed.mid(0, 4), {0, 0, 0}, false},
        };
        for (const auto& row : rows)
            QCOMPARE(GeneratedProgram::FromTemplateData(row.data, row.counts.data()).has_value(), row.usable);
        // The temporary array of counts lives until the end of this statement, long enough for the
        // call.
        const auto program = GeneratedProgram::FromTemplateData(fixed, std::array<int, 3>{1, 1, 0}.data());
        // Empty notes leave no comment line behind, the two reserved texts do not appear, and the
        // last line gets its line end.
        QCOMPARE(program->Text(), QStringLiteral("// m\ninput in;\noutput out;\nx = 1;\n"));
    }
};

QTEST_MAIN(TestCodeWizardHost)
#include "test_code_wizard_host.moc"
