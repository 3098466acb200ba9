// The controller list window against a simulated network on loopback: opening, the identity of the
// selected controller, Add and Remove, the requests that wait their turn, the controller list file,
// the LAN scan by broadcast and by sweep with its failures, Esc and Close, and the configuration
// dialogs it opens.
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "core/access/accessprompt.h"
#include "core/protocol/latin1.h"
#include "core/protocol/pcaddress.h"
#include "core/records/moorwarden.h"
#include "fakerecordhost.h"
#include "modalanswer.h"
#include "network/dlgaddcontroller.h"
#include "network/dlgiprange.h"
#include "network/dlgsetupnetwork.h"
#include "scannednetwork.h"
#include "screenshot.h"
#include "widgets/filedialog.h"
#include "widgets/ipaddressedit.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using namespace std::chrono_literals;

namespace {

// An upper limit only: the waits return as soon as their condition holds, so just a failing case
// spends the full ten seconds.
constexpr int kWaitMs = 10000;
const QString kHint = QStringLiteral("Add modules by reading from a file, scanning the LAN, or manually adding IP addresses.");
const QString kNoAnswer = QStringLiteral("Error : Cannot communicate with this controller!");

// Looks a widget up by object name and type, and both must match what the window sets. Renaming a
// widget there means renaming it in these tests.
template <typename Widget>
Widget* child(QWidget& window, const char* name)
{
    auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
    Q_ASSERT(widget != nullptr);
    return widget;
}

QPushButton* button(QWidget& window, const char* name)
{
    return child<QPushButton>(window, name);
}

QString information(QWidget& window)
{
    return child<QPlainTextEdit>(window, "informationText")->toPlainText();
}

QStringList texts(const std::vector<std::string>& entries)
{
    QStringList list;
    for (const std::string& entry : entries)
        list.append(QString::fromStdString(entry));
    return list;
}

// Fills in both passwords even when it refuses, so the refusal is carried by the return value
// alone. The two passwords must stay equal to those configurationOpensOnlyOnARecordWithAccess sets
// on its controller.
class ScriptedPrompt : public AccessPrompt {
public:
    bool AskPasswords(PasswordEntry& entry) override
    {
        ++asked;
        entry.writePassword = "water";
        entry.logProgramPassword = "harvest";
        return answer;
    }
    bool answer = true;
    int asked = 0;
};

// A simulated greenhouse in a /24 of its own on loopback, controllers on port 8448 of .2 upward
// (answering the block's broadcast), the PC at .1, and a network manager for the window.
struct Greenhouse {
    explicit Greenhouse(std::vector<std::string> names = {"GH1", "GH2"})
    {
        // The address goes into the environment before the cached one is dropped, so that the next
        // lookup finds this block and not the one of an earlier Greenhouse.
        qputenv("VIRELOOM_PC_ADDRESS", QByteArray::fromStdString(at(1)));
        PcAddress::forgetCached();
        network = test::scannedNetwork(test::namedControllers(at(2), names));
        network->start();
        // The manager is given the addresses of two members declared before it, so both are
        // destroyed after it. Keep that order of declaration.
        manager.SetHost(&host);
        manager.SetAccessPrompt(&prompt);
    }

    // The controller with index i answers at host part i + 2, so at(2) is index 0 and at(3) is
    // index 1. The OR relies on the block having a zero last octet.
    std::string at(int hostPart) const { return test::dottedAddress(block | static_cast<uint32_t>(hostPart)); }
    QString entry(const char* name, int hostPart) const
    {
        return QStringLiteral("%1 (%2)").arg(QLatin1String(name), QString::fromStdString(at(hostPart)));
    }
    // Changes the host's list only. A test that needs controller records as well has to call
    // manager.LoadFromList(1) afterwards.
    void list(const QStringList& entries) { host.SetControllerList(latin1Bytes(entries)); }

    // The callbacks capture this, so a Greenhouse has to outlive the windows built on it; the
    // tests declare it first. withModules is read during this call, so setting it later does not
    // change a window that already exists.
    SetupNetworkServices services()
    {
        SetupNetworkServices services;
        services.network = &manager;
        services.controllerList = [this] { return host.ControllerList(); };
        // The list is stored before the manager loads, so that its records are built from the new
        // entries. The counter lets a test tell a handover from a window that closed without one.
        services.replaceControllerList = [this](const std::vector<std::string>& entries) {
            ++replaced;
            host.SetControllerList(entries);
            manager.LoadFromList(1);
        };
        // Notes the request instead of opening a dialog, as name, space, address; the modules
        // callback below adds a prefix and the record index.
        services.openController = [this](QWidget*, const std::string& name, const std::string& address) {
            opened.push_back(name + " " + address);
        };
        // When left out, the callback stays empty, and the window is expected to keep its modules
        // button disabled.
        if (withModules) {
            services.openModules = [this](QWidget*, const std::string& name, const std::string& address, int index) {
                opened.push_back("modules " + name + " " + address + " " + std::to_string(index));
            };
        }
        return services;
    }

    /// Controller \a index answers request 16 this late.
    void slowIdentity(int index, std::chrono::milliseconds delay)
    {
        sim::Faults faults;
        faults.command = 16;
        faults.delay = delay;
        network->setFaults(index, faults);
    }

    const uint32_t block = test::randomLoopbackBlock();
    std::unique_ptr<sim::Network> network;
    test::FakeRecordHost host;
    ScriptedPrompt prompt;
    Moorwarden manager;
    int replaced = 0;
    bool withModules = false;
    std::vector<std::string> opened;
};

// Runs \a action once, from the event loop, as soon as \a ready holds (a click while a request waits).
void whenReady(std::function<bool()> ready, std::function<void()> action)
{
    // Returns at once, which is why both functions are copied into the lambda. What they capture
    // by reference must still exist when the timer fires.
    auto* poll = new QTimer(qApp);
    poll->setInterval(2);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ready, action] {
        if (!ready())
            return;
        // Stopped before the action runs: an action that opens a modal dialog spins the event
        // loop, and a live timer would fire in there and run the action again.
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start();
}

// Has to be called before the click on Add, because that click returns only after the dialog has
// closed. With informationAtOpen the window is required too; the text stored is what the window
// showed at the moment the dialog appeared.
void answerAddWith(const std::string& address, QString* informationAtOpen = nullptr, QWidget* window = nullptr)
{
    test::whenModal<DlgAddController>([address, informationAtOpen, window](DlgAddController& dialog) {
        if (informationAtOpen)
            *informationAtOpen = information(*window);
        dialog.findChild<IpAddressEdit*>(QStringLiteral("ipAddressEdit"))->setText(QString::fromStdString(address));
        dialog.accept();
    });
}

// Answers the range dialog: the proposed broadcast, or "Scan the range" from \a start to \a end.
void answerRange(const std::string& start = {}, const std::string& end = {})
{
    // An empty start leaves the dialog as it opened, and end is then not looked at. Like
    // answerAddWith, this is set up before the click that opens the dialog.
    test::whenModal<DlgIpRange>([start, end](DlgIpRange& dialog) {
        if (!start.empty()) {
            dialog.findChild<QRadioButton*>(QStringLiteral("scanRangeRadio"))->click();
            dialog.findChild<IpAddressEdit*>(QStringLiteral("startEdit"))->setText(QString::fromStdString(start));
            dialog.findChild<IpAddressEdit*>(QStringLiteral("endEdit"))->setText(QString::fromStdString(end));
        }
        dialog.accept();
    });
}

// A user's click on a row: that row alone is selected.
void clickRow(QListWidget* list, int row)
{
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// A user's double-click on a row (the first click of it selects the row).
void doubleClickRow(QListWidget* list, int row)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The scan may end inside the click that started it (a refused first send).
bool waitForScans(const QSignalSpy& ended, qsizetype count)
{
    // The count is the total since the spy was made, not the number of new signals, so a test
    // passes 1, 2, 3 for its successive scans. QSignalSpy::wait() would miss a signal emitted
    // before it was called.
    return QTest::qWaitFor([&] { return ended.size() >= count; }, kWaitMs);
}

bool waitForInformation(QWidget& window, const std::function<bool(const QString&)>& done)
{
    if (QTest::qWaitFor([&] { return done(information(window)); }, kWaitMs))
        return true;
    // On a timeout the last text is logged, since the failed QVERIFY in the caller shows only its
    // expression.
    qWarning("information shown: %s", qPrintable(information(window)));
    return false;
}

} // namespace

// Each test slot builds its own Greenhouse, so the list, the records and the request log start
// fresh. What the slots share is the static state of MessageBox and FileDialog, which init()
// clears.
class TestSetupNetwork : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Some cases aim at addresses off the machine: the guard must hold them back, however the test is run.
        qputenv("VIRELOOM_LOOPBACK_ONLY", "1");
        // In test mode boxes and file dialogs are recorded and answered from setNextAnswer(), so
        // no case stops to wait for a person.
        MessageBox::setTestMode(true);
        FileDialog::setTestMode(true);
    }
    // Qt Test runs this before each test function, so checks such as shown().size() == 1 count
    // that case's own boxes.
    void init()
    {
        MessageBox::clearShown();
        FileDialog::clearAsked();
    }
    void cleanupTestCase()
    {
        MessageBox::setTestMode(false);
        FileDialog::setTestMode(false);
    }

    void anEmptyListShowsTheHintAndCloseStoresItEmpty()
    {
        // Two controllers are on the network but none is in the list: without a scan or an Add the
        // window shows neither.
        Greenhouse greenhouse;
        DlgSetupNetwork window(greenhouse.services());
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Vireloom Setup Network"));
        // The text is set from the event loop after show(), so it is waited for and not compared
        // at once.
        QVERIFY(waitForInformation(window, [](const QString& text) { return text == kHint; }));
        QVERIFY(!button(window, "removeButton")->isEnabled());
        QVERIFY(!button(window, "controllerButton")->isEnabled());
        QVERIFY(!button(window, "modulesButton")->isEnabled());
        QVERIFY(!button(window, "modulesButton")->toolTip().isEmpty());
        QVERIFY(button(window, "scanButton")->isEnabled());
        button(window, "closeButton")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // Close hands the list over even when nothing was changed.
        QCOMPARE(greenhouse.replaced, 1);
        QVERIFY(greenhouse.host.ControllerList().empty());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void theSelectedControllerShowsItsIdentity()
    {
        Greenhouse greenhouse;
        // No controller sits at host part 77, so the third entry stands for one that never
        // answers.
        greenhouse.list({greenhouse.entry("GH2", 3), greenhouse.entry("gh1", 2), greenhouse.entry("Silent", 77)});
        DlgSetupNetwork window(greenhouse.services());
        window.show();
        // Rows are sorted without regard to case: by character code GH2 would come before gh1.
        QCOMPARE(window.Entries(), (QStringList{greenhouse.entry("gh1", 2), greenhouse.entry("GH2", 3),
                                                greenhouse.entry("Silent", 77)}));
        // The entry is spelled gh1 while the text says GH1, which shows that the name comes from
        // the controller's answer and not from the list.
        QVERIFY(waitForInformation(window, [](const QString& text) { return text.startsWith(QStringLiteral("Name : GH1\n")); }));
        QVERIFY(information(window).contains(QStringLiteral("Version : 2.10\nHID : ")));
        auto* list = child<QListWidget>(window, "controllerList");
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(button(window, "removeButton")->isEnabled());
        QVERIFY(button(window, "controllerButton")->isEnabled());
        QVERIFY(test::saveScreenshot(window, QStringLiteral("setup-network.png")));

        // setSelected() adds to the selection, so rows 0 and 1 are now both selected. Remove works
        // on several rows, the controller button needs exactly one.
        list->item(1)->setSelected(true);
        QVERIFY(waitForInformation(window, [](const QString& text) {
            return text == QStringLiteral("Select a single controller view its properties.");
        }));
        QVERIFY(!button(window, "controllerButton")->isEnabled());
        QVERIFY(button(window, "removeButton")->isEnabled());

        clickRow(list, 2);
        QVERIFY(waitForInformation(window, [](const QString& text) { return text == kNoAnswer; }));
        // The button follows the selection, not the answer: a single silent controller still
        // leaves it enabled.
        QVERIFY(button(window, "controllerButton")->isEnabled());
    }

    void addListsWhatTheControllerCallsItselfAndRemoveAsksFirst()
    {
        Greenhouse greenhouse({"GH1", "GH2", "GH(127.0.0.99)"});
        DlgSetupNetwork window(greenhouse.services());
        window.show();
        QVERIFY(waitForInformation(window, [](const QString& text) { return text == kHint; }));

        answerAddWith(greenhouse.at(3));
        button(window, "addButton")->click();
        // No wait is needed: when click() returns, the dialog has closed, the controller has been
        // asked and its entry is listed.
        QCOMPARE(window.Entries(), QStringList{greenhouse.entry("GH2", 3)});
        QVERIFY(information(window).startsWith(QStringLiteral("Name : GH2\n")));
        // A controller that does not answer is listed all the same, without a name.
        answerAddWith(greenhouse.at(77));
        button(window, "addButton")->click();
        QVERIFY(window.Entries().contains(greenhouse.entry("blank_name", 77)));
        QCOMPARE(information(window), kNoAnswer);
        // A name holding parentheses cannot choose its entry's address.
        answerAddWith(greenhouse.at(4));
        button(window, "addButton")->click();
        QVERIFY(window.Entries().contains(greenhouse.entry("GH_127.0.0.99_", 4)));
        // The same controller once more adds nothing.
        answerAddWith(greenhouse.at(3));
        button(window, "addButton")->click();
        // Four Adds, but the second one for host part 3 finds its entry already there, which
        // leaves three.
        QCOMPARE(window.Entries().size(), 3);

        auto* list = child<QListWidget>(window, "controllerList");
        // The row is looked up through Entries(), which lists the rows in their order, so the test
        // need not know where blank_name is sorted.
        clickRow(list, static_cast<int>(window.Entries().indexOf(greenhouse.entry("blank_name", 77))));
        // The answer is set before the click, because the box is asked and answered inside it.
        MessageBox::setNextAnswer(QMessageBox::No);
        button(window, "removeButton")->click();
        QCOMPARE(window.Entries().size(), 3);
        QCOMPARE(MessageBox::shown().last().caption, QStringLiteral("Vireloom : please confirm..."));
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Are you sure you want to remove this controller from the list ?"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        button(window, "removeButton")->click();
        QCOMPARE(window.Entries(), (QStringList{greenhouse.entry("GH2", 3), greenhouse.entry("GH_127.0.0.99_", 4)}));
        QCOMPARE(list->count(), 2);

        // Two rows are left and both are selected, which switches the question to its plural
        // wording.
        list->selectAll();
        MessageBox::setNextAnswer(QMessageBox::Yes);
        button(window, "removeButton")->click();
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Are you sure you want to remove these controllers from the list ?"));
        QVERIFY(window.Entries().isEmpty());
        QVERIFY(waitForInformation(window, [](const QString& text) { return text == kHint; }));
    }

    // Add and Retry pressed while the refresh waits for a slow controller run after it, so the
    // controller they ask is not reported silent by an exchange that was still busy.
    void addAndRetryDuringARefreshWaitTheirTurn()
    {
        Greenhouse greenhouse;
        // The delay holds the first refresh open long enough for the 2 ms poll of whenReady to
        // place its clicks inside it.
        greenhouse.slowIdentity(0, 150ms);
        greenhouse.list({greenhouse.entry("GH1", 2)});
        DlgSetupNetwork window(greenhouse.services());
        const auto contacting = [&] { return information(window) == QStringLiteral("Contacting controller..."); };
        bool clickedWhileContacting = false;
        // Both clicks must return without running their request. The flag is read after them and
        // is true only if the window still shows the refresh as waiting.
        whenReady(contacting, [&] {
            button(window, "retryButton")->click();
            button(window, "addButton")->click();
            clickedWhileContacting = contacting();
        });
        QString informationAtAdd;
        // Set up before show(), because the refresh and the clicks placed inside it all happen in
        // the event loop that follows.
        answerAddWith(greenhouse.at(3), &informationAtAdd, &window);
        window.show();
        QVERIFY(QTest::qWaitFor([&] { return window.Entries().size() == 2; }, kWaitMs));
        QVERIFY(clickedWhileContacting);
        // GH1's identity was already shown when the Add dialog opened, so the Add had waited for
        // the refresh to finish.
        QVERIFY2(informationAtAdd.startsWith(QStringLiteral("Name : GH1")), qPrintable(informationAtAdd));
        QCOMPARE(window.Entries(), (QStringList{greenhouse.entry("GH1", 2), greenhouse.entry("GH2", 3)}));
        // The refresh, the Retry after it, and the refresh that Add posts: GH1 asked three times, each answered.
        QVERIFY(QTest::qWaitFor([&] { return greenhouse.network->requestLog().count(0, 16) == 3; }, kWaitMs));
        QVERIFY(waitForInformation(window, [](const QString& text) { return text.startsWith(QStringLiteral("Name : GH1")); }));
    }

    void refreshesArrivingDuringARefreshFoldIntoOne()
    {
        Greenhouse greenhouse;
        greenhouse.slowIdentity(0, 150ms);
        greenhouse.list({greenhouse.entry("GH1", 2)});
        DlgSetupNetwork window(greenhouse.services());
        // Made before show(), so that the window's first refresh is counted as well.
        QSignalSpy updated(&window, &DlgSetupNetwork::informationUpdated);
        // The entry is already listed, so these calls add no row; each one only asks for a refresh
        // while the first is waiting.
        whenReady([&] { return information(window) == QStringLiteral("Contacting controller..."); }, [&] {
            for (int i = 0; i < 3; ++i)
                window.AddEntry(greenhouse.entry("GH1", 2), true);
        });
        window.show();
        QVERIFY(QTest::qWaitFor([&] { return updated.size() >= 2; }, kWaitMs));
        // Leaves more than twice the 150 ms answer delay for a third refresh to show up. Without
        // this pause the count of 2 below would prove nothing about folding.
        QTest::qWait(400);
        // One update is the running refresh and one stands for all three that arrived meanwhile.
        QCOMPARE(updated.size(), 2);
        QCOMPARE(greenhouse.network->requestLog().count(0, 16), 2);
    }

    void theControllerListFileRoundTripsAndCarelessFilesAddOnlyEntries()
    {
        Greenhouse greenhouse;
        greenhouse.list({greenhouse.entry("GH2", 3), greenhouse.entry("GH1", 2)});
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("greenhouse.qcf"));
        {
            // This window is never shown: the entries are loaded when it is constructed, which is
            // enough for saving. Its scope ends before the host's list is emptied.
            DlgSetupNetwork window(greenhouse.services());
            FileDialog::setNextAnswer(path);
            button(window, "saveFileButton")->click();
            QCOMPARE(FileDialog::asked().size(), 1);
            QVERIFY(FileDialog::asked().first().filter.startsWith(QStringLiteral("Vireloom configuration files (*.qcf)")));
        }
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file follows the window's sorted order, not the order the host had, and each line
        // ends in CRLF, the last one included.
        QCOMPARE(saved.readAll(), QByteArray::fromStdString(greenhouse.entry("GH1", 2).toStdString() + "\r\n"
                                                            + greenhouse.entry("GH2", 3).toStdString() + "\r\n"));

        // Empties the host's list so that the entries of the next window can come only from the
        // file.
        greenhouse.list({});
        DlgSetupNetwork window(greenhouse.services());
        window.show();
        // Reading the same file twice must leave each entry listed once.
        for (int i = 0; i < 2; ++i) {
            FileDialog::setNextAnswer(path);
            button(window, "readFileButton")->click();
        }
        QCOMPARE(window.Entries(), (QStringList{greenhouse.entry("GH1", 2), greenhouse.entry("GH2", 3)}));
        QVERIFY(waitForInformation(window, [](const QString& text) { return text.startsWith(QStringLiteral("Name : GH1")); }));

        const QString careless = folder.filePath(QStringLiteral("careless.qcf"));
        QFile file(careless);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Blank lines, a line of spaces, an entry that differs only in case, a bare name already
        // listed, one new entry with CRLF and one overlong line.
        file.write("\n   \r\ngh1 (" + QByteArray::fromStdString(greenhouse.at(2)) + ")\nGH1\nGH3 (" +
                   QByteArray::fromStdString(greenhouse.at(4)) + ")\r\n" + QByteArray(2100, 'x') + "\n\n");
        file.close();
        FileDialog::setNextAnswer(careless);
        button(window, "readFileButton")->click();
        // Only GH3 and the long line add rows. The 2100 characters are taken in pieces of 1022,
        // 1022 and 56; the second piece repeats the first and is dropped, and the shorter piece
        // sorts before the longer.
        QCOMPARE(window.Entries(), (QStringList{greenhouse.entry("GH1", 2), greenhouse.entry("GH2", 3),
                                                greenhouse.entry("GH3", 4), QString(56, QLatin1Char('x')),
                                                QString(1022, QLatin1Char('x'))}));

        FileDialog::setNextAnswer(folder.filePath(QStringLiteral("missing.qcf")));
        button(window, "readFileButton")->click();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().caption, QStringLiteral("Vireloom : error"));
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Cannot open configuration file."));
        // An empty path is a cancelled file dialog: nothing is saved and no box appears, so the
        // count stays at the one from the missing file.
        FileDialog::setNextAnswer(QString());
        button(window, "saveFileButton")->click();
        QCOMPARE(window.Entries().size(), 5);
        QCOMPARE(MessageBox::shown().size(), 1);
    }

    void aScanFindsEveryControllerByBroadcastAndBySweep()
    {
        // The third name has 21 characters and is listed with its first 15, as PropagationHous.
        Greenhouse greenhouse({"GH1", "GH2", "PropagationHouseNorth"});
        DlgSetupNetwork window(greenhouse.services());
        window.show();
        QSignalSpy ended(&window, &DlgSetupNetwork::scanEnded);
        answerRange();
        button(window, "scanButton")->click();
        // The scan is still running when click() returns, so the signal it ends with is yet to
        // come and wait() can catch it.
        QVERIFY(!button(window, "scanButton")->isEnabled());
        QVERIFY(!button(window, "controllerButton")->isEnabled());
        QVERIFY(ended.wait(kWaitMs));
        const QStringList found = {greenhouse.entry("GH1", 2), greenhouse.entry("GH2", 3),
                                   greenhouse.entry("PropagationHous", 4)};
        QCOMPARE(window.Entries(), found);
        QVERIFY(button(window, "scanButton")->isEnabled());
        QVERIFY(waitForInformation(window, [](const QString& text) { return text.startsWith(QStringLiteral("Name : GH1")); }));
        QVERIFY(button(window, "controllerButton")->isEnabled());

        // The sweep of the whole block: every controller answers twice (its address, then .255) and is listed once.
        answerRange(greenhouse.at(1), greenhouse.at(254));
        bool pictured = false;
        auto* progress = child<QProgressBar>(window, "scanProgress");
        // The bar is visible only while the sweep runs, so the picture has to be taken from the
        // event loop, set up before the click.
        whenReady([progress] { return progress->isVisible() && progress->value() > 0; },
                  [&] { pictured = test::saveScreenshot(window, QStringLiteral("setup-network-scan.png")); });
        button(window, "scanButton")->click();
        QVERIFY(ended.wait(kWaitMs));
        QVERIFY(pictured);
        QVERIFY(!progress->isVisible());
        QCOMPARE(window.Entries(), found);
        QVERIFY(MessageBox::shown().isEmpty());
        // Three scan requests reach each controller: one from the broadcast scan and two from the
        // sweep.
        for (int c = 0; c < 3; ++c)
            QCOMPARE(greenhouse.network->requestLog().count(c, 1), 3);
    }

    void scansThatFindNothingOrCannotSend()
    {
        // The vector is spelled out to get a network without controllers; a plain Greenhouse would
        // have the two default ones.
        Greenhouse greenhouse(std::vector<std::string>{});
        DlgSetupNetwork window(greenhouse.services());
        window.show();
        QSignalSpy ended(&window, &DlgSetupNetwork::scanEnded);
        const QString nothing = QStringLiteral("Cannot find any controllers on the network.\r\n\r\n"
                                               "Please check the Ethernet connections and try again.");
        answerRange();
        button(window, "scanButton")->click();
        QVERIFY(waitForScans(ended, 1));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().caption, QStringLiteral("Vireloom"));
        QCOMPARE(MessageBox::shown().first().text, nothing);

        // With entries in the list the scan says nothing, even when no controller answered.
        window.AddEntry(greenhouse.entry("GH9", 9), false);
        answerRange();
        button(window, "scanButton")->click();
        QVERIFY(waitForScans(ended, 2));
        QCOMPARE(MessageBox::shown().size(), 1);

        // A range wider than a /24 asks first; No sends nothing.
        answerRange(greenhouse.at(1), "127.255.255.254");
        // Inside the click the range dialog is answered first and this question second.
        MessageBox::setNextAnswer(QMessageBox::No);
        button(window, "scanButton")->click();
        QCOMPARE(MessageBox::shown().size(), 2);
        QCOMPARE(MessageBox::shown().last().caption, QStringLiteral("Vireloom Setup Network"));
        QVERIFY(MessageBox::shown().last().text.contains(QStringLiteral("Scan the whole range?")));
        // Gives a scan started by mistake time to end; the total staying at 2 shows that none was
        // started.
        QTest::qWait(200);
        QCOMPARE(ended.size(), 2);
        QVERIFY(button(window, "scanButton")->isEnabled());
        QCOMPARE(greenhouse.network->requestLog().size(), 0u);

        // A destination the PC may not send to ends the sweep there.
        answerRange("10.0.0.1", "10.0.0.254");
        button(window, "scanButton")->click();
        QVERIFY(waitForScans(ended, 3));
        QCOMPARE(MessageBox::shown().last().caption, QStringLiteral("Vireloom : error"));
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Cannot connect a UDP socket"));
        QVERIFY(button(window, "scanButton")->isEnabled());
    }

    void escDropsEveryChangeAndCloseHandsTheListOver()
    {
        Greenhouse greenhouse;
        greenhouse.list({greenhouse.entry("GH1", 2)});
        {
            DlgSetupNetwork window(greenhouse.services());
            window.show();
            window.AddEntry(greenhouse.entry("GH2", 3), true);
            QTest::keyClick(&window, Qt::Key_Escape);
            QCOMPARE(window.result(), int(QDialog::Rejected));
        }
        // Esc closes the window without calling replaceControllerList, so the host still holds the
        // one entry it started with.
        QCOMPARE(greenhouse.replaced, 0);
        QCOMPARE(texts(greenhouse.host.ControllerList()), QStringList{greenhouse.entry("GH1", 2)});

        DlgSetupNetwork window(greenhouse.services());
        window.show();
        window.AddEntry(greenhouse.entry("GH2", 3), true);
        button(window, "closeButton")->click();
        QCOMPARE(texts(greenhouse.host.ControllerList()), (QStringList{greenhouse.entry("GH1", 2), greenhouse.entry("GH2", 3)}));
        // The callback also reloads the manager, so its records follow the list just stored, with
        // GH2 second.
        QCOMPARE(greenhouse.manager.Count(), 2);
        QCOMPARE(greenhouse.manager.GetController(1).Name(), std::string("GH2"));
    }

    void configurationOpensOnlyOnARecordWithAccess()
    {
        Greenhouse greenhouse;
        // Access control is switched on with the same two passwords ScriptedPrompt types, in the
        // same order. If they differ, the given passwords no longer open the controller.
        greenhouse.network->withController(0, [](sim::ControllerState& state) {
            state.settings.setSecurity(true);
            state.settings.setPassword(1, "water");
            state.settings.setPassword(2, "harvest");
        });
        greenhouse.list({greenhouse.entry("GH1", 2)});
        // Setting the host's list creates no records, and the configuration opens only on a
        // record, so the manager has to load before the window is used.
        greenhouse.manager.LoadFromList(1);
        DlgSetupNetwork window(greenhouse.services());
        window.show();
        QVERIFY(waitForInformation(window, [](const QString& text) { return text.startsWith(QStringLiteral("Name : GH1")); }));

        // Refused passwords open nothing; given ones open the dialog, and stay open for the controller.
        greenhouse.prompt.answer = false;
        button(window, "controllerButton")->click();
        // The count is 1 only after this click: reading the identity above needed no password.
        QCOMPARE(greenhouse.prompt.asked, 1);
        QVERIFY(greenhouse.opened.empty());
        greenhouse.prompt.answer = true;
        button(window, "controllerButton")->click();
        QCOMPARE(greenhouse.prompt.asked, 2);
        QCOMPARE(greenhouse.opened, std::vector<std::string>{"GH1 " + greenhouse.at(2)});

        // An entry added since the window opened has no record yet: nothing opens, nothing is asked.
        window.AddEntry(greenhouse.entry("GH2", 3), false);
        // GH2 sorts after GH1, so the new entry is row 1.
        clickRow(child<QListWidget>(window, "controllerList"), 1);
        QVERIFY(waitForInformation(window, [](const QString& text) { return text.startsWith(QStringLiteral("Name : GH2")); }));
        button(window, "controllerButton")->click();
        QCOMPARE(greenhouse.opened.size(), 1u);
        // The record is looked for before the passwords are asked, so the prompt count does not
        // move.
        QCOMPARE(greenhouse.prompt.asked, 2);

        // Without its dialog the I/O module configuration waits disabled; a double-click reaches nothing either.
        auto* list = child<QListWidget>(window, "controllerList");
        clickRow(list, 0);
        QVERIFY(!button(window, "modulesButton")->isEnabled());
        doubleClickRow(list, 0);
        QCOMPARE(greenhouse.opened.size(), 1u);

        // With it, a double-click opens it on the controller's record, once access is open.
        greenhouse.withModules = true;
        // A second window is needed because the callbacks were fixed when services() ran for the
        // first one. Both use the same manager, so the access opened earlier still holds and the
        // prompt count stays at 2.
        DlgSetupNetwork withModules(greenhouse.services());
        withModules.show();
        QVERIFY(waitForInformation(withModules, [](const QString& text) { return text.startsWith(QStringLiteral("Name : GH1")); }));
        auto* rows = child<QListWidget>(withModules, "controllerList");
        QVERIFY(button(withModules, "modulesButton")->isEnabled());
        doubleClickRow(rows, 0);
        QCOMPARE(greenhouse.opened.size(), 2u);
        QCOMPARE(greenhouse.opened.back(), "modules GH1 " + greenhouse.at(2) + " 0");
        QCOMPARE(greenhouse.prompt.asked, 2);

        // Covers the whole case: neither refused passwords nor an entry without a record brings up
        // a box.
        QVERIFY(MessageBox::shown().isEmpty());
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included here, after the
// class.
QTEST_MAIN(TestSetupNetwork)
#include "test_setup_network.moc"
