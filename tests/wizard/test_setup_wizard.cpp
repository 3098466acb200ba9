// The setup wizard headless against simulated controllers on loopback: its page graph, the guided
// set-up of a new network step by step (add by address, pick, skip, a missing dialog, back and
// finish), the task list on the existing controllers (add by scan with a forged answer, remove,
// modify, the expert panel), the add-and-scan and pick dialogs on their own, and a picture of every
// page.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "core/access/accessprompt.h"
#include "core/protocol/latin1.h"
#include "core/protocol/pcaddress.h"
#include "core/reads/recordreads.h"
#include "core/records/moorwarden.h"
#include "core/wizard/setupnavigation.h"
#include "fakerecordhost.h"
#include "modalanswer.h"
#include "network/dlgiprange.h"
#include "scannednetwork.h"
#include "screenshot.h"
#include "widgets/ipaddressedit.h"
#include "widgets/messagebox.h"
#include "wizard/dlgaddscan.h"
#include "wizard/dlgpickcontroller.h"
#include "wizard/swppgeneric.h"
#include "wizard/swpssetup.h"

using namespace vireloom;

namespace {

constexpr int kWaitMs = 10000;
const QString kSilentQuestion = QStringLiteral("The selected controller does not respond.");

template <typename Widget = QWidget>
Widget* child(QWidget& window, const QString& name)
{
    auto* widget = window.findChild<Widget*>(name);
    Q_ASSERT(widget != nullptr);
    return widget;
}

QPushButton* button(QWidget& window, const char* name)
{
    return child<QPushButton>(window, QString::fromLatin1(name));
}

QStringList lines(QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

QStringList recordEntries(const Moorwarden& records)
{
    QStringList entries;
    for (int i = 0; i < records.Count(); ++i) {
        const auto snapshot = records.Snapshot(i);
        entries << latin1(snapshot->name) + QStringLiteral(" (") + latin1(snapshot->addressText) + QLatin1Char(')');
    }
    return entries;
}

// The grower cancels every password dialog.
struct CancellingPrompt : AccessPrompt {
    bool AskPasswords(PasswordEntry&) override { return false; }
};

// A greenhouse of simulated controllers in a /24 of its own (the PC at .1), the records of the
// wizard, and its dialogs: those of other rooms are stand-ins that write down how they were asked.
struct Greenhouse {
    explicit Greenhouse(std::vector<std::string> names)
    {
        qputenv("VIRELOOM_PC_ADDRESS", QByteArray::fromStdString(at(1)));
        PcAddress::forgetCached();
        network = test::scannedNetwork(test::namedControllers(at(2), names));
        network->start();
        records.SetHost(&host);
        records.SetReads(&reads);
        records.SetAccessPrompt(&prompt);
    }

    std::string at(int hostPart) const { return test::dottedAddress(block | static_cast<uint32_t>(hostPart)); }
    QString entry(const char* name, int hostPart) const
    {
        return QStringLiteral("%1 (%2)").arg(QLatin1String(name), QString::fromStdString(at(hostPart)));
    }

    SetupWizardServices services(bool withLogging = false)
    {
        SetupWizardServices services;
        services.network = &records;
        const auto plain = [this](const char* what) {
            return [this, what] {
                opened << QString::fromLatin1(what);
                return dialogResult;
            };
        };
        services.openSerialSetup = plain("serial");
        services.openPcSettings = plain("pc tasks");
        services.openReports = plain("reports");
        services.openControllerList = plain("controller list");
        services.openModules = [this](const std::string& name, const std::string& address, int index) {
            opened << QStringLiteral("modules %1 %2 %3").arg(latin1(name), latin1(address)).arg(index);
            return dialogResult;
        };
        services.openProgramEditor = [this](const std::string& name, const std::string& address) {
            opened << QStringLiteral("program %1 %2").arg(latin1(name), latin1(address));
            return dialogResult;
        };
        if (withLogging) {
            services.openDataLogging = [this](const std::string& name, const std::string& address) {
                opened << QStringLiteral("logging %1 %2").arg(latin1(name), latin1(address));
                return dialogResult;
            };
        }
        return services;
    }

    const uint32_t block = test::randomLoopbackBlock();
    std::unique_ptr<sim::Network> network;
    test::FakeRecordHost host;
    CancellingPrompt prompt;
    RecordReads reads;
    Moorwarden records;
    QStringList opened;
    int dialogResult = QDialog::Accepted;
};

// The sheet as the Control Panel runs it, shown rather than run, so the test can press its buttons.
struct Wizard {
    Wizard(Greenhouse& greenhouse, bool withLogging = false)
        : sheet(QStringLiteral("Vireloom Setup Wizard"), greenhouse.services(withLogging), nullptr, 0)
    {
        sheet.AddPages();
        sheet.show();
    }
    ~Wizard() { sheet.close(); }

    int page() const { return sheet.ActivePage()->Id(); }
    QWidget& active() const { return *sheet.ActivePage(); }
    void choose(int option) { child<QRadioButton>(active(), QStringLiteral("option%1").arg(option))->click(); }
    void next() { button(sheet, "nextButton")->click(); }
    void back() { button(sheet, "backButton")->click(); }
    QStringList panelLines() const { return lines(child<QListWidget>(active(), QStringLiteral("controllerList"))); }
    bool optionEnabled(int option) const
    {
        return child<QRadioButton>(active(), QStringLiteral("option%1").arg(option))->isEnabled();
    }
    bool cancelShown() const { return button(const_cast<SwPsSetup&>(sheet), "cancelButton")->isVisible(); }
    int step() const { return sheet.StepPage().Step(); }
    QCheckBox* skip() const { return child<QCheckBox>(sheet.StepPage(), QStringLiteral("skipBox")); }
    bool shot(const QString& name) { return test::saveScreenshot(sheet, name); }

    SwPsSetup sheet;
};

// Answers the add dialog with a typed address.
void answerAddByAddress(const std::string& address)
{
    test::whenModal<DlgAddScan>([address](DlgAddScan& dialog) {
        child<IpAddressEdit>(dialog, QStringLiteral("ipField"))->setText(QString::fromStdString(address));
        button(dialog, "okButton")->click();
    });
}

// Answers the add dialog with a scan of the proposed broadcast; the lines it found in \a found.
void answerAddByScan(QStringList* found, bool pictured = false)
{
    test::whenModal<DlgAddScan>([found, pictured](DlgAddScan& dialog) {
        QSignalSpy ended(&dialog, &DlgAddScan::scanEnded);
        child<QRadioButton>(dialog, QStringLiteral("scanOption"))->click();
        test::whenModal<DlgIpRange>([](DlgIpRange& range) { range.accept(); });
        button(dialog, "scanButton")->click();
        if (!QTest::qWaitFor([&] { return !ended.isEmpty(); }, kWaitMs)) {
            dialog.reject();
            return;
        }
        *found = lines(child<QListWidget>(dialog, QStringLiteral("scanList")));
        if (pictured)
            test::saveScreenshot(dialog, QStringLiteral("wizard-add-scan.png"));
        button(dialog, "okButton")->click();
    });
}

void answerPick(int row)
{
    test::whenModal<DlgPickController>([row](DlgPickController& dialog) {
        child<QListWidget>(dialog, QStringLiteral("controllerList"))->setCurrentRow(row);
        test::saveScreenshot(dialog, QStringLiteral("wizard-pick-controller.png"));
        button(dialog, "okButton")->click();
    });
}

bool shownText(const QString& start)
{
    for (const MessageBox::Shown& shown : MessageBox::shown()) {
        if (shown.text.startsWith(start))
            return true;
    }
    return false;
}

} // namespace

class TestSetupWizard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("VIRELOOM_LOOPBACK_ONLY", "1");
        MessageBox::setTestMode(true);
    }
    void cleanupTestCase() { MessageBox::setTestMode(false); }
    void init() { MessageBox::clearShown(); }

    void thePageGraph_data()
    {
        QTest::addColumn<QList<int>>("path");   // options chosen and Next pressed, -1 for Back
        QTest::addColumn<QList<int>>("pages");  // the page after each move
        using N = SetupNavigation;
        QTest::newRow("mode to steps and back") << QList<int>{0, -1} << QList<int>{N::StepPage, N::ModePage};
        QTest::newRow("mode to list and back") << QList<int>{1, -1} << QList<int>{N::ListPage, N::ModePage};
        QTest::newRow("expert returns to mode") << QList<int>{4, -1} << QList<int>{N::ExpertPage, N::ModePage};
        QTest::newRow("expert returns to the list")
            << QList<int>{1, 4, -1} << QList<int>{N::ListPage, N::ExpertPage, N::ListPage};
        QTest::newRow("modify and select another")
            << QList<int>{1, 2, 4} << QList<int>{N::ListPage, N::ModifyPage, N::ListPage};
        QTest::newRow("modify and back") << QList<int>{1, 2, -1} << QList<int>{N::ListPage, N::ModifyPage, N::ListPage};
        QTest::newRow("reports and PC tasks stay") << QList<int>{2, 3} << QList<int>{N::ModePage, N::ModePage};
        QTest::newRow("PC tasks from the list show it anew") << QList<int>{1, 3} << QList<int>{N::ListPage, N::ListPage};
    }

    void thePageGraph()
    {
        QFETCH(QList<int>, path);
        QFETCH(QList<int>, pages);
        Greenhouse greenhouse({"GH1"});
        greenhouse.records.AddController(greenhouse.entry("GH1", 2).toStdString());
        Wizard wizard(greenhouse);
        QCOMPARE(wizard.page(), int(SetupNavigation::ModePage));
        for (int move = 0; move < path.size(); ++move) {
            if (path[move] < 0) {
                wizard.back();
            } else {
                wizard.choose(path[move]);
                wizard.next();
            }
            QCOMPARE(wizard.page(), pages[move]);
        }
        QVERIFY(wizard.sheet.isVisible());
    }

    void aNewNetworkIsSetUpStepByStep()
    {
        Greenhouse greenhouse({"GH1", "GH2"});
        Wizard wizard(greenhouse);
        QVERIFY(wizard.shot(QStringLiteral("wizard-mode.png")));
        QCOMPARE(button(wizard.sheet, "cancelButton")->text(), QStringLiteral("Done"));
        QVERIFY(!button(wizard.sheet, "backButton")->isEnabled());
        wizard.choose(0);
        wizard.next();
        QCOMPARE(wizard.page(), int(SetupNavigation::StepPage));
        QVERIFY(!wizard.cancelShown());
        QCOMPARE(child<QGroupBox>(wizard.active(), QStringLiteral("stepFrame"))->title(), QStringLiteral("Step 1"));
        QVERIFY(child<QLabel>(wizard.active(), QStringLiteral("stepText"))->text().startsWith(
            QStringLiteral("Security comes first.")));
        QVERIFY(wizard.shot(QStringLiteral("wizard-step-1.png")));

        // Step 1 skipped: the serial set-up is not run, the box is unticked again; the text is grey while ticked.
        wizard.skip()->click();
        QVERIFY(!child<QLabel>(wizard.active(), QStringLiteral("stepText"))->isEnabled());
        wizard.next();
        QCOMPARE(wizard.step(), 2);
        QVERIFY(!wizard.skip()->isChecked());
        QVERIFY(child<QLabel>(wizard.active(), QStringLiteral("stepText"))->isEnabled());

        // Step 2: a typed address, asked for its name.
        answerAddByAddress(greenhouse.at(3));
        wizard.next();
        QCOMPARE(wizard.step(), 3);
        QCOMPARE(recordEntries(greenhouse.records), QStringList{greenhouse.entry("GH2", 3)});

        // Step 4 after a skipped pick: the wizard insists on a controller and stays.
        wizard.skip()->click();
        wizard.next();
        QCOMPARE(wizard.step(), 4);
        wizard.next();
        QCOMPARE(wizard.step(), 4);
        QVERIFY(shownText(QStringLiteral("You must select a controller from the list of controllers.")));
        QVERIFY(greenhouse.opened.isEmpty());

        // Back to step 3, the pick, then the module dialog on the picked controller.
        wizard.back();
        QCOMPARE(wizard.step(), 3);
        answerPick(0);
        wizard.next();
        QCOMPARE(wizard.step(), 4);
        wizard.next();
        QCOMPARE(wizard.step(), 5);
        const QString gh2 = QStringLiteral("GH2 ") + QString::fromStdString(greenhouse.at(3));

        // Step 5: no data-logging dialog in this program; its box is ticked and locked, and Next passes over it.
        QVERIFY(wizard.skip()->isChecked() && !wizard.skip()->isEnabled());
        QVERIFY(child<QLabel>(wizard.active(), QStringLiteral("unavailableText"))->isVisible());
        QVERIFY(wizard.shot(QStringLiteral("wizard-step-5-unavailable.png")));
        wizard.next();
        QCOMPARE(wizard.step(), 6);
        QVERIFY(!child<QLabel>(wizard.active(), QStringLiteral("unavailableText"))->isVisible());

        // A dialog left by Esc keeps the step; closed, it completes it.
        greenhouse.dialogResult = QDialog::Rejected;
        wizard.next();
        QCOMPARE(wizard.step(), 6);
        greenhouse.dialogResult = QDialog::Accepted;
        wizard.next();
        wizard.next();
        QCOMPARE(wizard.step(), 8);
        QCOMPARE(greenhouse.opened, (QStringList{QStringLiteral("modules ") + gh2 + QStringLiteral(" 0"),
                                                 QStringLiteral("program ") + gh2, QStringLiteral("program ") + gh2,
                                                 QStringLiteral("pc tasks")}));

        // Step 8: Back and Finish, no skip box.
        QVERIFY(!wizard.skip()->isVisible());
        QVERIFY(button(wizard.sheet, "finishButton")->isVisible());
        QVERIFY(wizard.shot(QStringLiteral("wizard-step-8.png")));
        wizard.back();
        QCOMPARE(wizard.step(), 7);
        wizard.next();
        button(wizard.sheet, "finishButton")->click();
        QVERIFY(!wizard.sheet.isVisible());
        QCOMPARE(wizard.sheet.result(), int(QDialog::Accepted));
    }

    void backFromTheFirstStepRestartsTheSteps()
    {
        Greenhouse greenhouse({"GH1"});
        Wizard wizard(greenhouse);
        wizard.next();
        wizard.skip()->click();
        wizard.next();
        wizard.back();
        QCOMPARE(wizard.step(), 1);
        wizard.back();
        QCOMPARE(wizard.page(), int(SetupNavigation::ModePage));
        QVERIFY(wizard.cancelShown());
        wizard.skip()->setChecked(true);
        wizard.next();
        QCOMPARE(wizard.step(), 1);
        QVERIFY(!wizard.skip()->isChecked());
        QCOMPARE(wizard.sheet.StepPage().SelectedController(), -1);
    }

    void aSilentControllerIsAddedOnlyWhenTheGrowerSaysSo()
    {
        Greenhouse greenhouse({"GH1"});
        Wizard wizard(greenhouse);
        wizard.next();
        wizard.skip()->click();
        wizard.next();
        const std::string nobody = greenhouse.at(200);
        for (const bool yes : {false, true}) {
            MessageBox::setNextAnswer(yes ? QMessageBox::Yes : QMessageBox::No);
            answerAddByAddress(nobody);
            wizard.next();
            QCOMPARE(wizard.step(), yes ? 3 : 2);
        }
        QVERIFY(shownText(kSilentQuestion));
        QCOMPARE(recordEntries(greenhouse.records),
                 QStringList{QStringLiteral("blank_name (") + QString::fromStdString(nobody) + QLatin1Char(')')});
    }

    void theTaskListAddsByScanRemovesAndModifies()
    {
        // GH3 answers the scan with a name that would choose another host as its address.
        Greenhouse greenhouse({"GH1", "GH2", "x(10.9.9.9)"});
        Wizard wizard(greenhouse, true);
        wizard.choose(1);
        wizard.next();
        QCOMPARE(wizard.page(), int(SetupNavigation::ListPage));
        QCOMPARE(wizard.panelLines().first(), QStringLiteral("List is empty!"));
        for (int option : {1, 2, 3})
            QVERIFY(!wizard.optionEnabled(option));
        QVERIFY(!button(wizard.active(), "testButton")->isEnabled());
        QVERIFY(wizard.shot(QStringLiteral("wizard-list-empty.png")));

        QStringList scanned;
        answerAddByScan(&scanned, true);
        wizard.next();
        QCOMPARE(wizard.page(), int(SetupNavigation::ListPage));
        // The forged answer names no line; typed in, the controller's address stays the one typed.
        QCOMPARE(scanned, (QStringList{greenhouse.entry("GH1", 2), greenhouse.entry("GH2", 3)}));
        answerAddByAddress(greenhouse.at(4));
        wizard.next();
        const QStringList added = {greenhouse.entry("GH1", 2), greenhouse.entry("GH2", 3),
                                   greenhouse.entry("x_10.9.9.9_", 4)};
        QCOMPARE(recordEntries(greenhouse.records), added);
        QCOMPARE(wizard.panelLines(), added);
        for (int option : {1, 2, 3})
            QVERIFY(wizard.optionEnabled(option));
        QVERIFY(wizard.shot(QStringLiteral("wizard-list.png")));

        // Test on the second controller: its identity in the information box.
        child<QListWidget>(wizard.active(), QStringLiteral("controllerList"))->setCurrentRow(1);
        button(wizard.active(), "testButton")->click();
        QVERIFY(child<QPlainTextEdit>(wizard.active(), QStringLiteral("informationBox"))
                    ->toPlainText()
                    .contains(QStringLiteral("Name\t: GH2")));

        // Remove GH1: No keeps it, Yes writes the others as the application's list.
        child<QListWidget>(wizard.active(), QStringLiteral("controllerList"))->setCurrentRow(0);
        wizard.choose(1);
        MessageBox::setNextAnswer(QMessageBox::No);
        wizard.next();
        QCOMPARE(recordEntries(greenhouse.records).size(), 3);
        QCOMPARE(MessageBox::shown().last().caption, QStringLiteral("Tessmark -- Confirm"));
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Are you sure you want to remove the selected controller (GH1) from the list ?"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        wizard.next();
        QCOMPARE(recordEntries(greenhouse.records), added.mid(1));
        QCOMPARE(latin1(greenhouse.host.ControllerList()), added.mid(1));
        QCOMPARE(wizard.panelLines(), added.mid(1));
        QVERIFY(child<QRadioButton>(wizard.active(), QStringLiteral("option0"))->isChecked());

        // Modify the second line: the modify page on that controller, its I/O modules by default.
        child<QListWidget>(wizard.active(), QStringLiteral("controllerList"))->setCurrentRow(1);
        wizard.choose(2);
        wizard.next();
        QCOMPARE(wizard.page(), int(SetupNavigation::ModifyPage));
        QVERIFY(child<QLabel>(wizard.active(), QStringLiteral("controllerText"))
                    ->text()
                    .startsWith(QStringLiteral("Controller : x_10.9.9.9_\nIP address : ") +
                                QString::fromStdString(greenhouse.at(4))));
        QVERIFY(child<QRadioButton>(wizard.active(), QStringLiteral("option1"))->isChecked());
        QVERIFY(wizard.shot(QStringLiteral("wizard-modify.png")));
        wizard.next();
        wizard.choose(3);
        wizard.next();
        QCOMPARE(wizard.page(), int(SetupNavigation::ModifyPage));
        const QString x = QStringLiteral("x_10.9.9.9_ ") + QString::fromStdString(greenhouse.at(4));
        QCOMPARE(greenhouse.opened,
                 (QStringList{QStringLiteral("modules ") + x + QStringLiteral(" 1"), QStringLiteral("logging ") + x}));

        // The expert panel from the list returns to the list; Network runs the controller list window.
        wizard.choose(4);
        wizard.next();
        wizard.choose(4);
        wizard.next();
        QCOMPARE(wizard.page(), int(SetupNavigation::ExpertPage));
        QVERIFY(wizard.shot(QStringLiteral("wizard-expert.png")));
        button(wizard.active(), "networkButton")->click();
        QCOMPARE(greenhouse.opened.last(), QStringLiteral("controller list"));
        wizard.back();
        QCOMPARE(wizard.page(), int(SetupNavigation::ListPage));

        // Removing the last controllers leaves the help lines and the list empty.
        for (int i = 0; i < 2; ++i) {
            wizard.choose(1);
            MessageBox::setNextAnswer(QMessageBox::Yes);
            wizard.next();
        }
        QCOMPARE(greenhouse.records.Count(), 0);
        QVERIFY(greenhouse.host.ControllerList().empty());
        QCOMPARE(wizard.panelLines().first(), QStringLiteral("List is empty!"));
        wizard.choose(5);
        wizard.next();
        QVERIFY(!wizard.sheet.isVisible());
    }

    void theModifyPageIsDeclinedWithoutAccess()
    {
        Greenhouse greenhouse({"GH1"});
        greenhouse.network->withController(0, [](sim::ControllerState& s) {
            s.settings.setSecurity(true);
            s.settings.setPassword(1, "water");
            s.settings.setPassword(2, "harvest");
        });
        greenhouse.records.AddController(greenhouse.entry("GH1", 2).toStdString());
        Wizard wizard(greenhouse);
        wizard.choose(1);
        wizard.next();
        wizard.choose(2);
        wizard.next();
        // The password dialog cancelled: the wizard passes on to the expert panel, whose Back is the list.
        QCOMPARE(wizard.page(), int(SetupNavigation::ExpertPage));
        wizard.back();
        QCOMPARE(wizard.page(), int(SetupNavigation::ListPage));
    }

    void theAddDialogCollectsByTheCheckedOption()
    {
        Greenhouse greenhouse({"GH1"});
        DlgAddScan dialog(greenhouse.records);
        dialog.show();
        auto* ip = child<IpAddressEdit>(dialog, QStringLiteral("ipField"));
        auto* url = child<QLineEdit>(dialog, QStringLiteral("urlField"));
        // The PC's subnet at .1 in both fields, the address option checked.
        QCOMPARE(ip->text(), QString::fromStdString(greenhouse.at(1)));
        QCOMPARE(url->text(), QString::fromStdString(greenhouse.at(1)));
        QVERIFY(!url->isEnabled());
        QVERIFY(child<QRadioButton>(dialog, QStringLiteral("ipOption"))->isChecked());
        QVERIFY(!child<QListWidget>(dialog, QStringLiteral("scanList"))->isVisible());
        QVERIFY(!button(dialog, "scanButton")->isEnabled());
        QVERIFY(test::saveScreenshot(dialog, QStringLiteral("wizard-add-address.png")));

        child<QRadioButton>(dialog, QStringLiteral("urlOption"))->click();
        QVERIFY(url->isEnabled() && !ip->isEnabled());
        url->clear();
        button(dialog, "okButton")->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Please type in a URL or IP address"));
        QCOMPARE(MessageBox::shown().last().caption, QStringLiteral("Vireloom -- Error"));

        // A whole entry typed as URL is asked at its address and takes the name the controller reports.
        url->setText(QStringLiteral("GH1 (") + QString::fromStdString(greenhouse.at(2)) + QLatin1Char(')'));
        button(dialog, "okButton")->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.AddFoundControllers(), 1);
        std::vector<std::string> entries;
        QCOMPARE(dialog.GetFoundControllers(entries), 1);
        QCOMPARE(latin1(entries), QStringList{greenhouse.entry("GH1", 2)});
    }

    void aScanThatFindsNothingSaysSo()
    {
        Greenhouse greenhouse({});
        QStringList found = {QStringLiteral("stale")};
        answerAddByScan(&found);
        DlgAddScan dialog(greenhouse.records);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(found.isEmpty());
        QVERIFY(shownText(QStringLiteral("Cannot find any controllers on the network.")));
        QCOMPARE(dialog.AddFoundControllers(), 1);
        std::vector<std::string> entries;
        QCOMPARE(dialog.GetFoundControllers(entries), 0);
    }

    void thePickDialogOfAnEmptyListPicksNothing()
    {
        Greenhouse greenhouse({});
        DlgPickController dialog(greenhouse.records);
        dialog.show();
        auto* list = child<QListWidget>(dialog, QStringLiteral("controllerList"));
        QCOMPARE(lines(list), (QStringList{QStringLiteral("List is empty!"), QString(),
                                           QStringLiteral("Click the \"Add a new controller\""),
                                           QStringLiteral("button below and then continue"),
                                           QStringLiteral("with the wizard steps.")}));
        QVERIFY(!list->isEnabled());
        QVERIFY(!button(dialog, "testButton")->isEnabled());
        QVERIFY(test::saveScreenshot(dialog, QStringLiteral("wizard-pick-empty.png")));
        button(dialog, "okButton")->click();
        QCOMPARE(dialog.SelectedIndex(), -1);
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TestSetupWizard test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_setup_wizard.moc"
