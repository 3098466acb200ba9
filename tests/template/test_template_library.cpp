// The template library as the code-wizard host meets it: loaded by its path, driven through its
// six entry points only, with and without a current wizard.
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QtTest>

#include "fakenames.h"
#include "temperaturetemplate.h"
#include "vireloomcodewizardtemplate.h"
#include "widgets/messagebox.h"
#include "workfile.h"

using namespace vireloom;

// Resolves the library's entry points once into function pointers and makes every call through
// them, so the cases see only return codes, strings and counts. Data goes in as a list of path,
// name and notes through SetData, Run works on it, and GetData hands back the strings with three
// counts. The library keeps the current wizard between calls, so each case ends it with Stop. The
// names object and the window go to Start by address and live as long as the test object.
class TestTemplateLibrary : public QObject {
    Q_OBJECT

private:
    QLibrary m_library{QStringLiteral(VIRELOOM_TEMPLATE_LIBRARY)};
    VireloomCodeWizardInfoFn m_info = nullptr;
    VireloomCodeWizardStartFn m_start = nullptr;
    VireloomCodeWizardSetDataFn m_setData = nullptr;
    VireloomCodeWizardRunFn m_run = nullptr;
    VireloomCodeWizardGetDataFn m_getData = nullptr;
    VireloomCodeWizardStopFn m_stop = nullptr;
    test::FakeNames m_names;
    QWidget m_window;
    QTemporaryDir m_folder;

    // QVERIFY2 returns from this helper only, so initTestCase goes on to the next name with the
    // failure already recorded.
    template <typename Function>
    void resolve(const char* name, Function& function)
    {
        // Nothing checks this cast: the function type must match the signature the library exports
        // under that name.
        function = reinterpret_cast<Function>(m_library.resolve(name));
        QVERIFY2(function != nullptr, name);
    }

    // The entry point takes its flag by address, so the wrapper gives a literal one. 0 opens the
    // pages, 1 makes the code without them.
    int Run(int flag) { return m_run(&flag); }

private slots:
    void initTestCase()
    {
        MessageBox::setTestMode(true);
        m_names.window = &m_window;
        QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
        resolve("VireloomDLL_CodeWizard_Info", m_info);
        resolve("VireloomDLL_CodeWizard_Start", m_start);
        resolve("VireloomDLL_CodeWizard_SetData", m_setData);
        resolve("VireloomDLL_CodeWizard_Run", m_run);
        resolve("VireloomDLL_CodeWizard_GetData", m_getData);
        resolve("VireloomDLL_CodeWizard_Stop", m_stop);
    }
    void cleanupTestCase()
    {
        // A case that fails halfway returns before its own Stop, so a wizard may still be there.
        m_stop();
        MessageBox::setTestMode(false);
    }
    void init() { MessageBox::clearShown(); }

    void withoutAWizardOnlyInfoAnswers()
    {
        // Stop also answers 1 with no wizard, so it can clear the state before anything is
        // checked.
        m_stop();
        QString text;
        QCOMPARE(m_info(&text), 256);
        QCOMPARE(text, QStringLiteral("Temperature control (v1.0).\r\n\r\nImplements a thermostat-like control with "
                                      "set points and user-defined actions."));
        const QStringList data{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        QCOMPARE(m_setData(&data), -1);
        // The text and the sevens are markers: a refused GetData must leave the caller's list and
        // counts as they were.
        QStringList out{QStringLiteral("untouched")};
        int counts[3] = {7, 7, 7};
        QCOMPARE(m_getData(&out, counts), -1);
        QCOMPARE(out, QStringList{QStringLiteral("untouched")});
        QCOMPARE(counts[0], 7);
        QCOMPARE(Run(0), 0);
        QCOMPARE(m_stop(), 1);
    }

    void setDataThenGetDataHandsBackTheModule()
    {
        QCOMPARE(m_start(&m_names, &m_window), 1);
        QCOMPARE(m_start(&m_names, &m_window), 1); // a second Start replaces the wizard
        // SetData needs path, name and notes; two strings or a null list give -1, and the wizard
        // still takes good data afterwards.
        const QStringList two{QStringLiteral("/nowhere.cwt"), QStringLiteral("Too few")};
        QCOMPARE(m_setData(&two), -1);
        QCOMPARE(m_setData(nullptr), -1);
        const QStringList data{m_folder.filePath(QStringLiteral("m.cwt")), QStringLiteral("Bench"),
                               QStringLiteral("Greenhouse 1")};
        QCOMPARE(m_setData(&data), 1);
        QStringList out;
        int counts[3] = {7, 7, 7};
        QCOMPARE(m_getData(&out, counts), 1);
        // Name, notes, code and two reserved strings come first. The code is empty because Run has
        // not been called yet.
        QCOMPARE(out, (QStringList{QStringLiteral("Bench"), QStringLiteral("Greenhouse 1"), QString(),
                                   QStringLiteral("reserved 0"), QStringLiteral("reserved 1")}));
        QCOMPARE(counts[0], 0);
        QCOMPARE(counts[1], 0);
        QCOMPARE(counts[2], 0);
        QCOMPARE(m_getData(nullptr, counts), -1);
        QCOMPARE(m_run(nullptr), 0);
        QCOMPARE(m_stop(), 1);
    }

    void aSilentRunMakesTheCodeFromTheWorkFile()
    {
        // The stored name and notes differ from those given to SetData, so the result shows that
        // the work file wins.
        TemperatureTemplate stored;
        stored.moduleName = QStringLiteral("Stored");
        stored.moduleNotes = QStringLiteral("notes");
        stored.inputVariables = {QStringLiteral("T1"), QStringLiteral("T2")};
        stored.outputVariables = {QStringLiteral("Fan")};
        const QString path = m_folder.filePath(QStringLiteral("silent.cwt"));
        QVERIFY(WorkFile::Save(path, stored));
        QCOMPARE(m_start(&m_names, &m_window), 1);
        const QStringList data{path, QStringLiteral("Given"), QStringLiteral("given notes")};
        QCOMPARE(m_setData(&data), 1);
        QCOMPARE(Run(1), 1);
        for (const QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(!widget->isVisible());
        QStringList out;
        int counts[3] = {};
        QCOMPARE(m_getData(&out, counts), 1);
        QCOMPARE(out, (QStringList{QStringLiteral("Stored"), QStringLiteral("notes"), QStringLiteral("// new code\r\n"),
                                   QStringLiteral("reserved 0"), QStringLiteral("reserved 1"), QStringLiteral("T1"),
                                   QStringLiteral("T2"), QStringLiteral("Fan")}));
        // The variables follow the five fixed strings, inputs first: a count of 2 makes T1 and T2
        // inputs, and the 1 after it makes Fan, at index 7, the output.
        QCOMPARE(counts[0], 2);
        QCOMPARE(counts[1], 1);
        QCOMPARE(counts[2], 0);
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(m_stop(), 1);
        QCOMPARE(m_getData(&out, counts), -1);
    }

    void aHostileWorkFileIsBadAndTheWizardGoesOn()
    {
        const QString path = m_folder.filePath(QStringLiteral("hostile.cwt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The tag, then a name that claims four gigabytes.
        file.write(QByteArray::fromHex("00010000ffffffffffffff"));
        // Closing flushes the bytes to disk before the library opens the same path.
        file.close();
        QCOMPARE(m_start(&m_names, &m_window), 1);
        const QStringList data{path, QStringLiteral("Given"), QStringLiteral("notes")};
        QCOMPARE(m_setData(&data), 1);
        QCOMPARE(Run(1), 1);
        // The box is raised inside the library but read here, so both must share one MessageBox
        // record.
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].caption, QStringLiteral("Vireloom Code Wizard"));
        QCOMPARE(MessageBox::shown()[0].text, QStringLiteral("Bad template work file."));
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Icon::Warning);
        QStringList out;
        int counts[3] = {};
        QCOMPARE(m_getData(&out, counts), 1);
        // The name from SetData stays, since the file gave none to replace it.
        QCOMPARE(out.value(0), QStringLiteral("Given"));
        QCOMPARE(m_stop(), 1);
    }

    void theWizardOutlivesNoHostWindow()
    {
        // On the heap, so that the window can be destroyed while the library still has its wizard.
        auto* window = new QWidget;
        QCOMPARE(m_start(&m_names, window), 1);
        delete window; // takes the wizard with it
        QStringList out;
        int counts[3] = {};
        // The library must notice that its wizard is gone: GetData answers as if none was started,
        // and Stop still succeeds.
        QCOMPARE(m_getData(&out, counts), -1);
        QCOMPARE(m_stop(), 1);
    }
};

QTEST_MAIN(TestTemplateLibrary)
#include "test_template_library.moc"
