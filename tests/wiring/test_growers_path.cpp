// The program as a grower meets it: the application object and the program's own windows (the
// composition main() runs) against the simulated demo greenhouse, whose Production house has
// password security. Its tab asks for the read password: a wrong one gives "Incorrect
// password." and no rows, the right one shows them. A double click then asks for the write
// password (write values), the module's sheet reads its names behind the transport's progress
// window while the module is slow, as does the name check after the sheet, and a double click
// opens the change-outputs dialog with its Help.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include "access/dlgpassword.h"
#include "firstpollscreenshot.h"
#include "managerapp.h"
#include "modalanswer.h"
#include "network.h"
#include "panel/dlgcontrolpanel.h"
#include "programwindows.h"
#include "quickprogramparts.h"
#include "screenshot.h"
#include "shelltestsupport.h"
#include "udpprogressdialog.h"
#include "widgets/messagebox.h"
#include "widgets/urlopener.h"

using namespace vireloom;
using namespace std::chrono_literals;

namespace {

constexpr int WaitMs = 20000;
constexpr int ProductionTab = 1;
constexpr int ComboModule = 1; // the Production house's first module, of type 3

QWidget* remoteIoWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == QStringLiteral("Vireloom Monitor and Remote I/O") && window->isVisible())
            return window;
    }
    return nullptr;
}

UdpProgressDialog* visibleProgressWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* progress = qobject_cast<UdpProgressDialog*>(window); progress && progress->isVisible())
            return progress;
    }
    return nullptr;
}

// Runs the answer once on the next modal window the predicate accepts (the plug-ins' dialogs are
// known by their names only); it may come after a wait on the network, inside a plug-in call.
void whenModalNamed(const QString& name, const std::function<void(QDialog&)>& answer)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, name, answer] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal == nullptr || modal->objectName() != name)
            return;
        poll->stop();
        poll->deleteLater();
        answer(*modal);
    });
    poll->start(10);
}

// What the password dialog showed, and the answer typed into the one field it enabled.
struct PasswordSeen {
    int asked = 0;
    QString title;
    QStringList enabled;
};

void answerPassword(PasswordSeen& seen, const QString& typed)
{
    test::whenModal<DlgPassword>([&seen, typed](DlgPassword& dialog) {
        ++seen.asked;
        seen.title = dialog.windowTitle();
        seen.enabled.clear();
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
            if (edit->isEnabled()) {
                seen.enabled.append(edit->objectName());
                edit->setText(typed);
            }
        }
        dialog.accept();
    });
}

bool shownBox(const QString& caption, const QString& text)
{
    for (const MessageBox::Shown& box : MessageBox::shown()) {
        if (box.caption == caption && box.text == text)
            return true;
    }
    return false;
}

} // namespace

class TestGrowersPath : public QObject {
    Q_OBJECT

private:
    // A name of its own: the typed passwords must not be found in it by chance.
    QTemporaryDir m_folder{QDir::tempPath() + QStringLiteral("/vireloom-path-XXXXXX")};
    test::MemorySecretStore m_secrets;
    sim::Network m_greenhouse{sim::NetworkDescription::demo()};

    QString settingsPath() const { return m_folder.filePath(QStringLiteral("Vireloom.conf")); }

    ManagerApp::Parts parts()
    {
        return test::QuickProgramParts(settingsPath(), m_folder.path(), &m_secrets);
    }

    // The grower's path through the running program; every check that fails ends the run.
    void walk()
    {
        QWidget* remoteIo = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (remoteIo = remoteIoWindow()) != nullptr; }, WaitMs));
        auto* tabs = remoteIo->findChild<QTabBar*>(QStringLiteral("tabControllers"));
        auto* list = remoteIo->findChild<QTreeWidget*>();
        QVERIFY(tabs && list);
        QVERIFY(QTest::qWaitFor([&] { return tabs->count() == 3 && list->topLevelItemCount() > 0; }, WaitMs));
        QCOMPARE(tabs->currentIndex(), 0); // Propagation: no security, rows without a question

        // A wrong read password: the Part's message, and the tab stays empty.
        PasswordSeen seen;
        answerPassword(seen, QStringLiteral("wrong"));
        tabs->setCurrentIndex(ProductionTab);
        QTRY_COMPARE_WITH_TIMEOUT(seen.asked, 1, WaitMs);
        QCOMPARE(seen.title, QStringLiteral("Vireloom - Password Needed"));
        QCOMPARE(seen.enabled, QStringList{QStringLiteral("readPasswordEdit")});
        QTRY_VERIFY_WITH_TIMEOUT(shownBox(QStringLiteral("Vireloom -- Password"), QStringLiteral("Incorrect password.")),
                                 WaitMs);
        QCOMPARE(list->topLevelItemCount(), 0);

        // The right one, at the next poll: the house's modules are drawn.
        answerPassword(seen, QStringLiteral("grow"));
        remoteIo->findChild<QPushButton*>(QStringLiteral("buttonPollNow"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(seen.asked, 2, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!list->findItems(QStringLiteral("Combo1"), Qt::MatchExactly, 0).isEmpty(), WaitMs);
        QCOMPARE(tabs->currentIndex(), ProductionTab);
        QTest::qWait(100);
        test::saveScreenshot(*remoteIo, QStringLiteral("program-production-tab.png"));
        checkModuleReadShowsProgress(*list, seen);
        if (QTest::currentTestFailed())
            return;
        checkChangeOutputsHelp(*list);
    }

    // Right click, "Configure modules", the house's first module: the write password, then the
    // module's sheet, whose Names page reads the names (79) behind the transport's progress window.
    void checkModuleReadShowsProgress(QTreeWidget& list, PasswordSeen& seen)
    {
        // A slow module, at the transport's real time-outs: the read takes over a second.
        qputenv("VIRELOOM_TIMEOUT_SCALE", "1");
        sim::Faults slow;
        slow.command = 79;
        slow.delay = 1200ms;
        m_greenhouse.setModuleFaults(ProductionTab, ComboModule, slow);

        QString progressText;
        auto* watch = new QTimer(this);
        connect(watch, &QTimer::timeout, this, [&progressText, watch] {
            UdpProgressDialog* progress = visibleProgressWindow();
            if (progress == nullptr)
                return;
            watch->stop();
            for (QLabel* label : progress->findChildren<QLabel*>())
                progressText += label->text() + QLatin1Char('\n');
            test::saveScreenshot(*progress, QStringLiteral("program-progress-module-read.png"));
        });
        watch->start(20);

        chooseFromContextMenu();
        answerPassword(seen, QStringLiteral("water"));
        bool namesRead = false;
        // After the sheet the name check reads every house's names, the slow module's as well:
        // the same window is up meanwhile.
        bool checkShowsProgress = false;
        auto* checkWatch = new QTimer(this);
        connect(checkWatch, &QTimer::timeout, this, [&checkShowsProgress] {
            checkShowsProgress = checkShowsProgress || visibleProgressWindow() != nullptr;
        });
        whenModalNamed(QStringLiteral("moduleSheet"), [&namesRead, &progressText, checkWatch](QDialog& sheet) {
            auto* pages = sheet.findChild<QTabWidget*>();
            for (int page = 0; page < pages->count(); ++page) {
                if (pages->tabText(page) == QStringLiteral("Names"))
                    pages->setCurrentIndex(page); // the names are read now, behind the window
            }
            namesRead = QTest::qWaitFor(
                [&] { return !progressText.isEmpty() && visibleProgressWindow() == nullptr; }, WaitMs);
            checkWatch->start(20);
            sheet.reject();
        });
        QTreeWidgetItem* combo = list.findItems(QStringLiteral("Combo1"), Qt::MatchExactly, 0).first();
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, list.visualItemRect(combo).center());
        // Gone before the locals they watch: a later dialog's event loop must not fire them.
        delete watch;
        delete checkWatch;
        qputenv("VIRELOOM_TIMEOUT_SCALE", "0.1");
        m_greenhouse.setModuleFaults(ProductionTab, ComboModule, sim::Faults{});

        QCOMPARE(seen.asked, 3);
        QCOMPARE(seen.enabled, QStringList{QStringLiteral("writePasswordEdit")});
        QVERIFY(namesRead);
        QVERIFY(checkShowsProgress);
        QVERIFY2(progressText.contains(QStringLiteral("Talking to the controller at %1")
                                           .arg(QString::fromStdString(m_greenhouse.controllerAddress(ProductionTab)))),
                 qPrintable(progressText));
        QCOMPARE(MessageBox::shown().size(), 1); // only the wrong password's box: the names were read
    }

    // The pop-up menu as the keyboard works it: "Configure &modules", then its first module.
    void chooseFromContextMenu()
    {
        auto* poll = new QTimer(this);
        auto stage = std::make_shared<int>(0);
        connect(poll, &QTimer::timeout, this, [poll, stage] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            if (*stage == 0 && menu->objectName() == QStringLiteral("remoteIoContextMenu")) {
                *stage = 1;
                QTest::keyClick(menu, Qt::Key_M);
            } else if (*stage == 1 && menu->objectName() != QStringLiteral("remoteIoContextMenu")) {
                poll->stop();
                poll->deleteLater();
                QTest::keyClick(menu, Qt::Key_Return);
            }
        });
        poll->start(10);
    }

    // The change-outputs dialog of a double click, and its Help.
    void checkChangeOutputsHelp(QTreeWidget& list)
    {
        bool opened = false;
        whenModalNamed(QStringLiteral("changeOutputsDialog"), [&opened](QDialog& dialog) {
            opened = true;
            for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
                if (button->text() == QStringLiteral("Help"))
                    button->click();
            }
            dialog.reject();
        });
        QTreeWidgetItem* combo = list.findItems(QStringLiteral("Combo1"), Qt::MatchExactly, 0).first();
        // The list's double click (offscreen, a synthesised one does not reach the item view).
        emit list.itemDoubleClicked(combo, 0);
        QVERIFY(opened);
        QCOMPARE(UrlOpener::opened().size(), 1);
        QCOMPARE(UrlOpener::opened().first().fileName(), QStringLiteral("change-outputs.html"));
    }

private slots:
    void initTestCase()
    {
        std::string error;
        QVERIFY2(m_greenhouse.start(error), error.c_str());
        QSettings settings(settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("PC/Log folder"), m_folder.path());
        settings.setValue(QStringLiteral("Controllers/Poll interval"), 10);
        const char* names[] = {"Propagation", "Production", "Rooting"};
        for (int c = 0; c < 3; ++c)
            settings.setValue(QStringLiteral("Controllers/Controller_%1").arg(c),
                              QStringLiteral("%1 (%2)").arg(QLatin1String(names[c]),
                                                            QString::fromStdString(m_greenhouse.controllerAddress(c))));
        MessageBox::setTestMode(true);
        UrlOpener::setTestMode(true);
    }

    void cleanupTestCase()
    {
        UrlOpener::setTestMode(false);
        MessageBox::setTestMode(false);
    }

    // The demo's pictures of further tabs: named after the controller, and never outside the folder
    // of the first, whatever the controller's name holds.
    void tabPicturesStayBesideTheFirst_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << QStringLiteral("Production (127.0.0.3)") << QStringLiteral("shot-Production.png");
        QTest::newRow("path in the name") << QStringLiteral("../../etc/x (127.0.0.3)") << QStringLiteral("shot-______etc_x.png");
        QTest::newRow("blanks") << QStringLiteral("North house (127.0.0.2:8448)") << QStringLiteral("shot-North_house.png");
    }

    void tabPicturesStayBesideTheFirst()
    {
        QFETCH(QString, tab);
        QFETCH(QString, file);
        QCOMPARE(FirstPollScreenshot::PathOfTab(QStringLiteral("/tmp/demo/shot.png"), tab),
                 QStringLiteral("/tmp/demo/") + file);
    }

    void protectedHouseOpensWithItsPasswordsOnly()
    {
        ManagerApp app(parts());
        bool walked = false;
        const int result = app.run({}, [&](ManagerApp& started) {
            ProgramWindows windows(started);
            windows.panel().setStartupTimings({10, 50});
            QTimer::singleShot(0, &windows.panel(), [&] {
                walk();
                walked = !QTest::currentTestFailed();
                windows.panel().OnExitProgram();
            });
            return windows.Run();
        });
        QVERIFY(walked);
        QCOMPARE(result, 1);
        // The passwords typed never reach the event log or the settings.
        for (const QString& file : {m_folder.filePath(QStringLiteral("VireloomEvents.log")), settingsPath()}) {
            QFile text(file);
            QVERIFY(text.open(QIODevice::ReadOnly));
            const QByteArray content = text.readAll();
            QVERIFY(!content.contains("grow") && !content.contains("water") && !content.contains("wrong"));
        }
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestGrowersPath test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_growers_path.moc"
